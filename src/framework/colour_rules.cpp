/*
 * Judges colours by their relative luminance and picks readable texts, variants and tints from
 * that. The choices all rest on isDark(), which weighs contrast against white and black; only
 * setTextColour() touches a widget.
 */
#include "framework/colour_rules.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace karvo::framework {

namespace {

double linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDark(const QColor &background)
{
    // The two ratios meet at a luminance of about 0.179, so mid grey (128, about 0.216) counts as
    // light and gets black text.
    return contrastRatio(background, Qt::white) > contrastRatio(background, Qt::black);
}

QColor textFor(const QColor &background) { return isDark(background) ? QColor(Qt::white) : QColor(Qt::black); }

QColor onBackground(const QColor &light, const QColor &darkVariant, const QColor &background)
{
    return isDark(background) ? darkVariant : light;
}

QColor tintFor(const QColor &light, const QColor &base)
{
    if (!isDark(base))
        return light;
    // Integer division truncates: 30 under a tint of 255 gives 30 + 22 = 52, and a difference
    // below 10 changes nothing.
    const auto mix = [](int under, int tint) { return under + (tint - under) / 10; };
    return QColor(mix(base.red(), light.red()), mix(base.green(), light.green()), mix(base.blue(), light.blue()));
}

void setTextColour(QWidget *widget, const QColor &light, const QColor &darkVariant)
{
    QPalette look = widget->palette();
    const QColor background = look.color(QPalette::Active, widget->backgroundRole());
    // With no colour group given, this sets active, inactive and disabled text alike.
    look.setColor(QPalette::WindowText, onBackground(light, darkVariant, background));
    widget->setPalette(look);
}

}  // namespace karvo::framework
