// The search dialogs on the real server: the predicate searches (TF_PesquisaGlobal2 and 5) and
// the global search (TF_PesquisaGlobal), driven through their slots and keys while their modal
// loop runs.

#include "framework/guard.h"
#include "statements/budget_statements.h"
#include "framework/messages.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "search/pesquisa_global5.h"
#include "search/search_text.h"
#include "support/test_database.h"

#include "db/database.h"
#include "db/query.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QToolButton>

#include <functional>
#include <memory>

using karvo::pgSingle;
using karvo::pgWordSearch;

namespace {

// A small table whose names show each rule: mixed case, an accent, a quote, a shared prefix.
const char *const kFixture = R"(
CREATE TABLE public.fixture_nome (codigo numeric PRIMARY KEY, nome text, cidade text, dados json);
INSERT INTO public.fixture_nome VALUES
  (1, 'Ana Souza', 'São Paulo', '{}'),
  (2, 'ANDRÉ LIMA', 'Recife', '{}'),
  (3, 'João D''Ávila', 'Salvador', '{}'),
  (4, 'maria andrade', 'Curitiba', '{}'),
  (5, 'Pedro Ana', 'Belém', '{}'),
  (6, 'Ação Social', 'Natal', '{}');
GRANT SELECT ON public.fixture_nome TO PUBLIC;
)";

const QString kNames = QStringLiteral(
    "SELECT codigo AS \"Código\", nome AS \"Nome\", cidade AS \"Cidade\" FROM public.fixture_nome");

// Runs ACTIONS inside the dialog's modal loop; a dialog the actions leave open is cancelled, so
// a failed check never hangs the test.
void duringModal(QDialog *dialog, std::function<void()> actions)
{
    QTimer::singleShot(0, dialog, [dialog, actions] {
        try {
            actions();
        } catch (const std::exception &error) {
            QTest::qFail(error.what(), __FILE__, __LINE__);
        }
        if (dialog->isVisible())
            dialog->reject();
    });
}

QList<int> codes(karvo::db::Query *query)
{
    QList<int> result;
    if (!query->isOpen())
        return result;
    for (int row = 0; row < query->recordCountReadingAll(); ++row) {
        query->moveTo(row);
        result << int(query->field(0).asInteger());
    }
    if (!result.isEmpty())
        query->first();
    return result;
}

QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

int whereLines(const QStringList &lines)
{
    int count = 0;
    for (const QString &line : lines)
        count += line.startsWith(QLatin1String("WHERE ")) ? 1 : 0;
    return count;
}

int linesContaining(const QStringList &lines, const QString &text)
{
    int count = 0;
    for (const QString &line : lines)
        count += line.contains(text) ? 1 : 0;
    return count;
}

QString shotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral("shots"));
    return QDir::current().absoluteFilePath(QStringLiteral("shots/") + name + QStringLiteral(".png"));
}

}  // namespace

class SearchDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The predicate the dialog builds from the user's choices.
    void predicado_data();
    void predicado();

    // Predicate search dialogs.
    void acceptReturnsResultField();
    void cancelReturnsNull_data();
    void cancelReturnsNull();
    void okOnEmptyGridReturnsNull();
    void openWritesLayoutAndChoices();
    void searchOnServer_data();
    void searchOnServer();
    void searchTwiceKeepsOneSection();
    void searchAndSortKeepEachOther();
    void orderFieldSortsAndTitleClickReplaces();
    void rowIdHidden();
    void oneRowAcceptsItself();
    void severalRowsStayOpenOnFirstRow();
    void noRowStaysOpenAndFocusesGrid();
    void budgetParameterSearch();
    void accentedTextTypedLowerFindsCapitals();
    void failingSearchReachesErrorHook();
    void singleStyleHidesSearch();
    void keys_data();
    void keys();

    // Global search dialog.
    void globalShowSendsEmptyPattern();
    void globalPattern_data();
    void globalPattern();
    void globalWithoutWordSearch();
    void globalAcceptFillsResults();
    void globalCancelKeepsResults();
    void globalEnterSearchesThenAccepts();
    void globalSortCycle();
    void globalSortFailureRestores();
    void globalFailingStatementShowsNoDialog();

    void tabGoesThroughThePanelThenTheGrid_data();
    void tabGoesThroughThePanelThenTheGrid();
    void languageSwitchRetranslates();
    void screenshots();

private:
    // The fixture's codes in the server's own order of COLUMN.
    QList<int> serverOrder(const QString &column);

    QString dbName_;
    QSqlDatabase sql_;
    std::unique_ptr<karvo::db::Database> database_;
    QStringList errors_;
    QList<karvo::messages::Box> boxes_;
};

void SearchDialogsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    dbName_ = karvo::test::createDatabase(QStringLiteral("searchdlg"));
    {
        QSqlDatabase admin = karvo::test::connect(QStringLiteral("searchdlg_admin"), dbName_);
        karvo::test::exec(admin, QString::fromUtf8(kFixture));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("searchdlg_admin"));
    sql_ = karvo::test::connect(QStringLiteral("searchdlg_demo"), dbName_, karvo::test::kDemoLogin);
    database_ = std::make_unique<karvo::db::Database>(QStringLiteral("Data_Base"));
    database_->adopt(&sql_);
}

void SearchDialogsTest::cleanupTestCase()
{
    database_->release();
    database_.reset();
    sql_.close();
    sql_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("searchdlg_demo"));
    karvo::test::dropDatabase(dbName_);
}

void SearchDialogsTest::init()
{
    errors_.clear();
    boxes_.clear();
    karvo::setExceptionHook([this](const std::exception &e) { errors_ << QString::fromUtf8(e.what()); });
    karvo::messages::setAnswerer([this](const karvo::messages::Box &box) {
        boxes_ << box;
        return QMessageBox::Ok;
    });
}

QList<int> SearchDialogsTest::serverOrder(const QString &column)
{
    QList<int> result;
    QSqlQuery q(sql_);
    if (q.exec(QStringLiteral("SELECT codigo FROM public.fixture_nome ORDER BY ") + column))
        while (q.next())
            result << q.value(0).toInt();
    return result;
}

void SearchDialogsTest::cleanup()
{
    karvo::clearExceptionHook();
    karvo::messages::clearAnswerer();
    QVERIFY2(QApplication::activeModalWidget() == nullptr, "a modal window was left open");
    QVERIFY2(!QApplication::overrideCursor(), "the hourglass cursor was left on");
}

// --- Texts ------------------------------------------------------------------------------------

// The text rules themselves are tried in tst_search_text; here the dialog's own Predicado.
void SearchDialogsTest::predicado_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("expected");
    QTest::newRow("contains wraps both ends") << "Contendo" << "ana" << "LIKE '%ana%' ";
    QTest::newRow("comparison sign keeps a literal") << ">=" << "10" << ">= '10' ";
    QTest::newRow("blanks and control characters trimmed") << "=" << " \t ana\r\n" << "= 'ana' ";
    QTest::newRow("a closing attempt stays inside") << "=" << "x' OR '1'='1" << "= 'x'' OR ''1''=''1' ";
}

void SearchDialogsTest::predicado()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, expected);
    karvo::TF_PesquisaGlobal5 dialog;
    QCOMPARE(dialog.Predicado(operador, valor), expected);
}

// --- Predicate search dialogs -------------------------------------------------------------------

void SearchDialogsTest::acceptReturnsResultField()
{
    karvo::TF_PesquisaGlobal5 dialog;
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        // The user moves to the third row by the grid and accepts with the tool bar button.
        grid->setCurrentIndex(grid->model()->index(2, 1));
        dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    const QVariant result = dialog.Open(kNames + QStringLiteral(" ORDER BY codigo"), 2, 2, 1, pgWordSearch, {});
    QCOMPARE(result.toString(), QStringLiteral("João D'Ávila"));
    QVERIFY(!dialog.query()->isOpen());
}

void SearchDialogsTest::cancelReturnsNull_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "button";
    QTest::newRow("title bar close") << "close";
    QTest::newRow("Esc key") << "esc";
}

void SearchDialogsTest::cancelReturnsNull()
{
    QFETCH(QString, how);
    karvo::TF_PesquisaGlobal5 dialog;
    duringModal(&dialog, [&] {
        if (how == QLatin1String("button"))
            dialog.findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
        else if (how == QLatin1String("close"))
            dialog.close();
        else
            QTest::keyClick(dialog.findChild<QTableView *>(QStringLiteral("DBGrid1")), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    const QVariant result = dialog.Open(kNames, 1, 2, 1, pgWordSearch, {});
    QVERIFY(result.isNull());
    QVERIFY(!dialog.query()->isOpen());
}

void SearchDialogsTest::okOnEmptyGridReturnsNull()
{
    karvo::TF_PesquisaGlobal2 dialog;
    duringModal(&dialog, [&] { dialog.B_OKClick(); });
    QVERIFY(dialog.Open(kNames + QStringLiteral(" WHERE 1 = 0"), 1, 2, 1, pgWordSearch).isNull());
}

void SearchDialogsTest::openWritesLayoutAndChoices()
{
    karvo::TF_PesquisaGlobal2 dialog;
    auto *columns = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *operators = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    auto *word = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    word->setText(QStringLiteral("kept"));
    duringModal(&dialog, [&] {
        QCOMPARE(dialog.query()->sqlLines(),
                 (QStringList{QStringLiteral("SELECT * FROM ("), kNames, QStringLiteral(")"),
                              QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */")}));
        QCOMPARE(dialog.query()->recordCountReadingAll(), 6);  // the kept text is not applied
        QCOMPARE(word->text(), QStringLiteral("kept"));
        QCOMPARE(columns->count(), 3);
        QCOMPARE(columns->currentText(), QStringLiteral("Cidade"));
        QCOMPARE(operators->currentText(), QStringLiteral("Finalizado"));
        QCOMPARE(operators->itemText(0), QStringLiteral("Contendo"));
    });
    dialog.Open(kNames, 1, 3, 3, pgWordSearch);

    karvo::TF_PesquisaGlobal5 dialog5;
    auto *operators5 = dialog5.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    duringModal(&dialog5, [&] { QCOMPARE(operators5->currentText(), QStringLiteral("Contendo")); });
    dialog5.Open(kNames, 1, 2, 3, pgWordSearch, {});
    QCOMPARE(operators5->itemText(0), QStringLiteral("Iniciado"));
}

void SearchDialogsTest::searchOnServer_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("expected");
    using L = QList<int>;
    QTest::newRow("upper start, typed lower") << "Nome" << "Iniciado" << "RadioMaiuscula" << "an" << L{1, 2};
    QTest::newRow("upper contains") << "Nome" << "Contendo" << "RadioMaiuscula" << "ana" << L{1, 5};
    QTest::newRow("upper ends") << "Nome" << "Finalizado" << "RadioMaiuscula" << "lima" << L{2};
    QTest::newRow("upper start, accented letter typed lower") << "Nome" << "Iniciado" << "RadioMaiuscula" << "aç" << L{6};
    QTest::newRow("upper contains, accented letter typed lower")
        << "Nome" << "Contendo" << "RadioMaiuscula" << "andré" << L{2};
    QTest::newRow("lower contains, accented letter typed upper")
        << "Nome" << "Contendo" << "RadioMinuscula" << "D'ÁVILA" << L{3};
    QTest::newRow("lower start, typed upper") << "Nome" << "Iniciado" << "RadioMinuscula" << "MARIA" << L{4};
    QTest::newRow("exact is case sensitive") << "Nome" << "Iniciado" << "RadioIdentico" << "ana" << L{};
    QTest::newRow("exact finds the same case") << "Nome" << "Iniciado" << "RadioIdentico" << "Ana" << L{1};
    QTest::newRow("blanks around the value ignored") << "Nome" << "Iniciado" << "RadioMaiuscula" << "  an  " << L{1, 2};
    QTest::newRow("number column, equal") << "Código" << "=" << "RadioIdentico" << "3" << L{3};
    QTest::newRow("number column, less") << "Código" << "<" << "RadioIdentico" << "3" << L{1, 2};
    QTest::newRow("number column, at most") << "Código" << "<=" << "RadioIdentico" << "3" << L{1, 2, 3};
    QTest::newRow("number column, more") << "Código" << ">" << "RadioIdentico" << "4" << L{5, 6};
    QTest::newRow("number column, at least") << "Código" << ">=" << "RadioIdentico" << "5" << L{5, 6};
    QTest::newRow("number column, not equal") << "Código" << "<>" << "RadioIdentico" << "1" << L{2, 3, 4, 5, 6};
    QTest::newRow("number column in upper mode") << "Código" << "Iniciado" << "RadioMaiuscula" << "1" << L{1};
    QTest::newRow("a quote in the value is found") << "Nome" << "Contendo" << "RadioIdentico" << "D'Á" << L{3};
    QTest::newRow("a quote in upper mode") << "Nome" << "Contendo" << "RadioMaiuscula" << "d'" << L{3};
    QTest::newRow("a closing attempt finds nothing")
        << "Nome" << "=" << "RadioIdentico" << "x' OR '1'='1" << L{};
    QTest::newRow("a backslash does not escape the quote")
        << "Nome" << "=" << "RadioIdentico" << "\\' OR '1'='1" << L{};
    QTest::newRow("a statement attempt stays a value")
        << "Cidade" << "Contendo" << "RadioIdentico" << "'; DELETE FROM public.fixture_nome; --" << L{};
}

void SearchDialogsTest::searchOnServer()
{
    QFETCH(QString, column);
    QFETCH(QString, operador);
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(QList<int>, expected);
    karvo::TF_PesquisaGlobal2 dialog;
    duringModal(&dialog, [&] {
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentText(column);
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentText(operador);
        dialog.findChild<QRadioButton *>(mode)->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(value);
        dialog.findChild<QToolButton *>(QStringLiteral("B_Pesquisa"))->click();
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(u'\n')));
        QCOMPARE(sorted(codes(dialog.query())), expected);
    });
    dialog.Open(kNames, 1, 2, 1, pgWordSearch);
    QCOMPARE(karvo::test::scalar(sql_, QStringLiteral("SELECT count(*) FROM public.fixture_nome")).toInt(), 6);
}

void SearchDialogsTest::searchTwiceKeepsOneSection()
{
    karvo::TF_PesquisaGlobal2 dialog;
    auto *word = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    duringModal(&dialog, [&] {
        word->setText(QStringLiteral("an"));
        dialog.B_PesquisaClick();
        word->setText(QStringLiteral("lima"));
        dialog.B_PesquisaClick();
        const QStringList lines = dialog.query()->sqlLines();
        QCOMPARE(whereLines(lines), 1);
        QCOMPARE(linesContaining(lines, QStringLiteral("/* Clausula WHERE */")), 1);
        QCOMPARE(linesContaining(lines, QStringLiteral("/* Clausula ORDER BY */")), 1);
        QCOMPARE(lines.at(4), QStringLiteral("WHERE Upper(\"Nome\") LIKE '%LIMA%' "));
        QCOMPARE(codes(dialog.query()), (QList<int>{2}));
    });
    dialog.Open(kNames, 1, 2, 1, pgWordSearch);
}

void SearchDialogsTest::searchAndSortKeepEachOther()
{
    karvo::TF_PesquisaGlobal5 dialog;
    auto *word = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    duringModal(&dialog, [&] {
        // Sort by Cidade, then search: the ORDER BY stays.
        dialog.DBGrid1TitleClick(2);
        word->setText(QStringLiteral("a"));
        dialog.B_LocalizaClick();  // "Contendo" A: several rows, stays open
        QVERIFY(dialog.isVisible());
        QStringList lines = dialog.query()->sqlLines();
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY \"Cidade\""));
        QCOMPARE(whereLines(lines), 1);
        QCOMPARE(codes(dialog.query()), serverOrder(QStringLiteral("cidade")));
        // Sort again by Nome: the WHERE stays.
        dialog.DBGrid1TitleClick(1);
        lines = dialog.query()->sqlLines();
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY \"Nome\""));
        QCOMPARE(whereLines(lines), 1);
        QCOMPARE(linesContaining(lines, QStringLiteral("/* Clausula ORDER BY */")), 1);
        QCOMPARE(dialog.query()->recordCountReadingAll(), 6);
    });
    dialog.Open(kNames, 1, 2, 3, pgWordSearch, {});
}

void SearchDialogsTest::orderFieldSortsAndTitleClickReplaces()
{
    karvo::TF_PesquisaGlobal5 dialog;
    duringModal(&dialog, [&] {
        QCOMPARE(dialog.query()->sqlLines().last(), QStringLiteral("ORDER BY \"Cidade\""));
        QCOMPARE(codes(dialog.query()), serverOrder(QStringLiteral("cidade")));
        dialog.DBGrid1TitleClick(0);
        QCOMPARE(dialog.query()->sqlLines().last(), QStringLiteral("ORDER BY \"Código\""));
        QCOMPARE(linesContaining(dialog.query()->sqlLines(), QStringLiteral("ORDER BY \"")), 1);
        QCOMPARE(codes(dialog.query()), (QList<int>{1, 2, 3, 4, 5, 6}));
    });
    dialog.Open(kNames, 1, 2, 1, pgWordSearch, QStringLiteral(" Cidade "));
}

void SearchDialogsTest::rowIdHidden()
{
    // The suite's statements may carry a ROWID column for updates; it is never offered.
    const QString sql = QStringLiteral(
        "SELECT codigo * 100 AS \"ROWID\", codigo AS \"Código\", nome AS \"Nome\" FROM public.fixture_nome");
    karvo::TF_PesquisaGlobal5 dialog;
    auto *columns = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        QCOMPARE(columns->count(), 2);
        QCOMPARE(columns->itemText(0), QStringLiteral("Código"));
        // DefaultField 3 counts the ROWID column: the choice stays on Nome.
        QCOMPARE(columns->currentText(), QStringLiteral("Nome"));
        QVERIFY(grid->isColumnHidden(0));
        QVERIFY(!grid->isColumnHidden(1));
        QCOMPARE(grid->currentIndex().column(), 1);
        dialog.DBGrid1TitleClick(1);  // hidden again after the query runs anew
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(codes(dialog.query()).first(), 100);
        dialog.B_OKClick();
    });
    // ResultField counts the ROWID column too.
    QCOMPARE(dialog.Open(sql, 1, 3, 1, pgWordSearch, {}).toInt(), 100);
}

void SearchDialogsTest::oneRowAcceptsItself()
{
    karvo::TF_PesquisaGlobal5 dialog;
    duringModal(&dialog, [&] {
        dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(QStringLiteral("mar"));
        dialog.B_LocalizaClick();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    QCOMPARE(dialog.Open(kNames, 1, 2, 1, pgWordSearch, {}).toInt(), 4);
}

void SearchDialogsTest::severalRowsStayOpenOnFirstRow()
{
    karvo::TF_PesquisaGlobal5 dialog;
    auto *word = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        grid->setCurrentIndex(grid->model()->index(4, 1));
        word->setFocus();
        word->setText(QStringLiteral("an"));
        QTest::keyClick(word, Qt::Key_Return);  // Localizar1: the search ends the action here
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.query()->recordCountReadingAll(), 2);
        QCOMPARE(dialog.query()->recNo(), 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        QVERIFY(word->hasFocus());
        dialog.B_OKClick();
    });
    QCOMPARE(dialog.Open(kNames + QStringLiteral(" ORDER BY codigo"), 1, 2, 1, pgWordSearch, {}).toInt(), 1);
}

void SearchDialogsTest::noRowStaysOpenAndFocusesGrid()
{
    karvo::TF_PesquisaGlobal5 dialog;
    auto *word = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        word->setText(QStringLiteral("zzz"));
        QTest::keyClick(word, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.query()->isEmpty());
        QCOMPARE(grid->model()->rowCount(), 0);
        QVERIFY(grid->hasFocus());
    });
    QVERIFY(dialog.Open(kNames, 1, 2, 1, pgWordSearch, {}).isNull());
}

void SearchDialogsTest::budgetParameterSearch()
{
    // The budget window's parameter search on the demo data, opened as that window opens it.
    const QString statement = karvo::budget::parameterSearchStatement();
    karvo::TF_PesquisaGlobal5 dialog;
    auto *columns = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    double chosen = 0;
    duringModal(&dialog, [&] {
        QCOMPARE(columns->count(), 3);
        QCOMPARE(columns->currentText(), QStringLiteral("Descrição"));
        QVERIFY(dialog.query()->recordCountReadingAll() >= 2);
        // The whole description of the last parameter, typed as shown, finds that one alone.
        dialog.query()->last();
        chosen = dialog.query()->field(0).asFloat();
        const QString description = dialog.query()->field(1).asString();
        dialog.findChild<QRadioButton *>(QStringLiteral("RadioIdentico"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(description);
        dialog.findChild<QToolButton *>(QStringLiteral("B_Localiza"))->click();
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(u'\n')));
        QVERIFY(!dialog.isVisible());
    });
    const QVariant result = dialog.Open(statement, 1, 2, 1, pgWordSearch, {});
    QVERIFY(chosen > 0);
    QCOMPARE(result.toDouble(), chosen);
}

void SearchDialogsTest::accentedTextTypedLowerFindsCapitals()
{
    // Every demo parameter's description begins with "Orçamento": "orç" typed in lower case finds
    // them all, since the server upper-cases the column's "ç" as well.
    const QString statement = karvo::budget::parameterSearchStatement();
    karvo::TF_PesquisaGlobal5 dialog;
    duringModal(&dialog, [&] {
        const int all = dialog.query()->recordCountReadingAll();
        QVERIFY(all >= 2);
        dialog.findChild<QRadioButton *>(QStringLiteral("RadioMaiuscula"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(QStringLiteral("orç"));
        dialog.findChild<QToolButton *>(QStringLiteral("B_Localiza"))->click();
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(u'\n')));
        QVERIFY(dialog.query()->sqlLines().contains(QStringLiteral("WHERE Upper(\"Descrição\") LIKE 'ORÇ%' ")));
        QCOMPARE(dialog.query()->recordCountReadingAll(), all);
    });
    dialog.Open(statement, 1, 2, 1, pgWordSearch, {});
}

void SearchDialogsTest::failingSearchReachesErrorHook()
{
    // Comparing a number column with a text the server cannot convert fails on the server.
    karvo::TF_PesquisaGlobal5 dialog;
    duringModal(&dialog, [&] {
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("Código"));
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("="));
        dialog.findChild<QRadioButton *>(QStringLiteral("RadioIdentico"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(QStringLiteral("abc"));
        dialog.findChild<QToolButton *>(QStringLiteral("B_Localiza"))->click();
        QCOMPARE(errors_.size(), 1);
        QVERIFY(!dialog.query()->isOpen());
        QVERIFY(dialog.isVisible());
        QCOMPARE(whereLines(dialog.query()->sqlLines()), 1);
    });
    QVERIFY(dialog.Open(kNames, 1, 2, 1, pgWordSearch, {}).isNull());
}

void SearchDialogsTest::singleStyleHidesSearch()
{
    karvo::TF_PesquisaGlobal5 dialog;
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        QVERIFY(!dialog.findChild<QFrame *>(QStringLiteral("Panel1"))->isVisible());
        QVERIFY(!dialog.findChild<QToolButton *>(QStringLiteral("B_Localiza"))->isVisible());
        QVERIFY(!dialog.findChild<QAction *>(QStringLiteral("Pesquisar1"))->isEnabled());
        QTest::keyClick(grid, Qt::Key_F3);
        QCOMPARE(whereLines(dialog.query()->sqlLines()), 0);
        QVERIFY(dialog.isVisible());
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QCOMPARE(dialog.Open(kNames + QStringLiteral(" ORDER BY codigo"), 1, 2, 1, pgSingle, {}).toInt(), 2);
}

enum class Outcome { Accept, Cancel, SearchToGrid, SearchKeepFocus };
Q_DECLARE_METATYPE(Outcome)

void SearchDialogsTest::keys_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Outcome>("outcome");
    const int enter = Qt::Key_Return;
    const int pad = Qt::Key_Enter;
    const int f3 = Qt::Key_F3;
    const int esc = Qt::Key_Escape;
    // "zzz" finds nothing (no auto-accept, the focus may move); "a" finds several rows.
    QTest::newRow("5: Enter in the box searches, then the grid") << 5 << "zzz" << "Word_Search" << enter << Outcome::SearchToGrid;
    QTest::newRow("5: keypad Enter in the box too") << 5 << "zzz" << "Word_Search" << pad << Outcome::SearchToGrid;
    QTest::newRow("5: Enter, several rows, focus stays") << 5 << "a" << "Word_Search" << enter << Outcome::SearchKeepFocus;
    QTest::newRow("5: F3 in the box searches") << 5 << "zzz" << "Word_Search" << f3 << Outcome::SearchKeepFocus;
    QTest::newRow("5: Esc in the box cancels") << 5 << "zzz" << "Word_Search" << esc << Outcome::Cancel;
    QTest::newRow("5: Enter in the column box accepts") << 5 << "zzz" << "ComboBox1" << enter << Outcome::Accept;
    QTest::newRow("5: Enter in the operator box accepts") << 5 << "zzz" << "ComboBox2" << enter << Outcome::Accept;
    QTest::newRow("5: Enter on a radio button accepts") << 5 << "zzz" << "RadioIdentico" << enter << Outcome::Accept;
    QTest::newRow("5: F3 in the column box searches") << 5 << "zzz" << "ComboBox1" << f3 << Outcome::SearchKeepFocus;
    QTest::newRow("5: Esc on a radio button cancels") << 5 << "zzz" << "RadioMaiuscula" << esc << Outcome::Cancel;
    QTest::newRow("5: Enter in the grid accepts") << 5 << "zzz" << "DBGrid1" << enter << Outcome::Accept;
    QTest::newRow("5: F3 in the grid searches") << 5 << "zzz" << "DBGrid1" << f3 << Outcome::SearchKeepFocus;
    QTest::newRow("5: Esc in the grid cancels") << 5 << "zzz" << "DBGrid1" << esc << Outcome::Cancel;
    QTest::newRow("2: Enter in the box searches, then the grid") << 2 << "a" << "Word_Search" << enter << Outcome::SearchToGrid;
    QTest::newRow("2: Enter in the column box searches") << 2 << "a" << "ComboBox1" << enter << Outcome::SearchToGrid;
    QTest::newRow("2: Enter on a radio button searches") << 2 << "a" << "RadioMinuscula" << enter << Outcome::SearchToGrid;
    QTest::newRow("2: F3 in the box searches") << 2 << "a" << "Word_Search" << f3 << Outcome::SearchKeepFocus;
    QTest::newRow("2: Esc in the box cancels") << 2 << "a" << "Word_Search" << esc << Outcome::Cancel;
    QTest::newRow("2: Enter in the grid accepts") << 2 << "a" << "DBGrid1" << enter << Outcome::Accept;
    QTest::newRow("2: F3 in the grid searches") << 2 << "a" << "DBGrid1" << f3 << Outcome::SearchKeepFocus;
    QTest::newRow("2: Esc in the grid cancels") << 2 << "a" << "DBGrid1" << esc << Outcome::Cancel;
}

void SearchDialogsTest::keys()
{
    QFETCH(int, version);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Outcome, outcome);
    std::unique_ptr<karvo::PredicateSearchDialog> dialog;
    if (version == 5)
        dialog = std::make_unique<karvo::TF_PesquisaGlobal5>();
    else
        dialog = std::make_unique<karvo::TF_PesquisaGlobal2>();
    auto *target = dialog->findChild<QWidget *>(focus);
    auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    QVERIFY(target);
    bool visibleAfter = false;
    bool searched = false;
    bool gridFocused = false;
    bool targetFocused = false;
    duringModal(dialog.get(), [&] {
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        dialog->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("Contendo"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(text);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        visibleAfter = dialog->isVisible();
        searched = whereLines(dialog->query()->sqlLines()) == 1;
        gridFocused = grid->hasFocus();
        targetFocused = target->hasFocus();
    });
    int result = -1;
    if (version == 5)
        result = static_cast<karvo::TF_PesquisaGlobal5 *>(dialog.get())->Open(kNames, 1, 2, 1, pgWordSearch, {}).isNull() ? 0 : 1;
    else
        result = static_cast<karvo::TF_PesquisaGlobal2 *>(dialog.get())->Open(kNames, 1, 2, 1, pgWordSearch).isNull() ? 0 : 1;
    QVERIFY(errors_.isEmpty());
    switch (outcome) {
    case Outcome::Accept:
        QVERIFY(!visibleAfter);
        QCOMPARE(result, 1);
        QVERIFY(!searched);
        break;
    case Outcome::Cancel:
        QVERIFY(!visibleAfter);
        QCOMPARE(result, 0);
        QVERIFY(!searched);
        break;
    case Outcome::SearchToGrid:
        QVERIFY(visibleAfter);
        QVERIFY(searched);
        QVERIFY(gridFocused);
        break;
    case Outcome::SearchKeepFocus:
        QVERIFY(visibleAfter);
        QVERIFY(searched);
        QVERIFY(targetFocused);
        break;
    }
}

// --- Global search dialog ---------------------------------------------------------------------

namespace {
const QString kWordNames = kNames + QStringLiteral(" WHERE UPPER(nome) LIKE :WordSearch");
}

void SearchDialogsTest::globalShowSendsEmptyPattern()
{
    karvo::TF_PesquisaGlobal dialog;
    auto *word = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    dialog.query()->setSqlText(kWordNames);
    dialog.WordSearch = true;
    word->setText(QStringLiteral("left from before"));
    duringModal(&dialog, [&] {
        QCOMPARE(word->text(), QString());
        QCOMPARE(dialog.query()->paramValue(QStringLiteral("WordSearch")).toString(), QStringLiteral("%%"));
        QCOMPARE(dialog.query()->recordCountReadingAll(), 6);
        QVERIFY(dialog.findChild<QFrame *>(QStringLiteral("Panel1"))->isVisible());
    });
    QVERIFY(dialog.Open().isNull());
}

void SearchDialogsTest::globalPattern_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("expected");
    using L = QList<int>;
    QTest::newRow("content, lower case typed") << "RadioButton1" << "ana" << "%ANA%" << L{1, 5};
    QTest::newRow("start, blanks trimmed") << "RadioButton2" << "  an " << "AN%" << L{1, 2};
    QTest::newRow("end") << "RadioButton3" << "lima" << "%LIMA" << L{2};
    QTest::newRow("accented letter typed lower") << "RadioButton2" << "aç" << "AÇ%" << L{6};
    QTest::newRow("accented name typed lower") << "RadioButton1" << "andré" << "%ANDRÉ%" << L{2};
    QTest::newRow("a quote goes as a value") << "RadioButton1" << "d'" << "%D'%" << L{3};
    QTest::newRow("a closing attempt finds nothing") << "RadioButton1" << "x' OR '1'='1" << "%X' OR '1'='1%" << L{};
}

void SearchDialogsTest::globalPattern()
{
    QFETCH(QString, radio);
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(QList<int>, expected);
    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kWordNames);
    dialog.WordSearch = true;
    duringModal(&dialog, [&] {
        dialog.findChild<QRadioButton *>(radio)->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(typed);
        dialog.findChild<QToolButton *>(QStringLiteral("B_Pesquisa"))->click();
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(u'\n')));
        QCOMPARE(dialog.query()->paramValue(QStringLiteral("WordSearch")).toString(), pattern);
        QCOMPARE(dialog.query()->sqlText(), kWordNames);  // the pattern never enters the text
        QCOMPARE(sorted(codes(dialog.query())), expected);
    });
    dialog.Open();
}

void SearchDialogsTest::globalWithoutWordSearch()
{
    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kNames);
    dialog.WordSearch = false;
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        QVERIFY(!dialog.findChild<QFrame *>(QStringLiteral("Panel1"))->isVisible());
        QVERIFY(!dialog.findChild<QAction *>(QStringLiteral("Pesquisar1"))->isEnabled());
        QTest::keyClick(grid, Qt::Key_F3);
        QVERIFY(dialog.query()->paramValue(QStringLiteral("WordSearch")).isNull());
        QCOMPARE(dialog.query()->recordCountReadingAll(), 6);
    });
    dialog.Open();
}

void SearchDialogsTest::globalAcceptFillsResults()
{
    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kNames + QStringLiteral(" ORDER BY codigo"));
    dialog.ResultField = 2;
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        grid->setCurrentIndex(grid->model()->index(1, 0));
        dialog.DBGrid1DblClick();
    });
    QCOMPARE(dialog.Open().toString(), QStringLiteral("ANDRÉ LIMA"));
    QCOMPARE(dialog.Results.size(), 3);
    QCOMPARE(dialog.GetResults(1).toInt(), 2);
    QCOMPARE(dialog.GetResults(3).toString(), QStringLiteral("Recife"));
    QVERIFY(!dialog.query()->isOpen());

    // OK on an empty grid: a null result.
    dialog.query()->setSqlText(kNames + QStringLiteral(" WHERE 1 = 0"));
    duringModal(&dialog, [&] { dialog.B_OKClick(); });
    QVERIFY(dialog.Open().isNull());
}

void SearchDialogsTest::globalCancelKeepsResults()
{
    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kNames + QStringLiteral(" ORDER BY codigo"));
    duringModal(&dialog, [&] { dialog.B_OKClick(); });
    QCOMPARE(dialog.Open().toInt(), 1);
    const QVariantList kept = dialog.Results;
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        grid->setCurrentIndex(grid->model()->index(3, 0));
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    QVERIFY(dialog.Open().isNull());
    QCOMPARE(dialog.Results, kept);
}

void SearchDialogsTest::globalEnterSearchesThenAccepts()
{
    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kWordNames);
    dialog.WordSearch = true;
    auto *word = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    duringModal(&dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(word->hasFocus());
        QTest::keyClicks(word, QStringLiteral("lima"));
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(dialog.query()->recordCountReadingAll(), 1);
        QVERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QCOMPARE(dialog.Open().toInt(), 2);
}

void SearchDialogsTest::globalSortCycle()
{
    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kWordNames);
    dialog.WordSearch = true;
    auto *header = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"))->horizontalHeader();
    duringModal(&dialog, [&] {
        dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(QStringLiteral("a"));
        dialog.B_PesquisaClick();
        QCOMPARE(dialog.query()->recordCountReadingAll(), 6);
        emit header->sectionClicked(1);
        QVERIFY(dialog.query()->sqlText().endsWith(QStringLiteral(" order by \"Nome\" ASC /* ORDER ASC */")));
        const QList<int> first = codes(dialog.query());
        QCOMPARE(first, serverOrder(QStringLiteral("nome")));
        emit header->sectionClicked(1);
        QVERIFY(dialog.query()->sqlText().endsWith(QStringLiteral(" order by \"Nome\" DESC /* ORDER DESC */")));
        QList<int> reversed = codes(dialog.query());
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(reversed, first);
        emit header->sectionClicked(1);
        QVERIFY(dialog.query()->sqlText().endsWith(QStringLiteral(" order by \"Nome\" ASC /* ORDER ASC */")));
        QCOMPARE(codes(dialog.query()), first);
        emit header->sectionClicked(0);
        QVERIFY(dialog.query()->sqlText().endsWith(QStringLiteral(" order by \"Código\" ASC /* ORDER ASC */")));
        QCOMPARE(codes(dialog.query()), (QList<int>{1, 2, 3, 4, 5, 6}));
        // The search pattern still applies after the rewrites.
        QCOMPARE(dialog.query()->paramValue(QStringLiteral("WordSearch")).toString(), QStringLiteral("%A%"));
        QVERIFY(boxes_.isEmpty());
        QVERIFY(errors_.isEmpty());
    });
    dialog.Open();
}

void SearchDialogsTest::globalSortFailureRestores()
{
    // The server cannot sort by a json column: the click fails, says so once and shows the old rows.
    karvo::TF_PesquisaGlobal dialog;
    const QString sql = QStringLiteral(
        "SELECT codigo AS \"Código\", dados AS \"Dados\" FROM public.fixture_nome WHERE codigo > 2");
    dialog.query()->setSqlText(sql);
    auto *header = dialog.findChild<QTableView *>(QStringLiteral("DBGrid1"))->horizontalHeader();
    duringModal(&dialog, [&] {
        emit header->sectionClicked(1);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_.first().text, QStringLiteral("Erro no filtro!"));
        QVERIFY(errors_.isEmpty());
        QVERIFY(dialog.query()->isOpen());
        QCOMPARE(sorted(codes(dialog.query())), (QList<int>{3, 4, 5, 6}));
        QCOMPARE(dialog.query()->sqlText().trimmed(), sql);
    });
    dialog.Open();
}

void SearchDialogsTest::globalFailingStatementShowsNoDialog()
{
    // A statement the server refuses: its error reaches the error hook from Open, and the dialog
    // never appears (no empty search window behind the error dialog).
    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kWordNames + QStringLiteral(" AND nome::numeric > 0"));
    dialog.WordSearch = true;
    bool shown = false;
    duringModal(&dialog, [&] { shown = dialog.isVisible(); });
    QVariant result = QStringLiteral("untouched");
    karvo::guarded([&] { result = dialog.Open(); });
    QCoreApplication::processEvents();
    QCOMPARE(errors_.size(), 1);
    QVERIFY(!shown);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.query()->isOpen());
    QCOMPARE(result.toString(), QStringLiteral("untouched"));

    // Once the caller puts a statement that runs, the same instance shows and searches again.
    dialog.query()->setSqlText(kWordNames);
    errors_.clear();
    duringModal(&dialog, [&] {
        shown = dialog.isVisible();
        QCOMPARE(dialog.query()->recordCountReadingAll(), 6);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->hasFocus());
    });
    dialog.Open();
    QVERIFY(shown);
    QVERIFY(errors_.isEmpty());
}

void SearchDialogsTest::languageSwitchRetranslates()
{
    // A catalogue that marks every text of the dialogs' contexts: their own and the shared bases'.
    class Marking : public QTranslator {
    public:
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            const QByteArray name(context);
            const bool dialogs = name.startsWith("karvo::TF_Pesquisa") || name == "karvo::SearchDialog"
                                 || name == "karvo::PredicateSearchDialog";
            return dialogs ? QStringLiteral("<") + QString::fromUtf8(source) : QString();
        }
        bool isEmpty() const override { return false; }
    } marking;
    karvo::TF_PesquisaGlobal5 dialog5;
    karvo::TF_PesquisaGlobal dialog;
    QVERIFY(QCoreApplication::installTranslator(&marking));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(dialog5.windowTitle(), QStringLiteral("<Pesquisa "));
    QCOMPARE(dialog5.findChild<QToolButton *>(QStringLiteral("B_Localiza"))->text(), QStringLiteral("<&Localizar"));
    QCOMPARE(dialog5.findChild<QAction *>(QStringLiteral("Cancela1"))->text(), QStringLiteral("<Cancela\tEsc"));
    QCOMPARE(dialog5.findChild<QRadioButton *>(QStringLiteral("RadioMinuscula"))->text(), QStringLiteral("<Mi&núsculas"));
    QCOMPARE(dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->text(), QStringLiteral("<&OK"));
    QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->toolTip(),
             QStringLiteral("<Considera o início do campo para executar a pesquisa"));
    QCoreApplication::removeTranslator(&marking);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(dialog5.windowTitle(), QStringLiteral("Pesquisa "));
}

void SearchDialogsTest::tabGoesThroughThePanelThenTheGrid_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order");
    const QStringList predicate{"ComboBox1", "ComboBox2", "Word_Search", "RadioMaiuscula", "RadioMinuscula",
                                "RadioIdentico", "DBGrid1"};
    QTest::newRow("predicate search 5: column, operator, text, letter case, grid") << "5" << predicate;
    QTest::newRow("predicate search 2: the same order") << "2" << predicate;
    QTest::newRow("global search: mode, text, grid")
        << "global" << QStringList{"RadioButton1", "RadioButton2", "RadioButton3", "Word_Search", "DBGrid1"};
}

void SearchDialogsTest::tabGoesThroughThePanelThenTheGrid()
{
    // The shared base makes the text and the grid before a dialog's own controls: the Tab order
    // is set, not left to the order of making.
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    std::unique_ptr<QDialog> shown;
    if (dialog == u"5")
        shown = std::make_unique<karvo::TF_PesquisaGlobal5>();
    else if (dialog == u"2")
        shown = std::make_unique<karvo::TF_PesquisaGlobal2>();
    else
        shown = std::make_unique<karvo::TF_PesquisaGlobal>();
    QStringList visited;
    QWidget *widget = shown.get();
    do {
        widget = widget->nextInFocusChain();
        if (order.contains(widget->objectName()) && !visited.contains(widget->objectName()))
            visited << widget->objectName();
    } while (widget != shown.get());
    // The chain is a ring: read it from the first control on.
    const qsizetype first = visited.indexOf(order.first());
    QVERIFY(first >= 0);
    QCOMPARE(visited.mid(first) + visited.mid(0, first), order);
}

void SearchDialogsTest::screenshots()
{
    karvo::TF_PesquisaGlobal5 dialog5;
    duringModal(&dialog5, [&] {
        dialog5.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(QStringLiteral("an"));
        QVERIFY(dialog5.grab().save(shotPath(QStringLiteral("TF_PesquisaGlobal5"))));
    });
    dialog5.Open(kNames, 1, 2, 1, pgWordSearch, {});

    karvo::TF_PesquisaGlobal2 dialog2;
    duringModal(&dialog2, [&] { QVERIFY(dialog2.grab().save(shotPath(QStringLiteral("TF_PesquisaGlobal2")))); });
    dialog2.Open(kNames, 1, 2, 1, pgWordSearch);

    karvo::TF_PesquisaGlobal dialog;
    dialog.query()->setSqlText(kWordNames);
    dialog.WordSearch = true;
    duringModal(&dialog, [&] { QVERIFY(dialog.grab().save(shotPath(QStringLiteral("TF_PesquisaGlobal")))); });
    dialog.Open();
}

QTEST_MAIN(SearchDialogsTest)
#include "tst_search_dialogs.moc"
