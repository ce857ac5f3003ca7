#include "budget/item_window_driver.h"

#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/query.h"
#include "framework/form.h"
#include "module/module_application.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

using namespace karvo;

namespace karvo::test {

void ItemWindowCloser::operator()(TF_Item_Orcamento *window) const
{
    window->close();
    delete window;
}

ItemWindow openItemWindow()
{
    ItemWindow window(karvo::makeForm<TF_Item_Orcamento>(karvo::ModuleApplication::instance()->ownerWindow()));
    window->show();
    // Activations left over from a dialog closed before run first.
    QApplication::processEvents();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()) || !window->isActiveWindow())
        qWarning("the budget item window did not become active");
    return window;
}

void typeAndLeave(QWidget *field, const QString &text)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

void chooseMonth(TF_Item_Orcamento *window, int month)
{
    window->ComboBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->ComboBox1, Qt::Key_Home);
    for (int m = 1; m < month; ++m)
        QTest::keyClick(window->ComboBox1, Qt::Key_Down);
}

void pickBudget(TF_Item_Orcamento *window, int budget, int month)
{
    typeAndLeave(window->NumEdit1, QStringLiteral("1"));
    chooseMonth(window, month);
    typeAndLeave(window->NumEdit2, QString::number(budget));
}

int rowOfLine(TF_Item_Orcamento *window, qint64 line)
{
    karvo::db::Query *list = window->MainTable;
    const int field = list->fieldIndex(QStringLiteral("ID_ORCAMENTO_DETALHE"));
    for (int row = 0; row < list->recordCountReadingAll(); ++row) {
        if (qint64(list->value(row, field).toDouble()) == line)
            return row;
    }
    return -1;
}

}  // namespace karvo::test
