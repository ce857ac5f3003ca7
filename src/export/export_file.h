#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <stdexcept>

// The file an export writes, by its name's extension.
namespace karvo::sheet {

enum class FileFormat { Xlsx, Csv };

// By the extension, in any letter case; empty for another one.
std::optional<FileFormat> formatOfFile(const QString &path);

// A file that could not be written: the message says which and why, in the user's language.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString &message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The texts of the export's failures (one translation context for the writers).
class ExportTexts {
    Q_DECLARE_TR_FUNCTIONS(karvo::sheet::ExportTexts)
public:
    static QString cannotWrite(const QString &path, const QString &reason);
};

struct Sheet;

// Writes SHEET to PATH in FORMAT; throws ExportError when the file cannot be written. A file
// already at PATH is replaced only once the new one is complete.
void writeSheet(const Sheet &sheet, const QString &path, FileFormat format);

}  // namespace karvo::sheet
