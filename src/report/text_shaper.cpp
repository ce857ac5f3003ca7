#include "report/text_shaper.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <iterator>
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

// The place of C among the figures, -1 for any other character.
int figureOf(char16_t c, const char16_t *figures, int count)
{
    const char16_t *end = figures + count;
    const char16_t *found = std::find(figures, end, c);
    return found == end ? -1 : int(found - figures);
}

// A text laid out into a single run of glyphs on a single line.
const QGlyphRun *singleRun(const ShapedText &shaped)
{
    if (shaped.lines.size() != 1 || shaped.lines.front().runs.size() != 1)
        return nullptr;
    return &shaped.lines.front().runs.front();
}

}  // namespace

const ShapedText &TextShaper::shaped(const QString &text)
{
    const auto found = shapes_.constFind(text);
    if (found != shapes_.cend())
        return *found;
    // A long run of texts that never come back must not grow without end.
    if (shapes_.size() >= kShapesKept)
        shapes_.clear();
    return *shapes_.insert(text, composes(text) ? composed(text) : shapeText(text, font_));
}

bool TextShaper::composes(const QString &text)
{
    if (text.isEmpty())
        return false;
    int previous = -1;
    for (const QChar c : text) {
        const int figure = figureOf(c.unicode(), kFigures, kFigureCount);
        if (figure < 0 || !figureAlone(figure) || (previous >= 0 && !pairAlike(previous, figure)))
            return false;
        previous = figure;
    }
    return true;
}

bool TextShaper::figureAlone(int figure)
{
    Figure &f = figures_[size_t(figure)];
    if (f.check != Check::Unknown)
        return f.check == Check::Alike;
    f.check = Check::Differs;
    const ShapedText alone = shapeText(QString(QChar(kFigures[figure])), font_);
    const QGlyphRun *run = singleRun(alone);
    if (!run || run->glyphIndexes().size() != 1 || run->positions().size() != 1 || run->positions().front().x() != 0)
        return false;
    if (!figureFont_.isValid()) {
        figureFont_ = run->rawFont();
        baseline_ = run->positions().front().y();
    }
    if (run->rawFont() != figureFont_ || run->positions().front().y() != baseline_)
        return false;
    f.glyph = run->glyphIndexes().front();
    f.advance = alone.lines.front().advance;
    f.check = Check::Alike;
    return true;
}

bool TextShaper::pairAlike(int first, int second)
{
    Check &check = pairs_[size_t(first * kFigureCount + second)];
    if (check == Check::Unknown) {
        // Kerning or a ligature between the two shows as other glyphs or other places.
        const Figure &a = figures_[size_t(first)];
        const Figure &b = figures_[size_t(second)];
        const QChar pairText[] = {QChar(kFigures[first]), QChar(kFigures[second])};
        const ShapedText pair = shapeText(QString(pairText, 2), font_);
        const QGlyphRun *run = singleRun(pair);
        const auto at = [&](qsizetype i, double x) {
            const QPointF p = run->positions().at(i);
            return p.x() == x && p.y() == baseline_;  // exactly: QPointF's == is fuzzy
        };
        const bool alike = run && run->rawFont() == figureFont_
                           && run->glyphIndexes() == QList<quint32>{a.glyph, b.glyph} && run->positions().size() == 2
                           && at(0, 0) && at(1, a.advance) && pair.lines.front().advance == a.advance + b.advance;
        check = alike ? Check::Alike : Check::Differs;
    }
    return check == Check::Alike;
}

ShapedText TextShaper::composed(const QString &text) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    double x = 0;
    for (const QChar c : text) {
        const Figure &f = figures_[size_t(figureOf(c.unicode(), kFigures, kFigureCount))];
        glyphs.append(f.glyph);
        positions.append(QPointF(x, baseline_));
        x += f.advance;
    }
    QGlyphRun run;
    run.setRawFont(figureFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    ShapedText shaped;
    shaped.lines.push_back({x, {run}});
    shaped.advance = x;
    return shaped;
}

}  // namespace karvo::report
