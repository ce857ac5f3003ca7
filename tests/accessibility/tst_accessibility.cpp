// What a screen reader reads of each window: the accessible tree that the AT-SPI registry hands
// out, read by an independent client (pyatspi) while the window is open on the test X server.
// Every control that takes the focus has a name; the search buttons say what they do; a line of
// the list says its type and whether it is balanced, not only by its colour.
#include "scenario/budget_scenario.h"
#include "budget/budget_session.h"
#include "support/run_tests.h"
#include "support/scenario_input.h"
#include "support/window_test_support.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "db/query.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "statements/budget_statements.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace karvo;
using namespace karvo::scenario;

namespace {

karvo::test::BudgetSession session;

struct Tree {
    QString error;
    QString window;
    QJsonArray nodes;
};

// The accessible tree of the program's showing window TITLE as the registry gives it. The
// program keeps answering the registry while the reader runs.
Tree readTree(const QString &title)
{
    QProcess reader;
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    reader.start(QStringLiteral(KARVO_SYSTEM_PYTHON3),
                 {QStringLiteral(KARVO_ATSPI_TREE), QString::number(QCoreApplication::applicationPid()), title});
    loop.exec();
    Tree tree;
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished();
        tree.error = QStringLiteral("the reader did not finish");
        return tree;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        tree.error = QStringLiteral("the reader failed (%1): %2")
                         .arg(reader.exitCode())
                         .arg(QString::fromUtf8(reader.readAllStandardError()));
        return tree;
    }
    const QByteArray output = reader.readAllStandardOutput();
    // Kept beside the test binary, to read what the reader read.
    QFile kept(karvo::test::screenshotPath(QStringLiteral("atspi-%1.json").arg(title.trimmed())));
    if (kept.open(QIODevice::WriteOnly))
        kept.write(output);
    const QJsonObject read = QJsonDocument::fromJson(output).object();
    tree.window = read.value(QStringLiteral("window")).toString();
    tree.nodes = read.value(QStringLiteral("nodes")).toArray();
    return tree;
}

bool has(const QJsonObject &node, const char *state)
{
    return node.value(QStringLiteral("states")).toArray().contains(QString::fromLatin1(state));
}

QString describe(const QJsonObject &node)
{
    return node.value(QStringLiteral("role")).toString() + QLatin1Char('@') + node.value(QStringLiteral("path")).toString();
}

// The focusable controls on screen that a screen reader would announce without a name. Table
// cells are named by their values; an empty cell is read as empty, as in any grid.
QStringList unnamedFocusable(const Tree &tree)
{
    QStringList unnamed;
    for (const QJsonValue &value : tree.nodes) {
        const QJsonObject node = value.toObject();
        const QString role = node.value(QStringLiteral("role")).toString();
        if (role == QLatin1String("table cell") || role == QLatin1String("column header") ||
            role == QLatin1String("row header"))
            continue;
        if (has(node, "focusable") && has(node, "showing") && node.value(QStringLiteral("name")).toString().trimmed().isEmpty())
            unnamed << describe(node);
    }
    return unnamed;
}

int focusableCount(const Tree &tree)
{
    int count = 0;
    for (const QJsonValue &value : tree.nodes)
        count += has(value.toObject(), "focusable") && has(value.toObject(), "showing");
    return count;
}

QJsonObject nodeNamed(const Tree &tree, const QString &role, const QString &name)
{
    for (const QJsonValue &value : tree.nodes) {
        const QJsonObject node = value.toObject();
        if (node.value(QStringLiteral("role")).toString() == role && node.value(QStringLiteral("name")).toString() == name)
            return node;
    }
    return {};
}

// Reads the window TITLE and checks that every focusable control there is named; at least
// MINIMUM focusable controls must be found, so that a tree read from nothing fails.
#define CHECK_WINDOW(tree, title, minimum)                                                                   \
    do {                                                                                                     \
        QVERIFY2(tree.error.isEmpty(), qPrintable(tree.error));                                             \
        QCOMPARE(tree.window.trimmed(), QString(title).trimmed());                                           \
        QVERIFY2(focusableCount(tree) >= (minimum),                                                          \
                 qPrintable(QStringLiteral("%1 focusable controls found").arg(focusableCount(tree))));       \
        QVERIFY2(unnamedFocusable(tree).isEmpty(), qPrintable(QStringLiteral("unnamed: ") +                  \
                                                               unnamedFocusable(tree).join(QStringLiteral(", ")))); \
    } while (false)

}  // namespace

class AccessibilityScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        session.setUp(QStringLiteral("accessibility"));
    }
    void cleanupTestCase() { session.tearDown(); }
    void cleanup()
    {
        dropWaitingModalActions();
        QCOMPARE(unexpectedModals(), QStringList());
        clearUnexpectedModals();
    }

    void itemWindowAndItsDialogs();
    void detailAndItsSearch();
    void moduleSearches();
};

void AccessibilityScenario::itemWindowAndItsDialogs()
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, QDate::currentDate().year(), 1, 10101);
    QVERIFY(window->MainTable->isOpen());

    const Tree item = readTree(window->windowTitle());
    CHECK_WINDOW(item, "Item Orçamento", 5);
    // The search buttons take no focus, but a reader that reaches them reads what they do.
    for (const char *name : {"Pesquisar parâmetro de orçamento", "Pesquisar orçamento"}) {
        const QJsonObject button = nodeNamed(item, QStringLiteral("push button"), QString::fromUtf8(name));
        QVERIFY2(!button.isEmpty(), name);
        QVERIFY2(!button.value(QStringLiteral("description")).toString().isEmpty(), name);
    }
    // A list box reads its value as its name, and its caption through the label that names it.
    bool month = false;
    for (const QJsonValue &value : item.nodes) {
        const QJsonObject node = value.toObject();
        if (node.value(QStringLiteral("role")).toString() == QLatin1String("combo box"))
            month = node.value(QStringLiteral("labelled_by")).toArray().contains(QStringLiteral("Mês"));
    }
    QVERIFY2(month, "the month is labelled by its caption");
    // A line reads its type and its state; a divergent one says so.
    QStringList lineStates;
    for (const QJsonValue &value : item.nodes) {
        const QJsonObject node = value.toObject();
        if (node.value(QStringLiteral("role")).toString() == QLatin1String("table cell"))
            lineStates << node.value(QStringLiteral("description")).toString();
    }
    QVERIFY2(!lineStates.isEmpty(), "the grid's cells are read");
    QVERIFY2(lineStates.contains(QStringLiteral("Despesa, equilibrada")), qPrintable(lineStates.join(u'|')));
    QVERIFY2(lineStates.contains(QStringLiteral("Despesa, divergente")), qPrintable(lineStates.join(u'|')));

    // Each dialog the window opens, read while it is open.
    struct Opening {
        const char *title;
        int minimum;
        QWidget *button;
    };
    const QList<Opening> openings = {
        {"Pesquisa", 3, window->SpeedButton1},
        {"Pesquisa", 3, window->SpeedButton2},
        {"Filtro", 3, window->B_Filtro},
        {"Visualização", 2, window->B_Print},
        {"Item Orçamento - Copiar", 3, window->B_Novo},
    };
    for (const Opening &opening : openings) {
        Tree dialog;
        whenModal([&](QWidget *modal) {
            dialog = readTree(modal->windowTitle());
            modal->close();
        });
        if (opening.button == window->B_Print)
            clickCell(window->DBGrid1, 0, 1);
        click(opening.button);
        QVERIFY2(dialog.window.trimmed().startsWith(QString::fromUtf8(opening.title)),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(opening.title), dialog.error)));
        CHECK_WINDOW(dialog, dialog.window, opening.minimum);
        if (opening.button == window->B_Print) {
            // The page box says which page of how many.
            const QJsonObject page = nodeNamed(dialog, QStringLiteral("text"), QStringLiteral("Página"));
            QVERIFY2(!page.isEmpty(), "the page box is named");
            QCOMPARE(page.value(QStringLiteral("description")).toString(), QStringLiteral("Página 1 de 1"));
            QVERIFY2(!nodeNamed(dialog, QStringLiteral("label"), QStringLiteral("Página 1 de 1")).isEmpty(), "the page count is read");
        }
    }
    closeItemWindow(window);
}

void AccessibilityScenario::detailAndItsSearch()
{
    QPointer<TF_Item_Orcamento> window = openItemWindow();
    QVERIFY(window);
    typeSelection(window, 1, QDate::currentDate().year(), 1, 10101);
    const int line = rowOf(window->MainTable, QStringLiteral("ID_ORCAMENTO_DETALHE"), 1010103.0);
    QVERIFY(line >= 0);
    clickCell(window->DBGrid1, line, 1);

    bool read = false;
    whenModal([&](QWidget *modal) {
        auto *detail = qobject_cast<TF_ItemOrcamentoDetalhe *>(modal);
        QVERIFY2(detail, "the distribution detail opened");
        const Tree tree = readTree(detail->windowTitle());
        CHECK_WINDOW(tree, "Detalhe Item Orçamento", 3);
        QVERIFY(!nodeNamed(tree, QStringLiteral("push button"), QStringLiteral("Inclui Empenho")).isEmpty());
        Tree dialog;
        whenModal([&](QWidget *search) {
            dialog = readTree(search->windowTitle());
            search->close();
        });
        click(detail->SpeedButton4);
        CHECK_WINDOW(dialog, "Pesquisa", 3);
        Tree history;
        whenModal([&](QWidget *shown) {
            history = readTree(shown->windowTitle());
            shown->close();
        });
        click(detail->B_Historico);
        CHECK_WINDOW(history, "Histórico da Distribuição", 3);
        read = true;
        detail->close();
    });
    pressKeys(QStringLiteral("alt+a"));
    QVERIFY2(read, "the detail was read");
    closeItemWindow(window);
}

// The module's other search dialogs, as a window of the suite opens them.
void AccessibilityScenario::moduleSearches()
{
    const QString statement = karvo::budget::parameterSearchStatement();
    Tree first;
    whenModal([&](QWidget *modal) {
        first = readTree(modal->windowTitle());
        modal->close();
    });
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->query()->setSqlText(QStringLiteral("SELECT ID_PARAMETRO_ORCAMENTO, DESCRICAO FROM KARVO_GER.PARAMETRO_ORCAMENTO"
                                                         " WHERE UPPER(DESCRICAO) LIKE :WordSearch"));
    F_PesquisaGlobal->Open();
    CHECK_WINDOW(first, "Pesquisa", 3);

    Tree second;
    whenModal([&](QWidget *modal) {
        second = readTree(modal->windowTitle());
        modal->close();
    });
    F_PesquisaGlobal2->Open(statement, 1, 2, 1, karvo::pgWordSearch);
    CHECK_WINDOW(second, "Pesquisa", 3);
}

int main(int argc, char **argv)
{
    karvo::scenario::useTestDisplay();
    QApplication app(argc, argv);
    if (!karvo::scenario::start())
        return 1;
    return karvo::test::runTests<AccessibilityScenario>(argc, argv);
}

#include "tst_accessibility.moc"
