#include "report/page_output.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>

namespace karvo::report {

namespace {

PrintDialog &printDialogSlot()
{
    static PrintDialog dialog;
    return dialog;
}

bool platformPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QPageLayout layoutOf(const Document &document)
{
    const QSizeF portrait = document.orientation == QPageLayout::Portrait ? document.pageSize
                                                                         : document.pageSize.transposed();
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), document.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

}  // namespace

void paintPage(QPainter &painter, const Document &document, int page, const QRectF &target)
{
    if (page < 0 || page >= document.pageCount())
        return;
    const QPicture &picture = document.pages.at(size_t(page));
    // A picture replays scaled by the device's resolution over its own; undo that, so that
    // only the page's own scale counts.
    const QPaintDevice *device = painter.device();
    const double dpiX = device ? double(picture.logicalDpiX()) / device->logicalDpiX() : 1.0;
    const double dpiY = device ? double(picture.logicalDpiY()) / device->logicalDpiY() : 1.0;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(dpiX * target.width() / (document.pageSize.width() * kPictureUnitsPerMm),
                  dpiY * target.height() / (document.pageSize.height() * kPictureUnitsPerMm));
    painter.drawPicture(QPointF(0, 0), picture);
    painter.restore();
}

void printDocument(const Document &document, QPagedPaintDevice &device, int fromPage, int toPage)
{
    const int first = std::max(1, fromPage);
    const int last = toPage <= 0 ? document.pageCount() : std::min(toPage, document.pageCount());
    device.setPageLayout(layoutOf(document));
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        printer->setFullPage(true);
        printer->setDocName(document.name);
    } else if (auto *writer = dynamic_cast<QPdfWriter *>(&device)) {
        writer->setTitle(document.name);
    }
    QPainter painter(&device);
    const QRectF sheet(0, 0, device.width(), device.height());
    for (int page = first - 1; page < last; ++page) {
        if (page > first - 1)
            device.newPage();
        paintPage(painter, document, page, sheet);
    }
    painter.end();
}

void setPrintDialog(PrintDialog dialog) { printDialogSlot() = std::move(dialog); }

QString proposedPdfPath()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("Report.pdf"));
}

bool printWithDialog(const Document &document, QWidget *parent)
{
    if (document.pages.empty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.name);
    printer.setPageLayout(layoutOf(document));
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(proposedPdfPath());
    printer.setFromTo(1, document.pageCount());
    const PrintDialog &dialog = printDialogSlot();
    if (!(dialog ? dialog(printer, parent) : platformPrintDialog(printer, parent)))
        return false;
    if (printer.printRange() == QPrinter::PageRange)
        printDocument(document, printer, printer.fromPage(), printer.toPage());
    else
        printDocument(document, printer);
    return true;
}

}  // namespace karvo::report
