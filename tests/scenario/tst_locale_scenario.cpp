// The budget item window under each of the users' locales (the program runs once per locale, see
// CMakeLists.txt): the C library's numbers are the locale's, and the window shows its amounts
// and its keys in the language of the locale.
#include "scenario/budget_scenario.h"
#include "budget/budget_session.h"
#include "support/run_tests.h"
#include "support/scenario_input.h"
#include "support/test_locale.h"

#include "budget/u_item_orcamento.h"
#include "db/query.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTableView>
#include <QTest>

#include <clocale>

using namespace karvo;
using namespace karvo::scenario;

namespace {

// What a user of each locale sees: the C library's decimal point and grouping, and line
// "Contabilidade"'s budgeted 12500 as the grid shows it.
struct LocaleForm {
    QString locale;
    QString decimalPoint;
    QString thousands;
    QString budgeted;
};

const LocaleForm kForms[] = {
    {QStringLiteral("pt_BR"), QStringLiteral(","), QStringLiteral("."), QStringLiteral("12.500,00")},
    {QStringLiteral("es_ES"), QStringLiteral(","), QStringLiteral("."), QStringLiteral("12.500,00")},
    {QStringLiteral("en_US"), QStringLiteral("."), QStringLiteral(","), QStringLiteral("12,500.00")},
};

const LocaleForm *formOfTestLocale()
{
    for (const LocaleForm &form : kForms) {
        if (form.locale == karvo::test::testLocale().name())
            return &form;
    }
    return nullptr;
}

}  // namespace

class LocaleScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { session.setUp(QStringLiteral("scenario_locale")); }
    void cleanupTestCase() { session.tearDown(); }

    void numbersOfTheCompiledLocale()
    {
        const LocaleForm *form = formOfTestLocale();
        QVERIFY2(form, qPrintable(karvo::test::testLocale().name()));
        const lconv *numbers = std::localeconv();
        QCOMPARE(QString::fromLatin1(numbers->decimal_point), form->decimalPoint);
        QCOMPARE(QString::fromLatin1(numbers->thousands_sep), form->thousands);
        QCOMPARE(QLocale().name(), form->locale);
    }

    void itemWindowInTheLocale()
    {
        const LocaleForm *form = formOfTestLocale();
        QVERIFY(form);
        QPointer<TF_Item_Orcamento> window = openItemWindow();
        QVERIFY(window);
        typeSelection(window, 1, QDate::currentDate().year(), 1, 10101);
        QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
        QStringList shown;
        const QAbstractItemModel *model = window->DBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                shown << model->index(row, column).data().toString();
        }
        QVERIFY2(shown.contains(form->budgeted), qPrintable(shown.join(u'|')));
        screenshot(QStringLiteral("scenario-locale-%1.png").arg(form->locale));
        closeItemWindow(window);
        QVERIFY(!window);
    }

private:
    karvo::test::BudgetSession session;
};

int main(int argc, char **argv)
{
    useTestDisplay();
    QApplication app(argc, argv);
    if (!start())
        return 1;
    return karvo::test::runTests<LocaleScenario>(argc, argv);
}

#include "tst_locale_scenario.moc"
