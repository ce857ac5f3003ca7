#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QPen>
#include <QRawFont>
#include <QRectF>

#include <cstdint>
#include <vector>

class QPainter;

namespace karvo::report {

// What the pages of one document share: the fonts their texts are drawn in and their images,
// each kept once however many pages and items use it.
class PageResources {
public:
    int fontIndex(const QRawFont &font);
    const QRawFont &font(int index) const { return fonts_.at(size_t(index)); }
    int fontCount() const { return int(fonts_.size()); }

    int imageIndex(const QImage &image);
    const QImage &image(int index) const { return images_.at(size_t(index)); }
    int imageCount() const { return int(images_.size()); }

private:
    std::vector<QRawFont> fonts_;
    std::vector<QImage> images_;
    int lastFont_ = -1;
};

// One page's drawing, recorded as the report lays it out and replayed as often as it is shown
// or printed. Texts are kept as the glyphs they were laid out into, so that a replay draws them
// without laying them out again. Coordinates are the page's own units (hundredths of a
// millimetre from its top left corner); a replay draws them through the painter's transform.
class PageRecord {
public:
    void fillRect(const QRectF &rect, const QColor &colour);
    void drawLine(const QPointF &from, const QPointF &to, const QColor &colour, double width);
    // A rectangle: outlined when WIDTH > 0, filled when FILL is valid.
    void drawRect(const QRectF &rect, const QColor &outline, double width, const QColor &fill);
    void drawImage(const QRectF &rect, int image);
    // The glyphs of RUN, placed by their own positions moved by OFFSET, in font FONT of the
    // document's resources.
    void drawGlyphs(const QGlyphRun &run, const QPointF &offset, int font, const QColor &colour);

    // Draws the page onto PAINTER in its current transform.
    void replay(QPainter &painter, const PageResources &resources) const;

    // Gives back what the pools took beyond their contents, once the page is complete.
    void squeeze();

    bool isEmpty() const { return ops_.empty(); }
    // Bytes the record holds, for the memory figures.
    qsizetype bytes() const;
    // The glyph runs' count, for tests.
    int textRuns() const;

private:
    enum class Kind : std::uint8_t { Fill, Line, Rect, Image, Glyphs };
    struct Op {
        Kind kind;
        std::uint16_t resource = 0;  // font or image
        QRgb colour = 0;              // fill, line, outline or text
        QRgb fill = 0;                // a rectangle's brush; alpha 0: none
        float width = 0;              // pen width; 0: no outline
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // rectangle (left, top, right, bottom) or line ends
        std::uint32_t first = 0;      // glyphs: first in the page's pools
        std::uint32_t count = 0;
    };

    std::vector<Op> ops_;
    std::vector<quint32> glyphs_;
    std::vector<float> positions_;  // x, y of each glyph
};

}  // namespace karvo::report
