#pragma once

#include <QColor>

class QWidget;

// What makes a forced colour readable whatever the desktop's theme: a background the program
// forces comes with its text, and a text colour the program forces on the theme's background
// has a variant for a dark theme. The colours for a light theme are the suite's own.
namespace karvo::framework {

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// A background on which white reads better than black.
bool isDark(const QColor &background);

// The text for a background the program forces: black on a light one, white on a dark one.
QColor textFor(const QColor &background);

// LIGHT as the suite shows it on a light background; on a dark one (a dark theme) DARK_VARIANT.
QColor onBackground(const QColor &light, const QColor &darkVariant, const QColor &background);

// A column's tint LIGHT on a grid whose base is BASE: as it is on a light base; on a dark one, the
// base with a touch of the tint, so that the column still stands out and a text reads on it.
QColor tintFor(const QColor &light, const QColor &base);

// The navy of the suite's captions and names, and its variant for a dark theme.
inline const QColor kNavy{0, 0, 128};
inline const QColor kNavyOnDark{140, 180, 255};
// The red of amounts that do not balance, and its variant.
inline const QColor kAlertRed{255, 0, 0};
inline const QColor kAlertRedOnDark{255, 150, 150};

// Gives WIDGET's text (WindowText) COLOUR on the background it stands on, its variant on a dark
// one; the background is the widget's palette's, so set the widget's parent first.
void setTextColour(QWidget *widget, const QColor &light, const QColor &darkVariant);

}  // namespace karvo::framework
