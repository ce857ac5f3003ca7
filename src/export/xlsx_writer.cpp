#include "export/xlsx_writer.h"

#include "export/exact_numbers.h"
#include "export/export_file.h"
#include "export/scratch_file.h"
#include "export/sheet.h"
#include "export/sheet_format.h"

#include "db/money.h"
#include "db/value_types.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <locale.h>
#include <unistd.h>

namespace karvo::sheet {

namespace {

const QColor kTitleFill(217, 217, 217);
constexpr qsizetype kLongestText = 32767;  // characters in a cell, the spreadsheet's limit

// The library reads 0 as "no colour": black has a code of its own.
lxw_color_t rgb(const QColor &colour)
{
    const lxw_color_t code = lxw_color_t((colour.red() << 16) | (colour.green() << 8) | colour.blue());
    return code == LXW_COLOR_UNSET ? lxw_color_t(LXW_COLOR_BLACK) : code;
}

uint8_t horizontal(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (alignment & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    return LXW_ALIGN_LEFT;
}

enum class Kind { Text, Number, Date, DateTime };

// The workbook's formats, made once for each column, kind of value and row look met.
class Formats {
public:
    Formats(lxw_workbook *book, const Sheet &sheet) : book_(book), sheet_(sheet) {}

    lxw_format *title()
    {
        if (!title_) {
            title_ = workbook_add_format(book_);
            format_set_bold(title_);
            format_set_bg_color(title_, rgb(kTitleFill));
            format_set_bottom(title_, LXW_BORDER_THIN);
            format_set_align(title_, LXW_ALIGN_CENTER);
        }
        return title_;
    }

    lxw_format *cell(int column, Kind kind, const RowLook &look)
    {
        int lookIndex = int(looks_.indexOf(look));
        if (lookIndex < 0) {
            lookIndex = int(looks_.size());
            looks_ << look;
        }
        const quint64 key = (quint64(column) << 32) | (quint64(kind) << 24) | quint64(lookIndex);
        if (lxw_format *known = cells_.value(key))
            return known;
        lxw_format *format = workbook_add_format(book_);
        const Column &grid = sheet_.columns.at(column);
        format_set_align(format, horizontal(grid.alignment));
        QByteArray numberFormat;
        if (kind == Kind::Number)
            numberFormat = spreadsheetNumberFormat(grid.displayFormat).toUtf8();
        else if (kind == Kind::Date)
            numberFormat = "dd/mm/yyyy";
        else if (kind == Kind::DateTime)
            numberFormat = "dd/mm/yyyy hh:mm:ss";
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.constData());
        applyLook(format, look);
        cells_.insert(key, format);
        return format;
    }

    lxw_format *legend(const RowLook &look)
    {
        lxw_format *format = workbook_add_format(book_);
        applyLook(format, look);
        return format;
    }

private:
    static void applyLook(lxw_format *format, const RowLook &look)
    {
        if (look.fill.isValid()) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, rgb(look.fill));
        }
        if (look.text.isValid())
            format_set_font_color(format, rgb(look.text));
    }

    lxw_workbook *book_;
    const Sheet &sheet_;
    lxw_format *title_ = nullptr;
    QList<RowLook> looks_;
    QHash<quint64, lxw_format *> cells_;
};

lxw_datetime toWorkbookDate(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    return lxw_datetime{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                        time.second() + time.msec() / 1000.0};
}

// The text the writer prints for NUMBER (16 significant digits, C numbers on this thread).
QByteArray writerText(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.16G", number);
    return QByteArray(text);
}

// The exact text of the amount VALUE holds, when the writer's own text for its double differs.
std::optional<QByteArray> exactAmountText(const QVariant &value)
{
    if (!karvo::Money::holds(value))
        return std::nullopt;
    const karvo::Money amount = value.value<karvo::Money>();
    QByteArray exact = amount.shortText().toLatin1();
    if (writerText(amount.toDouble()) == exact)
        return std::nullopt;
    return exact;
}

lxw_error writeValue(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const QVariant &value, int column,
                     const RowLook &look, Formats &formats)
{
    if (!value.isValid() || value.isNull())
        return worksheet_write_blank(sheet, row, col, formats.cell(column, Kind::Text, look));
    if (karvo::db::isNumeric(value)) {
        const double number = value.toDouble();
        if (std::isfinite(number))
            return worksheet_write_number(sheet, row, col, number, formats.cell(column, Kind::Number, look));
    }
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        // The workbook counts days from 1900; an earlier or broken date goes as the grid's text.
        if (moment.isValid() && moment.date().year() >= 1900) {
            lxw_datetime date = toWorkbookDate(moment);
            const Kind kind = moment.time() == QTime(0, 0) ? Kind::Date : Kind::DateTime;
            return worksheet_write_datetime(sheet, row, col, &date, formats.cell(column, kind, look));
        }
    }
    if (type == QMetaType::Bool)
        return worksheet_write_boolean(sheet, row, col, value.toBool(), formats.cell(column, Kind::Text, look));
    QString text = type == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
    if (text.size() > kLongestText)
        text.truncate(kLongestText);
    return worksheet_write_string(sheet, row, col, text.toUtf8().constData(), formats.cell(column, Kind::Text, look));
}

QString reasonOf(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// The system's reason why PATH does not allow MODE, or an empty text.
QString writeRefusal(const QString &path, int mode)
{
    if (::access(QFile::encodeName(path).constData(), mode) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

// libxlsxwriter writes numbers, column widths and page margins with printf, which follows the
// process's LC_NUMERIC: under pt_BR "179,19", which no spreadsheet reads. While it writes, this
// thread writes number text the C way; the rest of the user's locale stays.
class CNumbersOnThisThread {
public:
    explicit CNumbersOnThisThread(const QString &path)
    {
        locale_t base = duplocale(LC_GLOBAL_LOCALE);
        numbers_ = base ? newlocale(LC_NUMERIC_MASK, "C", base) : locale_t(nullptr);
        if (!numbers_) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            if (base)
                freelocale(base);
            throw ExportError(ExportTexts::cannotWrite(path, reason));
        }
        previous_ = uselocale(numbers_);
    }
    ~CNumbersOnThisThread()
    {
        uselocale(previous_);
        freelocale(numbers_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread &) = delete;
    CNumbersOnThisThread &operator=(const CNumbersOnThisThread &) = delete;

private:
    locale_t numbers_ = nullptr;
    locale_t previous_ = nullptr;
};

// The writer prints a number from its double with 16 significant digits, which may change the
// 16th and drops the cents of sums past 15 digits. The <v> of every amount it would print
// otherwise gets its exact decimal text instead (a workbook without one is left as written): a numeric(15,2) value (at most 15 digits) then reads back as the very double
// nearest it in any spreadsheet, and a longer sum stays a number cell (summable, sortable, in
// the column's format) whose every cent readers that parse decimals get; spreadsheets that
// keep doubles show its first 15 digits, their limit, not the file's. The cells are read from
// SHEET again, in the order they were written, so nothing is held per row.
void writeExactAmounts(const Sheet &sheet, const QString &partial, const QString &path, bool anyInexact)
{
    if (!anyInexact)
        return;
    const int columns = int(sheet.columns.size());
    const int rows = sheet.rowCount();
    int row = 0;
    int column = -1;
    writeExactNumbers(partial, "xl/worksheets/sheet1.xml", [&]() -> std::optional<ExactNumber> {
        while (row < rows) {
            if (++column >= columns) {
                column = -1;
                ++row;
                continue;
            }
            if (auto exact = exactAmountText(sheet.value(row, column)))
                return ExactNumber{cellReference(row + 1, column), std::move(*exact)};
        }
        return std::nullopt;
    }, path);
}

void writeWorkbook(const Sheet &sheet, const QString &partial, const QString &path)
{
    const CNumbersOnThisThread cNumbers(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray fileName = QFile::encodeName(partial);
    lxw_workbook *book = workbook_new_opt(fileName.constData(), &options);
    if (!book)
        throw ExportError(ExportTexts::cannotWrite(path, reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    lxw_error error = LXW_NO_ERROR;
    const auto check = [&](lxw_error result) {
        if (result != LXW_NO_ERROR && error == LXW_NO_ERROR)
            error = result;
    };

    // Title, author and creation time, as a spreadsheet's file properties show them.
    QByteArray title = sheet.name.toUtf8();
    QByteArray author = sheet.author.toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    properties.author = author.isEmpty() ? nullptr : author.data();
    properties.created = time_t((sheet.created.isValid() ? sheet.created : QDateTime::currentDateTime()).toSecsSinceEpoch());
    check(workbook_set_properties(book, &properties));

    const QByteArray name = workbookSheetName(sheet.name, QStringLiteral("Sheet1")).toUtf8();
    lxw_worksheet *page = workbook_add_worksheet(book, name.constData());
    Formats formats(book, sheet);
    const int columns = int(sheet.columns.size());
    const int rows = sheet.rowCount();
    bool anyInexact = false;  // an amount the writer would print other than exactly
    if (!page) {
        check(LXW_ERROR_SHEETNAME_ALREADY_USED);
    } else {
        for (int c = 0; c < columns; ++c)
            check(worksheet_set_column_pixels(page, lxw_col_t(c), lxw_col_t(c), uint32_t(qMax(0, sheet.columns.at(c).widthPixels)), nullptr));
        if (columns > 0) {
            worksheet_freeze_panes(page, 1, 0);
            check(worksheet_autofilter(page, 0, 0, lxw_row_t(rows), lxw_col_t(columns - 1)));
        }
        for (int c = 0; c < columns; ++c)
            check(worksheet_write_string(page, 0, lxw_col_t(c), sheet.columns.at(c).title.toUtf8().constData(), formats.title()));
        for (int row = 0; row < rows && error == LXW_NO_ERROR; ++row) {
            const RowLook look = sheet.rowLook ? sheet.rowLook(row) : RowLook{};
            for (int c = 0; c < columns; ++c) {
                const QVariant value = sheet.value(row, c);
                anyInexact = anyInexact || exactAmountText(value).has_value();
                check(writeValue(page, lxw_row_t(row + 1), lxw_col_t(c), value, c, look, formats));
            }
        }
    }

    if (!sheet.legend.isEmpty() && error == LXW_NO_ERROR) {
        const QByteArray legendName = workbookSheetName(sheet.legendName, QStringLiteral("Sheet2")).toUtf8();
        if (lxw_worksheet *legend = workbook_add_worksheet(book, legendName.constData())) {
            int widest = 0;
            for (int i = 0; i < sheet.legend.size(); ++i) {
                const LegendEntry &entry = sheet.legend.at(i);
                check(worksheet_write_string(legend, lxw_row_t(i), 0, entry.meaning.toUtf8().constData(),
                                             formats.legend(entry.look)));
                widest = qMax(widest, int(entry.meaning.size()));
            }
            check(worksheet_set_column(legend, 0, 0, qMax(12, widest + 4), nullptr));
        }
    }

    // Closing writes the file; it frees the workbook whatever happens.
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        throw ExportError(ExportTexts::cannotWrite(path, reasonOf(error)));
    if (page && rows > 0)
        writeExactAmounts(sheet, partial, path, anyInexact);
}

}  // namespace

QString workbookSheetName(const QString &name, const QString &fallback)
{
    QString result;
    for (const QChar c : name) {
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.isPrint())
            result += c;
    }
    result = result.trimmed().left(31);
    while (result.startsWith(u'\''))
        result.remove(0, 1);
    while (result.endsWith(u'\''))
        result.chop(1);
    return result.isEmpty() ? fallback : result;
}

void writeXlsx(const Sheet &sheet, const QString &path)
{
    // The workbook is written in the user's private folder and takes PATH's place once it is
    // complete: a half-written one never lies beside PATH.
    const QString partial = scratchPathFor(path);
    {
        // The system's own reason (no folder, no permission, no room) when the file cannot be made.
        QFile probe(partial);
        if (!probe.open(QIODevice::WriteOnly))
            throw ExportError(ExportTexts::cannotWrite(path, probe.errorString()));
    }
    // Nor may a target that cannot be written fail the export only after the work.
    const QString folder = QFileInfo(path).absolutePath();
    const QString refused = QFileInfo::exists(path) ? writeRefusal(path, W_OK) : writeRefusal(folder, W_OK | X_OK);
    if (!refused.isEmpty()) {
        QFile::remove(partial);
        throw ExportError(ExportTexts::cannotWrite(path, refused));
    }
    try {
        writeWorkbook(sheet, partial, path);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    moveIntoPlace(partial, path);
}

}  // namespace karvo::sheet
