#pragma once

#include <QString>
#include <QVariant>

#include "export/sheet.h"

namespace karvo::sheet {

// SHEET as character-separated values (RFC 4180) in its CSV convention: UTF-8 without a
// byte-order mark, a title line, lines ended by CR LF, a field quoted when it holds the
// separator, a quote or a line break (its quotes doubled). Numbers are written plainly with
// every digit and the convention's decimal separator (1234.5 or 1234,5), dates as 2026-01-31
// (with " 14:05:00" when they carry a time), so that any program reads them back. A text that
// a spreadsheet would run as a formula (starting with =, +, -, @, a tab or a carriage return)
// gets a leading apostrophe. Throws ExportError when PATH cannot be written; a file already
// there stays as it was then.
void writeCsv(const Sheet &sheet, const QString &path);

// One value as a CSV field of CONVENTION, guarded and quoted when it needs to be.
QString csvField(const QVariant &value, const CsvConvention &convention = CsvConvention{});

}  // namespace karvo::sheet
