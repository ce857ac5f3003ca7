#pragma once

#include <QColor>
#include <QDeadlineTimer>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "report/page_record.h"

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace karvo::db {
class Query;
}

// The module's banded report engine. A report is a page (millimetres, paper, orientation,
// margins) with up to five bands; each band holds elements placed in millimetres from the band's
// top left corner. Generation walks the data set once, first row to last, and records every page
// (its texts laid out once, as glyphs), so the preview, the printer and a PDF file replay the same
// pages.
namespace karvo::report {

// Millimetres of one of the engine's screen pixels (96 to the inch), the unit in which the
// listing report places its columns.
inline constexpr double kMmPerPixel = 25.4 / 96.0;
inline double pixelsToMm(double pixels) { return pixels * kMmPerPixel; }
inline int mmToPixels(double mm) { return int(mm / kMmPerPixel + 1e-6); }

enum class ElementKind { Label, DataText, Line, Shape, Image, SystemData };
enum class SystemDataKind { Date, DateTime, PageNumber };
enum class BandKind { PageHeader, ColumnHeader, Detail, Summary, PageFooter };
enum class DeviceType { Screen, Printer };
// An element may keep to one side of its band whatever its left says.
enum class BandAlign { None, Left, Right };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;
    QRectF rect;                     // mm from the band's top left; height 0: one line of the font
    QString fontFamily = QStringLiteral("Arial");
    double fontPoints = 10;
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    BandAlign bandAlign = BandAlign::None;
    bool autoSize = true;            // the width follows the text
    bool wordWrap = false;           // several lines; a stretching band grows to hold them
    bool enabled = true;
    bool transparent = true;
    QColor background = Qt::white;   // painted when not transparent
    QString caption;                 // label
    QString dataField;               // data text
    QString displayFormat;           // data text: numeric mask, empty for the plain value
    // Data text: the grid's own text for a stored value (a name in the user's language).
    std::function<QString(const QVariant &value)> valueText;
    QColor brushColour = Qt::white;  // shape
    bool outline = true;             // shape
    double lineWeight = 0.75;        // points: lines and shape outlines
    QImage picture;                  // image, stretched to the element
    SystemDataKind systemData = SystemDataKind::Date;
    int tag = 0;

    QFont font() const;
    QFont fontAt(double points) const;  // the same font at another size
};

class Band {
public:
    Band(BandKind kind, double heightMm) : kind(kind), height(heightMm) {}

    BandKind kind;
    QString name;
    double height;                   // mm
    bool enabled = true;
    bool stretch = false;            // grows to hold its multi-line texts
    QColor colour;                   // background; invalid for none
    bool topLine = false;            // a rule along the band's top edge
    std::function<void()> beforePrint;

    Element &add(ElementKind kind, const QString &name = QString());
    // Elements of a layout given in millimetres: a label as wide as its text; a data text of a
    // fixed width; a horizontal rule.
    Element &addLabel(const QString &caption, double left, double top, double points, bool bold = false);
    Element &addDataText(const QString &field, double left, double top, double width, double points,
                         Qt::Alignment alignment = Qt::AlignLeft, const QString &format = QString());
    Element &addRule(double left, double top, double length);
    // The print date or the page number, one line of the font at LEFT, TOP.
    Element &addSystemData(SystemDataKind kind, double left, double top, double points);
    void remove(const Element *element);
    Element *find(const QString &name) const;
    const std::vector<std::unique_ptr<Element>> &elements() const { return elements_; }

private:
    std::vector<std::unique_ptr<Element>> elements_;
};

// The generated pages, ready to be replayed. Each page is drawn in hundredths of a millimetre
// from its top left corner.
struct Document {
    QString name;
    QSizeF pageSize;                 // mm, as oriented
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<PageRecord> pages;
    PageResources resources;         // the pages' fonts and images
    bool cancelled = false;          // the user stopped the generation: no pages
    int pageCount() const { return int(pages.size()); }
};

// What a long generation or print tells as it goes, and how the user stops it. Each call
// returns false once the user asked to stop.
class Progress {
public:
    virtual ~Progress() = default;
    // ROWS of ROW_COUNT rows read into PAGES pages.
    virtual bool generating(int pages, int rows, int rowCount) = 0;
    // PAGE of PAGE_COUNT sent to the printer or the file.
    virtual bool printing(int page, int pageCount) = 0;
};

inline constexpr double kPictureUnitsPerMm = 100;

class Report {
public:
    Report();
    ~Report();

    QString name;
    QString documentName = QStringLiteral("Report");  // print job and PDF title
    QSizeF paperSize{210, 297};      // mm, portrait
    QMarginsF margins{10, 10, 10, 10};
    bool printIfEmpty = true;        // header and footer even when the data set has no row
    bool headerOnFirstPage = true;
    bool footerOnLastPage = true;
    DeviceType deviceType = DeviceType::Screen;
    karvo::db::Query *dataSet = nullptr;
    std::function<void()> beforePrint;

    QPageLayout::Orientation orientation() const { return orientation_; }
    // Turning the page widens every band at once.
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    QSizeF pageSize() const;         // mm, as oriented
    double bandWidth() const;        // mm between the left and right margins
    int bandWidthPixels() const;     // the same in the engine's screen pixels (718 on A4 portrait, 10 mm)

    Band &addBand(BandKind kind, double heightMm);
    Band *band(BandKind kind) const;

    // A new label or data text in BAND, its left edge 10 pixels beyond the right edge of the
    // band's rightmost element (at the band's left when it has none), autosize off.
    Element &addPrintable(Band &band, ElementKind kind);

    // Runs the report: BeforePrint of the report, then the bands over the data set. The data
    // set's cursor walks the rows with its views held still, and is back on its row afterwards.
    // PROGRESS, when given, hears of every row and may stop the run (a cancelled document).
    // Generation (below) makes the same pages a slice at a time.
    Document generate(Progress *progress = nullptr);

    // With the device "Printer": generates and prints through the print dialog, showing the
    // progress of a long run. Returns whether anything was printed; throws when the printer or
    // the file could not take the pages.
    bool print(QWidget *parent = nullptr);

private:
    std::array<std::unique_ptr<Band>, 5> bands_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

// One run of a report made a slice at a time, so that the first pages can be shown while the
// rest are laid out. Creating it runs the report's BeforePrint; each advance lays out rows from
// where the last stopped and adds the pages it completes to the document. Within a slice the data
// set's cursor walks the rows with its views held still; between two slices it is back on its row
// and the views are live. The report and its data set must outlive the run and stay as they are
// while it goes on; rows the data set has not read yet are read as the run reaches them.
class Generation {
public:
    explicit Generation(Report &report);
    ~Generation();
    Generation(const Generation &) = delete;
    Generation &operator=(const Generation &) = delete;

    // Lays out rows until the run is finished, DEADLINE has passed, or the document holds PAGES
    // pages. PROGRESS, when given, hears of every row; false when it stopped the slice (the pages
    // so far stay, and a later advance goes on). An exception leaves the run failed and finished.
    bool advance(QDeadlineTimer deadline, int pages = std::numeric_limits<int>::max(),
                 Progress *progress = nullptr);

    bool finished() const;
    bool failed() const;              // stopped by an error: the document lacks pages
    const Document &document() const; // the pages completed so far
    Document takeDocument();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace karvo::report
