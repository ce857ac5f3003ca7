#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace karvo::db {
class DataSetModel;
class Query;
}  // namespace karvo::db

// What a spreadsheet export writes: a grid's columns as the user sees them (titles in the
// current language, display format, alignment, width) over its query's rows, and what each
// row's colour means. Widget-free: the writers and their tests need no window.
namespace karvo::sheet {

struct Column {
    QString title;
    int fieldIndex = -1;       // in the query
    QString displayFormat;     // the grid's number mask; empty: the number as it is
    Qt::Alignment alignment = Qt::AlignLeft;
    int widthPixels = 80;      // as wide as in the grid
    // The grid's own text for a stored value (a name in the user's language); empty: the value.
    std::function<QString(const QVariant &value)> text;
};

// How a row stands out: its fill and its text colour (an invalid colour: none).
struct RowLook {
    QColor fill;
    QColor text;
    bool operator==(const RowLook &other) const { return fill == other.fill && text == other.text; }
};

// A colour's meaning, for the sheet's legend.
struct LegendEntry {
    QString meaning;
    RowLook look;
};

// How a CSV file separates its fields and writes a number's decimals: Portuguese and Spanish
// spreadsheets read ';' with the decimal comma, English ones ',' with the point.
struct CsvConvention {
    QChar separator = u',';
    QChar decimal = u'.';
    bool operator==(const CsvConvention &other) const
    {
        return separator == other.separator && decimal == other.decimal;
    }
};

inline constexpr CsvConvention kCommaCsv{u',', u'.'};
inline constexpr CsvConvention kSemicolonCsv{u';', u','};

struct Sheet {
    QString name;                                  // the window's title
    QList<Column> columns;
    const karvo::db::Query *rows = nullptr;        // open
    std::function<RowLook(int row)> rowLook;       // empty: rows plain
    QString legendName;                            // the legend sheet's name
    QList<LegendEntry> legend;                     // empty: no legend sheet
    CsvConvention csv;                             // when written as CSV
    QString author;                                // the workbook's properties: the login
    QDateTime created;                             // invalid: the moment it is written

    int rowCount() const;
    QVariant value(int row, int column) const;
};

// The columns of MODEL (titles, formats, alignments) with the widths the grid shows them at,
// column by column (a missing width keeps the column's own).
Sheet sheetOf(const karvo::db::DataSetModel &model, const QList<int> &widths, const QString &name);

}  // namespace karvo::sheet
