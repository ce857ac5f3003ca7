#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace karvo::messages {

// The one place windows show message boxes. Tests install an answerer that records each box and
// returns the button to press, so no modal box blocks a test.
struct Box {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};
using Answerer = std::function<QMessageBox::StandardButton(const Box &)>;

void setAnswerer(Answerer answerer);  // empty: real boxes
void clearAnswerer();

QMessageBox::StandardButton show(QWidget *parent, const Box &box);

// Convenience forms; the title is the application's name unless given.
void inform(const QString &text, QWidget *parent = nullptr);
void warn(const QString &text, QWidget *parent = nullptr);
void error(const QString &text, QWidget *parent = nullptr);
// Yes/No question; true for Yes.
bool ask(const QString &text, QWidget *parent = nullptr,
         QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

}  // namespace karvo::messages
