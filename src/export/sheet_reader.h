#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Reading a spreadsheet back: the cells of one sheet of an XLSX workbook (libzip for the
// package, Qt's XML reader for its parts) or of a CSV file in either convention. Widget-free.
namespace karvo::sheet {

struct ReadCell {
    QString text;
    // A number cell of a workbook: TEXT is the number as the file stores it ("1234.5", "1E-3").
    bool number = false;
};

using ReadRow = QList<ReadCell>;

// How numbers written as text read in the file: the decimal separator and the one that groups
// thousands. A workbook's text cells follow the user's conventions; a CSV file follows its own.
struct NumberConvention {
    QChar decimal = u'.';
    QChar group = u',';
};

struct ReadTable {
    QList<ReadRow> rows;        // as in the file, empty rows included, trailing empty cells not
    QList<int> rowNumbers;      // each row's number in the file, counting from 1
    NumberConvention numbers;   // of the texts that hold numbers
    bool fromCsv = false;
};

class ReadError : public std::runtime_error {
public:
    explicit ReadError(const QString &message);
    QString message() const { return message_; }

private:
    QString message_;
};

class ReadTexts {
    Q_DECLARE_TR_FUNCTIONS(karvo::sheet::ReadTexts)
public:
    static QString cannotRead(const QString &path, const QString &reason);
    static QString notAWorkbook(const QString &path);
    static QString kindUnknown(const QString &path);
};

// The sheets of a workbook in their order; a CSV file has one, named after the file.
QStringList sheetNamesOfFile(const QString &path);

// The cells of sheet SHEET (0 is the first) of the XLSX or CSV file at PATH. A CSV file's
// convention is told by its first line: fields split by semicolons carry decimal commas
// (Portuguese and Spanish), by commas a decimal point. TEXT_NUMBERS is what a workbook's text
// cells follow. Throws ReadError with the reason when the file cannot be read.
ReadTable readSheetFile(const QString &path, int sheet, const NumberConvention &textNumbers);

// The cells of CSV TEXT (RFC 4180; either separator, told by the first line). A text that
// starts with an apostrophe before =, +, -, @, a tab or a carriage return is given back without
// it: the export puts it there so that no spreadsheet runs the text as a formula.
ReadTable readCsvText(const QByteArray &text);

// The text guard of a CSV export: TEXT as a spreadsheet must show it, never run it.
QString guardedCsvText(const QString &text);

}  // namespace karvo::sheet
