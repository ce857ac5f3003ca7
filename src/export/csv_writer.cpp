#include "export/csv_writer.h"

#include "export/export_file.h"
#include "export/sheet_reader.h"
#include "export/sheet.h"

#include "db/field.h"
#include "db/value_types.h"

#include <QDateTime>
#include <QLocale>
#include <QSaveFile>

namespace karvo::sheet {

namespace {

QString plainText(const QVariant &value, const CsvConvention &convention)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (karvo::db::isNumeric(value)) {
        QString number = karvo::db::numberText(value, QLocale::c());
        if (convention.decimal != u'.')
            number.replace(u'.', convention.decimal);
        return number;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("yyyy-MM-dd"))
                                            : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return guardedCsvText(QString::fromUtf8(value.toByteArray()));
    default:
        return guardedCsvText(value.toString());
    }
}

void writeLine(QByteArray &out, const QStringList &fields, const CsvConvention &convention)
{
    out += fields.join(convention.separator).toUtf8();
    out += "\r\n";
}

}  // namespace

QString csvField(const QVariant &value, const CsvConvention &convention)
{
    QString text = plainText(value, convention);
    if (text.contains(convention.separator) || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n')) {
        text.replace(u'"', QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

void writeCsv(const Sheet &sheet, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportError(ExportTexts::cannotWrite(path, file.errorString()));
    QByteArray out;
    QStringList fields;
    for (const Column &column : sheet.columns)
        fields << csvField(column.title, sheet.csv);
    writeLine(out, fields, sheet.csv);
    const int rows = sheet.rowCount();
    for (int row = 0; row < rows; ++row) {
        fields.clear();
        for (int column = 0; column < sheet.columns.size(); ++column)
            fields << csvField(sheet.value(row, column), sheet.csv);
        writeLine(out, fields, sheet.csv);
        if (out.size() > (1 << 16)) {
            if (file.write(out) != out.size())
                break;
            out.clear();
        }
    }
    if (file.error() == QFileDevice::NoError)
        file.write(out);
    if (file.error() != QFileDevice::NoError || !file.commit())
        throw ExportError(ExportTexts::cannotWrite(path, file.errorString()));
}

}  // namespace karvo::sheet
