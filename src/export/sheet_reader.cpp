/*
 * Reads an XLSX or CSV file, told apart by extension, into a table of text cells. For a workbook
 * it opens the zip package, follows the relationships to the sheet's part, loads the shared
 * strings and walks the sheet's XML, padding gaps so that cells keep their row and column. CSV
 * goes through a single pass over the characters, with a separator judged from the first line.
 * Numbers are marked but not converted, so no digit is lost here. A file that cannot be opened, or
 * a workbook without the expected structure, ends in a ReadError.
 */
#include "export/sheet_reader.h"

#include "export/export_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace karvo::sheet {

// what() carries the text as UTF-8, while message_ keeps the QString for display.
ReadError::ReadError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

QString ReadTexts::cannotRead(const QString &path, const QString &reason)
{
    return tr("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString ReadTexts::notAWorkbook(const QString &path)
{
    return tr("O arquivo %1 não é uma pasta de trabalho do Excel (.xlsx) válida.").arg(QDir::toNativeSeparators(path));
}

QString ReadTexts::kindUnknown(const QString &path)
{
    return tr("O nome do arquivo deve terminar em .xlsx (planilha) ou .csv (valores separados): %1")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

// 512 MiB. part() applies it to each part it reads, not just to sheets.
constexpr zip_uint64_t kLargestPart = zip_uint64_t(512) << 20;  // a sheet's XML, uncompressed

// --- XLSX ----------------------------------------------------------------------------------------

class Package {
public:
    Package(const QString &path) : path_(path)
    {
        int error = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive_) {
            // These two codes mean that the content is not a usable zip; other failures, such as a
            // missing file, keep libzip's own reason.
            if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS)
                throw ReadError(ReadTexts::notAWorkbook(path));
            zip_error_t reason;
            zip_error_init_with_code(&reason, error);
            const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
            zip_error_fini(&reason);
            throw ReadError(ReadTexts::cannotRead(path, text));
        }
    }
    // Discarding closes the archive without writing. The constructor either sets the handle or
    // throws, so it is not null here.
    ~Package() { zip_discard(archive_); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    bool has(const QString &name) const { return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0; }

    // The part NAME uncompressed; empty when the package has none and it is not REQUIRED.
    QByteArray part(const QString &name, bool required = true) const
    {
        zip_stat_t info;
        zip_stat_init(&info);
        // The size field has a meaning only when its flag is set, and the buffer below is
        // allocated from it.
        if (zip_stat(archive_, name.toUtf8().constData(), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) {
            if (required)
                throw ReadError(ReadTexts::notAWorkbook(path_));
            return {};
        }
        // Must come before the allocation: a part of a few compressed bytes can declare an
        // enormous size.
        if (info.size > kLargestPart)
            throw ReadError(ReadTexts::notAWorkbook(path_));
        zip_file_t *file = zip_fopen(archive_, name.toUtf8().constData(), 0);
        if (!file)
            throw ReadError(ReadTexts::notAWorkbook(path_));
        QByteArray bytes(qsizetype(info.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), info.size);
        // Closed before the result is checked, so that the throw does not leak the handle. A short
        // read counts as a damaged part.
        zip_fclose(file);
        if (read < 0 || zip_uint64_t(read) != info.size)
            throw ReadError(ReadTexts::notAWorkbook(path_));
        return bytes;
    }

private:
    QString path_;
    zip_t *archive_ = nullptr;
};

// One sheet in workbook order. The part is empty when the sheet's relationship id has no target;
// readWorkbookSheet refuses it if that sheet is asked for.
struct SheetEntry {
    QString name;
    QString part;  // inside the package
};

// "xl/worksheets/sheet1.xml" from the workbook's relationship target.
QString partOfTarget(const QString &target)
{
    // Targets are relative to "xl/" unless they start with a slash: "worksheets/sheet1.xml"
    // becomes "xl/worksheets/sheet1.xml", "/xl/a.xml" becomes "xl/a.xml", and cleanPath resolves
    // "../custom/a.xml" to "custom/a.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString part = QStringLiteral("xl/") + target;
    return QDir::cleanPath(part);
}

QList<SheetEntry> sheetsOf(const Package &package, const QString &path)
{
    // Relationship id to part name, filled first because the workbook lists its sheets by id.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(package.part(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship")
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               partOfTarget(xml.attributes().value(QLatin1String("Target")).toString()));
        }
    }
    QList<SheetEntry> sheets;
    QXmlStreamReader xml(package.part(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"sheet")
            continue;
        QString id;
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            if (attribute.name() == u"id")  // r:id, whatever the prefix
                id = attribute.value().toString();
        }
        sheets << SheetEntry{xml.attributes().value(QLatin1String("name")).toString(), targets.value(id)};
    }
    if (xml.hasError() || sheets.isEmpty())
        throw ReadError(ReadTexts::notAWorkbook(path));
    return sheets;
}

// The text of a shared or inline string: its <t>, or its runs' <t> one after the other.
QString stringItem(QXmlStreamReader &xml, QStringView element)
{
    // The reader must stand on ELEMENT's start tag and is left on its end tag, so the caller's
    // loop can go on from there. Two runs holding "Kar" and "vo" give "Karvo".
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element)
            break;
        // They hold <t> elements of their own, which would otherwise be added to the text.
        if (xml.isStartElement() && xml.name() == u"rPh") {  // phonetic hints are not the text
            xml.skipCurrentElement();
            continue;
        }
        if (xml.isStartElement() && xml.name() == u"t")
            text += xml.readElementText();
    }
    return text;
}

QStringList sharedStrings(const Package &package)
{
    QStringList strings;
    // Not required: a workbook with no shared text may lack this part.
    const QByteArray part = package.part(QStringLiteral("xl/sharedStrings.xml"), false);
    if (part.isEmpty())
        return strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        // Cells refer to these by position, so an empty item still takes its place in the list.
        if (xml.isStartElement() && xml.name() == u"si")
            strings << stringItem(xml, u"si");
    }
    return strings;
}

// "C7" is column 2 (counting from 0); -1 when REFERENCE names no column.
int columnOf(QStringView reference)
{
    // Letters count from A = 1 in base 26. "AB12": A gives 1, B gives 1 * 26 + 2 = 28, less 1 is
    // column 27. The digits end the loop.
    int column = 0;
    int letters = 0;
    for (QChar c : reference) {
        if (c >= u'A' && c <= u'Z') {
            column = column * 26 + (c.unicode() - u'A' + 1);
            // Three letters reach past the widest sheet ("XFD" is column 16383); stopping there
            // also keeps a long run of letters from overflowing the int.
            if (++letters > 3)
                return -1;
        } else {
            break;
        }
    }
    return letters == 0 ? -1 : column - 1;
}

// Also bounds how far a row is padded: "ZZZ1", column 18277 to columnOf, is refused.
constexpr int kWidestSheet = 16384;  // columns a workbook may have

// Three nested loops share one reader: rows, the cells of a row, the content of a cell. The two
// inner ones stop at the end tag of their own element, which hands the reader back to the loop
// around them.
ReadTable readWorkbookSheet(const QString &path, int index, const NumberConvention &textNumbers)
{
    Package package(path);
    const QList<SheetEntry> sheets = sheetsOf(package, path);
    if (index < 0 || index >= sheets.size() || sheets.at(index).part.isEmpty())
        throw ReadError(ReadTexts::notAWorkbook(path));
    const QStringList strings = sharedStrings(package);
    ReadTable table;
    table.numbers = textNumbers;
    QXmlStreamReader xml(package.part(sheets.at(index).part));
    int nextRow = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"row")
            continue;
        // A row without a number follows the one before it.
        const int number = xml.attributes().hasAttribute(QLatin1String("r")) ? xml.attributes().value(QLatin1String("r")).toInt() : nextRow;
        nextRow = number + 1;
        ReadRow row;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"row")
                break;
            if (!xml.isStartElement() || xml.name() != u"c")
                continue;
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            int column = xml.attributes().hasAttribute(QLatin1String("r")) ? columnOf(xml.attributes().value(QLatin1String("r"))) : int(row.size());
            if (column < 0 || column >= kWidestSheet)
                throw ReadError(ReadTexts::notAWorkbook(path));
            ReadCell cell;
            QString value;
            bool hasValue = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == u"c")
                    break;
                if (xml.isStartElement() && xml.name() == u"v") {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.isStartElement() && xml.name() == u"is") {
                    value = stringItem(xml, u"is");
                    hasValue = true;
                }
            }
            // A cell with formatting alone adds nothing; if a later cell has a value, the padding
            // below fills its place.
            if (!hasValue)
                continue;
            // The value of such a cell is an index into the shared strings; one outside the list
            // makes the workbook invalid.
            if (type == u"s") {
                bool ok = false;
                const int at = value.toInt(&ok);
                if (!ok || at < 0 || at >= strings.size())
                    throw ReadError(ReadTexts::notAWorkbook(path));
                cell.text = strings.at(at);
            } else if (type.isEmpty() || type == u"n") {
                cell.text = value.trimmed();
                cell.number = true;
            } else {
                cell.text = value;  // str, inlineStr, b, e: as written
            }
            // Pads up to the cell's column: with one cell held and "C7" (column 2) next, one empty
            // cell goes in between.
            while (row.size() < column)
                row << ReadCell{};
            // A column that is already there, from a repeated or backward reference, is
            // overwritten.
            if (row.size() == column)
                row << cell;
            else
                row[column] = cell;
        }
        // Rows absent from the XML become empty ones, so that rows[n - 1] is sheet row n: after
        // row 1, a row 4 first adds 2 and 3.
        while (table.rowNumbers.size() < number - 1) {
            table.rowNumbers << int(table.rowNumbers.size() + 1);
            table.rows << ReadRow{};
        }
        if (number <= table.rowNumbers.size()) {
            table.rows[number - 1] = row;
        } else {
            table.rowNumbers << number;
            table.rows << row;
        }
    }
    // A parse error also makes atEnd() true, so the loops end quietly and the error has to be
    // looked for here.
    if (xml.hasError())
        throw ReadError(ReadTexts::notAWorkbook(path));
    return table;
}

// --- CSV -----------------------------------------------------------------------------------------

bool formulaStart(QChar c)
{
    // guardedCsvText and readCsvText share this set; if they differed, guards would be added and
    // not removed.
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// The separator of the first line's fields: the one of ';' and ',' met more often outside quotes.
QChar separatorOf(QStringView text)
{
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    for (QChar c : text) {
        // A doubled quote flips the state twice and so leaves it unchanged.
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
    }
    // A tie, as in a file with one column, goes to the comma. "Nome;Total, final;Data" has two
    // semicolons to one comma, so ';' wins.
    return semicolons > commas ? u';' : u',';
}

}  // namespace

QString guardedCsvText(const QString &text)
{
    // The text "-5" becomes "'-5", and readCsvText takes the apostrophe off again.
    return !text.isEmpty() && formulaStart(text.front()) ? u'\'' + text : text;
}

ReadTable readCsvText(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A mark left here would join the first field, and a quote after it would no longer be seen as
    // an opening one.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    ReadTable table;
    table.fromCsv = true;
    const QChar separator = separatorOf(text);
    // The separator also settles the number convention, so the one given to readSheetFile does not
    // apply to CSV.
    table.numbers = separator == u';' ? NumberConvention{u',', u'.'} : NumberConvention{u'.', u','};
    ReadRow row;
    QString field;
    bool quoted = false;
    int line = 1;
    int rowLine = 1;
    const auto endField = [&] {
        ReadCell cell;
        cell.text = field;
        // The apostrophe goes only when a formula start follows it: "'=A1" is read as "=A1", while
        // "'tis" stays whole.
        if (cell.text.size() > 1 && cell.text.front() == u'\'' && formulaStart(cell.text.at(1)))
            cell.text.remove(0, 1);
        row << cell;
        field.clear();
    };
    const auto endRow = [&] {
        endField();
        // Trailing empty cells are dropped, so rows differ in length: "a;;" gives one cell, and a
        // blank line gives a row with none that still counts.
        while (!row.isEmpty() && row.constLast().text.isEmpty())
            row.removeLast();
        table.rows << row;
        table.rowNumbers << rowLine;
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Two quotes inside a quoted field stand for one, and ++i skips the second: "a""b"
                // in quotes reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one line break; taken as two it would add an empty row after each line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endRow();
            rowLine = ++line;
        } else {
            field += c;
        }
    }
    // Ends a last row that has no line break after it, even inside an open quote. After a final
    // line break nothing is pending, so no extra row appears.
    if (!field.isEmpty() || !row.isEmpty() || quoted)
        endRow();
    return table;
}

QStringList sheetNamesOfFile(const QString &path)
{
    const std::optional<FileFormat> format = formatOfFile(path);
    if (!format)
        throw ReadError(ReadTexts::kindUnknown(path));
    if (*format == FileFormat::Csv) {
        if (!QFileInfo(path).isFile())
            throw ReadError(ReadTexts::cannotRead(path, QFile(path).errorString()));
        // A CSV file has no sheet names, so its base name serves as the single one: "a.b.csv"
        // gives "a.b".
        return {QFileInfo(path).completeBaseName()};
    }
    QStringList names;
    Package package(path);
    for (const SheetEntry &entry : sheetsOf(package, path))
        names << entry.name;
    return names;
}

ReadTable readSheetFile(const QString &path, int sheet, const NumberConvention &textNumbers)
{
    const std::optional<FileFormat> format = formatOfFile(path);
    if (!format)
        throw ReadError(ReadTexts::kindUnknown(path));
    // SHEET counts from 0 in the order of sheetNamesOfFile; for a CSV file it is ignored.
    if (*format == FileFormat::Xlsx)
        return readWorkbookSheet(path, sheet, textNumbers);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReadError(ReadTexts::cannotRead(path, file.errorString()));
    return readCsvText(file.readAll());
}

}  // namespace karvo::sheet
