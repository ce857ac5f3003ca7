#include "framework/c_form5.h"

#include "framework/u_karvo_forms.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>

namespace karvo {

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(398, 210);
    setKeyPreview(true);

    B_Sair = strip().addButton(QStringLiteral("B_Sair"), QStringLiteral("system-log-out"));
    bind(B_Sair, &QToolButton::clicked, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QString());
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);  // the shortcut works without the menu open
    bind(Sair1, &QAction::triggered, [this] { Sair1Click(); });

    retranslateUi();
}

TF_Single_Form5::~TF_Single_Form5() { destroyOnce(); }

void TF_Single_Form5::retranslateUi()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::FormCreate()
{
    QCoreApplication::processEvents();
    FormSingleCriado = true;
}

void TF_Single_Form5::FormShow() { NomeFormAtual = objectName(); }

void TF_Single_Form5::FormDestroy() { NomeFormAtual.clear(); }

void TF_Single_Form5::B_SairClick() { close(); }

// Esc has exactly the effect of the button, a derived window's handler included.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

void TF_Single_Form5::FormKeyPress(QChar &key)
{
    if (key != QChar(u'\r'))
        return;
    if (enterRule(true))
        key = QChar();
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent *event) { PopupMenu3->popup(event->globalPos()); }

}  // namespace karvo
