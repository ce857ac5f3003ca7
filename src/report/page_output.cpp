/*
 * Puts the recorded pages of a report document on paper or into a PDF. printWithDialog prepares a
 * QPrinter, lets the print dialog change or refuse it, and hands it to printDocument, which opens
 * one painter on the device and has paintPage replay one page onto each sheet. A cancel comes back
 * as false, while a device that fails to open, to start a sheet or to finish ends in a
 * runtime_error carrying a translated message. The print dialog itself is a replaceable function
 * shared by the whole process.
 */
#include "report/page_output.h"

#include "report/progress_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>

namespace karvo::report {

namespace {

PrintDialog &printDialogSlot()
{
    // Made on first use and empty until setPrintDialog fills it; printWithDialog reads empty as
    // the platform's dialog.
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
    // The document's size is that of the page as it is read, but QPageSize wants the upright paper
    // and QPageLayout turns it by the orientation. A landscape page of 297 x 210 mm is therefore
    // passed as 210 x 297; without the swap it would be turned twice.
    const QSizeF portrait = document.orientation == QPageLayout::Portrait ? document.pageSize
                                                                         : document.pageSize.transposed();
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), document.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// The message of a print the printer or the file would not take.
QString cannotPrint(const QPagedPaintDevice &device)
{
    if (const auto *printer = dynamic_cast<const QPrinter *>(&device)) {
        // Either sign means that the output is a file, so the message names its path; otherwise it
        // names the printer.
        if (printer->outputFormat() == QPrinter::PdfFormat || !printer->outputFileName().isEmpty())
            return QCoreApplication::translate("karvo::report::PageOutput",
                                               "Não foi possível gravar o arquivo %1. O relatório não foi impresso.")
                .arg(QDir::toNativeSeparators(printer->outputFileName()));
        return QCoreApplication::translate("karvo::report::PageOutput",
                                           "Não foi possível imprimir na impressora %1. O relatório não foi impresso.")
            .arg(printer->printerName());
    }
    return QCoreApplication::translate("karvo::report::PageOutput",
                                       "Não foi possível gravar o arquivo. O relatório não foi impresso.");
}

}  // namespace

void paintPage(QPainter &painter, const Document &document, int page, const QRectF &target)
{
    if (page < 0 || page >= document.pageCount())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // Maps page units to the target's: at 100 units per millimetre a 210 mm page is 21000 units
    // wide, so a target 4200 wide gives a scale of 0.2. Width and height scale separately, so a
    // target of other proportions stretches the page.
    painter.scale(target.width() / (document.pageSize.width() * kPictureUnitsPerMm),
                  target.height() / (document.pageSize.height() * kPictureUnitsPerMm));
    document.pages.at(size_t(page)).replay(painter, document.resources);
    painter.restore();
}

bool printDocument(const Document &document, QPagedPaintDevice &device, int fromPage, int toPage, Progress *progress)
{
    const int first = std::max(1, fromPage);
    // In a document of 10 pages, 3 to 0 prints pages 3 to 10, and 3 to 99 does the same.
    const int last = toPage <= 0 ? document.pageCount() : std::min(toPage, document.pageCount());
    // Set before the painter begins, so that the first sheet has it; it also replaces any paper or
    // orientation chosen in the dialog.
    device.setPageLayout(layoutOf(document));
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (printer) {
        // With the full page on, the origin is the paper's corner and the device's width and
        // height cover the whole sheet, which the target rectangle below relies on.
        printer->setFullPage(true);
        printer->setDocName(document.name);
    } else if (auto *writer = dynamic_cast<QPdfWriter *>(&device)) {
        writer->setTitle(document.name);
    }
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(cannotPrint(device).toStdString());
    const QRectF sheet(0, 0, device.width(), device.height());
    for (int page = first - 1; page < last; ++page) {
        // Beginning the painter already opened the first sheet; asking for a new one there would
        // leave a blank sheet in front.
        if (page > first - 1 && !device.newPage()) {
            painter.end();
            throw std::runtime_error(cannotPrint(device).toStdString());
        }
        paintPage(painter, document, page, sheet);
        // PAGE counts from 0 and FIRST from 1, so printing pages 3 to 5 reports 1 of 3 when PAGE
        // is 2 and 3 of 3 when it is 4.
        if (progress && !progress->printing(page - first + 2, last - first + 1)) {
            if (printer)
                printer->abort();
            painter.end();
            // Removed after the painter has ended, when the file is no longer being written. Only
            // a QPrinter's PDF is deleted; what a QPdfWriter wrote stays for the caller to deal
            // with.
            if (printer && printer->outputFormat() == QPrinter::PdfFormat)
                QFile::remove(printer->outputFileName());  // a cancelled file is not left half written
            return false;
        }
    }
    // The last sheet has no newPage after it to report trouble, so the end of the painting and the
    // printer's state are checked too.
    if (!painter.end() || (printer && printer->printerState() == QPrinter::Error))
        throw std::runtime_error(cannotPrint(device).toStdString());
    return true;
}

void setPrintDialog(PrintDialog dialog) { printDialogSlot() = std::move(dialog); }

QString proposedPdfPath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Report.pdf"));
}

QString proposedPrinter(const QString &defaultPrinter, const QStringList &printers)
{
    if (printers.isEmpty())
        return QString();
    // The name must match exactly; an empty default, as when the system has set none, falls to the
    // first printer.
    return printers.contains(defaultPrinter) ? defaultPrinter : printers.first();
}

bool printWithDialog(const Document &document, QWidget *parent)
{
    // A document without pages returns false before any dialog appears.
    if (document.pages.empty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.name);
    printer.setPageLayout(layoutOf(document));
    printer.setFullPage(true);
    const QString printerName =
        proposedPrinter(QPrinterInfo::defaultPrinterName(), QPrinterInfo::availablePrinterNames());
    if (printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposedPdfPath());
    } else {
        printer.setPrinterName(printerName);
    }
    // Gives the dialog the whole document as its starting range.
    printer.setFromTo(1, document.pageCount());
    const PrintDialog &dialog = printDialogSlot();
    if (!(dialog ? dialog(printer, parent) : platformPrintDialog(printer, parent)))
        return false;
    ProgressDialog progress(parent);
    // The from and to pages count only when the user chose a page range; any other choice prints
    // the whole document.
    if (printer.printRange() == QPrinter::PageRange)
        return printDocument(document, printer, printer.fromPage(), printer.toPage(), &progress);
    return printDocument(document, printer, 1, 0, &progress);
}

}  // namespace karvo::report
