#pragma once

#include <QString>

namespace karvo::sheet {

struct Sheet;

// SHEET as an XLSX workbook (libxlsxwriter): the titles in bold on a grey band, the title row
// frozen and under an auto-filter, each column as wide as in the grid and aligned as there;
// numbers as numbers in the grid's format, dates as dates, texts as texts; each row filled (and
// its text coloured) by what its colour means, with a second sheet naming those meanings.
// Rows stream to disk as they are written, so memory stays flat whatever the list's size.
// Throws ExportError when PATH cannot be written; a file already there stays as it was then.
void writeXlsx(const Sheet &sheet, const QString &path);

// A name the workbook takes for a sheet: at most 31 characters, none of []:*?/\ and not
// starting or ending with an apostrophe; FALLBACK when nothing is left.
QString workbookSheetName(const QString &name, const QString &fallback);

}  // namespace karvo::sheet
