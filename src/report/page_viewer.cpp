/*
 * Generates a report's pages into one stored document and draws the current one. Page moves end in
 * setPage, which bounds the index, refits the scroll bars, asks for a repaint and publishes the
 * status. The scale is not stored: pixelsPerMm derives it from zoom, page and viewport whenever a
 * size is needed. Painting copies a cached image, redrawn only when the page or its pixel size
 * differs.
 */
#include "report/page_viewer.h"

#include "report/page_output.h"
#include "report/progress_dialog.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace karvo::report {

PageViewer::PageViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::NoFocus);  // keys reach it through the page box of the preview
    setFrameShape(QFrame::NoFrame);
    // Button shadow around the page, which is white.
    viewport()->setBackgroundRole(QPalette::Dark);
    // paintEvent draws only the shadow and the page, so the rest of the viewport depends on this
    // fill.
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageViewer::PrintToDevices()
{
    if (!report_)
        return;
    setStatus(tr("Gerando as páginas..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Generating into a local leaves the pages already shown in place after an exception or a
    // cancel. Override cursors stack, so both ways out need their own restore.
    Document document;
    try {
        ProgressDialog progress(window());
        document = report_->generate(&progress);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        setStatus(QString());
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (document.cancelled) {
        setStatus(QString());
        emit OnGenerationCancelled();
        return;
    }
    document_ = std::move(document);
    // A new document can repeat the old page index and pixel size, so the cached image is
    // invalidated by hand. Resetting page_ too makes setPage(0) count as a change and emit
    // OnPageChange.
    cachedPage_ = -1;
    page_ = -1;
    setPage(0);
}

void PageViewer::setPage(int page)
{
    if (document_.pages.empty())
        return;
    // With 5 pages, GotoPage(9) arrives as 8 and becomes 4; PriorPage on the first page arrives as
    // -1 and becomes 0.
    page = std::clamp(page, 0, document_.pageCount() - 1);
    const bool changed = page != page_;
    page_ = page;
    updateScrollBars();
    viewport()->update();
    setStatus(tr("Página %1 de %2").arg(page_ + 1).arg(document_.pageCount()));
    if (changed)
        emit OnPageChange();
}

void PageViewer::setStatus(const QString &status)
{
    if (status == status_)
        return;
    status_ = status;
    emit OnStatusChange();
}

void PageViewer::FirstPage() { setPage(0); }
void PageViewer::PriorPage() { setPage(page_ - 1); }
void PageViewer::NextPage() { setPage(page_ + 1); }
void PageViewer::LastPage() { setPage(document_.pageCount() - 1); }
void PageViewer::GotoPage(int page) { setPage(page - 1); }

void PageViewer::setZoom(const Zoom &zoom)
{
    zoom_ = zoom;
    updateScrollBars();
    viewport()->update();
}

double PageViewer::pixelsPerMm() const
{
    const QSizeF page = document_.pages.empty() ? QSizeF(210, 297) : document_.pageSize;
    const QSize room = viewport()->size() - QSize(2 * Margin, 2 * Margin);
    switch (zoom_.mode) {
    case ZoomMode::PageWidth:
        // A viewport 900 pixels wide leaves 840 between the margins, which over 210 mm gives 4
        // pixels per mm. The floor of 1 keeps the scale positive when the margins take all the
        // room.
        return std::max(1, room.width()) / page.width();
    case ZoomMode::WholePage:
        return std::min(std::max(1, room.width()) / page.width(), std::max(1, room.height()) / page.height());
    case ZoomMode::Percentage:
        break;
    }
    return zoom_.percentage / 100.0 * logicalDpiX() / 25.4;
}

QSize PageViewer::pagePixels() const
{
    const QSizeF page = document_.pages.empty() ? QSizeF(210, 297) : document_.pageSize;
    const double scale = pixelsPerMm();
    return QSize(qRound(page.width() * scale), qRound(page.height() * scale));
}

void PageViewer::updateScrollBars()
{
    const QSize content = pagePixels() + QSize(2 * Margin, 2 * Margin);
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - visible.width()));
    horizontalScrollBar()->setPageStep(visible.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - visible.height()));
    verticalScrollBar()->setPageStep(visible.height());
}

void PageViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageViewer::scrollContentsBy(int, int) { viewport()->update(); }

void PageViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    if (document_.pages.empty())
        return;
    const QSize size = pagePixels();
    // A page narrower than the view sits in its middle.
    const int spareWidth = viewport()->width() - size.width() - 2 * Margin;
    // A 1000-pixel view with a 600-pixel page has 340 to spare, so the page starts at 30 + 170 =
    // 200. For a wider page the spare is negative and only margin and scroll offset count.
    const int left = Margin + std::max(0, spareWidth / 2) - horizontalScrollBar()->value();
    const int top = Margin - verticalScrollBar()->value();
    const QRect page(left, top, size.width(), size.height());
    painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
    painter.drawImage(page.topLeft(), pageImage(size));
}

// The page drawn once at SIZE and kept while neither the page nor the zoom changes, so that
// scrolling only copies it.
const QImage &PageViewer::pageImage(const QSize &size)
{
    if (cachedPage_ != page_ || cachedImage_.size() != size) {
        // A new QImage holds uninitialised pixels, hence the white fill before drawing.
        cachedImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cachedImage_.fill(Qt::white);
        QPainter painter(&cachedImage_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintPage(painter, document_, page_, QRectF(QPointF(0, 0), QSizeF(size)));
        cachedPage_ = page_;
    }
    return cachedImage_;
}

bool PageViewer::Print() { return printWithDialog(document_, window()); }

}  // namespace karvo::report
