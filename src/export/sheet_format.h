#pragma once

#include <QString>

// How a grid's number masks become a spreadsheet's.
namespace karvo::sheet {

// The spreadsheet number format that shows a number as the grid's MASK does ("##,###,#0.00",
// "0000000", sections split by ';'): digit placeholders, grouping and the point carry over,
// every other character is literal text, as the grid takes it. Empty for an empty mask (the
// spreadsheet's general format).
QString spreadsheetNumberFormat(const QString &mask);

}  // namespace karvo::sheet
