#include "report/report.h"

#include "report/page_output.h"
#include "report/progress_dialog.h"
#include "report/report_text.h"
#include "report/text_shaper.h"

#include "db/query.h"
#include "db/value_types.h"
#include "session/session_clock.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <stdexcept>

namespace karvo::report {

QFont Element::font() const { return fontAt(fontPoints); }

QFont Element::fontAt(double points) const
{
    QFont result(fontFamily);
    // Sized in the pages' own unit (hundredths of a millimetre), so that pages measure and
    // replay the same whatever the resolution of the device.
    result.setPixelSize(std::max(1, qRound(points * 25.4 / 72.0 * kPictureUnitsPerMm)));
    result.setBold(bold);
    result.setItalic(italic);
    return result;
}

Element &Band::add(ElementKind kind, const QString &name)
{
    auto element = std::make_unique<Element>();
    element->kind = kind;
    element->name = name;
    elements_.push_back(std::move(element));
    return *elements_.back();
}

Element &Band::addLabel(const QString &caption, double left, double top, double points, bool bold)
{
    Element &e = add(ElementKind::Label);
    e.caption = caption;
    e.rect = QRectF(left, top, 0, 0);
    e.fontPoints = points;
    e.bold = bold;
    return e;
}

Element &Band::addDataText(const QString &field, double left, double top, double width, double points,
                           Qt::Alignment alignment, const QString &format)
{
    Element &e = add(ElementKind::DataText);
    e.dataField = field;
    e.rect = QRectF(left, top, width, 0);
    e.autoSize = false;
    e.fontPoints = points;
    e.alignment = alignment;
    e.displayFormat = format;
    return e;
}

Element &Band::addRule(double left, double top, double length)
{
    Element &e = add(ElementKind::Line);
    e.rect = QRectF(left, top, length, 0);
    return e;
}

Element &Band::addSystemData(SystemDataKind kind, double left, double top, double points)
{
    Element &e = add(ElementKind::SystemData);
    e.systemData = kind;
    e.rect = QRectF(left, top, 0, 0);
    e.fontPoints = points;
    return e;
}

void Band::remove(const Element *element)
{
    std::erase_if(elements_, [element](const std::unique_ptr<Element> &e) { return e.get() == element; });
}

Element *Band::find(const QString &name) const
{
    for (const auto &e : elements_) {
        if (e->name == name)
            return e.get();
    }
    return nullptr;
}

Report::Report() = default;
Report::~Report() = default;

QSizeF Report::pageSize() const
{
    return orientation_ == QPageLayout::Portrait ? paperSize : paperSize.transposed();
}

double Report::bandWidth() const { return pageSize().width() - margins.left() - margins.right(); }

int Report::bandWidthPixels() const { return mmToPixels(bandWidth()); }

Band &Report::addBand(BandKind kind, double heightMm)
{
    auto &slot = bands_[size_t(kind)];
    slot = std::make_unique<Band>(kind, heightMm);
    return *slot;
}

Band *Report::band(BandKind kind) const { return bands_[size_t(kind)].get(); }

Element &Report::addPrintable(Band &band, ElementKind kind)
{
    int rightmost = -1;
    for (const auto &e : band.elements())
        rightmost = std::max(rightmost, qRound((e->rect.left() + e->rect.width()) / kMmPerPixel));
    Element &element = band.add(kind);
    element.autoSize = false;
    element.rect = QRectF(rightmost < 0 ? 0.0 : pixelsToMm(rightmost + 10), 0, 0, 0);
    return element;
}

namespace {

// Lays TEXT out in lines of WIDTH page units, breaking between words or, for a word longer
// than the line, inside it. Returns the height taken.
double wrapText(QTextLayout &layout, const Element &element, double width)
{
    QTextOption option(Qt::Alignment(element.alignment & Qt::AlignHorizontal_Mask));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setFont(element.font());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);  // the lines' glyphs are read after endLayout()
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// TEXT cut at the right to WIDTH: a text wider than its element prints what fits, as through
// the element's edge. Cut here rather than clipped while drawing, so that every device shows the
// same characters.
QString cutToWidth(const QString &text, const QFontMetricsF &metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width + 0.5)
        return text;
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > width + 0.5)
        cut.chop(1);
    return cut;
}

// An element's font and its measures, made once per run for every element that shares them
// rather than once per element and row.
class FontBook {
public:
    struct Entry {
        QFontMetricsF metrics;
        // Texts laid out in this font, each distinct one once: captions, dates and page numbers
        // come back on every page, shares and amounts from row to row.
        TextShaper shaper;
    };

    Entry &of(const Element &element, double points = 0)
    {
        const double size = points > 0 ? points : element.fontPoints;
        const Key key{element.fontFamily, qRound(size * 100), element.bold, element.italic};
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            const QFont font = element.fontAt(size);
            found = entries_.emplace(key, Entry{QFontMetricsF(font), TextShaper(font)}).first;
        }
        return found->second;
    }

private:
    using Key = std::tuple<QString, int, bool, bool>;
    std::map<Key, Entry> entries_;
};

// A number is never cut: a prefix of an amount reads as another amount. One too wide for its
// element is drawn smaller, down to this size; past that its place is filled with '#', as
// spreadsheets do.
constexpr double kSmallestNumberPoints = 5;

// What a number too wide for WIDTH (page units) prints: the font size it fits at, or the
// overflow mark in its own font (POINTS 0).
struct FittedNumber {
    QString text;
    double points = 0;
};

FittedNumber fitNumber(FontBook &fonts, const Element &element, const QString &text, double advance, double width)
{
    const double smallest = std::min(element.fontPoints, kSmallestNumberPoints);
    // Advances grow about linearly with the size: start near the answer, then step down.
    for (double points = std::floor(element.fontPoints * width / advance * 10) / 10; points >= smallest - 1e-9;
         points -= 0.1) {
        if (points >= element.fontPoints)
            continue;
        if (fonts.of(element, points).metrics.horizontalAdvance(text) <= width + 0.5)
            return {text, points};
    }
    const double mark = fonts.of(element).metrics.horizontalAdvance(QLatin1Char('#'));
    return {QString(std::max(1, int(width / mark)), QLatin1Char('#')), 0};
}


// The data set's cursor walks the rows with its views held still (no grid follows it), and is
// put back on its row however the slice ends.
class CursorWalk {
public:
    explicit CursorWalk(karvo::db::Query *data) : data_(data), kept_(data ? data->currentRow() : -1)
    {
        if (data_)
            data_->disableControls();
    }
    ~CursorWalk()
    {
        if (!data_)
            return;
        try {
            if (kept_ >= 0 && data_->isOpen())
                data_->moveTo(kept_);
        } catch (...) {
            // The row is left where the run stopped; the views are still given back.
        }
        data_->enableControls();
    }
    CursorWalk(const CursorWalk &) = delete;
    CursorWalk &operator=(const CursorWalk &) = delete;

private:
    karvo::db::Query *data_;
    int kept_;
};

// Lays the bands out on pages and records each page's drawing.
class Generator {
public:
    Generator(Report &report, Document &document)
        : report_(report),
          document_(document),
          data_(report.dataSet && report.dataSet->isOpen() ? report.dataSet : nullptr),
          printed_(karvo::clock::now())
    {
    }

    // Lays out rows from where the last call stopped until the rows are done (then the summary
    // and the last page), DEADLINE has passed or the document holds PAGES pages. False when
    // PROGRESS stopped it.
    bool advance(QDeadlineTimer deadline, int pages, Progress *progress)
    {
        if (finished_)
            return true;
        const CursorWalk walk(data_);
        if (!started_) {
            started_ = true;
            if (!hasRow(0) && !report_.printIfEmpty) {
                finished_ = true;
                return true;
            }
            startPage();
        }
        while (hasRow(row_)) {
            data_->moveTo(row_);
            place(report_.band(BandKind::Detail), row_);
            ++row_;
            if (progress && !progress->generating(pageNumber_, row_, data_->recordCountReadingAll()))
                return false;
            if (document_.pageCount() >= pages || deadline.hasExpired())
                return true;
        }
        place(report_.band(BandKind::Summary), row_ - 1);
        endPage(true);
        finished_ = true;
        return true;
    }

    bool finished() const { return finished_; }

private:
    // Whether the data set has row ROW, reading the rows it has not read yet as they are reached.
    bool hasRow(int row) const
    {
        if (!data_)
            return false;
        if (!data_->isOpen())
            throw std::runtime_error("The report's data set was closed while its pages were made");
        while (row >= data_->fetchedCount() && data_->canFetchMore()) {
            if (data_->fetchMore() == 0)
                break;
        }
        return row < data_->fetchedCount();
    }

    struct Placed {
        const Element *element;
        QRectF rect;   // mm within the band
        QString text;
        double points = 0;  // a number drawn smaller than its font to fit; 0: the element's size
        ShapedText shaped;  // TEXT laid out, but for a multi-line text
    };

    void startPage()
    {
        ++pageNumber_;
        page_ = PageRecord();
        y_ = report_.margins.top();
        const Band *footer = enabledBand(BandKind::PageFooter);
        footerTop_ = report_.pageSize().height() - report_.margins.bottom() - (footer ? footer->height : 0);
        if (pageNumber_ > 1 || report_.headerOnFirstPage)
            placeAtTop(report_.band(BandKind::PageHeader));
        placeAtTop(report_.band(BandKind::ColumnHeader));
        bodyTop_ = y_;
    }

    void endPage(bool last)
    {
        if (Band *footer = enabledBand(BandKind::PageFooter); footer && (!last || report_.footerOnLastPage)) {
            if (footer->beforePrint)
                footer->beforePrint();
            const auto placed = layout(*footer, -1);
            paint(*footer, footerTop_, footer->height, placed);
        }
        page_.squeeze();
        document_.pages.push_back(std::move(page_));
    }

    Band *enabledBand(BandKind kind) const
    {
        Band *band = report_.band(kind);
        return band && band->enabled ? band : nullptr;
    }

    void placeAtTop(Band *band)
    {
        if (!band || !band->enabled)
            return;
        if (band->beforePrint)
            band->beforePrint();
        double height = 0;
        const auto placed = layout(*band, -1, &height);
        paint(*band, y_, height, placed);
        y_ += height;
    }

    // A detail or the summary: on a new page when it does not fit in what is left of this one
    // (a page holds at least one, however tall).
    void place(Band *band, int row)
    {
        if (!band || !band->enabled)
            return;
        if (band->beforePrint)
            band->beforePrint();
        double height = 0;
        const auto placed = layout(*band, row, &height);
        if (y_ + height > footerTop_ + 1e-6 && y_ > bodyTop_ + 1e-6) {
            endPage(false);
            startPage();
        }
        if (band->stretch && y_ + height > footerTop_ + 1e-6) {
            placeAcrossPages(*band, height, placed);
            return;
        }
        paint(*band, y_, height, placed);
        y_ += height;
    }

    // A grown band taller than a page goes on over the next pages, its texts cut between lines.
    void placeAcrossPages(const Band &band, double height, const std::vector<Placed> &placed)
    {
        const std::vector<std::pair<double, double>> lines = wrappedLines(placed);
        double sliceTop = 0;
        for (;;) {
            const double room = footerTop_ - y_;
            double sliceEnd = room < 1 ? height : sliceTop + room;  // no room at all: print as it comes
            for (const auto &[top, bottom] : lines) {
                if (top > sliceTop + 1e-6 && top < sliceEnd && bottom > sliceEnd + 1e-6)
                    sliceEnd = top;  // the line that would be cut starts the next page
            }
            if (sliceEnd >= height - 1e-6) {
                paint(band, y_, height, placed, sliceTop, height);
                y_ += height - sliceTop;
                return;
            }
            paint(band, y_, height, placed, sliceTop, sliceEnd);
            sliceTop = sliceEnd;
            endPage(false);
            startPage();
        }
    }

    // Top and bottom (mm within the band) of every line of the band's multi-line texts.
    static std::vector<std::pair<double, double>> wrappedLines(const std::vector<Placed> &placed)
    {
        std::vector<std::pair<double, double>> lines;
        for (const Placed &item : placed) {
            if (!item.element->wordWrap)
                continue;
            QTextLayout layout(item.text);
            wrapText(layout, *item.element, item.rect.width() * kPictureUnitsPerMm);
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QRectF line = layout.lineAt(i).rect();
                lines.emplace_back(item.rect.top() + line.top() / kPictureUnitsPerMm,
                                   item.rect.top() + line.bottom() / kPictureUnitsPerMm);
            }
        }
        return lines;
    }

    std::vector<Placed> layout(const Band &band, int row, double *height = nullptr)
    {
        std::vector<Placed> placed;
        double bandHeight = band.height;
        const double width = report_.bandWidth();
        for (const auto &owned : band.elements()) {
            const Element &e = *owned;
            if (!e.enabled)
                continue;
            Placed p{&e, e.rect, QString(), 0, {}};
            if (e.kind == ElementKind::Label || e.kind == ElementKind::DataText || e.kind == ElementKind::SystemData) {
                const QVariant value = e.kind == ElementKind::DataText ? fieldValue(e, row) : QVariant();
                p.text = elementText(e, value, pageNumber_, printed_);
                const bool number = (e.kind == ElementKind::DataText && karvo::db::isNumeric(value))
                                    || (e.kind == ElementKind::SystemData && e.systemData == SystemDataKind::PageNumber);
                const QFontMetricsF &metrics = fonts_.of(e).metrics;
                if (p.rect.height() <= 0)
                    p.rect.setHeight(metrics.height() / kPictureUnitsPerMm);
                if (!e.wordWrap)
                    p.shaped = fonts_.of(e).shaper.shaped(p.text);
                if (e.autoSize && !e.wordWrap) {
                    p.rect.setWidth(p.shaped.advance / kPictureUnitsPerMm);
                } else if (!e.wordWrap) {
                    const double width = p.rect.width() * kPictureUnitsPerMm;
                    const double advance = p.shaped.advance;
                    if (number && advance > width + 0.5) {
                        FittedNumber fitted = fitNumber(fonts_, e, p.text, advance, width);
                        p.text = std::move(fitted.text);
                        p.points = fitted.points;
                        p.shaped = fonts_.of(e, p.points).shaper.shaped(p.text);
                    } else if (!number && advance > width + 0.5) {
                        p.text = cutToWidth(p.text, metrics, width);
                        p.shaped = fonts_.of(e).shaper.shaped(p.text);
                    }
                }
                if (e.wordWrap) {
                    QTextLayout layout(p.text);
                    const double needed = wrapText(layout, e, p.rect.width() * kPictureUnitsPerMm);
                    p.rect.setHeight(std::max(p.rect.height(), needed / kPictureUnitsPerMm));
                    if (band.stretch)
                        bandHeight = std::max(bandHeight, p.rect.bottom());
                }
            }
            if (e.bandAlign == BandAlign::Left)
                p.rect.moveLeft(0);
            else if (e.bandAlign == BandAlign::Right)
                p.rect.moveLeft(width - p.rect.width());
            placed.push_back(std::move(p));
        }
        if (height)
            *height = bandHeight;
        return placed;
    }

    QVariant fieldValue(const Element &e, int row) const
    {
        karvo::db::Query *data = data_;
        if (!data || !data->isOpen() || row < 0 || row >= data->fetchedCount())
            return {};
        const int index = data->fieldIndex(e.dataField);
        if (index < 0)
            throw std::runtime_error(QStringLiteral("The report's data set has no field %1").arg(e.dataField).toStdString());
        const QVariant stored = data->value(row, index);
        return e.valueText && !stored.isNull() ? QVariant(e.valueText(stored)) : stored;
    }

    // Paints BAND with its top at TOP; only the part from SLICE_TOP to SLICE_END (mm within the
    // band) when it goes over several pages: an element prints where its top falls, a multi-line
    // text line by line.
    void paint(const Band &band, double top, double height, const std::vector<Placed> &placed, double sliceTop = 0,
               double sliceEnd = -1)
    {
        if (sliceEnd < 0)
            sliceEnd = height;
        top -= sliceTop;
        const auto within = [&](double y) { return y >= sliceTop - 1e-6 && y < sliceEnd - 1e-6; };
        const double left = report_.margins.left();
        const double width = report_.bandWidth();
        const auto units = [](const QRectF &mm) {
            return QRectF(mm.left() * kPictureUnitsPerMm, mm.top() * kPictureUnitsPerMm, mm.width() * kPictureUnitsPerMm,
                          mm.height() * kPictureUnitsPerMm);
        };
        const auto penWidth = [](double points) { return std::max(1.0, points * 25.4 / 72.0 * kPictureUnitsPerMm); };
        if (band.colour.isValid())
            page_.fillRect(units(QRectF(left, top + sliceTop, width, sliceEnd - sliceTop)), band.colour);
        if (band.topLine && sliceTop == 0) {
            const QRectF rule = units(QRectF(left, top, width, 0));
            page_.drawLine(rule.topLeft(), rule.topRight(), Qt::black, penWidth(0.75));
        }
        for (const Placed &item : placed) {
            const Element &e = *item.element;
            if (!e.wordWrap && !within(item.rect.top()))
                continue;
            const QRectF r = units(item.rect.translated(left, top));
            switch (e.kind) {
            case ElementKind::Line: {
                const double y = r.top() + r.height() / 2;
                page_.drawLine(QPointF(r.left(), y), QPointF(r.right(), y), e.colour, penWidth(e.lineWeight));
                break;
            }
            case ElementKind::Shape:
                page_.drawRect(r, e.colour, e.outline ? penWidth(e.lineWeight) : 0, e.brushColour);
                break;
            case ElementKind::Image:
                if (!e.picture.isNull())
                    page_.drawImage(r, document_.resources.imageIndex(e.picture));
                break;
            case ElementKind::Label:
            case ElementKind::DataText:
            case ElementKind::SystemData:
                if (!e.transparent)
                    page_.fillRect(r, e.background);
                if (e.wordWrap) {
                    QTextLayout layout(item.text);
                    wrapText(layout, e, r.width());
                    for (int i = 0; i < layout.lineCount(); ++i) {
                        const QTextLine line = layout.lineAt(i);
                        if (within(item.rect.top() + line.y() / kPictureUnitsPerMm))
                            recordGlyphs(line, r.topLeft(), e.colour);
                    }
                } else if (item.points > 0) {
                    // A number drawn smaller keeps the line's baseline.
                    const double drop = fonts_.of(e).metrics.ascent() - fonts_.of(e, item.points).metrics.ascent();
                    recordText(item.shaped, r.translated(0, drop), e.alignment, e.colour);
                } else {
                    recordText(item.shaped, r, e.alignment, e.colour);
                }
                break;
            }
        }
    }

    // A text laid out beforehand, the first line's top at the top of RECT and each line placed
    // across it by ALIGNMENT, as a painter's drawText would (text wider than RECT goes past its
    // edges: what must not print was cut before).
    void recordText(const ShapedText &text, const QRectF &rect, Qt::Alignment alignment, const QColor &colour)
    {
        for (const ShapedText::Line &line : text.lines) {
            double x = 0;
            if (alignment & Qt::AlignRight)
                x = rect.width() - line.advance;
            else if (alignment & Qt::AlignHCenter)
                x = (rect.width() - line.advance) / 2;
            const QPointF offset = rect.topLeft() + QPointF(x, 0);
            for (const QGlyphRun &run : line.runs)
                page_.drawGlyphs(run, offset, document_.resources.fontIndex(run.rawFont()), colour);
        }
    }

    void recordGlyphs(const QTextLine &line, const QPointF &offset, const QColor &colour)
    {
        for (const QGlyphRun &run : line.glyphRuns())
            page_.drawGlyphs(run, offset, document_.resources.fontIndex(run.rawFont()), colour);
    }

    Report &report_;
    Document &document_;
    karvo::db::Query *data_;
    FontBook fonts_;
    const QDateTime printed_;
    PageRecord page_;
    int pageNumber_ = 0;
    int row_ = 0;  // the next row to lay out
    bool started_ = false;
    bool finished_ = false;
    double y_ = 0;
    double bodyTop_ = 0;
    double footerTop_ = 0;
};

}  // namespace

struct Generation::Impl {
    explicit Impl(Report &report) : generator(report, document) {}
    Document document;
    Generator generator;
    bool failed = false;
};

Generation::Generation(Report &report)
{
    if (report.beforePrint)
        report.beforePrint();
    d = std::make_unique<Impl>(report);
    d->document.name = report.documentName;
    d->document.pageSize = report.pageSize();
    d->document.orientation = report.orientation();
}

Generation::~Generation() = default;

bool Generation::advance(QDeadlineTimer deadline, int pages, Progress *progress)
{
    if (d->failed)
        return true;
    try {
        return d->generator.advance(deadline, pages, progress);
    } catch (...) {
        d->failed = true;
        throw;
    }
}

bool Generation::finished() const { return d->failed || d->generator.finished(); }

bool Generation::failed() const { return d->failed; }

const Document &Generation::document() const { return d->document; }

Document Generation::takeDocument() { return std::move(d->document); }

Document Report::generate(Progress *progress)
{
    Generation run(*this);
    if (!run.advance(QDeadlineTimer::Forever, std::numeric_limits<int>::max(), progress)) {
        Document stopped = run.takeDocument();
        stopped.pages.clear();
        stopped.cancelled = true;
        return stopped;
    }
    return run.takeDocument();
}

bool Report::print(QWidget *parent)
{
    Document document;
    {
        ProgressDialog progress(parent);
        document = generate(&progress);
    }
    if (document.pages.empty())
        return false;
    return printWithDialog(document, parent);
}

}  // namespace karvo::report
