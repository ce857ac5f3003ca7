#pragma once

#include "report/preview_rules.h"
#include "report/report.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

#include <memory>

namespace karvo::report {

// Shows one page of a generated report at a time on a shaded background, with a dead space of
// Margin pixels around it, zoomed to the page's width, to the whole page, or to a percentage of
// its real size on this screen. Scrolling is done by its two scroll bars.
//
// The pages are laid out a slice at a time on the event loop: the first shows as soon as it is
// made, the count in the status grows ("Página 1 de 40…") until the last page is made, and the
// view answers the keys in between. A page asked for before it is made is shown when it comes;
// printing waits for every page.
class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
    // Read by name by programs that drive the preview: the pages made so far (0 before the
    // first), and whether they are all made.
    Q_PROPERTY(int pageCount READ pageCount)
    Q_PROPERTY(bool pagesComplete READ pagesComplete)
public:
    explicit PageViewer(QWidget *parent = nullptr);
    ~PageViewer() override;

    static constexpr int Margin = 30;
    // How long the layout holds the event loop at a time: input waits at most this long.
    static constexpr int kSliceMs = 20;

    // The report whose pages PrintToDevices generates.
    void setReport(Report *report) { report_ = report; }
    Report *report() const { return report_; }
    // Starts laying out the report's pages and shows the first as soon as it is made (an empty
    // view when the report makes none); the rest follow on the event loop.
    void PrintToDevices();
    // Lays out the pages left at once, showing the progress of a long wait. False when the user
    // stopped the wait (the pages go on coming) or there is no report.
    bool completePages();
    // Stops laying out (the window closes): the pages made so far stay.
    void stopGeneration();
    bool pagesComplete() const;
    const Document &document() const;

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GotoPage(int page);           // 1-based; outside the pages: the nearest one
    int AbsolutePageNo() const { return page_ + 1; }  // 0 before generation
    int pageCount() const { return document().pageCount(); }
    // A page was asked for that is not made yet: shown when it comes.
    bool waitingForPage() const { return wanted_ >= 0; }
    QString Status() const { return status_; }

    void setZoom(const Zoom &zoom);
    Zoom zoom() const { return zoom_; }
    double pixelsPerMm() const;        // the scale the page is drawn at

    // Prints the report's pages through the print dialog, once every page is made; throws when
    // the printer or the file cannot take them.
    bool Print();

signals:
    void OnPageChange();
    void OnStatusChange();
    // More pages were made, or the last one was.
    void OnPageCountChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void layOutSlice();
    void startSlices();
    void pagesAdded();
    void goTo(int page);
    void setPage(int page);
    void showStatus();
    void setStatus(const QString &status);
    void updateScrollBars();
    QSize pagePixels() const;
    const QImage &pageImage(const QSize &size);

    Report *report_ = nullptr;
    std::unique_ptr<Generation> generation_;
    QTimer slices_;
    bool inSlice_ = false;      // a slice is running (a wait's progress lets events through)
    bool stopped_ = false;      // the window closed: no more slices
    bool slicesAfterPaint_ = false;  // the next paint starts the slices
    int toldCount_ = -1;        // the page count last told, and whether it was final
    bool toldComplete_ = false;
    int page_ = -1;
    int wanted_ = -1;           // a page asked for before it was made
    Zoom zoom_{ZoomMode::PageWidth, 100};
    QString status_;
    QImage cachedImage_;
    int cachedPage_ = -1;
};

}  // namespace karvo::report
