#pragma once

#include "report/report.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace karvo::report {

// Replays page PAGE of DOCUMENT into TARGET (device units of PAINTER), scaled to fill it.
void paintPage(QPainter &painter, const Document &document, int page, const QRectF &target);

// Every page of DOCUMENT onto DEVICE (a QPrinter or a QPdfWriter), one sheet each, at the
// document's paper size and orientation, full page; FROM_PAGE to TO_PAGE (1-based, 0: the last).
// PROGRESS, when given, hears of every page and may stop the run: then a printer's job is
// aborted, and false returned. Throws, with a message for the user, when the printer or the file
// cannot take the pages.
bool printDocument(const Document &document, QPagedPaintDevice &device, int fromPage = 1, int toPage = 0,
                   Progress *progress = nullptr);

// The print dialog: proposes the system's default printer, or where the system has none, a PDF
// file named Report.pdf in the user's documents folder; returns whether the user accepted. A
// host or a test may put its own in place.
using PrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
void setPrintDialog(PrintDialog dialog);  // empty: the platform's dialog

// Prepares a printer for DOCUMENT, asks the print dialog, and prints, showing the progress of a
// long run. Returns whether it printed (false: the dialog or the progress was cancelled); throws
// when the printer or the file cannot take the pages.
bool printWithDialog(const Document &document, QWidget *parent = nullptr);

// Where the print dialog proposes the PDF file: Report.pdf in the documents folder, or in the
// home folder when there is no documents folder.
QString proposedPdfPath();

// The printer the print dialog proposes out of the system's PRINTERS: DEFAULT_PRINTER when it is
// one of them, else the first; empty (a PDF file) when there is none.
QString proposedPrinter(const QString &defaultPrinter, const QStringList &printers);

}  // namespace karvo::report
