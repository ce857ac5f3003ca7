#include "scenario/budget_scenario.h"

#include "support/scenario_input.h"
#include "budget/budget_session.h"
#include "support/test_locale.h"

#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "db/query.h"
#include "module/module_entry.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <clocale>

namespace karvo::scenario {

QPointer<TF_Item_Orcamento> openItemWindow()
{
    karvo::module::Ex_F_Item_Orcamento(false);
    QPointer<TF_Item_Orcamento> window = karvo::F_Item_Orcamento;
    if (!window) {
        qWarning("the entry point opened no budget item window");
        return window;
    }
    if (!waitForActiveWindow(window))
        qWarning("the window manager did not activate the budget item window");
    return window;
}

void typeSelection(TF_Item_Orcamento *window, int parameter, int year, int month, int budget)
{
    click(window->NumEdit1);
    if (!waitForFocus(window->NumEdit1))
        qWarning("the parameter field did not take the focus");
    // The click that activates the window places the caret where it lands: select what is there.
    pressKeys(QStringLiteral("ctrl+a"));
    typeText(QString::number(parameter));
    pressKeys(QStringLiteral("Tab ctrl+a"));
    typeText(QString::number(year));
    pressKeys(QStringLiteral("Tab Home"));
    for (int m = 1; m < month; ++m)
        pressKeys(QStringLiteral("Down"));
    pressKeys(QStringLiteral("Tab"));
    typeText(QString::number(budget));
    pressKeys(QStringLiteral("Tab"));
}

void closeItemWindow(QPointer<TF_Item_Orcamento> &window)
{
    if (!window)
        return;
    if (!window->isActiveWindow())
        restore(window);
    // "&Sair", "&Salir", "E&xit".
    pressKeys(karvo::test::testLanguage() == 3 ? QStringLiteral("alt+x") : QStringLiteral("alt+s"));
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), 10000);
    if (window) {
        window->close();
        delete window.data();
    }
}

void arrangeLine(const karvo::test::BudgetSession &session, qint64 line, double budgeted,
                 const QList<QPair<int, double>> &items)
{
    session.arrangeLine(line, budgeted, QStringLiteral("D"), items);
}

QString storedItems(const karvo::test::BudgetSession &session, qint64 line)
{
    return session
        .adminValue(QStringLiteral("SELECT string_agg(codigo_empenho || ':' || trim_scale(valor_empenho)::text, ' '"
                                   " ORDER BY codigo_empenho)"
                                   " FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1")
                        .arg(line))
        .toString();
}

int rowOf(karvo::db::Query *query, const QString &field, double value)
{
    const int column = query->fieldIndex(field);
    for (int row = 0; row < query->recordCountReadingAll(); ++row) {
        if (query->value(row, column).toDouble() == value)
            return row;
    }
    return -1;
}

void clickCell(QTableView *grid, int row, int column)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    clickAt(grid->viewport(), cell.center());
}

UsersLocale::UsersLocale(const QByteArray &name)
    : cBefore_(std::setlocale(LC_ALL, nullptr)), langBefore_(qgetenv("LANG"))
{
    active_ = std::setlocale(LC_ALL, name.constData()) != nullptr;
    qputenv("LANG", name);
    const QLocale users(QString::fromLatin1(name.left(name.indexOf('.'))));
    QLocale::setDefault(users);
    // Compiled or not: the C library's decimal point is the locale's own.
    active_ = active_ && QString::fromLatin1(std::localeconv()->decimal_point) == users.decimalPoint();
}

UsersLocale::~UsersLocale()
{
    std::setlocale(LC_ALL, cBefore_.constData());
    qputenv("LANG", langBefore_);
    QLocale::setDefault(qtBefore_);
}

}  // namespace karvo::scenario
