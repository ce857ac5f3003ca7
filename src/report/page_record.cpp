/*
 * Records a page's drawing as a flat list of small operations and replays it through a painter.
 * The drawing calls append to that list in order, and glyph operations point into two pools that
 * hold the page's glyph indexes and positions. Fonts and images are kept once per document in
 * PageResources, and operations carry only their index, so a page must be replayed with the same
 * resources that gave out those indexes. Since the pools only grow, neighbouring glyph operations
 * are also neighbours in the pools, which lets replay join them into one run.
 */
#include "report/page_record.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace karvo::report {

namespace {

// A font or image index as an operation keeps it.
std::uint16_t resourceIndex(int index)
{
    // Throws instead of letting the number wrap: 65536 would become 0 and the page would silently
    // use the wrong font or image.
    if (index < 0 || index > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("A report's page uses more fonts or images than it can keep");
    return std::uint16_t(index);
}

}  // namespace

// Fonts are only ever appended, so an index once given out stays valid for the document's life. A
// font not seen before costs a search through the whole list.
int PageResources::fontIndex(const QRawFont &font)
{
    // Texts come in long runs of one font: try the last one first.
    if (lastFont_ >= 0 && fonts_[size_t(lastFont_)] == font)
        return lastFont_;
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found != fonts_.end()) {
        lastFont_ = int(found - fonts_.begin());
    } else {
        fonts_.push_back(font);
        lastFont_ = int(fonts_.size()) - 1;
    }
    return lastFont_;
}

int PageResources::imageIndex(const QImage &image)
{
    // Copies of one QImage share its cache key, so they are kept once without comparing pixels.
    // Two images loaded separately have different keys and are both kept, even when they look the
    // same.
    const qint64 key = image.cacheKey();
    const auto found =
        std::find_if(images_.begin(), images_.end(), [key](const QImage &kept) { return kept.cacheKey() == key; });
    if (found != images_.end())
        return int(found - images_.begin());
    images_.push_back(image);
    return int(images_.size()) - 1;
}

void PageRecord::fillRect(const QRectF &rect, const QColor &colour)
{
    // Both corners are kept rather than a size, in single precision to keep operations small; at
    // 29700 units, the height of an A4 page, the step between floats is about 0.002 units.
    Op op{Kind::Fill};
    op.colour = colour.rgba();
    op.x1 = float(rect.left());
    op.y1 = float(rect.top());
    op.x2 = float(rect.right());
    op.y2 = float(rect.bottom());
    ops_.push_back(op);
}

void PageRecord::drawLine(const QPointF &from, const QPointF &to, const QColor &colour, double width)
{
    Op op{Kind::Line};
    op.colour = colour.rgba();
    // A width of 0 selects no pen at replay, so such a line is recorded but not drawn.
    op.width = float(width);
    op.x1 = float(from.x());
    op.y1 = float(from.y());
    op.x2 = float(to.x());
    op.y2 = float(to.y());
    ops_.push_back(op);
}

void PageRecord::drawRect(const QRectF &rect, const QColor &outline, double width, const QColor &fill)
{
    Op op{Kind::Rect};
    op.colour = outline.rgba();
    op.width = float(width);
    // An invalid colour is stored as 0, whose alpha of 0 tells replay to leave the rectangle
    // unfilled.
    op.fill = fill.isValid() ? fill.rgba() : 0;
    op.x1 = float(rect.left());
    op.y1 = float(rect.top());
    op.x2 = float(rect.right());
    op.y2 = float(rect.bottom());
    ops_.push_back(op);
}

void PageRecord::drawImage(const QRectF &rect, int image)
{
    Op op{Kind::Image};
    // Checked before the operation is appended, so an index out of range throws and leaves the
    // record as it was.
    op.resource = resourceIndex(image);
    op.x1 = float(rect.left());
    op.y1 = float(rect.top());
    op.x2 = float(rect.right());
    op.y2 = float(rect.bottom());
    ops_.push_back(op);
}

void PageRecord::drawGlyphs(const QGlyphRun &run, const QPointF &offset, int font, const QColor &colour)
{
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (indexes.isEmpty())
        return;
    Op op{Kind::Glyphs};
    op.resource = resourceIndex(font);
    op.colour = colour.rgba();
    // FIRST counts glyphs, not floats: glyph n has its index at n in one pool and its x and y at
    // 2n and 2n + 1 in the other. This holds only while a run brings exactly one position for each
    // glyph index.
    op.first = std::uint32_t(glyphs_.size());
    op.count = std::uint32_t(indexes.size());
    glyphs_.insert(glyphs_.end(), indexes.begin(), indexes.end());
    for (const QPointF &position : positions) {
        // The offset is added now, so every stored position is relative to the page and runs with
        // different offsets can later be drawn together.
        positions_.push_back(float(position.x() + offset.x()));
        positions_.push_back(float(position.y() + offset.y()));
    }
    ops_.push_back(op);
}

void PageRecord::replay(QPainter &painter, const PageResources &resources) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    // The pen is set only when it changes: a page is mostly texts of one colour.
    QRgb penColour = 0;
    // No pen in use has a width of -1, so the first request always reaches the painter, whatever
    // pen the caller had left in it.
    float penWidth = -1;
    const auto setPen = [&](QRgb colour, float width) {
        if (colour == penColour && width == penWidth)
            return;
        // Qt draws a pen of width 0 as a hairline, so no outline has to be asked for explicitly.
        if (width > 0)
            painter.setPen(QPen(QColor::fromRgba(colour), width));
        else
            painter.setPen(Qt::NoPen);
        penColour = colour;
        penWidth = width;
    };
    const auto rectOf = [](const Op &op) { return QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)); };
    QList<quint32> indexes;
    QList<QPointF> positions;
    // The loop has no step of its own because a glyph operation may consume several entries; the
    // others advance by one.
    for (const Op *next = ops_.data(), *end = ops_.data() + ops_.size(); next != end;) {
        const Op &op = *next++;
        switch (op.kind) {
        case Kind::Fill:
            painter.fillRect(rectOf(op), QColor::fromRgba(op.colour));
            break;
        case Kind::Line:
            setPen(op.colour, op.width);
            painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            break;
        case Kind::Rect:
            setPen(op.colour, op.width);
            if (qAlpha(op.fill) > 0)
                painter.setBrush(QColor::fromRgba(op.fill));
            painter.drawRect(rectOf(op));
            // The brush is cleared again so that a following rectangle without a fill stays
            // hollow.
            painter.setBrush(Qt::NoBrush);
            break;
        case Kind::Image:
            painter.drawImage(rectOf(op), resources.image(op.resource));
            break;
        case Kind::Glyphs: {
            // Texts that follow one another in one font and colour go to the painter as one run:
            // a device's cost is mostly per run.
            const Op *last = &op;
            // Only direct neighbours are joined, so nothing is drawn out of its recorded order; a
            // line or fill between two texts ends the run.
            while (last + 1 != ops_.data() + ops_.size() && last[1].kind == Kind::Glyphs
                   && last[1].resource == op.resource && last[1].colour == op.colour)
                ++last;
            // Relies on the joined glyphs lying side by side in the pool: operations starting at
            // 10 with 5 glyphs and at 15 with 3 give 15 + 3 - 10 = 8.
            const std::uint32_t count = last->first + last->count - op.first;
            // A text's pen: its colour, the width of no account.
            setPen(op.colour, 1);
            // The two lists live outside the loop so that their storage can serve one run after
            // another.
            indexes.resize(count);
            positions.resize(count);
            std::copy_n(glyphs_.begin() + op.first, count, indexes.begin());
            const float *xy = positions_.data() + 2 * size_t(op.first);
            for (std::uint32_t i = 0; i < count; ++i)
                positions[i] = QPointF(xy[2 * i], xy[2 * i + 1]);
            QGlyphRun run;
            run.setRawFont(resources.font(op.resource));
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
            // Skips the operations that were joined into this run; without it they would be drawn
            // a second time.
            next = last + 1;
            break;
        }
        }
    }
    painter.restore();
}

void PageRecord::squeeze()
{
    // Recording more afterwards still works, but the pools may have to grow again.
    ops_.shrink_to_fit();
    glyphs_.shrink_to_fit();
    positions_.shrink_to_fit();
}

qsizetype PageRecord::bytes() const
{
    // Counts capacity rather than contents, so the figure can fall after squeeze. The shared fonts
    // and images are not included.
    return qsizetype(sizeof(*this) + ops_.capacity() * sizeof(Op) + glyphs_.capacity() * sizeof(quint32)
                     + positions_.capacity() * sizeof(float));
}

int PageRecord::textRuns() const
{
    // Counts runs as recorded, one for each drawGlyphs call that had glyphs, not the fewer joined
    // runs that replay may send to the painter.
    return int(std::count_if(ops_.begin(), ops_.end(), [](const Op &op) { return op.kind == Kind::Glyphs; }));
}

}  // namespace karvo::report
