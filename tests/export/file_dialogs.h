#pragma once

#include <QKeySequence>
#include <QString>

class QWidget;

// What the export's and the import's tests do as a user does: a file named in the module's file
// dialog, a window's key pressed.
namespace karvo::test {

// Types FILE into the next file dialog named DIALOG ("ExportDialog", "ImportDialog") and presses
// Enter; ASKED, when given, is set once the dialog came.
void answerFileDialog(const QString &dialog, const QString &file, bool *asked = nullptr);

// Presses KEY in FOCUSED once its window is the active one (a dialog just closed may still hold
// the activation).
void pressWindowKey(QWidget *focused, const QKeySequence &key);

}  // namespace karvo::test
