/*
 * Examines an open window's widgets in two ways: textsOf pairs each text it finds with the colour
 * behind it, which contrastRatio can then score, and cutTexts lists texts that lack room or
 * controls that overlap. Both walk the widget tree and pass over whatever ownWidget rejects, so
 * the window must be shown before they are called. Colours come from palettes, model roles and the
 * line delegate, and widths from font metrics and size hints; no pixels are read. Tables are
 * handled cell by cell, limited to the rows that visibleRows returns.
 */
#include "appearance/text_checks.h"

#include "budget/line_colour_delegate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

namespace karvo::appearance {

namespace {

// Turns one sRGB component of 0 to 255 into linear light, as the WCAG contrast formula needs.
// Values up to 10 take the straight part of the curve (10 / 255 is 0.0392); 128 takes the power
// part and gives about 0.216, not one half.
double channel(double value)
{
    value /= 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so a grey has the luminance of its single channel value, white gives 1
// and pure green 0.7152.
double luminance(const QColor &colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

QString nameOf(const QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(widget->objectName().isEmpty() ? QStringLiteral("-") : widget->objectName(),
             QString::fromLatin1(widget->metaObject()->className()), text.left(40));
}

// Reads the Active group whatever window has the focus, so the result does not change when the
// test window is inactive.
QColor colour(const QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(QPalette::Active, role);
}

// The colour a widget's text stands on: the nearest widget up the tree that paints its
// background (a window always does).
QColor backgroundOf(const QWidget *widget)
{
    // The walk ends at the first window at the latest, so a dialog never takes the colour of the
    // window that owns it. Only a null WIDGET leads to the invalid colour below.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return colour(w, w->backgroundRole());
    }
    return {};
}

// Child dialogs are found among a window's descendants but have a window() of their own, which
// keeps their texts out. isVisible and isEnabled also depend on the ancestors, so a control on a
// hidden page or in a disabled group is left out too.
bool ownWidget(const QWidget *widget, const QWidget *window)
{
    return widget->window() == window && widget->isVisible() && widget->isEnabled();
}

// Drops the mnemonic marks that are not painted, so they add no width. An ampersand is removed
// unless another follows it: "&Novo" becomes "Novo", and "A && B" keeps one and becomes "A & B".
QString plain(const QString &caption)
{
    QString text = caption;
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// The rows of VIEW on screen, at most 60.
QList<int> visibleRows(const QAbstractItemView *view)
{
    QList<int> rows;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return rows;
    // Rectangles are in viewport coordinates, so a row cut by an edge still counts: in a viewport
    // 300 high, a row from -10 to 9 is taken and one starting at 300 is not. The limit counts the
    // rows found, not the rows passed on the way.
    for (int row = 0; row < model->rowCount() && rows.size() < 60; ++row) {
        const QRect rect = view->visualRect(model->index(row, 0));
        if (rect.isValid() && rect.bottom() >= 0 && rect.top() < view->viewport()->height())
            rows << row;
    }
    return rows;
}

void cellTexts(const QTableView *view, QList<TextOnBackground> &out)
{
    const QAbstractItemModel *model = view->model();
    const auto *lines = qobject_cast<const karvo::budget::LineColourDelegate *>(view->itemDelegate());
    for (int row : visibleRows(view)) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (view->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // A selected cell counts as highlighted only while the view has the focus; otherwise
            // it is measured with its ordinary colours.
            const bool selected = view->selectionModel() && view->selectionModel()->isSelected(index) && view->hasFocus();
            // Later sources override earlier ones: the base colour, then the alternate one on odd
            // rows, then the model's own brush. A highlighted cell skips the last two and keeps
            // the highlight behind it.
            QColor background = selected ? colour(view, QPalette::Highlight) : colour(view, QPalette::Base);
            if (!selected && view->alternatingRowColors() && row % 2)
                background = colour(view, QPalette::AlternateBase);
            if (const QVariant brush = index.data(Qt::BackgroundRole); !selected && brush.canConvert<QBrush>())
                background = brush.value<QBrush>().color();
            // The text colour has its own order: palette, then the model's foreground, then the
            // delegate's line colour when that is valid. Unlike the backgrounds, the last two
            // apply to highlighted cells as well, so a coloured line is measured against the
            // highlight.
            QColor text_ = selected ? colour(view, QPalette::HighlightedText) : colour(view, QPalette::Text);
            if (const QVariant brush = index.data(Qt::ForegroundRole); brush.canConvert<QBrush>())
                text_ = brush.value<QBrush>().color();
            if (lines && lines->textColour(index).isValid())
                text_ = lines->textColour(index);
            out.append({QStringLiteral("%1 cell %2,%3 \"%4\"").arg(view->objectName()).arg(row).arg(column).arg(text.left(30)),
                        text_, background});
        }
    }
    // Titles are taken for all columns not hidden, even those scrolled out of sight, and use the
    // header's button colours instead of the view's.
    if (const QHeaderView *header = view->horizontalHeader(); header->isVisible()) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!view->isColumnHidden(column) && !title.isEmpty())
                out.append({QStringLiteral("%1 title \"%2\"").arg(view->objectName(), title), colour(header, QPalette::ButtonText),
                            colour(header, QPalette::Button)});
        }
    }
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    // Sorting the two luminances makes the order of the arguments irrelevant. The result runs from
    // 1 for equal colours to 21 for black on white (1.05 / 0.05); #eeeeee on #2d2d2d gives about
    // 11.9.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QList<TextOnBackground> textsOf(QWidget *window)
{
    QList<TextOnBackground> out;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren does not return the window itself, which may be a text widget too.
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (!ownWidget(widget, window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->text().isEmpty() && label->pixmap().isNull())
                out.append({nameOf(label, label->text()), colour(label, label->foregroundRole()), backgroundOf(label)});
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            // The background depends on how the button is painted: radio buttons and check boxes
            // stand on whatever lies behind them, auto-raise tool buttons are flat and show their
            // parent's background, and the others paint a button face of their own.
            auto *tool = qobject_cast<QToolButton *>(button);
            if (qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button))
                out.append({nameOf(button, button->text()), colour(button, QPalette::WindowText), backgroundOf(button)});
            else if (tool && tool->autoRaise())
                out.append({nameOf(button, button->text()), colour(button, QPalette::ButtonText),
                            backgroundOf(button->parentWidget())});
            else
                out.append({nameOf(button, button->text()), colour(button, QPalette::ButtonText), colour(button, QPalette::Button)});
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (!edit->text().isEmpty())
                out.append({nameOf(edit, edit->text()), colour(edit, QPalette::Text), colour(edit, QPalette::Base)});
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // An editable combo box holds a QLineEdit as a child, which this loop meets
            // separately, so its text is not added here with the wrong colours.
            if (!combo->isEditable() && !combo->currentText().isEmpty())
                out.append({nameOf(combo, combo->currentText()), colour(combo, QPalette::ButtonText), colour(combo, QPalette::Button)});
        } else if (auto *table = qobject_cast<QTableView *>(widget)) {
            cellTexts(table, out);
        }
    }
    return out;
}

namespace {

bool showsText(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget)
           || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget);
}

}  // namespace

QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    // A control drawn over its neighbour hides part of one of them.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!ownWidget(widget, window) || !showsText(widget) || !widget->parentWidget())
            continue;
        // Only siblings are compared, because geometry() is relative to the parent and rectangles
        // from different parents could not be intersected directly.
        for (QWidget *other : widget->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Comparing the addresses skips the widget itself and lets each pair through once, so
            // an overlap is not reported a second time with the names swapped.
            if (other <= widget || !ownWidget(other, window) || !showsText(other))
                continue;
            if (widget->geometry().intersects(other->geometry()))
                cut << QStringLiteral("%1 overlaps %2").arg(nameOf(widget, QString()), nameOf(other, QString()));
        }
    }
    // The fallback width applies only when the window has no screen.
    const int screenWidth = window->screen() ? window->screen()->availableGeometry().width() : 1280;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!ownWidget(widget, window))
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Wrapped labels can continue on another line, and rich text would be measured with
            // its tags, so neither can be judged by the width of a single line.
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull() || Qt::mightBeRichText(label->text()))
                continue;
            const int needed = metrics.horizontalAdvance(plain(label->text())) + 2 * label->margin() + label->indent() * 0;
            if (needed > label->contentsRect().width())
                cut << QStringLiteral("%1: needs %2, has %3").arg(nameOf(label, label->text())).arg(needed).arg(label->contentsRect().width());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // The style's size hint covers the frame and icon besides the caption, so nothing is
            // added to it.
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                cut << QStringLiteral("%1: needs %2, has %3").arg(nameOf(button, button->text())).arg(button->sizeHint().width()).arg(button->width());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // The frame and the margins Qt's styles leave around a line's text.
            const int needed = metrics.horizontalAdvance(edit->text()) + 8;
            if (!edit->text().isEmpty() && needed > edit->width())
                cut << QStringLiteral("%1: needs %2, has %3").arg(nameOf(edit, edit->text())).arg(needed).arg(edit->width());
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // The hint may allow for longer entries than the current one, so a box can be reported
            // although the text it shows now fits.
            if (!combo->isEditable() && combo->sizeHint().width() > combo->width())
                cut << QStringLiteral("%1: needs %2, has %3").arg(nameOf(combo, combo->currentText())).arg(combo->sizeHint().width()).arg(combo->width());
        } else if (auto *view = qobject_cast<QTableView *>(widget)) {
            const QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            const QHeaderView *header = view->horizontalHeader();
            // A window as wide as the screen has no more room to give.
            const bool room = window->width() < screenWidth - 40;
            int right = 0;
            for (int column = 0; column < model->columnCount(); ++column) {
                // Skipped before the width is added, so hidden columns do not count towards the
                // total compared with the viewport below.
                if (view->isColumnHidden(column))
                    continue;
                const int width = view->columnWidth(column);
                right += width;
                // The last column may stretch to the edge; its text still needs its room.
                const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
                // The title's text and the header's margins at each side, as the style paints them.
                const int titleNeeded = header->fontMetrics().size(Qt::TextSingleLine, title).width()
                                        + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                if (header->isVisible() && titleNeeded > width)
                    cut << QStringLiteral("%1 title \"%2\": needs %3, has %4").arg(view->objectName(), title).arg(titleNeeded).arg(width);
                for (int row : visibleRows(view)) {
                    const QModelIndex index = model->index(row, column);
                    const QString text = index.data(Qt::DisplayRole).toString();
                    QFont font = view->font();
                    // A cell's own font replaces the view's for measuring, since bold text, for
                    // instance, can need more width than the view's font suggests.
                    if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
                        font = f.value<QFont>();
                    // The margins Qt's item views leave at each side of a cell's text.
                    const int needed = QFontMetrics(font).horizontalAdvance(text) + 6;
                    if (!text.isEmpty() && needed > width && room)
                        cut << QStringLiteral("%1 cell %2,%3 \"%4\": needs %5, has %6")
                                   .arg(view->objectName()).arg(row).arg(column).arg(text.left(40)).arg(needed).arg(width);
                }
            }
            // A column past the right edge is hidden from a user who has the room to see it.
            const int shown = view->viewport()->width();
            // The viewport leaves out the row header and the scroll bar. Columns of 300, 300 and
            // 250 need 850, so a viewport of 800 is reported if the window could still grow.
            if (right > shown && room)
                cut << QStringLiteral("%1: columns need %2, the grid shows %3 of a screen of %4")
                           .arg(view->objectName()).arg(right).arg(shown).arg(screenWidth);
        }
    }
    return cut;
}

}  // namespace karvo::appearance
