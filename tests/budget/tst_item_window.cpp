// The budget item window on the demo data, driven as a user drives it: typing into the fields
// and leaving them, choosing in the search dialog, clicking titles; colours read from what the
// grid draws.
#include "budget/tst_budget.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "support/test_database.h"

#include "budget/u_item_orcamento.h"
#include "controls/numedit.h"
#include "errors/u_erro.h"
#include "db/field.h"
#include "db/query.h"
#include "db/statement_observer.h"
#include "framework/form.h"
#include "module/module_application.h"
#include "module/module_entry.h"
#include "search/c_filtroglobal2.h"
#include "search/criteria.h"
#include "search/pesquisa_global5.h"
#include "session/data_module.h"
#include "session/session_clock.h"
#include "session/u_karvo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace karvo;

using karvo::TNumEdit;
using karvo::DataModule_Library;
using karvo::TF_Item_Orcamento;
using karvo::F_Item_Orcamento;

using karvo::test::BudgetSession;

namespace {

// One session serves the whole test class: initTestCase() sets it up before the first test and
// cleanupTestCase() tears it down after the last. Rows that a test writes through session.admin()
// therefore stay for the tests that follow, unless the test removes them itself.
BudgetSession session;
// Read once when the program starts. The tests state every expected year relative to it, such as
// kYear - 1 for the starting year of parameter 2, so they hold in whatever year they run.
const int kYear = QDate::currentDate().year();

using Window = karvo::test::ItemWindow;
using karvo::test::chooseMonth;
using karvo::test::pickBudget;
using karvo::test::rowOfLine;
using karvo::test::typeAndLeave;

// Each test keeps the result in a local variable for as long as it runs; cleanup() then checks
// that no window has stayed visible.
Window openWindow() { return karvo::test::openItemWindow(); }

// The colour of the text drawn in the cell at INDEX: of the cell's pixels, the one farthest from
// the cell's background, matched to the nearest colour of the rule.
QString drawnColour(QTableView *grid, const QModelIndex &index, QColor *drawnBackground = nullptr)
{
    // The viewport is grabbed, not the whole grid, because visualRect() answers in viewport
    // coordinates. A cell's position can then be used directly as a pixel position, provided the
    // image has one pixel per coordinate unit.
    const QImage image = grid->viewport()->grab().toImage();
    // One pixel is cut from each side so that the cell's border does not enter the count.
    const QRect cell = grid->visualRect(index).adjusted(1, 1, -1, -1);
    QHash<QRgb, int> counts;
    // Counts the pixels of each exact colour; the blended shades at the edges of the letters get
    // entries of their own.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The colour with the most pixels is taken as the background, which holds while the text
    // covers less of the cell than the space around it. Starting at -1 lets the first entry win
    // whatever its count.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // Only a caller that passes a pointer gets the background. It is the drawn colour, not the one
    // the model asks for, so the two can be compared.
    if (drawnBackground)
        *drawnBackground = QColor(background);
    // Straight-line distance between two colours over red, green and blue; alpha plays no part.
    auto distance = [](QRgb a, QRgb b) {
        return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b));
    };
    // Smoothed letter edges lie between the text colour and the background, so the farthest pixel
    // is the one nearest to the pure text colour. A cell of a single colour leaves the ink equal
    // to the background, and the name returned is then that of the background.
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (distance(it.key(), background) > distance(ink, background))
            ink = it.key();
    }
    // The ink need not match a named colour exactly. An ink of (10, 120, 5) is about 14 away from
    // green and about 120 from black, so it is reported as green.
    const QList<QPair<QString, QColor>> named = {
        {QStringLiteral("black"), QColor(0, 0, 0)},
        {QStringLiteral("blue"), QColor(0, 0, 255)},
        {QStringLiteral("green"), QColor(0, 128, 0)},
        {QStringLiteral("red"), QColor(255, 0, 0)},
        {QStringLiteral("white"), QColor(255, 255, 255)},
    };
    QString nearest;
    // Larger than any possible distance (black to white is about 442), so the first name is always
    // taken and nearest never stays empty.
    double best = 1e9;
    for (const auto &[name, colour] : named) {
        const double d = distance(ink, colour.rgb());
        if (d < best) {
            best = d;
            nearest = name;
        }
    }
    return nearest;
}

}  // namespace

void ItemWindowTest::initTestCase() { session.setUp(QStringLiteral("budget_window")); }

void ItemWindowTest::cleanupTestCase() { session.tearDown(); }

void ItemWindowTest::cleanup()
{
    QApplication::processEvents();
    // The lines a test added for a budget of several pages.
    session.admin(QStringLiteral("DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe BETWEEN 7770001 AND 7770240"));
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
}

// Checks the window as it stands before any input: both number fields at 0, the list closed, and
// the buttons that need a line disabled.
void ItemWindowTest::startState()
{
    Window window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Item Orçamento"));
    QCOMPARE(window->SpinEdit1->value(), kYear);
    // The box counts months from 0 and QDate from 1: in March, month() is 3 and the index is 2.
    QCOMPARE(window->ComboBox1->currentIndex(), QDate::currentDate().month() - 1);
    QCOMPARE(window->NumEdit1->Value(), 0.0);
    QCOMPARE(window->NumEdit2->Value(), 0.0);
    QCOMPARE(window->Label4->text(), QStringLiteral("-"));
    QCOMPARE(window->Label6->text(), QString());
    QVERIFY(!window->MainTable->isOpen());
    QVERIFY(!window->B_Altera->isEnabled());
    QVERIFY(!window->B_Print->isEnabled());
    QVERIFY2(!window->B_Grafico->isEnabled(), "no line to chart before a budget is chosen");
    QVERIFY2(window->B_Novo->isEnabled(), "the demo login may insert");

    // The tool bar in the order of the tags; what the window does not offer is hidden.
    QList<QToolButton *> shown;
    // The order of this list is the expected order from left to right, which the loop below relies
    // on.
    for (QToolButton *button : {window->B_Altera, window->B_Localiza, window->B_Filtro, window->B_Print,
                                window->B_Novo, window->B_Sair}) {
        QVERIFY(button->isVisible());
        shown << button;
    }
    // Compares each button with its left neighbour, hence the start at 1. A failure names the
    // button that stands too far left.
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY2(shown.at(i - 1)->x() < shown.at(i)->x(), qPrintable(shown.at(i)->objectName()));
    // These two checks mean something only because the window is on screen: isVisible() is false
    // for every child of a hidden window, and the loop above has shown that this one is visible.
    QVERIFY(!window->B_Exclui->isVisible());
    QVERIFY(!window->B_Pesquisa_Principal->isVisible());
    QCOMPARE(window->B_Novo->text(), QStringLiteral("&Copiar"));
    QCOMPARE(window->B_Novo->toolTip(), QStringLiteral("Copiar ítem de orçamento"));

    window->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_window_start.png")));
}

void ItemWindowTest::listShowsAmountsInTheUsersFormat()
{
    Window window = openWindow();
    pickBudget(window.get(), 10101);
    QCOMPARE(window->Label4->text(), QStringLiteral("Orçamento Anual %1").arg(kYear));
    QCOMPARE(window->Label6->text(), QStringLiteral("Objeto de Custo:  0001100 - Diretoria Administrativa"));
    QVERIFY(window->MainTable->isOpen());
    QCOMPARE(window->DBGrid1->model()->rowCount(), 10);
    QVERIFY(window->B_Altera->isEnabled());
    QVERIFY(window->B_Print->isEnabled());

    auto *model = window->DBGrid1->model();
    const int row = rowOfLine(window.get(), 1010101);
    QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("Contabilidade"));
    QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("Despesa"));
    QCOMPARE(model->index(row, 3).data().toString(), QStringLiteral("12.500,00"));
    QCOMPARE(model->index(row, 4).data().toString(), QStringLiteral("12.500,00"));
    QCOMPARE(model->index(row, 5).data().toString(), QStringLiteral("0,00"));
    const int over = rowOfLine(window.get(), 1010104);
    QCOMPARE(model->index(over, 5).data().toString(), QStringLiteral("-300,00"));
    QCOMPARE(model->index(rowOfLine(window.get(), 1010103), 4).data().toString(), QStringLiteral("100,00"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Orçado"));
    QCOMPARE(model->index(row, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 228, 202));
    QCOMPARE(model->index(row, 5).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 225));
    // The totals come once the first page is painted.
    QTRY_COMPARE(window->MainTable->field(QStringLiteral("ORCADO")).displayText(), QStringLiteral("138.300,00"));

    window->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_window_pt.png")));
}

// Lines at the amount columns' limit: a budget of 10^15 opens, its later pages too (their
// statement casts the first page's totals), and every cent shows, of sums past what a double
// keeps (15 digits) and past int64 cents.
void ItemWindowTest::amountsPastDoublesShowEveryCent()
{
    session.addLinesAtTheLimit();
    const auto undo = qScopeGuard([] { session.removeLinesAtTheLimit(); });
    karvo::test::ErrorLog errors;
    Window window = openWindow();
    pickBudget(window.get(), 10101);
    QTRY_VERIFY(!window->MainTable->field(QStringLiteral("ORCADO")).isNull());
    QCOMPARE(window->DBGrid1->model()->rowCount(), 100);
    window->DBGrid1->setFocus();
    for (int press = 0; press < 3 && window->DBGrid1->model()->rowCount() < 110; ++press) {
        QTest::keyClick(window->DBGrid1, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.errors().join(u'\n')));
    QCOMPARE(window->DBGrid1->model()->rowCount(), 110);
    QCOMPARE(window->MainTable->field(QStringLiteral("ORCADO")).displayText(), QStringLiteral("1.000.000.000.138.299,00"));

    auto *model = window->DBGrid1->model();
    const int row = rowOfLine(window.get(), karvo::test::BudgetSession::kLimitLine);
    QVERIFY(row >= 0);
    QCOMPARE(model->index(row, 3).data().toString(), QStringLiteral("9.999.999.999.999,99"));
    QCOMPARE(model->index(row, 4).data().toString(), QStringLiteral("479.999.999.999.999,52"));
    QCOMPARE(model->index(row, 5).data().toString(), QStringLiteral("-469.999.999.999.999,53"));
    window->DBGrid1->scrollTo(model->index(row, 5));
    window->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_window_limit.png")));
}

// A budget of more lines than a page: choosing it reads the first page and, once it is painted,
// that page again with its totals; the rest waits for the user to scroll.
void ItemWindowTest::choosingABudgetReadsItsFirstPageOnly()
{
    session.admin(QStringLiteral(
        "INSERT INTO karvo_ger.orcamento_detalhe (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo,"
        " valor_objeto_custo, tipo)"
        " SELECT 7770000 + n, 10101, d.codigo_objeto_custo, 10, 'D'"
        "   FROM generate_series(1, 240) AS n,"
        "        (SELECT codigo_objeto_custo FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010101) d"));
    Window window = openWindow();

    QList<int> pagesFrom;  // the first row of every page of the list read
    static const QRegularExpression page(QStringLiteral("\\bOFFSET (\\d+) ROWS"));
    karvo::db::StatementObserver observer([&pagesFrom](const QString &written) {
        if (written.contains(QLatin1String("PROG# 4809")))
            if (const auto match = page.match(written); match.hasMatch())
                pagesFrom << match.captured(1).toInt();
    });
    pickBudget(window.get(), 10101);
    QTRY_VERIFY(!window->MainTable->field(QStringLiteral("ORCADO")).isNull());

    QCOMPARE(pagesFrom, QList<int>({0, 0}));
    QCOMPARE(window->DBGrid1->model()->rowCount(), 100);
    QVERIFY(window->MainTable->canFetchMore());
    QVERIFY(window->B_Altera->isEnabled());
    QVERIFY(window->B_Print->isEnabled());
    // 138,300.00 of the demo's ten lines and 240 lines of 10.00.
    QCOMPARE(window->MainTable->field(QStringLiteral("ORCADO")).displayText(), QStringLiteral("140.700,00"));

    // Going down to the last line read, the grid reads the next page, each as large as the lines
    // read so far.
    window->DBGrid1->setFocus();
    for (int press = 0; press < 4 && window->DBGrid1->model()->rowCount() < 250; ++press) {
        QTest::keyClick(window->DBGrid1, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QCOMPARE(window->DBGrid1->model()->rowCount(), 250);
    QCOMPARE(pagesFrom, QList<int>({0, 0, 100, 200}));
}

void ItemWindowTest::parameterStartingYear_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("keepsBudget");
    // pickBudget() leaves parameter 1 in the field, and that parameter starts in kYear. Typing 1
    // again changes no year, while parameter 2 starts a year earlier and so moves the year box.
    QTest::newRow("same starting year keeps the budget and its list") << "1" << kYear << true;
    QTest::newRow("another starting year clears them") << "2" << kYear - 1 << false;
}

void ItemWindowTest::parameterStartingYear()
{
    QFETCH(QString, parameter);
    QFETCH(int, year);
    QFETCH(bool, keepsBudget);

    Window window = openWindow();
    pickBudget(window.get(), 10101);
    const QString budgetLabel = window->Label6->text();
    typeAndLeave(window->NumEdit1, parameter);

    QCOMPARE(window->SpinEdit1->value(), year);
    QCOMPARE(window->Label4->text().isEmpty(), false);
    QCOMPARE(window->NumEdit2->Value(), keepsBudget ? 10101.0 : 0.0);
    QCOMPARE(window->Label6->text(), keepsBudget ? budgetLabel : QString());
    QCOMPARE(window->MainTable->isOpen(), keepsBudget);
    if (keepsBudget)
        QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
}

void ItemWindowTest::parameterWithoutAccessEmptiesItsName()
{
    Window window = openWindow();
    // A valid parameter comes first so that the label holds a text for the unknown one to clear;
    // on a fresh window the check would prove less.
    typeAndLeave(window->NumEdit1, QStringLiteral("1"));
    QVERIFY(!window->Label4->text().isEmpty());
    // Parameter 900 does not exist in the demo data.
    typeAndLeave(window->NumEdit1, QStringLiteral("900"));
    QCOMPARE(window->Label4->text(), QString());
    // The unknown parameter brings no starting year, so the box keeps the year that parameter 1
    // set.
    QCOMPARE(window->SpinEdit1->value(), kYear);
}

// The action selects the branch that searches() takes inside the dialog, and the search text is
// used only by "search". A chosen value of 0 stands for a cancelled search, because both fields
// hold 0 until something is chosen.
void ItemWindowTest::searches_data()
{
    QTest::addColumn<bool>("budgetSearch");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<double>("chosen");

    QTest::newRow("parameter: accept the current row") << false << "accept" << "" << 1.0;
    QTest::newRow("parameter: accept another row") << false << "accept row 2" << "" << 2.0;
    QTest::newRow("parameter: cancel keeps the field") << false << "cancel" << "" << 0.0;
    QTest::newRow("parameter: one row found is accepted") << false << "search" << "Distribui" << 3.0;
    QTest::newRow("budget: accept the current row") << true << "accept" << "" << 10101.0;
    QTest::newRow("budget: cancel keeps the field") << true << "cancel" << "" << 0.0;
    QTest::newRow("budget: one row found is accepted") << true << "search" << "Comercial" << 10103.0;
}

void ItemWindowTest::searches()
{
    QFETCH(bool, budgetSearch);
    QFETCH(QString, action);
    QFETCH(QString, searchText);
    QFETCH(double, chosen);

    Window window = openWindow();
    // The budget search works within a parameter and a month, so both are set before its button is
    // clicked. Budget 10101, expected from the first row, belongs to parameter 1 and month 1.
    if (budgetSearch) {
        typeAndLeave(window->NumEdit1, QStringLiteral("1"));
        chooseMonth(window.get(), 1);
    }
    TNumEdit *field = budgetSearch ? window->NumEdit2 : window->NumEdit1;
    QToolButton *button = budgetSearch ? window->SpeedButton2 : window->SpeedButton1;

    // Filled while the dialog is open and compared after it has closed. If the dialog never
    // appeared the list would stay empty and the comparison would fail.
    QStringList columns;
    // Must be registered before the button is clicked: the click does not return until the dialog
    // has closed, so anything written after it would come too late to work the dialog.
    karvo::test::whenModal([&](QWidget *modal) {
        QCOMPARE(modal, static_cast<QWidget *>(karvo::F_PesquisaGlobal5));
        auto *grid = modal->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            columns << grid->model()->headerData(c, Qt::Horizontal).toString();
        if (action == QLatin1String("cancel")) {
            modal->findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
        } else if (action.startsWith(QLatin1String("accept"))) {
            // Rows count from 0, so the second row has index 1. Plain "accept" leaves the current
            // row as the dialog set it.
            if (action.endsWith(QLatin1String("row 2")))
                grid->setCurrentIndex(grid->model()->index(1, 0));
            modal->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        } else {
            // The operator is found by its Portuguese text, which ties this branch to the dialog
            // being shown in that language. The operator and the word are both set before the
            // search button is clicked.
            auto *operators = modal->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
            operators->setCurrentIndex(operators->findText(QStringLiteral("Contendo")));
            modal->findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(searchText);
            modal->findChild<QToolButton *>(QStringLiteral("B_Localiza"))->click();
            QApplication::processEvents();
            if (modal->isVisible()) {
                QFAIL("a search that finds one row accepts it");
                modal->findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
            }
        }
    });
    button->click();

    QCOMPARE(field->Value(), chosen);
    QCOMPARE(columns, budgetSearch ? (QStringList{QStringLiteral("Orçamento"), QStringLiteral("Objeto de Custo"),
                                                  QStringLiteral("Descrição"), QStringLiteral("Empresa")})
                                   : (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                                  QStringLiteral("Situação")}));
    // After a cancelled search there is no parameter or budget whose label and list could be
    // checked.
    if (chosen == 0)
        return;
    if (budgetSearch) {
        QVERIFY(window->Label6->text().startsWith(QStringLiteral("Objeto de Custo: ")));
        QVERIFY(window->MainTable->isOpen());
        QCOMPARE(window->MainTable->field(QStringLiteral("ID_ORCAMENTO")).asFloat(), chosen);
    } else {
        QVERIFY(window->Label4->text().startsWith(QStringLiteral("Orçamento ")));
        // Parameter 2 starts in the year before; parameters 1 and 3, the other two chosen here,
        // start in kYear.
        QCOMPARE(window->SpinEdit1->value(), chosen == 2 ? kYear - 1 : kYear);
    }
}

void ItemWindowTest::budgetWithoutAccess()
{
    // The server shows the login no budget of a cost object it may not see: the budget check
    // finds none, as for a budget that does not exist, and the list stays closed.
    Window window = openWindow();
    pickBudget(window.get(), 10104);
    QCOMPARE(window->Label6->text(), QString());
    QCOMPARE(window->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!window->B_Altera->isEnabled());
    QVERIFY(!window->B_Print->isEnabled());
}

// The rule behind the rows: a balanced line takes the colour of its type, black for an expense,
// blue for a revenue and green for an investment. A line distributed in part, in excess or not at
// all is red whatever its type.
void ItemWindowTest::lineColours_data()
{
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("written");  // amounts written as the line's items first, when any
    QTest::newRow("balanced expense") << qint64(1010101) << "black" << QStringList();
    QTest::newRow("partly distributed expense") << qint64(1010102) << "red" << QStringList();
    // Stored to the cent, the items are 60.00 and 40.00, which make exactly 100.00. Without the
    // rounding the sum would be 100.004 and the line would be off by 0.004.
    QTest::newRow("60.002 and 40.002 on 100, stored to the cent") << qint64(1010103) << "black" << QStringList();
    QTest::newRow("over-distributed expense") << qint64(1010104) << "red" << QStringList();
    QTest::newRow("expense without items") << qint64(1010105) << "red" << QStringList();
    QTest::newRow("balanced revenue") << qint64(1010106) << "blue" << QStringList();
    QTest::newRow("over-distributed revenue") << qint64(1010107) << "red" << QStringList();
    QTest::newRow("balanced investment") << qint64(1010108) << "green" << QStringList();
    QTest::newRow("partly distributed investment") << qint64(1010109) << "red" << QStringList();
    // Nothing budgeted and nothing distributed counts as balanced, unlike the expense without
    // items, which still has its whole amount to distribute.
    QTest::newRow("zero line") << qint64(1010111) << "black" << QStringList();
    // February's line 03 (100.00): 33,333 typed three times stores 99,99; the cent left shows.
    QTest::newRow("33,333 three times on 100,00") << qint64(1020103) << "red" << QStringList{"33.333", "33.333", "33.333"};
}

void ItemWindowTest::lineColours()
{
    QFETCH(qint64, line);
    QFETCH(QString, colour);
    QFETCH(QStringList, written);
    // A line's id is its budget's id followed by two digits: 1020103 / 100 gives budget 10201.
    const int budget = int(line / 100);
    if (!written.isEmpty()) {
        // The line's old items are deleted first, so it holds exactly the amounts of the row and
        // the sum does not depend on what was there before.
        QString sql = QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1;").arg(line);
        // The amounts go into the SQL text as they are, which is why the rows write them with a
        // decimal point. Adding i gives each item its own code: 1001, 1002, 1003.
        for (int i = 0; i < written.size(); ++i)
            sql += QStringLiteral("INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho,"
                                  " valor_empenho) VALUES (%1, %2, %3, %4);")
                       .arg(budget).arg(line).arg(1001 + i).arg(written.at(i));
        // Written before the window opens and reads the budget, so the list shows the new items
        // without a second read.
        session.admin(sql);
    }
    Window window = openWindow();
    // The month is the last two digits of the budget's id divided by 100: 10201 / 100 is 102, and
    // 102 % 100 is 2, February.
    pickBudget(window.get(), budget, budget / 100 % 100);
    window->NumEdit1->setFocus();  // the grid without the focus: no current cell
    const int row = rowOfLine(window.get(), line);
    // A negative row means the line is not in the list. Stopping here keeps an invalid index out
    // of the drawing checks below.
    QVERIFY(row >= 0);
    auto *model = window->DBGrid1->model();
    // The colour belongs to the whole line, so the text of each column is checked, not just the
    // amounts.
    for (int column = 0; column < model->columnCount(); ++column) {
        QColor background;
        QCOMPARE(drawnColour(window->DBGrid1, model->index(row, column), &background), colour);
        // No cell is highlighted: each keeps its column's background.
        const QVariant own = model->index(row, column).data(Qt::BackgroundRole);
        // A column without a background of its own is drawn on the grid's base colour, so that is
        // what is expected when the model gives no brush.
        QCOMPARE(background, own.isValid() ? own.value<QBrush>().color() : window->DBGrid1->palette().color(QPalette::Base));
    }
}

void ItemWindowTest::focusedCellIsWhite()
{
    Window window = openWindow();
    pickBudget(window.get(), 10101);
    // This line is partly distributed and so normally red, which lets a white text be told apart
    // from the line's own colour.
    const int row = rowOfLine(window.get(), 1010102);
    auto *model = window->DBGrid1->model();
    window->DBGrid1->setFocus();
    window->DBGrid1->setCurrentIndex(model->index(row, 1));
    QApplication::processEvents();
    QCOMPARE(drawnColour(window->DBGrid1, model->index(row, 1)), QStringLiteral("white"));
    // Another cell of the same row keeps the red: the focus changes the current cell only, not the
    // line.
    QCOMPARE(drawnColour(window->DBGrid1, model->index(row, 3)), QStringLiteral("red"));
    window->grab().save(karvo::test::screenshotPath(QStringLiteral("budget_window_focused.png")));
}

void ItemWindowTest::titleClickSortsWithMarkersAtTheEnd()
{
    Window window = openWindow();
    pickBudget(window.get(), 10101);
    QHeaderView *header = window->DBGrid1->horizontalHeader();
    auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    const int base = window->MainTable->sqlLines().size();

    clickTitle(5);  // Saldo
    QStringList lines = window->MainTable->sqlLines();
    QCOMPARE(lines.size(), base + 3);
    QCOMPARE(lines.mid(base), (QStringList{QStringLiteral("/* Clausula WHERE */"),
                                           QStringLiteral("/* Clausula ORDER BY */"),
                                           QStringLiteral("ORDER BY \"SALDO\"")}));
    QVERIFY(window->MainTable->isOpen());
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    double previous = -1e18;
    for (int row = 0; row < 10; ++row) {
        const double saldo = window->MainTable->value(row, window->MainTable->fieldIndex(QStringLiteral("SALDO"))).toDouble();
        QVERIFY(saldo >= previous);
        previous = saldo;
    }
    QCOMPARE(window->DBGrid1->model()->index(0, 5).data().toString(), QStringLiteral("-500,00"));

    clickTitle(1);  // Objeto de Custo
    lines = window->MainTable->sqlLines();
    QCOMPARE(lines.size(), base + 3);
    QCOMPARE(lines.last(), QStringLiteral("ORDER BY \"DESCRICAO\""));
    QCOMPARE(lines.count(QStringLiteral("/* Clausula WHERE */")), 1);
    QCOMPARE(lines.count(QStringLiteral("/* Clausula ORDER BY */")), 1);

    // A re-read keeps the sort.
    window->B_Localiza->click();
    QCOMPARE(window->MainTable->sqlLines().last(), QStringLiteral("ORDER BY \"DESCRICAO\""));
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
}

void ItemWindowTest::monthBoxIgnoresLetters()
{
    Window window = openWindow();
    // Starts in January, index 0, so that both a jump to another month by its letters and a single
    // step down would show.
    pickBudget(window.get(), 10101, 1);
    window->ComboBox1->setFocus(Qt::TabFocusReason);
    // An ordinary combo box would take these letters as a search and jump to the month that begins
    // with them, which would empty the budget by accident.
    QTest::keyClicks(window->ComboBox1, QStringLiteral("mar"));
    QCOMPARE(window->ComboBox1->currentIndex(), 0);
    QVERIFY2(window->MainTable->isOpen(), "typed letters choose nothing, so the list stays");
    QCOMPARE(window->NumEdit2->Value(), 10101.0);

    // The arrow key is a real choice of a month, so it moves to February and has the effect that
    // the letters must not have.
    QTest::keyClick(window->ComboBox1, Qt::Key_Down);
    QCOMPARE(window->ComboBox1->currentIndex(), 1);
    QVERIFY2(!window->MainTable->isOpen(), "a month chosen empties the budget");
    QCOMPARE(window->NumEdit2->Value(), 0.0);
    QCOMPARE(window->Label6->text(), QString());
}

void ItemWindowTest::zeroInAFieldClosesTheList_data()
{
    QTest::addColumn<bool>("budgetField");
    QTest::newRow("parameter field") << false;
    QTest::newRow("budget field") << true;
}

// A zero closes the list but leaves both labels as they were. That differs from an unknown
// parameter or budget, which empties its own label, and from a parameter with another starting
// year, which clears the budget.
void ItemWindowTest::zeroInAFieldClosesTheList()
{
    QFETCH(bool, budgetField);
    Window window = openWindow();
    pickBudget(window.get(), 10101);
    const QString parameterLabel = window->Label4->text();
    const QString budgetLabel = window->Label6->text();
    QVERIFY(window->MainTable->isOpen());

    typeAndLeave(budgetField ? window->NumEdit2 : window->NumEdit1, QStringLiteral("0"));
    QVERIFY(!window->MainTable->isOpen());
    QCOMPARE(window->Label4->text(), parameterLabel);
    QCOMPARE(window->Label6->text(), budgetLabel);
    QVERIFY(!window->B_Altera->isEnabled());
}

namespace {

// Every text of its own the window shows, each with where it stands: title, labels, tool bar
// captions, grid titles and month names. The two labels that show data (parameter and budget)
// and texts without a letter are left out.
QList<QPair<QString, QString>> shownTexts(TF_Item_Orcamento *window)
{
    // The texts are gathered in a fixed order, so two results from the same window can be compared
    // position by position, as otherLanguages() does.
    QList<QPair<QString, QString>> texts{{QStringLiteral("title"), window->windowTitle()}};
    const QStringList dataLabels{QStringLiteral("Label4"), QStringLiteral("Label6")};
    // isVisibleTo() asks whether the widget would show along with the window, so labels hidden on
    // purpose are left out.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window) && !dataLabels.contains(label->objectName()))
            texts.append({label->objectName(), label->text()});
    for (QToolButton *button : window->findChildren<QToolButton *>())
        if (button->isVisibleTo(window))
            texts.append({button->objectName(), button->text()});
    // The month names come from the box's items, so all of them are compared and not only the one
    // selected.
    for (int i = 0; i < window->ComboBox1->count(); ++i)
        texts.append({QStringLiteral("month %1").arg(i + 1), window->ComboBox1->itemText(i)});
    QHeaderView *header = window->DBGrid1->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            texts.append({QStringLiteral("column %1").arg(column),
                          window->DBGrid1->model()->headerData(column, Qt::Horizontal).toString()});
    // Numbers and signs read the same in each language and would look like texts left
    // untranslated.
    texts.removeIf([](const QPair<QString, QString> &text) {
        return std::none_of(text.second.begin(), text.second.end(), [](QChar c) { return c.isLetter(); });
    });
    return texts;
}

}  // namespace

// Language 2 is Spanish and 3 is English; 1, to which the test returns at its end, is Portuguese.
// The words in "expected" must stand in the same order as the list "shown" in otherLanguages(),
// because the two lists are compared as a whole.
void ItemWindowTest::otherLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected");  // title, B_Novo, B_Altera, B_Localiza, B_Sair, "Orçado", March, legend
    QTest::addColumn<QStringList>("sameWords");  // spelled as in Portuguese
    QTest::addColumn<QString>("shot");
    QTest::addColumn<QString>("budgetLabel");
    QTest::addColumn<QString>("expense");  // an expense line's type in the list
    QTest::newRow("Spanish")
        << 2
        << QStringList{"Ítem Presupuesto", "&Copiar", "&Edita", "Enc&ontra", "&Salir", "Presupuestado", "Marzo", "Leyenda:"}
        << QStringList{"&Copiar", "&Filtro", "&Gráfico", "&Imprime", "Empresa", "Tipo", "Distribuido", "Saldo", "Abril", "Agosto",
                       "Divergentes"}
        << "budget_window_es.png" << "Objeto de Costo:  0001100 - Diretoria Administrativa" << "Gasto";
    QTest::newRow("English")
        << 3 << QStringList{"Budget Item", "&Copy", "&Edit", "&Find", "E&xit", "Budgeted", "March", "Legend:"}
        << QStringList{} << "budget_window_en.png" << "Cost Object:  0001100 - Diretoria Administrativa" << "Expense";
}

// The whole window in the chosen language: the template's captions from its own table, the
// window's labels, month names, grid titles, legend and "&Copiar" from the window's catalogue.
void ItemWindowTest::otherLanguages()
{
    QFETCH(int, language);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, sameWords);
    QFETCH(QString, shot);
    QFETCH(QString, budgetLabel);
    QFETCH(QString, expense);

    Window window = openWindow();
    pickBudget(window.get(), 10101);
    const auto portuguese = shownTexts(window.get());
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    QApplication::processEvents();
    const QStringList shown{window->windowTitle(),
                            window->B_Novo->text(),
                            window->B_Altera->text(),
                            window->B_Localiza->text(),
                            window->B_Sair->text(),
                            window->DBGrid1->model()->headerData(3, Qt::Horizontal).toString(),
                            window->ComboBox1->itemText(2),
                            window->LabelLegenda->text()};
    QCOMPARE(shown, expected);

    // No text is left in Portuguese, but for words both languages spell alike.
    const auto translated = shownTexts(window.get());
    QCOMPARE(translated.size(), portuguese.size());
    for (int i = 0; i < translated.size(); ++i) {
        QCOMPARE(translated.at(i).first, portuguese.at(i).first);
        if (translated.at(i).second == portuguese.at(i).second)
            QVERIFY2(sameWords.contains(translated.at(i).second),
                     qPrintable(QStringLiteral("%1 still reads \"%2\"")
                                    .arg(translated.at(i).first, translated.at(i).second)));
    }
    // The list and its amounts do not change with the language; the budget's caption and the
    // line types read in it.
    QCOMPARE(window->DBGrid1->model()->rowCount(), 10);
    QCOMPARE(window->Label6->text(), budgetLabel);
    const int expenseLine = karvo::test::rowOfLine(window.get(), 1010101);
    QCOMPARE(window->MainTable->value(expenseLine, window->MainTable->fieldIndex(QStringLiteral("TIPO"))).toString(),
             QStringLiteral("D"));
    QCOMPARE(window->DBGrid1->model()->index(expenseLine, 2).data().toString(), expense);
    window->grab().save(karvo::test::screenshotPath(shot));

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    QApplication::processEvents();
    QCOMPARE(shownTexts(window.get()), portuguese);
    QCOMPARE(window->B_Altera->text(), QStringLiteral("&Altera"));
}

// Called with false, the entry point returns while the window is still open, so the test can look
// at it and close it. With true it returns only after the window has closed, as
// modalWindowOutlivesMinimising() needs.
void ItemWindowTest::entryPointOpensTheWindow()
{
    karvo::module::Ex_F_Item_Orcamento(false);
    QVERIFY(F_Item_Orcamento);
    QVERIFY(F_Item_Orcamento->isVisible());
    QCOMPARE(F_Item_Orcamento->windowTitle(), QStringLiteral("Item Orçamento"));
    QCOMPARE(F_Item_Orcamento->SpinEdit1->value(), kYear);
    F_Item_Orcamento->close();
    QApplication::processEvents();
    QTest::qWait(0);
    // processEvents() alone need not carry out a deferred deletion, so it is delivered here
    // explicitly. The global pointer can be checked only after that.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!F_Item_Orcamento, "closing the window frees it");
}

void ItemWindowTest::restoredWindowKeepsItsSelection()
{
    Window window = openWindow();
    pickBudget(window.get(), 10101, 3);
    window->Q_Criterio_Filtro2->append();
    window->Q_Criterio_Filtro2->setValue(0, 1, QStringLiteral("SALDO"));

    window->showMinimized();
    QApplication::processEvents();
    window->showNormal();
    // What the window system sends when the window comes back from the task bar.
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    qApp->notify(window.get(), &restored);  // as it comes: sendEvent would make it non-spontaneous
    QApplication::processEvents();

    QCOMPARE(window->NumEdit1->Value(), 1.0);
    QCOMPARE(window->SpinEdit1->value(), kYear);
    QCOMPARE(window->ComboBox1->currentIndex(), 2);
    QCOMPARE(window->NumEdit2->Value(), 10101.0);
    QVERIFY(!window->Label6->text().isEmpty());
    QVERIFY(window->MainTable->isOpen());
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    QCOMPARE(window->Q_Criterio_Filtro2->recordCount(), 1);

    // Shown anew after closing, the window runs its start again.
    window->close();
    window->show();
    QApplication::processEvents();
    QCOMPARE(window->ComboBox1->currentIndex(), QDate::currentDate().month() - 1);
    QCOMPARE(window->Q_Criterio_Filtro2->recordCount(), 0);
}

void ItemWindowTest::modalWindowOutlivesMinimising()
{
    // The local clock agrees with the server's, whatever zone the tests run in.
    karvo::clock::setSource([] { return karvo::db::fromDayCount(DataHoraServidor()); });
    // The guard puts the clock back however the test ends, since a failed check returns from the
    // function at once.
    const auto systemClock = qScopeGuard([] { karvo::clock::setSource({}); });
    // What the window system sends when the window goes to the task bar, and back; a while
    // later the user closes it. The modal call must end then, not before.
    QTimer::singleShot(100, [] {
        // The events are only delivered; the window itself is not hidden. Both timers are set
        // before the modal call because that call blocks, and they fire inside its event loop.
        QHideEvent minimised;
        QSpontaneKeyEvent::setSpontaneous(&minimised);
        qApp->notify(F_Item_Orcamento, &minimised);
        QShowEvent restored;
        QSpontaneKeyEvent::setSpontaneous(&restored);
        qApp->notify(F_Item_Orcamento, &restored);
    });
    // Becomes true only if the window is still open after 400 ms, well after the hide event at 100
    // ms. Had the hide event ended the modal call, the window would be gone and the flag would
    // stay false.
    bool closedByTheUser = false;
    QTimer::singleShot(400, [&closedByTheUser] {
        if (F_Item_Orcamento && F_Item_Orcamento->isVisible()) {
            closedByTheUser = true;
            F_Item_Orcamento->B_Sair->click();
        }
    });
    karvo::module::Ex_F_Item_Orcamento(true);
    QVERIFY2(closedByTheUser, "the modal call went on while the window was minimised");
    // Gives the closed window time to be freed before the global pointer is checked.
    QTest::qWait(500);
    QVERIFY(!F_Item_Orcamento);
}

void ItemWindowTest::closedListBringsNoLinesBack_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("filter");
    // Five ways of closing the list, each followed by a title click and by the filter, make ten
    // rows. Both of those actions re-read the table when a list is open.
    for (const char *change : {"year", "month", "parameter of another year", "zero budget", "zero parameter"}) {
        QTest::addRow("%s, then a title click", change) << QString::fromLatin1(change) << false;
        QTest::addRow("%s, then the filter", change) << QString::fromLatin1(change) << true;
    }
}

void ItemWindowTest::closedListBringsNoLinesBack()
{
    QFETCH(QString, change);
    QFETCH(bool, filter);
    Window window = openWindow();
    pickBudget(window.get(), 10101);
    QCOMPARE(window->MainTable->recordCountReadingAll(), 10);
    if (change == QLatin1String("year"))
        typeAndLeave(window->SpinEdit1, QString::number(kYear + 1));
    else if (change == QLatin1String("month"))
        chooseMonth(window.get(), 2);
    else if (change == QLatin1String("parameter of another year"))
        typeAndLeave(window->NumEdit1, QStringLiteral("2"));
    else if (change == QLatin1String("zero budget"))
        typeAndLeave(window->NumEdit2, QStringLiteral("0"));
    else
        typeAndLeave(window->NumEdit1, QStringLiteral("0"));
    QVERIFY(!window->MainTable->isOpen());

    if (filter) {
        karvo::test::whenModal([](QWidget *modal) {
            auto *dialog = qobject_cast<TF_FiltroGlobal2 *>(modal);
            QVERIFY(dialog);
            dialog->B_OK->click();
        });
        window->B_Filtro->click();
    } else {
        QHeaderView *header = window->DBGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    }
    QApplication::processEvents();
    QCOMPARE(window->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!window->B_Altera->isEnabled());
    QVERIFY(!window->B_Print->isEnabled());
}

void ItemWindowTest::budgetOfAnotherYearSurvivesAClickAfterTheSearch()
{
    // A budget of parameter 1 in the year after its starting year.
    session.admin(QStringLiteral("INSERT INTO karvo_ger.orcamento VALUES (900100, 1, 1100, %1, 2);"
                                 "INSERT INTO karvo_ger.orcamento_detalhe VALUES (90010001, 900100, 1101, 500, 'D')")
                      .arg(kYear + 1));
    const auto remove = qScopeGuard([] {
        session.admin(QStringLiteral("DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = 900100;"
                                     "DELETE FROM karvo_ger.orcamento WHERE id_orcamento = 900100"));
    });
    Window window = openWindow();
    typeAndLeave(window->NumEdit1, QStringLiteral("1"));
    typeAndLeave(window->SpinEdit1, QString::number(kYear + 1));
    chooseMonth(window.get(), 2);
    karvo::test::whenModal([](QWidget *modal) {
        modal->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    window->SpeedButton2->click();
    QApplication::processEvents();
    QCOMPARE(window->MainTable->recordCountReadingAll(), 1);

    // The window system activates the window again once the dialog is gone (later than the
    // dialog's own return, on a desktop); the parameter field was not where the user left off,
    // so a click on the grid runs no check of it.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(window.get());
    QVERIFY(window->focusWidget() != window->NumEdit1);
    QTest::mouseClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, window->DBGrid1->visualRect(window->DBGrid1->model()->index(0, 1)).center());
    QApplication::processEvents();
    QCOMPARE(window->SpinEdit1->value(), kYear + 1);
    QCOMPARE(window->NumEdit2->Value(), 900100.0);
    QCOMPARE(window->MainTable->recordCountReadingAll(), 1);
}

namespace {

const QString kConnectionLost = QStringLiteral("A conexão com o servidor de banco de dados foi perdida. A operação não "
                                               "foi concluída; repita-a quando o servidor estiver disponível.");

// Ends the module's session from an admin session, as a server restart or an idle timeout does.
void endModuleSession()
{
    karvo::db::Query pid(QStringLiteral("Data_Base"));
    pid.setSqlLines({QStringLiteral("SELECT PG_BACKEND_PID() PID FROM DUAL")});
    pid.open();
    const qint64 backend = pid.field(QStringLiteral("PID")).asInteger();
    pid.close();
    session.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(backend));
}

// The text of the next error dialog, which is closed; appended to SHOWN.
void recordErrorDialog(QStringList *shown)
{
    karvo::test::whenModal([shown](QWidget *modal) {
        auto *error = qobject_cast<TF_Erro *>(modal);
        *shown << (error ? error->Memo1->toPlainText() : QStringLiteral("not the error dialog: ") + modal->objectName());
        modal->close();
    });
}

}  // namespace

// The list comes in pages as the grid scrolls: a page that meets a lost connection is that
// scroll's error, told at once in the error dialog, once; the lines read stay, and the next
// scroll reads on from there on a new session.
void ItemWindowTest::lostConnectionWhileScrollingIsReportedAtOnce()
{
    if (karvo::test::sessionHost() != karvo::test::pgHost())
        QSKIP("a pooler gives its client another server connection when one ends: nothing is lost to report");
    // 250 lines (three pages) of new cost objects, in a budget of parameter 1 two years on.
    session.admin(QStringLiteral(
        "INSERT INTO karvo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo)"
        " SELECT 9100000 + i, 'Centro Paginado ' || lpad(i::text, 3, '0'), 1 FROM generate_series(1, 250) i;"
        "INSERT INTO karvo_ger.orcamento VALUES (900200, 1, 1100, %1, 1);"
        "INSERT INTO karvo_ger.orcamento_detalhe (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo, valor_objeto_custo, tipo)"
        " SELECT 90020000 + i, 900200, 9100000 + i, 10 * i, 'D' FROM generate_series(1, 250) i")
                      .arg(kYear + 2));
    const auto remove = qScopeGuard([] {
        session.admin(QStringLiteral("DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = 900200;"
                                     "DELETE FROM karvo_ger.orcamento WHERE id_orcamento = 900200;"
                                     "DELETE FROM karvo_ger.objeto_custo WHERE codigo_objeto_custo > 9100000"));
    });
    Window window = openWindow();
    typeAndLeave(window->NumEdit1, QStringLiteral("1"));
    typeAndLeave(window->SpinEdit1, QString::number(kYear + 2));
    chooseMonth(window.get(), 1);
    typeAndLeave(window->NumEdit2, QStringLiteral("900200"));
    QCOMPARE(window->MainTable->fetchedCount(), 100);

    endModuleSession();
    QStringList shown;
    recordErrorDialog(&shown);
    window->DBGrid1->scrollToBottom();
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{kConnectionLost}, 5000);
    // Told once; what was read stays, and nothing more is asked of the lost session meanwhile.
    QTest::qWait(200);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(window->MainTable->fetchedCount(), 100);
    QCOMPARE(window->DBGrid1->model()->rowCount(), 100);

    // Scrolling again reads the next page, in its place, on a session set up again.
    window->DBGrid1->scrollToTop();
    window->DBGrid1->scrollToBottom();
    QTRY_COMPARE(window->MainTable->fetchedCount(), 200);
    QCOMPARE(window->MainTable->value(100, window->MainTable->fieldIndex(QStringLiteral("DESCRICAO"))).toString(),
             QStringLiteral("Centro Paginado 101"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(window->NumEdit2->Value(), 900200.0);
}

void ItemWindowTest::lostConnectionInACheckLeavesNoOtherSelection_data()
{
    QTest::addColumn<QString>("field");   // the field typed into after the session ended
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("parameterShown");  // Label4 still names parameter 1
    QTest::addColumn<double>("budget");        // NumEdit2 afterwards
    QTest::addColumn<QString>("again");        // typed into the field once the loss is told

    // Parameter 2's name is not known: neither is parameter 1's shown, nor budget 10101's lines.
    QTest::newRow("another parameter") << "NumEdit1" << "2" << false << 0.0 << "1";
    QTest::newRow("another budget") << "NumEdit2" << "10102" << true << 10102.0 << "10102";
}

// A field's check that meets a lost connection is reported, and the window shows nothing of the
// selection the user left: no label and no lines of another parameter or budget than the fields.
void ItemWindowTest::lostConnectionInACheckLeavesNoOtherSelection()
{
    if (karvo::test::sessionHost() != karvo::test::pgHost())
        QSKIP("a pooler gives its client another server connection when one ends: nothing is lost to report");
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, parameterShown);
    QFETCH(double, budget);
    QFETCH(QString, again);

    Window window = openWindow();
    pickBudget(window.get(), 10101);
    QVERIFY(window->MainTable->isOpen());
    const QString parameter1 = window->Label4->text();
    QVERIFY(!parameter1.isEmpty());
    QVERIFY(window->Label6->text().contains(QStringLiteral("Diretoria Administrativa")));

    endModuleSession();
    QStringList shown;
    recordErrorDialog(&shown);
    typeAndLeave(window->findChild<QWidget *>(field), typed);
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{kConnectionLost}, 5000);
    QCOMPARE(window->Label4->text(), parameterShown ? parameter1 : QString());
    QCOMPARE(window->NumEdit2->Value(), budget);
    QCOMPARE(window->Label6->text(), QString());
    QVERIFY(!window->MainTable->isOpen());
    QCOMPARE(window->DBGrid1->model()->rowCount(), 0);

    // The next field left is checked on a new session.
    QApplication::processEvents();
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    typeAndLeave(window->findChild<QWidget *>(field), again);
    QCOMPARE(shown.size(), 1);
    QVERIFY(!(parameterShown ? window->Label6 : window->Label4)->text().isEmpty());
}
