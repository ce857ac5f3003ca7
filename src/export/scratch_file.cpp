#include "export/scratch_file.h"

#include "export/export_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::sheet {

namespace {

constexpr auto kFolderName = "karvo-export";

// The private folder, or an empty string with REASON set. Qt's runtime folder is the user's own
// (0700, XDG_RUNTIME_DIR or one it makes); ours inside it is checked again, since it outlives
// the process.
QString privateFolder(QString *reason)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        *reason = QStringLiteral("no runtime folder");
        return {};
    }
    const QString folder = QDir(runtime).filePath(QLatin1String(kFolderName));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & 077) != 0) {
        *reason = QStringLiteral("%1 is not a private folder of the user").arg(folder);
        return {};
    }
    return folder;
}

// Files are named PID-N.partial: the process that writes them is known by name.
qint64 ownerPid(const QString &fileName)
{
    bool ok = false;
    const qint64 pid = fileName.section(u'-', 0, 0).toLongLong(&ok);
    return ok ? pid : -1;
}

}  // namespace

QString scratchPathFor(const QString &target)
{
    QString reason;
    const QString folder = privateFolder(&reason);
    if (folder.isEmpty())
        throw ExportError(ExportTexts::cannotWrite(target, reason));
    static std::atomic<int> counter{0};
    return QDir(folder).filePath(
        QStringLiteral("%1-%2.partial").arg(QCoreApplication::applicationPid()).arg(++counter));
}

void moveIntoPlace(const QString &from, const QString &to)
{
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } removeFrom{from};
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno != EXDEV)
        throw ExportError(ExportTexts::cannotWrite(to, QString::fromLocal8Bit(std::strerror(errno))));

    // Another file system: QSaveFile writes an unnamed file in TO's folder where the system
    // allows it and names it TO only once it is complete.
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw ExportError(ExportTexts::cannotWrite(to, source.errorString()));
    QSaveFile copy(to);
    if (!copy.open(QIODevice::WriteOnly))
        throw ExportError(ExportTexts::cannotWrite(to, copy.errorString()));
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            throw ExportError(ExportTexts::cannotWrite(to, source.errorString()));
        if (copy.write(block) != block.size())
            throw ExportError(ExportTexts::cannotWrite(to, copy.errorString()));
    }
    if (!copy.commit())
        throw ExportError(ExportTexts::cannotWrite(to, copy.errorString()));
}

void removeLeftoverScratch()
{
    QString reason;
    const QString folder = privateFolder(&reason);
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.partial")}, QDir::Files | QDir::Hidden)) {
        const qint64 pid = ownerPid(name);
        const bool running = pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
        if (!running || pid == QCoreApplication::applicationPid())
            QFile::remove(dir.filePath(name));
    }
}

}  // namespace karvo::sheet
