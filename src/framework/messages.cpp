#include "framework/messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace karvo::messages {

namespace {
Answerer &answererSlot()
{
    static Answerer answerer;
    return answerer;
}
}  // namespace

void setAnswerer(Answerer answerer) { answererSlot() = std::move(answerer); }
void clearAnswerer() { answererSlot() = nullptr; }

QMessageBox::StandardButton show(QWidget *parent, const Box &box)
{
    if (answererSlot())
        return answererSlot()(box);
    QMessageBox mb(box.icon, box.title.isEmpty() ? QApplication::applicationDisplayName() : box.title,
                   box.text, box.buttons, parent);
    // The window manager shows the title beside the program's name in the frame, and cuts what
    // the box's width has no room for: the box is at least as wide as both, and the frame's buttons.
    QFont bold = mb.font();
    bold.setBold(true);
    QString shown = mb.windowTitle();
    if (!QApplication::applicationDisplayName().isEmpty() && shown != QApplication::applicationDisplayName())
        shown += QStringLiteral(" \u2014 ") + QApplication::applicationDisplayName();
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(shown) + 4 * mb.fontMetrics().height() + 24;
    if (auto *grid = qobject_cast<QGridLayout *>(mb.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return static_cast<QMessageBox::StandardButton>(mb.exec());
}

void inform(const QString &text, QWidget *parent)
{
    show(parent, {QMessageBox::Information, {}, text, QMessageBox::Ok});
}

void warn(const QString &text, QWidget *parent)
{
    show(parent, {QMessageBox::Warning, {}, text, QMessageBox::Ok});
}

void error(const QString &text, QWidget *parent)
{
    show(parent, {QMessageBox::Critical, {}, text, QMessageBox::Ok});
}

bool ask(const QString &text, QWidget *parent, QMessageBox::StandardButton defaultButton)
{
    Q_UNUSED(defaultButton);
    return show(parent, {QMessageBox::Question, {}, text, QMessageBox::Yes | QMessageBox::No})
        == QMessageBox::Yes;
}

}  // namespace karvo::messages
