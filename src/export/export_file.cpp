#include "export/export_file.h"

#include "export/csv_writer.h"
#include "export/xlsx_writer.h"

#include <QDir>
#include <QFileInfo>

namespace karvo::sheet {

std::optional<FileFormat> formatOfFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return FileFormat::Xlsx;
    if (suffix == u"csv")
        return FileFormat::Csv;
    return std::nullopt;
}

ExportError::ExportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

QString ExportTexts::cannotWrite(const QString &path, const QString &reason)
{
    return tr("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

void writeSheet(const Sheet &sheet, const QString &path, FileFormat format)
{
    if (format == FileFormat::Xlsx)
        writeXlsx(sheet, path);
    else
        writeCsv(sheet, path);
}

}  // namespace karvo::sheet
