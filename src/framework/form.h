#pragma once

#include "framework/guard.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <utility>

class QAbstractButton;

namespace karvo::framework {
class ModalMinimising;
}

namespace karvo {

// What every window of the framework shares: the handlers bound by name (FormCreate, FormShow,
// FormDestroy, FormKeyPress) as virtual members that a derived window overrides, calling the
// base first; every handler run through the exception guard; centred on the screen when first
// shown; optional key preview; retranslation when the language changes.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Runs FormCreate once, guarded. makeForm calls it right after construction (the handlers of
    // the most derived window are in place then); a first show runs it when nobody did.
    void created();
    bool isCreated() const { return created_; }

    // Runs FormDestroy and frees the window once pending events are handled.
    void release();

    // With key preview on, the window sees each typed character (FormKeyPress) before the
    // focused control does.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on);

    // The button that Esc presses, for a dialog whose cancel is a button rather than a menu item
    // with Esc as its shortcut. Esc does nothing while it is hidden or disabled.
    void setCancelButton(QAbstractButton *button);

    // A width given for the suite's original 8-point font, in pixels of this window's font.
    int designWidth(int pixels) const;

    // Runs HANDLER through the guard whenever SENDER emits SIGNAL.
    template <class Sender, class Signal>
    void bind(Sender *sender, Signal signal, std::function<void()> handler)
    {
        connect(sender, signal, this, [handler = std::move(handler)] { guarded(handler); });
    }

protected:
    virtual void FormCreate() {}
    // Once per showing: a window restored from minimised is not shown anew.
    virtual void FormShow() {}
    virtual void FormDestroy() {}
    // A typed character; setting KEY to null swallows it.
    virtual void FormKeyPress(QChar &key) { Q_UNUSED(key); }
    // Sets every text of the window in the current language.
    virtual void retranslateUi() {}

    // The framework's Enter rule: on a grid the current column moves one to the right (back to
    // the first from the last) and the key goes on to the grid; on a multi-line text box, when
    // MEMO_KEEPS_ENTER, the key goes on; otherwise the key is swallowed and the focus moves on
    // as with Tab. Returns whether the key was swallowed.
    bool enterRule(bool memoKeepsEnter);

    // For destructors: runs this class's FormDestroy once if release() did not.
    void destroyOnce();

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool created_ = false;
    bool destroyed_ = false;
    bool centred_ = false;
    bool keyPreview_ = false;
    QPointer<QAbstractButton> cancelButton_;
    karvo::framework::ModalMinimising *minimising_ = nullptr;  // once minimised while modal
};

// Makes a window and runs its create handler, as the suite's windows are made.
template <class F, class... Args>
F *makeForm(Args &&...args)
{
    auto *form = new F(std::forward<Args>(args)...);
    form->created();
    return form;
}

}  // namespace karvo
