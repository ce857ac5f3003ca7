#include "framework/tst_framework.h"

#include "framework/c_form5.h"
#include "framework/u_karvo_forms.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using karvo::TF_Single_Form5;

// A window made from the base template, as derived windows are: its own name, controls, and a
// close button handler of its own that still closes through the base.
class TF_Exemplo : public TF_Single_Form5 {
public:
    explicit TF_Exemplo(const QString &name = QStringLiteral("F_Exemplo"))
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Exemplo"));
        auto *body = new QWidget(this);
        auto *column = new QVBoxLayout(body);
        Edit1 = new QLineEdit(body);
        Edit2 = new QLineEdit(body);
        Memo1 = new QPlainTextEdit(body);
        Grid = new QTableView(body);
        auto *model = new QStandardItemModel(2, 3, Grid);
        Grid->setModel(model);
        for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                           static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Grid)})
            column->addWidget(w);
        setBody(body);
        resize(420, 380);
    }
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPlainTextEdit *Memo1;
    QTableView *Grid;
    int sairClicks = 0;

protected:
    void B_SairClick() override
    {
        ++sairClicks;
        TF_Single_Form5::B_SairClick();
    }
};

namespace {

std::unique_ptr<TF_Exemplo> showForm()
{
    std::unique_ptr<TF_Exemplo> form(karvo::makeForm<TF_Exemplo>());
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("window not active");
    return form;
}

}  // namespace

void BaseFormsTest::init()
{
    NomeFormAtual.clear();
    FormSingleCriado = false;
}

void BaseFormsTest::escClosesThroughTheButtonHandler()
{
    auto form = showForm();
    form->Edit2->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QCOMPARE(form->sairClicks, 1);
    QVERIFY(!form->isVisible());
}

// Alt and the caption's letter click a speed button during the key itself: no pressed look held
// for a while before the click, so a window opened from the keyboard does not wait for it.
void BaseFormsTest::captionKeyClicksTheButtonAtOnce()
{
    auto form = showForm();
    form->Edit1->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(form->sairClicks, 1);
    QVERIFY(!form->isVisible());
    QTest::qWait(150);  // Qt's own delayed click would come now
    QCOMPARE(form->sairClicks, 1);
}

void BaseFormsTest::enterInAnEditMovesOnWithoutTyping()
{
    auto form = showForm();
    form->Edit1->setFocus();
    form->Edit1->setText("abc");
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QVERIFY(form->Edit2->hasFocus());
    QCOMPARE(form->Edit1->text(), QString("abc"));
    QCOMPARE(form->Edit2->text(), QString());
}

void BaseFormsTest::enterInAMemoStartsANewLine()
{
    auto form = showForm();
    form->Memo1->setFocus();
    QTest::keyClicks(form->Memo1, "um");
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QTest::keyClicks(form->Memo1, "dois");
    QVERIFY(form->Memo1->hasFocus());
    QCOMPARE(form->Memo1->toPlainText(), QString("um\ndois"));
}

void BaseFormsTest::enterOnAGridMovesToTheNextColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expectedColumn");
    QTest::newRow("first column to the second") << 0 << 1;
    QTest::newRow("last column back to the first of the same row") << 2 << 0;
}

void BaseFormsTest::enterOnAGridMovesToTheNextColumn()
{
    QFETCH(int, column);
    QFETCH(int, expectedColumn);
    auto form = showForm();
    form->Grid->setFocus();
    form->Grid->setCurrentIndex(form->Grid->model()->index(1, column));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QVERIFY(form->Grid->hasFocus());
    QCOMPARE(form->Grid->currentIndex().row(), 1);
    QCOMPARE(form->Grid->currentIndex().column(), expectedColumn);
}

void BaseFormsTest::sharedVariablesFollowShowAndDestroy()
{
    auto first = showForm();
    QVERIFY(FormSingleCriado);
    QCOMPARE(NomeFormAtual, QString("F_Exemplo"));
    std::unique_ptr<TF_Exemplo> second(karvo::makeForm<TF_Exemplo>(QStringLiteral("F_Segundo")));
    second->show();
    QCOMPARE(NomeFormAtual, QString("F_Segundo"));
    second.reset();
    QCOMPARE(NomeFormAtual, QString());

    // A plain base window is known by its own component name.
    std::unique_ptr<TF_Single_Form5> plain(karvo::makeForm<TF_Single_Form5>());
    plain->show();
    QCOMPARE(NomeFormAtual, QString("F_Single_Form5"));
}

void BaseFormsTest::toolBarLook()
{
    auto form = showForm();
    auto *sair = form->findChild<QToolButton *>("B_Sair");
    QVERIFY(sair);
    QCOMPARE(sair->text(), QString("&Sair"));
    QCOMPARE(sair->toolTip(), QString("Fechar a tela"));
    QCOMPARE(sair->width(), 65);
    QVERIFY(sair->autoRaise());
    QCOMPARE(sair->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!sair->icon().isNull());
    QVERIFY(form->findChild<QWidget *>("Bevel_Panel"));
    QVERIFY(form->grab().save(karvo::test::screenshotPath("karvo_single_form5.png")));
    sair->setEnabled(false);
    QVERIFY(form->Panel_ToolBar->grab().save(
        karvo::test::screenshotPath("karvo_single_form5_disabled.png")));
}
