#pragma once

#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace karvo::report {
struct Document;
}

// Reads PDFs back with poppler's tools, an independent reader of what the engine wrote.
namespace karvo::test {

// Writes DOCUMENT to PATH through QPdfWriter.
void writePdf(const karvo::report::Document &document, const QString &path);

// pdftotext -layout of the whole file (pages split by form feeds).
QString pdfText(const QString &path);
// The text of each page.
QStringList pdfPages(const QString &path);

// pdfinfo's "Key: value" lines.
QMap<QString, QString> pdfInfo(const QString &path);
int pdfPageCount(const QString &path);
// Width and height in points of the first page, from pdfinfo's "Page size".
QSizeF pdfPageSize(const QString &path);

// Page PAGE (1-based) as a PNG picture at 60 dots per inch, for looking at it; returns its path.
QString pdfPagePicture(const QString &path, int page, const QString &pngBase);

// Where a test's PDF goes: beside the test binary.
QString pdfPath(const QString &name);

// Whether the texts of NEEDLES come in this order in HAYSTACK.
bool inOrder(const QString &haystack, const QStringList &needles);

}  // namespace karvo::test
