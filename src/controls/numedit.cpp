#include "controls/numedit.h"

#include "controls/numedit_rules.h"
#include "db/number_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace karvo {

using namespace karvo::controls;

namespace {

// The character a key press types, as the typing rules see it; null for keys that only move,
// delete forward or belong to the window (Enter, Tab, Esc), which the line edit handles.
QChar typedCharacter(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return QChar(kCtrlC);
    if (event->matches(QKeySequence::Paste))
        return QChar(kCtrlV);
    if (event->matches(QKeySequence::Cut))
        return QChar(kCtrlX);
    if (event->key() == Qt::Key_Backspace)
        return QChar(kBackspace);
    if (event->matches(QKeySequence::SelectAll))
        return {};
    const QString text = event->text();
    if (text.size() != 1)
        return {};
    const QChar c = text.at(0);
    if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x1b) || c == QChar(0x7f))
        return {};
    return c;
}

}  // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0));
}

QChar TNumEdit::decimalSeparator()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.at(0);
}

QChar TNumEdit::thousandsSeparator()
{
    const QString s = QLocale().groupSeparator();
    return s.isEmpty() ? QChar() : s.at(0);
}

QString TNumEdit::fixedText(double value) const { return formatFixed(value, decimals_, decimalSeparator()); }

double TNumEdit::Value() const { return readValue(text(), decimalSeparator(), thousandsSeparator()); }

std::optional<karvo::Money> TNumEdit::amount() const
{
    return readAmount(text(), decimalSeparator(), thousandsSeparator());
}

bool TNumEdit::hasNumber() const { return numberProblem().isEmpty(); }

QString TNumEdit::numberProblem() const
{
    const numbers::Reading reading = readOnLeaving(text(), decimals_, decimalSeparator(), thousandsSeparator());
    return reading.value ? QString() : numbers::problemMessage(text().trimmed(), reading.problem, QLocale(), decimals_);
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double value = Value();
    decimals_ = qBound(0, decimals, 255);
    setValue(value);
}

bool TNumEdit::isInRange() const
{
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    const double value = Value();
    return minValue_ <= value && value <= maxValue_;
}

void TNumEdit::setShowSeparator(bool on)
{
    showSeparator_ = on;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    QLineEdit::setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::paintedText() const
{
    return withGroups(textOnEntering(text(), decimals_, decimalSeparator(), thousandsSeparator()), decimalSeparator(),
                      showSeparator_ ? thousandsSeparator() : QChar());
}

void TNumEdit::refuse()
{
    QApplication::beep();
    emit keyRefused();
}

void TNumEdit::reportRefusal(const QString &message)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::textRefused))) {
        QApplication::beep();
        return;
    }
    // A message box must not open inside the paste or the drop that brought the text.
    QMetaObject::invokeMethod(this, [this, message] { emit textRefused(message); }, Qt::QueuedConnection);
}

void TNumEdit::insertWhole(const QString &incoming)
{
    if (isReadOnly())
        return;
    const QString before = text();
    const EditState state{before, hasSelectedText() ? int(selectionStart()) : cursorPosition(),
                          int(selectedText().size())};
    const PasteOutcome outcome = applyPaste(state, incoming, decimals_, decimalSeparator(), thousandsSeparator());
    const QString &after = outcome.state.text;
    const bool fits = !(textWidth(after) > textRoom() && textWidth(after) > textWidth(before));
    if (outcome.problem == numbers::Problem::None) {
        if (!fits) {
            refuse();
            reportRefusal(tr("\"%1\" não cabe no campo.").arg(incoming.trimmed()));
            return;
        }
        setText(after);
        setCursorPosition(outcome.state.caret);
        return;
    }
    // Nothing is lost: what came in stays in the box, selected, to be put right; unless it would
    // run past the box's width, which no text does.
    if (fits) {
        if (hasNumber())
            beforeRefused_ = before;
        setText(after);
        setSelection(outcome.state.caret, outcome.state.selLength);
    }
    refuse();
    reportRefusal(numbers::problemMessage(outcome.problemText, outcome.problem, QLocale(), decimals_));
}

void TNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        if (action->objectName() == u"edit-paste" || action->text().startsWith(QLineEdit::tr("&Paste"))) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this] { insertWhole(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(event->globalPos());
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            insertWhole(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumEdit::dropEvent(QDropEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // A drop copies: the text a drag takes from this box stays where it was.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    insertWhole(event->mimeData()->text());
}

bool TNumEdit::event(QEvent *event)
{
    const bool escape = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
                        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
                        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier;
    if (escape && !hasNumber() && !isReadOnly()) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            dropRefusedText();
        return true;
    }
    return QLineEdit::event(event);
}

void TNumEdit::dropRefusedText()
{
    if (hasNumber())
        return;
    setText(beforeRefused_);
    selectAll();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        int key = event->key();
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QChar key = typedCharacter(event);
    if (key.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (OnKeyPress) {
        OnKeyPress(this, key);
        if (key.isNull())
            return;
    }

    const EditState before{text(), hasSelectedText() ? int(selectionStart()) : cursorPosition(),
                           int(selectedText().size())};
    const KeyOutcome outcome = applyKeyRules(before, key, decimals_, decimalSeparator(), thousandsSeparator());
    const EditState &after = outcome.state;
    if (after.text != before.text)
        setText(after.text);
    if (after.text != before.text || after.caret != before.caret || after.selLength != before.selLength) {
        if (after.selLength > 0)
            setSelection(after.caret, after.selLength);
        else
            setCursorPosition(after.caret);
    }
    if (outcome.beep)
        refuse();

    const QChar left = outcome.key;
    if (left.isNull())
        return;
    if (left == QChar(kCtrlC))
        copy();
    else if (left == QChar(kCtrlV)) {
        insertWhole(QGuiApplication::clipboard()->text());
        return;
    } else if (left == QChar(kCtrlX))
        cut();
    else if (left == QChar(kBackspace))
        backspace();
    else
        insert(QString(left));

    // The box scrolls no text: what would run past its width is refused, the text left as it was
    // before the key.
    if (!outcome.beep && textWidth(text()) > textWidth(before.text) && textWidth(text()) > textRoom()) {
        setText(before.text);
        if (before.selLength > 0)
            setSelection(before.caret, before.selLength);
        else
            setCursorPosition(before.caret);
        refuse();
    }
}

int TNumEdit::textWidth(const QString &text) const { return fontMetrics().horizontalAdvance(text); }

int TNumEdit::textRoom() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    constexpr int margin = 2;  // the line edit's own horizontal text margin, on either side
    constexpr int caret = 1;
    // Grown to its limit, the box keeps the same frame and margins around its text.
    const int grown = growthLimit_ > 0 ? growthLimit_ - (width() - area.width()) : 0;
    return qMax(area.width(), grown) - 2 * margin - caret;
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    if (reclaiming_) {
        // The focus never left as far as the window is concerned: no entering again.
        QLineEdit::focusInEvent(event);
        return;
    }
    // Text that is no number stays as it is until it is put right.
    setText(textOnEntering(text(), decimals_, decimalSeparator(), thousandsSeparator()));
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
    selectAllOnPress_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (selectAllOnPress_) {
        selectAllOnPress_ = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    selectAllOnPress_ = false;
    if (reclaiming_)
        return;
    // Another window taking over or a pop-up menu is no leaving of the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        update();
        return;
    }
    if (!hasNumber()) {
        takeFocusBack();
        reportRefusal(numberProblem());
        selectAll();
        return;
    }
    if (isInRange()) {
        update();
        emit exited();
        return;
    }
    takeFocusBack();
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange(this);
    else
        QApplication::beep();
    selectAll();
}

namespace {

// Keeps focus events away from one widget while the box takes the focus back from it.
class FocusEventBlocker : public QObject {
public:
    explicit FocusEventBlocker(QWidget *widget) : widget_(widget)
    {
        if (widget_)
            widget_->installEventFilter(this);
    }
    ~FocusEventBlocker() override
    {
        if (widget_)
            widget_->removeEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::FocusAboutToChange || event->type() == QEvent::FocusIn
               || event->type() == QEvent::FocusOut;
    }

private:
    QPointer<QWidget> widget_;
};

}  // namespace

void TNumEdit::takeFocusBack()
{
    // This runs inside the focus change, before the control that was to take the focus has had
    // its focus-in. Taking the focus back now means that control's focus handling never runs:
    // it gets no focus-in, and the focus-out of the change back is kept from it.
    if (!isVisible() || !isEnabled() || !window()->isActiveWindow())
        return;
    FocusEventBlocker blocker(QApplication::focusWidget() == this ? nullptr : QApplication::focusWidget());
    reclaiming_ = true;
    setFocus(Qt::OtherFocusReason);
    reclaiming_ = false;
}void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    constexpr int margin = 2;  // the line edit's own horizontal text margin
    const QString shown = hasNumber() ? paintedText() : text();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    int x = area.left() + margin;
    switch (int(alignment() & Qt::AlignHorizontal_Mask)) {
    case Qt::AlignRight:
        x = area.right() - width - margin;
        break;
    case Qt::AlignHCenter:
        x = (area.left() + area.right() - width) / 2;
        break;
    default:
        break;
    }
    const int y = area.top() + (area.height() - metrics.height() + 1) / 2 + metrics.ascent();
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(x, y, shown);
}

}  // namespace karvo
