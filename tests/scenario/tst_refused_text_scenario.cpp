// An amount the grid's editor refuses stays in the editor when the user clicks elsewhere in the
// distribution detail: the text is kept, the editor stays open with the focus, the user is told
// why, and nothing is written. Driven with the mouse and keyboard of the test X server.
#include "scenario/budget_scenario.h"
#include "budget/budget_session.h"
#include "support/run_tests.h"
#include "support/scenario_input.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "controls/numedit.h"
#include "db/query.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace karvo;
using namespace karvo::scenario;

namespace {

karvo::test::BudgetSession session;
constexpr qint64 kLine = 1010105;
constexpr int kAmountColumn = 2;

// Line 05 of budget 10101 with room for any amount, and two items of 0.
void arrangeLine()
{
    scenario::arrangeLine(session, kLine, 100000, {{1001, 0}, {1008, 0}});
}

// Where the second click lands, in the detail's grid.
enum class Target { OtherRowsAmount, SameRowsName, OtherRowsName, Title };

void clickTarget(TF_ItemOrcamentoDetalhe *detail, Target target, int row, int otherRow)
{
    QTableView *grid = detail->DBGrid1;
    switch (target) {
    case Target::OtherRowsAmount:
        clickCell(grid, otherRow, kAmountColumn);
        break;
    case Target::SameRowsName:
        clickCell(grid, row, 1);
        break;
    case Target::OtherRowsName:
        clickCell(grid, otherRow, 1);
        break;
    case Target::Title: {
        QHeaderView *titles = grid->horizontalHeader();
        const int x = titles->sectionViewportPosition(1) + titles->sectionSize(1) / 2;
        clickAt(titles->viewport(), QPoint(x, titles->height() / 2));
        break;
    }
    }
}

}  // namespace

Q_DECLARE_METATYPE(Target)

class RefusedTextScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        session.setUp(QStringLiteral("scenario_refused"));
    }
    void cleanupTestCase() { session.tearDown(); }
    void cleanup()
    {
        QCOMPARE(unexpectedModals(), QStringList());
        clearUnexpectedModals();
    }

    void clickElsewhereKeepsRefusedText_data();
    void clickElsewhereKeepsRefusedText();
};

void RefusedTextScenario::clickElsewhereKeepsRefusedText_data()
{
    QTest::addColumn<Target>("target");
    QTest::newRow("another row's amount") << Target::OtherRowsAmount;
    QTest::newRow("another row's name") << Target::OtherRowsName;
    QTest::newRow("the same row's name") << Target::SameRowsName;
    QTest::newRow("a column's title, which sorts") << Target::Title;
}

void RefusedTextScenario::clickElsewhereKeepsRefusedText()
{
    QFETCH(Target, target);
    arrangeLine();
    // "1,234.56" pasted whole: in Brazil the comma comes after the groups, not before them.
    const QString pasted = QStringLiteral("1,234.56");
    QGuiApplication::clipboard()->setText(pasted);

    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, QDate::currentDate().year(), 1, 10101);
    const int line = rowOf(window->MainTable, QStringLiteral("ID_ORCAMENTO_DETALHE"), double(kLine));
    QVERIFY2(line >= 0, "the line is listed");
    clickCell(window->DBGrid1, line, 1);

    bool ran = false;
    BoxAnswerer boxes;
    whenModal([&](QWidget *modal) {
        ran = true;
        auto *detail = qobject_cast<TF_ItemOrcamentoDetalhe *>(modal);
        QVERIFY2(detail, "the distribution detail opened");
        const int row = rowOf(detail->Q_ItemOrcamento, QStringLiteral("CODIGO_EMPENHO"), 1001);
        const int otherRow = rowOf(detail->Q_ItemOrcamento, QStringLiteral("CODIGO_EMPENHO"), 1008);
        QVERIFY(row >= 0 && otherRow >= 0);

        clickCell(detail->DBGrid1, row, kAmountColumn);
        pressKeys(QStringLiteral("F2 ctrl+a ctrl+v"));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 1, 5000);  // the paste is refused
        // The focus comes back to the editor once the window manager has activated the window
        // again after the box.
        QTRY_VERIFY2_WITH_TIMEOUT(qobject_cast<TNumEdit *>(QApplication::focusWidget()), "the amount editor has the focus", 5000);
        auto *editor = qobject_cast<TNumEdit *>(QApplication::focusWidget());
        QCOMPARE(editor->text(), pasted);

        clickTarget(detail, target, row, otherRow);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 2, 5000);
        QVERIFY2(boxes.texts().at(1).contains(pasted), qPrintable(boxes.texts().at(1)));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(editor), 5000);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), pasted);
        QCOMPARE(detail->DBGrid1->currentIndex().row(), row);
        QCOMPARE(detail->Q_ItemOrcamento->currentRow(), row);
        screenshot(QStringLiteral("scenario-refused-text-kept.png"));

        // Put right, the amount goes in as usual.
        pressKeys(QStringLiteral("ctrl+a"));
        typeText(QStringLiteral("12,34"));
        pressKeys(QStringLiteral("Return"));
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(scenario::storedItems(session, kLine), QStringLiteral("1001:12.34 1008:0"));
        pressKeys(QStringLiteral("Escape"));
    });
    click(window->B_Altera);  // "&Altera"
    QVERIFY2(ran, "the distribution detail opened");
    closeItemWindow(window);
    QCOMPARE(boxes.texts().size(), 2);
}

int main(int argc, char **argv)
{
    karvo::scenario::useTestDisplay();
    QApplication app(argc, argv);
    if (!karvo::scenario::start())
        return 1;
    return karvo::test::runTests<RefusedTextScenario>(argc, argv);
}

#include "tst_refused_text_scenario.moc"
