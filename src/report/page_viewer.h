#pragma once

#include "report/preview_rules.h"
#include "report/report.h"

#include <QAbstractScrollArea>
#include <QImage>

namespace karvo::report {

// Shows one page of a generated report at a time on a shaded background, with a dead space of
// Margin pixels around it, zoomed to the page's width, to the whole page, or to a percentage of
// its real size on this screen. Scrolling is done by its two scroll bars.
class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
    // Read by name by programs that drive the preview (0 until the pages are generated).
    Q_PROPERTY(int pageCount READ pageCount)
public:
    explicit PageViewer(QWidget *parent = nullptr);

    static constexpr int Margin = 30;

    // The report whose pages PrintToDevices generates.
    void setReport(Report *report) { report_ = report; }
    Report *report() const { return report_; }
    // Generates the report's pages into the viewer and shows the first; a long run shows its
    // progress and may be cancelled, which leaves the viewer as it was (OnGenerationCancelled).
    void PrintToDevices();
    const Document &document() const { return document_; }

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GotoPage(int page);           // 1-based; outside the pages: the nearest one
    int AbsolutePageNo() const { return page_ + 1; }  // 0 before generation
    int pageCount() const { return document_.pageCount(); }
    QString Status() const { return status_; }

    void setZoom(const Zoom &zoom);
    Zoom zoom() const { return zoom_; }
    double pixelsPerMm() const;        // the scale the page is drawn at

    // Prints the pages shown through the print dialog; throws when the printer or the file cannot
    // take them.
    bool Print();

signals:
    void OnPageChange();
    void OnStatusChange();
    void OnGenerationCancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setPage(int page);
    void setStatus(const QString &status);
    void updateScrollBars();
    QSize pagePixels() const;
    const QImage &pageImage(const QSize &size);

    Report *report_ = nullptr;
    Document document_;
    int page_ = -1;
    Zoom zoom_{ZoomMode::PageWidth, 100};
    QString status_;
    QImage cachedImage_;
    int cachedPage_ = -1;
};

}  // namespace karvo::report
