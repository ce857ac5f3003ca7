#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// An exported file as an independent reader sees it (read_back.py: openpyxl for XLSX, Python's
// csv module for CSV). Fails the test when the reader cannot run.
namespace karvo::test {

QJsonObject readBack(const QString &kind, const QString &path, const QStringList &arguments = {});

// Whether a reader was found when the tests were built.
bool canReadBack();

}  // namespace karvo::test
