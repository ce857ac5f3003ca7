#include "report/page_viewer.h"

#include "report/page_output.h"
#include "report/progress_dialog.h"

#include "framework/guard.h"

#include <QApplication>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace karvo::report {

namespace {

// A wait's progress that also stops when the viewer stops laying out (its window closed).
class StoppableProgress : public Progress {
public:
    StoppableProgress(Progress &shown, const bool &stopped) : shown_(shown), stopped_(stopped) {}
    bool generating(int pages, int rows, int rowCount) override
    {
        return !stopped_ && shown_.generating(pages, rows, rowCount) && !stopped_;
    }
    bool printing(int page, int pageCount) override { return !stopped_ && shown_.printing(page, pageCount); }

private:
    Progress &shown_;
    const bool &stopped_;
};

}  // namespace

PageViewer::PageViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::NoFocus);  // keys reach it through the page box of the preview
    setFrameShape(QFrame::NoFrame);
    // Button shadow around the page, which is white.
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // A slice whenever the event loop has handled what waits: input and paints come first.
    connect(&slices_, &QTimer::timeout, this, [this] { karvo::guarded([this] { layOutSlice(); }); });
}

PageViewer::~PageViewer() = default;

const Document &PageViewer::document() const
{
    static const Document none;
    return generation_ ? generation_->document() : none;
}

bool PageViewer::pagesComplete() const { return generation_ && generation_->finished() && !generation_->failed(); }

void PageViewer::PrintToDevices()
{
    if (!report_ || inSlice_)
        return;
    slices_.stop();
    stopped_ = false;
    wanted_ = -1;
    page_ = -1;
    cachedPage_ = -1;
    toldCount_ = -1;
    generation_.reset();
    setStatus(tr("Gerando as páginas..."));
    viewport()->update();
    {
        const QScopedValueRollback busy(inSlice_, true);
        try {
            generation_ = std::make_unique<Generation>(*report_);
            generation_->advance(QDeadlineTimer::Forever, 1);
        } catch (...) {
            pagesAdded();
            throw;
        }
    }
    pagesAdded();
    // The rest once the first page is on the screen; without a paint (a viewer not shown) a
    // little later, on the viewer's own timer (the module may be unloaded before a free one
    // would fire).
    slicesAfterPaint_ = true;
    if (!generation_->finished())
        slices_.start(kSliceMs * 5);
}

void PageViewer::startSlices()
{
    slicesAfterPaint_ = false;
    if (generation_ && !generation_->finished() && !stopped_ && !inSlice_)
        slices_.start(0);
}

void PageViewer::layOutSlice()
{
    if (inSlice_ || !generation_ || generation_->finished() || stopped_) {
        slices_.stop();
        return;
    }
    slicesAfterPaint_ = false;
    slices_.setInterval(0);
    {
        const QScopedValueRollback busy(inSlice_, true);
        try {
            generation_->advance(QDeadlineTimer(kSliceMs));
        } catch (...) {
            slices_.stop();
            pagesAdded();
            throw;
        }
    }
    if (generation_->finished())
        slices_.stop();
    pagesAdded();
}

bool PageViewer::completePages()
{
    if (!report_ || inSlice_)
        return false;
    // A run an error stopped is made again whole: the error shows again if it stays.
    if (!generation_ || generation_->failed())
        PrintToDevices();
    if (!generation_ || stopped_)
        return false;
    if (generation_->finished())
        return true;
    slices_.stop();
    bool done = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        ProgressDialog shown(window());
        StoppableProgress progress(shown, stopped_);
        const QScopedValueRollback busy(inSlice_, true);
        try {
            done = generation_->advance(QDeadlineTimer::Forever, std::numeric_limits<int>::max(), &progress);
        } catch (...) {
            pagesAdded();
            throw;
        }
    }
    pagesAdded();
    startSlices();
    return done && !stopped_ && pagesComplete();
}

void PageViewer::stopGeneration()
{
    stopped_ = true;
    slices_.stop();
    wanted_ = -1;
}

// After a slice: the first page shown when it came, a page asked for shown when it is there,
// the count told when it grew or became final.
void PageViewer::pagesAdded()
{
    const int count = pageCount();
    if (page_ < 0 && count > 0)
        setPage(0);
    if (wanted_ >= 0 && (wanted_ < count || (generation_ && generation_->finished()))) {
        const int wanted = wanted_;
        wanted_ = -1;
        setPage(wanted);
    }
    const bool complete = pagesComplete();
    if (count != toldCount_ || complete != toldComplete_) {
        toldCount_ = count;
        toldComplete_ = complete;
        showStatus();
        emit OnPageCountChange();
    }
}

void PageViewer::goTo(int page)
{
    if (generation_ && !generation_->finished() && !stopped_ && page >= pageCount()) {
        wanted_ = page;
        return;
    }
    wanted_ = -1;
    setPage(page);
}

void PageViewer::setPage(int page)
{
    const Document &pages = document();
    if (pages.pages.empty())
        return;
    page = std::clamp(page, 0, pages.pageCount() - 1);
    const bool changed = page != page_;
    page_ = page;
    updateScrollBars();
    viewport()->update();
    showStatus();
    if (changed)
        emit OnPageChange();
}

// "Página 2 de 5", or "Página 2 de 40…" while more pages come.
void PageViewer::showStatus()
{
    if (page_ < 0) {
        setStatus(generation_ && !generation_->finished() ? tr("Gerando as páginas...") : QString());
        return;
    }
    const int count = pageCount();
    setStatus(pagesComplete() ? tr("Página %1 de %2").arg(page_ + 1).arg(count)
                              : tr("Página %1 de %2…").arg(page_ + 1).arg(count));
}

void PageViewer::setStatus(const QString &status)
{
    if (status == status_)
        return;
    status_ = status;
    emit OnStatusChange();
}

void PageViewer::FirstPage() { goTo(0); }
void PageViewer::PriorPage() { goTo(page_ - 1); }
void PageViewer::NextPage() { goTo(page_ + 1); }
void PageViewer::LastPage() { goTo(std::numeric_limits<int>::max()); }
void PageViewer::GotoPage(int page) { goTo(page - 1); }

void PageViewer::setZoom(const Zoom &zoom)
{
    zoom_ = zoom;
    updateScrollBars();
    viewport()->update();
}

double PageViewer::pixelsPerMm() const
{
    const QSizeF page = document().pages.empty() ? QSizeF(210, 297) : document().pageSize;
    const QSize room = viewport()->size() - QSize(2 * Margin, 2 * Margin);
    switch (zoom_.mode) {
    case ZoomMode::PageWidth:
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
    const QSizeF page = document().pages.empty() ? QSizeF(210, 297) : document().pageSize;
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
    if (document().pages.empty() || page_ < 0)
        return;
    const QSize size = pagePixels();
    // A page narrower than the view sits in its middle.
    const int spareWidth = viewport()->width() - size.width() - 2 * Margin;
    const int left = Margin + std::max(0, spareWidth / 2) - horizontalScrollBar()->value();
    const int top = Margin - verticalScrollBar()->value();
    const QRect page(left, top, size.width(), size.height());
    painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
    painter.drawImage(page.topLeft(), pageImage(size));
    if (slicesAfterPaint_)
        startSlices();
}

// The page drawn once at SIZE and kept while neither the page nor the zoom changes, so that
// scrolling only copies it.
const QImage &PageViewer::pageImage(const QSize &size)
{
    if (cachedPage_ != page_ || cachedImage_.size() != size) {
        cachedImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cachedImage_.fill(Qt::white);
        QPainter painter(&cachedImage_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintPage(painter, document(), page_, QRectF(QPointF(0, 0), QSizeF(size)));
        cachedPage_ = page_;
    }
    return cachedImage_;
}

bool PageViewer::Print()
{
    // The print has every page: a count or a total on a page is final by then.
    if (!completePages())
        return false;
    return printWithDialog(document(), window());
}

}  // namespace karvo::report
