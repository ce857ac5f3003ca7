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
void printDocument(const Document &document, QPagedPaintDevice &device, int fromPage = 1, int toPage = 0);

// The print dialog: proposes printing to a PDF file named Report.pdf in the user's documents
// folder and returns whether the user accepted. A host or a test may put its own in place.
using PrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
void setPrintDialog(PrintDialog dialog);  // empty: the platform's dialog

// Prepares a printer for DOCUMENT, asks the print dialog, and prints. Returns whether it printed.
bool printWithDialog(const Document &document, QWidget *parent = nullptr);

// Where the print dialog proposes the PDF file.
QString proposedPdfPath();

}  // namespace karvo::report
