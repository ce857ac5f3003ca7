#pragma once

#include "db/money.h"

#include <QLineEdit>

#include <functional>
#include <optional>

namespace karvo {

// TNumEdit: a one-line edit box for one number. Focused, it shows the bare number (no thousands
// separators) and lets through digits, the locale's separators and the sign (minus switches it);
// typed or pasted, the text is read by the one number rule in the user's locale (numbers::read):
// a number the user means, or text that stays as it is and is refused with a message, and the box
// is not left until it holds a number. The keys never rewrite digits. Pasted or dropped numbers go
// in without their group separators. Unfocused, it paints Value, grouped when ShowSeparator is on,
// aligned by Alignment. Leaving it checks MinValue..MaxValue (no range when both are 0) and keeps
// the focus while the value lies outside.
class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double Value() const;
    void setValue(double value);
    // The value as the exact amount the text holds (Value is its nearest double); nullopt when
    // the text is no number or has a fraction of a cent.
    std::optional<karvo::Money> amount() const;

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);  // 0 to 255; rewrites the text

    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    bool isInRange() const;
    // Whether the text is a number (an empty text and a lone sign stand for 0).
    bool hasNumber() const;
    // Takes refused text back out: the text before it came in is back, selected (Esc does it).
    void dropRefusedText();
    // The message that tells why the text is no number; empty when it is one.
    QString numberProblem() const;

    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);
    // A box that grows with its text (a grid's cell editor) takes text up to WIDTH pixels wide
    // rather than its own width; 0, the default, keeps it to its own.
    void setGrowthLimit(int width) { growthLimit_ = width; }

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment alignment);  // horizontal part only counts

    // The string the box paints while it does not have the focus.
    QString paintedText() const;

    // The locale's separators the box works with.
    static QChar decimalSeparator();
    static QChar thousandsSeparator();

    // Runs before the typing rules with the typed character, which it may change (null swallows
    // it). A window's handler set here runs inside the key event: guard it.
    std::function<void(TNumEdit *sender, QChar &key)> OnKeyPress;
    // Runs first for every key press; setting KEY to 0 swallows the key.
    std::function<void(TNumEdit *sender, int &key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

signals:
    void entered();       // the box got the focus (after its text was rewritten)
    void exited();        // the box was left with its value in range
    // The value was outside MinValue..MaxValue on leaving; without a receiver the box beeps.
    void OnOutOfRange(TNumEdit *sender);
    void keyRefused();    // a typed character was refused (with the system beep)
    // Text that came in whole was refused, or the box was left holding it: MESSAGE says why.
    // Sent after the event that brought the text has ended. Without a receiver the box beeps.
    void textRefused(const QString &message);

protected:
    // Esc while the box holds refused text takes it back out (the box's own key then, not the
    // window's).
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString fixedText(double value) const;
    int textWidth(const QString &text) const;
    int textRoom() const;  // the width the text may take without scrolling
    void refuse();
    // Puts TEXT, which came in whole, in place of the selection (or at the caret).
    void insertWhole(const QString &text);
    void reportRefusal(const QString &message);
    void takeFocusBack();

    int decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool showSeparator_ = true;
    int growthLimit_ = 0;
    bool selectAllOnPress_ = false;
    bool reclaiming_ = false;  // taking the focus back from a leaving with the value out of range
    QString beforeRefused_;  // the text before refused text came in whole
};

}  // namespace karvo
