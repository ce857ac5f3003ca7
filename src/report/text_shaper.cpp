#include "report/text_shaper.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace karvo::report {

ShapedText shapeText(const QString &text, const QFont &font)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // Keeps the glyphs past endLayout(): without it glyphRuns() shapes the text a second time.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::numeric_limits<int>::max() / 256.0);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    ShapedText shaped;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        shaped.lines.push_back({line.horizontalAdvance(), line.glyphRuns()});
        shaped.advance = std::max(shaped.advance, line.horizontalAdvance());
    }
    return shaped;
}

namespace {

// A text laid out into a single run of glyphs on a single line.
const QGlyphRun *singleRun(const ShapedText &shaped)
{
    if (shaped.lines.size() != 1 || shaped.lines.front().runs.size() != 1)
        return nullptr;
    return &shaped.lines.front().runs.front();
}

// A character that may be put together with its neighbours: a Latin letter, a figure, a
// punctuation mark or a symbol, or the plain space; not a control, a mark that combines with the
// one before, a soft hyphen or another kind of space.
bool composable(char16_t c, char16_t limit)
{
    if (c == u' ')
        return true;
    if (c < 0x21 || c >= limit || (c >= 0x7F && c <= 0xA0) || c == 0xAD)
        return false;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
        return true;
    default:
        return false;
    }
}

// The glyph's place exactly: QPointF's own comparison is fuzzy.
bool at(const QGlyphRun &run, qsizetype i, double x, double y)
{
    const QPointF p = run.positions().at(i);
    return p.x() == x && p.y() == y;
}

}  // namespace

const ShapedText &TextShaper::shaped(const QString &text)
{
    // Putting a text together costs less than keeping it: only whole layouts are kept.
    if (composes(text)) {
        composed_ = composed(text);
        return composed_;
    }
    const auto found = shapes_.constFind(text);
    if (found != shapes_.cend())
        return *found;
    // A long run of texts that never come back must not grow without end.
    if (shapes_.size() >= kShapesKept)
        shapes_.clear();
    return *shapes_.insert(text, shapeText(text, font_));
}

bool TextShaper::composes(const QString &text)
{
    if (text.isEmpty())
        return false;
    char16_t previous = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!composable(u, kCharacters) || !alone(u) || (previous && !pairAlike(previous, u)))
            return false;
        previous = u;
    }
    return true;
}

bool TextShaper::alone(char16_t c)
{
    Glyph &g = glyphs_[c];
    if (g.check != Check::Unknown)
        return g.check == Check::Alike;
    g.check = Check::Differs;
    if (!rawFont_.isValid()) {
        // The font's own glyphs, as a figure shows them (a character it lacks comes from another).
        const ShapedText zero = shapeText(QStringLiteral("0"), font_);
        const QGlyphRun *run = singleRun(zero);
        if (!run || run->positions().size() != 1)
            return false;
        rawFont_ = run->rawFont();
        baseline_ = run->positions().front().y();
    }
    const ShapedText shaped = shapeText(QString(QChar(c)), font_);
    const QGlyphRun *run = singleRun(shaped);
    if (!run || run->glyphIndexes().size() != 1 || run->positions().size() != 1 || run->rawFont() != rawFont_
        || !at(*run, 0, 0, baseline_))
        return false;
    g.index = run->glyphIndexes().front();
    g.advance = shaped.lines.front().advance;
    g.check = Check::Alike;
    return true;
}

bool TextShaper::pairAlike(char16_t first, char16_t second)
{
    Check &check = pairs_[quint32(first) << 16 | second];
    if (check == Check::Unknown) {
        // Kerning or a ligature between the two shows as other glyphs or other places.
        const Glyph &a = glyphs_[first];
        const Glyph &b = glyphs_[second];
        const QChar pairText[] = {QChar(first), QChar(second)};
        const ShapedText pair = shapeText(QString(pairText, 2), font_);
        const QGlyphRun *run = singleRun(pair);
        const bool alike = run && run->rawFont() == rawFont_
                           && run->glyphIndexes() == QList<quint32>{a.index, b.index} && run->positions().size() == 2
                           && at(*run, 0, 0, baseline_) && at(*run, 1, a.advance, baseline_)
                           && pair.lines.front().advance == a.advance + b.advance;
        check = alike ? Check::Alike : Check::Differs;
    }
    return check == Check::Alike;
}

ShapedText TextShaper::composed(const QString &text) const
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    double x = 0;
    for (const QChar c : text) {
        const Glyph &g = glyphs_[c.unicode()];
        indexes.append(g.index);
        positions.append(QPointF(x, baseline_));
        x += g.advance;
    }
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    ShapedText shaped;
    shaped.lines.push_back({x, {run}});
    shaped.advance = x;
    return shaped;
}

}  // namespace karvo::report
