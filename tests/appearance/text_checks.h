#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// What a user reads in a window, found by walking its widgets: each text with the colour it is
// painted in and the colour under it, and each text with the room it has.
namespace karvo::appearance {

struct TextOnBackground {
    QString what;  // widget (object name and class) and the text
    QColor text;
    QColor background;
};

// The texts of WINDOW's visible, enabled widgets with their colours, as the widgets' palettes,
// the models' colour roles and the grids' delegates give them.
QList<TextOnBackground> textsOf(QWidget *window);

// WCAG's contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

// The texts of WINDOW that do not fit where they are shown although the window has room: a
// label or a button narrower than its text, a field narrower than what it holds, a grid's cell or
// title narrower than its text, a column beyond the grid's right edge. One line each.
QStringList cutTexts(QWidget *window);

}  // namespace karvo::appearance
