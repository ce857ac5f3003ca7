#include "export/read_back.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace karvo::test {

bool canReadBack() { return QByteArray(KARVO_EXPORT_PYTHON).size() > 0; }

QJsonObject readBack(const QString &kind, const QString &path, const QStringList &arguments)
{
    QProcess reader;
    reader.start(QStringLiteral(KARVO_EXPORT_PYTHON), QStringList{QStringLiteral(KARVO_READ_BACK), kind, path} + arguments);
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("the reader failed on %1: %2").arg(path, QString::fromUtf8(reader.readAllStandardError()))),
                     __FILE__, __LINE__);
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reader.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError)
        QTest::qFail(qPrintable(error.errorString()), __FILE__, __LINE__);
    return document.object();
}

}  // namespace karvo::test
