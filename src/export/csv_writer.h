#pragma once

#include <QString>
#include <QVariant>

namespace karvo::sheet {

struct Sheet;

// SHEET as comma-separated values (RFC 4180): UTF-8 without a byte-order mark, a title line,
// lines ended by CR LF, a field quoted when it holds a comma, a quote or a line break (its
// quotes doubled). Numbers are written plainly, with a point and every digit (1234.5), dates as
// 2026-01-31 (with " 14:05:00" when they carry a time), so that any program reads them back.
// Throws ExportError when PATH cannot be written; a file already there stays as it was then.
void writeCsv(const Sheet &sheet, const QString &path);

// One value as a CSV field, quoted when it needs to be.
QString csvField(const QVariant &value);

}  // namespace karvo::sheet
