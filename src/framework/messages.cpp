#include "framework/messages.h"

#include <QApplication>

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
