/*
 * Maps zoom list texts and key presses to plain values, keeping no state and touching no scroll
 * bar itself. zoomItems and zoomForItem hold the same texts separately, so an item added or
 * reworded in one must change in the other.
 */
#include "report/preview_rules.h"

#include <QStringList>

namespace karvo::report {

QStringList zoomItems()
{
    return {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
            QStringLiteral("10%"),  QStringLiteral("25%"), QStringLiteral("50%"),  QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%")};
}

std::optional<Zoom> zoomForItem(const QString &item)
{
    if (item == u"Largura da Página")
        return Zoom{ZoomMode::PageWidth, 100};
    if (item == u"Página Inteira")
        return Zoom{ZoomMode::WholePage, 100};
    if (item == u"Tamanho Normal")
        return Zoom{ZoomMode::Percentage, 100};
    for (const int percentage : {10, 25, 50, 75, 100, 150}) {
        // "100%" yields the same Zoom as "Tamanho Normal", so a Zoom alone does not tell which
        // item was chosen.
        if (item == QString::number(percentage) + u'%')
            return Zoom{ZoomMode::Percentage, percentage};
    }
    return std::nullopt;
}

KeyEffect previewKeyEffect(int key, Qt::KeyboardModifiers modifiers, const ScrollBarState &v, const ScrollBarState &h)
{
    // The keypad flag is masked out so that Ctrl+Home on the numeric keypad counts too;
    // Ctrl+Shift+Home does not and scrolls to the top.
    const bool onlyCtrl = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    KeyEffect effect;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        effect.page = PageMove::Typed;
        break;
    case Qt::Key_Down:
        // Targets are not bounded here: Up at position 10 with an increment of 20 gives -10.
        effect.vertical = v.position + v.increment;
        break;
    case Qt::Key_Up:
        effect.vertical = v.position - v.increment;
        break;
    case Qt::Key_Right:
        effect.horizontal = h.position + h.increment;
        break;
    case Qt::Key_Left:
        effect.horizontal = h.position - h.increment;
        break;
    case Qt::Key_PageDown:
        // On a page that fits the view, position and maximum are both 0, so Page Down and Page Up
        // turn the page at once.
        if (v.position == v.maximum) {
            effect.page = PageMove::Next;
            effect.vertical = 0;
        } else {
            effect.vertical = v.position + 10 * v.increment;
        }
        break;
    case Qt::Key_PageUp:
        if (v.position == 0) {
            effect.page = PageMove::Prior;
            // The bottom is passed as a flag because the maximum known here belongs to the page
            // being left.
            effect.toBottom = true;
        } else {
            effect.vertical = v.position - 10 * v.increment;
        }
        break;
    case Qt::Key_Home:
        if (onlyCtrl)
            effect.page = PageMove::First;
        else
            effect.vertical = 0;
        break;
    case Qt::Key_End:
        if (onlyCtrl)
            effect.page = PageMove::Last;
        else
            effect.toBottom = true;
        break;
    default:
        break;
    }
    return effect;
}

}  // namespace karvo::report
