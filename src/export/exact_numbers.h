#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace karvo::sheet {

// A number cell's value as the text its <v> must hold: its reference ("B5") and the decimal digits.
struct ExactNumber {
    QByteArray reference;
    QByteArray text;
};

// The cell reference of ROW and COLUMN, both from 0: (4, 1) is "B5".
QByteArray cellReference(int row, int column);

// Writes, into the worksheet part PART of the workbook at PATH, each number that NEXT gives (in
// the order of the sheet's cells, nullopt after the last) as its exact decimal text in place of
// the one the writer printed from a double. The part is streamed through a scratch file, so
// memory stays flat. Throws ExportError (naming TARGET) when the workbook cannot be rewritten
// or a cell is not where it should be.
void writeExactNumbers(const QString &path, const char *part, const std::function<std::optional<ExactNumber>()> &next,
                       const QString &target);

}  // namespace karvo::sheet
