// The year chart of a budget line, on a private copy of the demo database: the months' figures as
// the statement reads them through the data layer, the chart drawn from them, and the chart window
// opened with "&Gráfico" from the budget item window, saved as PNG and printed through the preview,
// in the three languages.
#include "budget/tst_budget_tools.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_item_orcamento_grafico.h"
#include "budget/year_chart.h"
#include "budget/year_figures.h"
#include "db/query.h"
#include "session/data_module.h"
#include "statements/year_chart_statements.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QXYSeries>

#include <memory>

using namespace karvo;

namespace {

karvo::test::BudgetSession session;
const int kYear = QDate::currentDate().year();

// One month as "budgeted/distributed/balance/D" (D when divergent, - when not), three decimals so
// that thousandths show; "none" when the month holds no line.
QStringList describe(const karvo::budget::YearFigures &figures)
{
    QStringList months;
    for (const karvo::budget::MonthFigures &m : figures.months) {
        if (!m.budgeted) {
            months << QStringLiteral("none");
            continue;
        }
        months << QStringLiteral("%1/%2/%3/%4")
                      .arg(m.orcado, 0, 'f', 3)
                      .arg(m.distribuido, 0, 'f', 3)
                      .arg(m.saldo, 0, 'f', 3)
                      .arg(m.divergent ? QStringLiteral("D") : QStringLiteral("-"));
    }
    return months;
}

karvo::budget::YearFigures readFigures(qint64 budget, int costObject, const QString &type)
{
    karvo::db::Query months(QStringLiteral("Data_Base"));
    months.setSqlLines(karvo::budget::yearChartStatement());
    months.setParamNumber(QStringLiteral("ID_ORCAMENTO"), double(budget));
    months.setParamNumber(QStringLiteral("CODIGO_OBJETO_CUSTO"), costObject);
    months.setParamText(QStringLiteral("TIPO"), type);
    months.open();
    return karvo::budget::readYearFigures(months);
}

QStringList repeated(const QString &month, int times)
{
    QStringList months;
    for (int i = 0; i < times; ++i)
        months << month;
    return months;
}

QString rgb(const QColor &colour) { return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue()); }

template <typename Series>
Series *seriesNamed(QChart *chart, const char *name)
{
    for (QAbstractSeries *series : chart->series()) {
        if (series->objectName() == QLatin1String(name))
            return qobject_cast<Series *>(series);
    }
    return nullptr;
}

QStringList points(const QXYSeries *series)
{
    QStringList out;
    for (const QPointF &p : series->points())
        out << QStringLiteral("%1:%2").arg(p.x()).arg(p.y(), 0, 'f', 2);
    return out;
}

}  // namespace

void YearChartTest::initTestCase()
{
    session.setUp(QStringLiteral("budget_chart"));
    // Usinagem's expense line (cost object 1201, type D, budget 1200): in May 100 distributed too
    // many; in December no line at all.
    session.admin(QStringLiteral(
        "UPDATE karvo_ger.item_orcamento SET valor_empenho = valor_empenho + 100"
        " WHERE id_orcamento_detalhe = 1050201 AND codigo_empenho = 1107;"
        "DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = 1120201;"
        "DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1120201;"
        // Contabilidade's expenses in a budget karvo_demo may not see (cost object 1400).
        "INSERT INTO karvo_ger.orcamento_detalhe (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo,"
        " valor_objeto_custo, tipo) VALUES (1010499, 10104, 1101, 777, 'D')"));
}

void YearChartTest::cleanupTestCase() { session.tearDown(); }

void YearChartTest::cleanup()
{
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    QApplication::processEvents();
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
}

void YearChartTest::figuresFromTheDatabase_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<int>("costObject");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("months");

    QTest::newRow("an expense short of its budget every month")
        << qint64(10101) << 1102 << "D" << repeated(QStringLiteral("8000.000/6500.000/1500.000/D"), 12);
    QTest::newRow("the list's month does not matter: the budget's year does")
        << qint64(10701) << 1102 << "D" << repeated(QStringLiteral("8000.000/6500.000/1500.000/D"), 12);
    QStringList usinagem = repeated(QStringLiteral("85000.000/85000.000/0.000/-"), 3)
                           + repeated(QStringLiteral("89250.000/89250.000/0.000/-"), 3)
                           + repeated(QStringLiteral("93500.000/93500.000/0.000/-"), 3)
                           + repeated(QStringLiteral("97750.000/97750.000/0.000/-"), 2) + QStringList{"none"};
    usinagem[4] = QStringLiteral("89250.000/89350.000/-100.000/D");
    QTest::newRow("growing by quarter, May over-distributed, no December") << qint64(10102) << 1201 << "D" << usinagem;
    QTest::newRow("the same cost object's revenue stands apart")
        << qint64(10102) << 1201 << "R"
        << repeated(QStringLiteral("120000.000/120000.000/0.000/-"), 3) + repeated(QStringLiteral("126000.000/126000.000/0.000/-"), 3)
               + repeated(QStringLiteral("132000.000/132000.000/0.000/-"), 3)
               + repeated(QStringLiteral("138000.000/138000.000/0.000/-"), 3);
    QTest::newRow("a budget the user may not see does not count")
        << qint64(10101) << 1101 << "D" << repeated(QStringLiteral("12500.000/12500.000/0.000/-"), 12);
    QTest::newRow("items written with thousandths were stored to the cent")
        << qint64(10101) << 1103 << "D" << repeated(QStringLiteral("100.000/100.000/0.000/-"), 12);
    QTest::newRow("a type the line does not have") << qint64(10101) << 1101 << "R" << repeated(QStringLiteral("none"), 12);
}

void YearChartTest::figuresFromTheDatabase()
{
    QFETCH(qint64, budget);
    QFETCH(int, costObject);
    QFETCH(QString, type);
    QFETCH(QStringList, months);
    const karvo::budget::YearFigures figures = readFigures(budget, costObject, type);
    QCOMPARE(describe(figures), months);
    QCOMPARE(figures.year, months.count(QStringLiteral("none")) == 12 ? 0 : kYear);
}

void YearChartTest::chartDrawsTheFigures_data()
{
    QTest::addColumn<int>("costObject");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("budgetedRgb");
    QTest::addColumn<QString>("distributedRgb");
    QTest::newRow("expense: black") << 1201 << "D" << "153,153,153" << "0,0,0";
    QTest::newRow("revenue: blue") << 1201 << "R" << "153,153,255" << "0,0,255";
    QTest::newRow("investment: green") << 1201 << "I" << "153,204,153" << "0,128,0";
}

void YearChartTest::chartDrawsTheFigures()
{
    QFETCH(int, costObject);
    QFETCH(QString, type);
    QFETCH(QString, budgetedRgb);
    QFETCH(QString, distributedRgb);
    const karvo::budget::YearFigures figures = readFigures(10102, costObject, type);
    std::unique_ptr<QChart> chart(karvo::budget::YearChart::build(figures, QStringLiteral("Usinagem"), type));

    auto *bars = seriesNamed<QBarSeries>(chart.get(), "Barras");
    QVERIFY(bars);
    QCOMPARE(bars->barSets().size(), 2);
    QBarSet *budgeted = bars->barSets().at(0);
    QBarSet *distributed = bars->barSets().at(1);
    QCOMPARE(budgeted->label(), QStringLiteral("Orçado"));
    QCOMPARE(distributed->label(), QStringLiteral("Distribuído"));
    QCOMPARE(rgb(budgeted->color()), budgetedRgb);
    QCOMPARE(rgb(distributed->color()), distributedRgb);
    QCOMPARE(budgeted->count(), 12);
    for (int month = 0; month < 12; ++month) {
        QCOMPARE(budgeted->at(month), figures.months.at(month).orcado);
        QCOMPARE(distributed->at(month), figures.months.at(month).distribuido);
    }
    auto *balance = seriesNamed<QLineSeries>(chart.get(), "Saldo");
    auto *divergent = seriesNamed<QScatterSeries>(chart.get(), "Divergentes");
    QVERIFY(balance && divergent);
    QCOMPARE(balance->name(), QStringLiteral("Saldo"));
    QCOMPARE(rgb(balance->pen().color()), QStringLiteral("0,0,128"));
    QCOMPARE(divergent->name(), QStringLiteral("Divergentes"));
    QCOMPARE(rgb(divergent->color()), QStringLiteral("255,0,0"));
    if (type == QLatin1String("D")) {
        // No December: its balance is no point of the line; May alone is marked.
        QCOMPARE(balance->count(), 11);
        QCOMPARE(points(divergent), QStringList{QStringLiteral("4:-100.00")});
    } else {
        QCOMPARE(balance->count(), 12);
        QCOMPARE(divergent->count(), 0);
    }
    auto *monthAxis = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(monthAxis);
    QCOMPARE(monthAxis->categories(), (QStringList{"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set",
                                                   "Out", "Nov", "Dez"}));
    const QString typeName = type == QLatin1String("D") ? QStringLiteral("Despesa")
                             : type == QLatin1String("R") ? QStringLiteral("Receita")
                                                          : QStringLiteral("Investimento");
    QCOMPARE(chart->title(), QStringLiteral("Usinagem (%1) - %2").arg(typeName).arg(kYear));
}

void YearChartTest::amountAxisGroupsEveryLabel_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("labels");
    // Spanish leaves four digits ungrouped by its own rule; the axis groups them as the grids do.
    QTest::newRow("Spanish") << "es_ES" << QStringList{"0", "5.000", "10.000", "15.000"};
    QTest::newRow("English") << "en_US" << QStringList{"0", "5,000", "10,000", "15,000"};
    QTest::newRow("Portuguese") << "pt_BR" << QStringList{"0", "5.000", "10.000", "15.000"};
}

void YearChartTest::amountAxisGroupsEveryLabel()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, labels);
    karvo::budget::YearFigures figures;
    figures.year = kYear;
    for (karvo::budget::MonthFigures &month : figures.months)
        month = {true, 14000, 14000, 0, false};
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    std::unique_ptr<QChart> chart(karvo::budget::YearChart::build(figures, QStringLiteral("Usinagem"), QStringLiteral("D")));
    auto *amounts = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(amounts);
    QCOMPARE(amounts->categoriesLabels(), labels);
}

void YearChartTest::fromTheWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");  // window title, button, chart title, legend
    QTest::addColumn<QString>("january");
    QTest::addColumn<QString>("shot");
    const QString year = QString::number(kYear);
    QTest::newRow("Portuguese") << 1
                                << QStringList{"Item Orçamento - Gráfico", "&Gráfico", "Usinagem (Despesa) - " + year,
                                               "Orçado", "Distribuído", "Saldo", "Divergentes"}
                                << "Jan" << "year_chart_pt.png";
    QTest::newRow("Spanish") << 2
                             << QStringList{"Ítem Presupuesto - Gráfico", "&Gráfico", "Usinagem (Gasto) - " + year,
                                            "Presupuestado", "Distribuido", "Saldo", "Divergentes"}
                             << "Ene" << "year_chart_es.png";
    QTest::newRow("English") << 3
                             << QStringList{"Budget Item - Chart", "C&hart", "Usinagem (Expense) - " + year, "Budgeted",
                                            "Distributed", "Balance", "Divergent"}
                             << "Jan" << "year_chart_en.png";
}

void YearChartTest::fromTheWindow()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, january);
    QFETCH(QString, shot);
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10102);
    const int row = karvo::test::rowOfLine(window.get(), 1010201);
    QVERIFY(row >= 0);
    window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(row, 1));
    QVERIFY(window->B_Grafico->isEnabled());
    QCOMPARE(window->B_Grafico->text(), texts.at(1));

    bool shown = false;
    const QString png = karvo::test::screenshotPath(shot);
    QFile::remove(png);
    karvo::test::whenWindow(QStringLiteral("F_Item_Orcamento_Grafico"), [&](QWidget *modal) {
        shown = true;
        auto *chart = static_cast<TF_Item_Orcamento_Grafico *>(modal);
        QChart *drawn = chart->ChartView->chart();
        QStringList seen{chart->windowTitle(), window->B_Grafico->text(), drawn->title()};
        for (QLegendMarker *marker : drawn->legend()->markers())
            seen << marker->label();
        QCOMPARE(seen, texts);
        auto *months = qobject_cast<QBarCategoryAxis *>(drawn->axes(Qt::Horizontal).value(0));
        QCOMPARE(months->categories().value(0), january);

        // "&Grava": the file dialog takes the path as a user types it.
        karvo::test::whenModal([&](QWidget *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY2(name, "the save dialog has a file name field");
            name->setText(png);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        chart->B_Grava->click();
        const QImage saved(png);
        QVERIFY2(!saved.isNull(), "the chart was saved as PNG");
        QCOMPARE(saved.size(), chart->ChartView->size());

        // "&Imprime": one landscape page in the preview.
        bool previewed = false;
        karvo::test::whenWindow(QStringLiteral("F_Preview"), [&](QWidget *preview) {
            QWidget *viewer = preview->findChild<QWidget *>(QStringLiteral("ppViewer1"));
            QVERIFY(viewer);
            QTRY_COMPARE(viewer->property("pageCount").toInt(), 1);
            previewed = true;
            if (language == 1)
                preview->grab().save(karvo::test::screenshotPath(QStringLiteral("year_chart_preview.png")));
            preview->close();
        });
        chart->B_Imprime->click();
        QVERIFY2(previewed, "the preview opened");
        chart->B_Sair->click();
    });
    window->B_Grafico->click();
    QVERIFY2(shown, "the chart opened");
}
