#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <array>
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

// Lays texts out in one font, each distinct text once. A text of Latin letters, figures,
// punctuation and inner spaces (codes, amounts, dates, names: the bulk of a report's texts, and
// mostly distinct) is put together from its characters' glyphs, as long as the font was seen to
// lay out each character alone into one glyph of one font and each pair of neighbours in the text
// side by side, unchanged and unkerned; any other text goes through shapeText(). Both ways give
// the same glyphs at the same places.
class TextShaper {
public:
    explicit TextShaper(QFont font) : font_(std::move(font)) {}

    const QFont &font() const { return font_; }
    // TEXT laid out; the reference holds until the next call.
    const ShapedText &shaped(const QString &text);
    // Whether TEXT is put together from its characters' glyphs rather than laid out whole.
    bool composes(const QString &text);

private:
    static constexpr qsizetype kShapesKept = 1024;
    static constexpr char16_t kCharacters = 0x250;  // Basic Latin to Latin Extended-B

    enum class Check : std::uint8_t { Unknown, Alike, Differs };
    struct Glyph {
        Check check = Check::Unknown;  // laid out alone into one glyph of the texts' font
        quint32 index = 0;
        double advance = 0;
    };

    bool alone(char16_t c);
    bool pairAlike(char16_t first, char16_t second);
    ShapedText composed(const QString &text) const;

    QFont font_;
    QHash<QString, ShapedText> shapes_;  // the texts laid out whole
    ShapedText composed_;                // the last text put together
    std::array<Glyph, kCharacters> glyphs_{};
    QHash<quint32, Check> pairs_;  // first << 16 | second
    QRawFont rawFont_;             // the font the glyphs come from
    double baseline_ = 0;          // where they sit
};

}  // namespace karvo::report
