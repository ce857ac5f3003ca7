#pragma once

#include "framework/form.h"

#include <QString>

#include <exception>

class QAction;
class QEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace karvo {

// The module's error dialog. Translate is the module's exception hook: it shows the suite's
// message for an error (asked of the database) and keeps the raw text for the copy command; an
// error of the on-line accounting posting ("CTB_ONLINE" in its text) opens the list of
// accounting inconsistencies instead.
class TF_Erro : public karvo::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    void Translate(const std::exception &error);
    void Translate(const QString &message);

    QString sMensagemTecnica;  // raw text of the last error shown

    // The numbered controls keep the suite's names; their geometry is in the constructor.
    QLabel *Image1 = nullptr;                    // the dialog's backdrop, its whole size
    QLabel *Image2 = nullptr;                    // the exclamation sign
    QPlainTextEdit *Memo1 = nullptr;             // the message shown, read-only
    QToolButton *SpeedButton1 = nullptr;         // "OK": closes the dialog
    QMenu *PopupMenu1 = nullptr;                 // Memo1's popup
    QAction *Copiarinformaestcnicas1 = nullptr;  // copies technicalText() to the clipboard
    QAction *Fechar1 = nullptr;                  // closes the dialog

    // The text the copy command puts on the clipboard.
    QString technicalText() const;

public slots:
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    bool event(QEvent *event) override;
    void retranslateUi() override;

private:
    // Shows MESSAGE as the server's message lookup words it, or KNOWN when the text is known.
    void showTranslated(const QString &message, const QString &known = QString());
    void listAccountingInconsistencies();
};

// The one instance, made at module start.
extern TF_Erro *F_Erro;

}  // namespace karvo
