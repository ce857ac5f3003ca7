#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <array>
#include <iterator>
#include <cstdint>
#include <vector>

namespace karvo::report {

// A one-line text laid out once: the glyphs of each of its lines (a line for each line break)
// and how far each goes, for measuring it and drawing it alike.
struct ShapedText {
    struct Line {
        double advance = 0;
        QList<QGlyphRun> runs;
    };
    std::vector<Line> lines;
    double advance = 0;  // the longest line's
};

// TEXT laid out in FONT by Qt's text layout (shaping, kerning, font fallback), not wrapped.
ShapedText shapeText(const QString &text, const QFont &font);

// Lays texts out in one font, each distinct text once. A text made of figures only (amounts,
// codes, dates, page numbers: the bulk of a report's texts, and mostly distinct) is put together
// from its characters' glyphs, as long as the font was seen to lay out each pair of those
// characters side by side, unchanged and unkerned; any other text goes through shapeText(). Both
// ways give the same glyphs at the same places.
class TextShaper {
public:
    explicit TextShaper(QFont font) : font_(std::move(font)) {}

    const QFont &font() const { return font_; }
    const ShapedText &shaped(const QString &text);
    // Whether TEXT is put together from its characters' glyphs rather than laid out whole.
    bool composes(const QString &text);

private:
    static constexpr char16_t kFigures[] = u"0123456789.,()-+%/:";
    static constexpr int kFigureCount = int(std::size(kFigures)) - 1;
    static constexpr qsizetype kShapesKept = 4096;

    enum class Check : std::uint8_t { Unknown, Alike, Differs };
    struct Figure {
        Check check = Check::Unknown;  // laid out alone into one glyph of the figures' font
        quint32 glyph = 0;
        double advance = 0;
    };

    bool figureAlone(int figure);
    bool pairAlike(int first, int second);
    ShapedText composed(const QString &text) const;

    QFont font_;
    QHash<QString, ShapedText> shapes_;
    std::array<Figure, kFigureCount> figures_{};
    std::array<Check, kFigureCount * kFigureCount> pairs_{};
    QRawFont figureFont_;  // the font the figures' glyphs come from
    double baseline_ = 0;  // where their glyphs sit
};

}  // namespace karvo::report
