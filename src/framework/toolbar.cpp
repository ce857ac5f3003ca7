#include "framework/toolbar.h"

#include "framework/colour_rules.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QHBoxLayout>
#include <QShortcutEvent>
#include <QToolButton>
#include <QVBoxLayout>

static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace karvo::framework {

namespace {

// A speed button's caption key (Alt+letter) clicks it at once. Qt's own handling shows the
// button pressed for 100 ms first and only then clicks, so every window and action opened from
// the keyboard would wait that long. The only shortcut a button grabs is its caption's; an
// ambiguous one keeps Qt's handling (the focus moves between the buttons that share it).
class ClickOnCaptionKey : public QObject {
public:
    explicit ClickOnCaptionKey(QToolButton *button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        auto *button = static_cast<QToolButton *>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

}  // namespace

void setSpeedButtonLook(QToolButton *button)
{
    button->setAutoRaise(true);
    QPalette palette = button->palette();
    // Navy on the white strip; on a bar that follows a dark theme, its light variant.
    const bool dark = isDark(palette.color(QPalette::Active, QPalette::Window));
    const QColor caption = dark ? kNavyOnDark : kNavy;
    palette.setColor(QPalette::Active, QPalette::ButtonText, caption);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, caption);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, dark ? QColor(0x80, 0x80, 0x80) : QColor(0xa0, 0xa0, 0xa0));
    button->setPalette(palette);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
}

QIcon icon(const QString &name)
{
    static const bool loaded = (initIconResources(), true);
    Q_UNUSED(loaded);
    QIcon result;
    result.addFile(QStringLiteral(":/karvo/icons/16/%1.png").arg(name), QSize(16, 16));
    result.addFile(QStringLiteral(":/karvo/icons/32/%1.png").arg(name), QSize(32, 32));
    return result;
}

ToolBarStrip::ToolBarStrip(QWidget *form, QBoxLayout *layout, const QString &panelName)
{
    panel_ = new QFrame(form);
    panel_->setObjectName(panelName);
    panel_->setAutoFillBackground(true);
    // White whatever the theme, and so with the texts and the button faces of a white panel: a
    // dark theme's light text or dark button face would not read on it.
    QPalette white = panel_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        white.setColor(group, QPalette::Window, Qt::white);
        white.setColor(group, QPalette::Base, Qt::white);
        white.setColor(group, QPalette::Button, QColor(0xef, 0xef, 0xef));
        white.setColor(group, QPalette::Light, Qt::white);
        white.setColor(group, QPalette::Midlight, QColor(0xca, 0xca, 0xca));
        white.setColor(group, QPalette::Mid, QColor(0xb8, 0xb8, 0xb8));
        white.setColor(group, QPalette::Dark, QColor(0x9f, 0x9f, 0x9f));
        white.setColor(group, QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    }
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        white.setColor(QPalette::Active, text, Qt::black);
        white.setColor(QPalette::Inactive, text, Qt::black);
        white.setColor(QPalette::Disabled, text, QColor(0xa0, 0xa0, 0xa0));
    }
    panel_->setPalette(white);
    auto *column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(panel_);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    column->addWidget(top);

    toolBar_ = new QWidget(panel_);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    bar_ = new QHBoxLayout(toolBar_);
    bar_->setContentsMargins(0, 0, 0, 0);
    bar_->setSpacing(0);
    bar_->addStretch(1);
    column->addWidget(toolBar_);

    auto *rule = new QFrame(panel_);
    rule->setObjectName(QStringLiteral("Bevel_Panel"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setFixedHeight(3);
    column->addWidget(rule);

    layout->insertWidget(0, panel_);
}

QToolButton *stripButton(QWidget *toolBar, const QString &objectName, const QIcon &buttonIcon)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(objectName);
    setSpeedButtonLook(button);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(buttonIcon);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    // The strip's width, or the caption's in a language or a font that needs more.
    button->setMinimumWidth(ToolBarStrip::kButtonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, button->sizePolicy().verticalPolicy());
    button->setMinimumHeight(26);
    new ClickOnCaptionKey(button);
    return button;
}

QToolButton *ToolBarStrip::addButton(const QString &objectName, const QString &iconName)
{
    QToolButton *button = stripButton(toolBar_, objectName, icon(iconName));
    bar_->insertWidget(bar_->count() - 1, button);
    return button;
}

QWidget *ToolBarStrip::addDivider(const QString &objectName, int width)
{
    auto *gap = new QWidget(toolBar_);
    gap->setObjectName(objectName);
    gap->setFixedWidth(width);
    bar_->insertWidget(bar_->count() - 1, gap);
    return gap;
}

}  // namespace karvo::framework
