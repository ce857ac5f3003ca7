#include "budget/u_item_orcamento_copia.h"

#include "session/session_clock.h"
#include "budget/copy_period.h"

#include "controls/numedit.h"
#include "framework/messages.h"
#include "session/month_names.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <limits>

namespace karvo {

TF_Item_Orcamento_Copia *F_Item_Orcamento_Copia = nullptr;

namespace {

// Positions as laid out under the suite's tool bar (37 pixels high), for its 8-point font.
constexpr int kDesignToolBarHeight = 37;
constexpr int kCaptionGap = 5;

QLabel *labelAt(QWidget *parent, const char *name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top - kDesignToolBarHeight);
    return label;
}

}  // namespace

TF_Item_Orcamento_Copia::TF_Item_Orcamento_Copia(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Item_Orcamento_Copia"));
    // Only the system menu in the title bar; the size is fixed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QFont tahoma = font();
    tahoma.setFamilies({QStringLiteral("Tahoma"), tahoma.family()});
    setFont(tahoma);

    // "&Copiar" comes first on the bar, "C&ancelar" (the template's B_Sair) after it.
    b_Copiar = strip().addButton(QStringLiteral("b_Copiar"), QStringLiteral("edit-copy"));
    if (auto *bar = qobject_cast<QBoxLayout *>(ToolBar1->layout())) {
        bar->removeWidget(b_Copiar);
        bar->insertWidget(bar->indexOf(B_Sair), b_Copiar);
    }
    bind(b_Copiar, &QToolButton::clicked, [this] { b_CopiarClick(); });

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    lblCaption = labelAt(body, "lblCaption", 29, 63);
    lblAno = labelAt(body, "lblAno", 81, 92);
    spinAno = new QSpinBox(body);
    spinAno->setObjectName(QStringLiteral("spinAno"));
    spinAno->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spinAno->setGeometry(105, 87 - kDesignToolBarHeight, 89, 21);
    lblMes = labelAt(body, "lblMes", 80, 123);
    comboMes = new QComboBox(body);
    comboMes->setObjectName(QStringLiteral("comboMes"));
    comboMes->setEditable(true);
    comboMes->setInsertPolicy(QComboBox::NoInsert);  // a typed text never becomes a month
    comboMes->setGeometry(104, 119 - kDesignToolBarHeight, 145, 21);
    for (int month = 0; month < 12; ++month)
        comboMes->addItem(QString());
    // The amounts copied, in per cent: the numeric edit's own reading, two decimals.
    lblPercentual = labelAt(body, "lblPercentual", 55, 150);
    numPercentual = new TNumEdit(body);
    numPercentual->setObjectName(QStringLiteral("numPercentual"));
    numPercentual->setDecimals(2);
    numPercentual->setAlignment(Qt::AlignRight);
    numPercentual->setGeometry(104, 146 - kDesignToolBarHeight, 89, 21);
    numPercentual->setValue(100);
    lblPorCento = labelAt(body, "lblPorCento", 198, 150);
    // A screen reader names each field by its caption.
    lblAno->setBuddy(spinAno);
    lblMes->setBuddy(comboMes);
    lblPercentual->setBuddy(numPercentual);
    setTabOrder(spinAno, comboMes);
    setTabOrder(comboMes, numPercentual);
    setBody(body);

    setFixedSize(438, 199);
    retranslateUi();
}

void TF_Item_Orcamento_Copia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Item Orçamento - Copiar"));
    B_Sair->setText(tr("C&ancelar"));  // Alt+C is "&Copiar"'s
    B_Sair->setToolTip(tr("Fechar a janela"));
    if (!b_Copiar)
        return;
    b_Copiar->setText(tr("&Copiar"));
    b_Copiar->setToolTip(tr("Fazer a cópia das Regras selecionadas"));
    lblCaption->setText(tr("Informe ano/mês destino:"));
    lblAno->setText(tr("Ano"));
    lblMes->setText(tr("Mês"));
    comboMes->lineEdit()->setAccessibleName(lblMes->text());  // the typed month, inside the list box
    lblPercentual->setText(tr("Percentual"));
    lblPorCento->setText(QStringLiteral("%"));
    lblPorCento->adjustSize();
    // The names change, the chosen entry and a typed text stay.
    const QString typed = comboMes->currentIndex() < 0 ? comboMes->currentText() : QString();
    const QStringList months = karvo::monthNames();
    for (int month = 0; month < months.size(); ++month)
        comboMes->setItemText(month, months.at(month));
    if (comboMes->currentIndex() < 0)
        comboMes->setEditText(typed);
    placeCaptions();
}

void TF_Item_Orcamento_Copia::placeCaptions()
{
    lblCaption->adjustSize();
    for (const auto &[label, field] :
         {std::pair<QLabel *, QWidget *>{lblAno, spinAno}, {lblMes, comboMes}, {lblPercentual, numPercentual}}) {
        label->adjustSize();
        const int designLeft = label == lblAno ? 81 : label == lblMes ? 80 : 55;
        label->move(qMin(designLeft, field->x() - kCaptionGap - label->width()), label->y());
        if (label->x() < 4) {
            field->move(field->x() + 4 - label->x(), field->y());
            label->move(4, label->y());
        }
    }
}

void TF_Item_Orcamento_Copia::FormShow()
{
    TF_Single_Form5::FormShow();
    const QDate today = karvo::clock::today();
    spinAno->setValue(today.year());
    comboMes->setCurrentIndex(karvo::budget::proposedMonthEntry(today));
    spinAno->setFocus();
    spinAno->selectAll();
}

void TF_Item_Orcamento_Copia::b_CopiarClick()
{
    if (!karvo::budget::destinationYear(spinAno->cleanText())) {
        karvo::messages::warn(tr("Atenção! Informe o Ano destino"), this);
        spinAno->setFocus();
        return;
    }
    if (comboMes->currentText().trimmed().isEmpty()) {
        karvo::messages::warn(tr("Atenção! Informe o mês destino"), this);
        comboMes->setFocus();
        return;
    }
    const int month = karvo::budget::monthNumber(comboMes->currentText(), karvo::monthNames());
    if (month == 0) {
        karvo::messages::warn(tr("Atenção! \"%1\" não é um mês. Escolha o mês destino na lista, de Janeiro a Dezembro")
                                  .arg(comboMes->currentText().trimmed()),
                              this);
        comboMes->setFocus();
        return;
    }
    if (numPercentual->Value() < 0) {
        karvo::messages::warn(tr("Atenção! O percentual não pode ser negativo: informe de 0 em diante (100 copia os valores como estão)"),
                              this);
        numPercentual->setFocus();
        return;
    }
    // A month typed in other letters reads as its entry from here on.
    comboMes->setCurrentIndex(month - 1);
    accept();
}

QString TF_Item_Orcamento_Copia::anoDestino() const
{
    return QString::number(karvo::budget::destinationYear(spinAno->cleanText()).value_or(0));
}

int TF_Item_Orcamento_Copia::mesDestino() const
{
    return karvo::budget::monthNumber(comboMes->currentText(), karvo::monthNames());
}

QString TF_Item_Orcamento_Copia::nomeMesDestino() const { return comboMes->currentText(); }

double TF_Item_Orcamento_Copia::percentualDestino() const { return numPercentual->Value(); }

}  // namespace karvo
