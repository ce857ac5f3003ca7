// "Exporta" of the budget item list, the distribution detail, the commitment search and the
// inconsistency list on the demo database: the key and the context menu pressed as a user
// presses them, the file named in the save dialog, the file read back by independent readers
// (openpyxl, Python's csv) and compared with the database.
#include "export/tst_export.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"
#include "export/file_dialogs.h"
#include "export/read_back.h"
#include "support/test_locale.h"
#include "support/window_test_support.h"

#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "budget/u_itemorcamentopesquisaempenho.h"
#include "db/dataset_model.h"
#include "db/query.h"
#include "errors/u_processar_contabilizacao_inconsistencia.h"
#include "export/export_command.h"
#include "export/csv_writer.h"
#include "export/export_file.h"
#include "export/scratch_file.h"
#include "export/sheet.h"
#include "export/xlsx_writer.h"
#include "framework/form.h"
#include "session/data_module.h"
#include "session/language_dispatcher.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <clocale>
#include <cmath>
#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace karvo;

namespace {

karvo::test::BudgetSession session;
std::unique_ptr<QTemporaryDir> folder;

constexpr qint64 kDistributedLine = 1010101;  // "Contabilidade": 12.500,00 over commitments

const QString kAmountFormat = QStringLiteral("##,###,#0.00");

// The looks of the legend, as RGB: fill and text.
struct Look {
    const char *fill;
    const char *text;
};
const Look kExpense{"F2F2F2", "000000"};
const Look kRevenue{"DDEBF7", "0000FF"};
const Look kInvestment{"E2EFDA", "008000"};
const Look kDivergent{"FFC7CE", "FF0000"};

void setLanguage(int language) { DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language); }

QString path(const QString &name) { return folder->filePath(name); }

// Types PATH into the export's save dialog and presses Enter, as a user names the file.
void answerSaveDialog(const QString &file, bool *asked = nullptr)
{
    karvo::test::answerFileDialog(QStringLiteral("ExportDialog"), file, asked);
}

void pressExportKey(QWidget *focused) { karvo::test::pressWindowKey(focused, karvo::sheet::ExportCommand::key()); }

// The export's key belongs to "Exporta" alone in WINDOW, and to no standard key of a field or a
// grid; the letters of MENU's items differ, "Exporta" included.
void checkNoClash(QWidget *window, QMenu *menu, const QString &what)
{
    const QKeySequence key = karvo::sheet::ExportCommand::key();
    QStringList holders;
    QList<QAction *> actions = window->findChildren<QAction *>();
    actions << window->actions();
    for (QWidget *child : window->findChildren<QWidget *>())
        actions << child->actions();
    QSet<QAction *> seen;
    // The actions of this window, not those of a window it owns (the detail owns the search).
    const auto ownWindow = [window](QObject *object) {
        for (; object; object = object->parent()) {
            auto *widget = qobject_cast<QWidget *>(object);
            if (widget && !qobject_cast<QMenu *>(widget))  // a menu is a window of its own
                return widget->window() == window;
        }
        return false;
    };
    for (QAction *action : actions) {
        if (seen.contains(action) || !ownWindow(action))
            continue;
        seen.insert(action);
        if (action->shortcuts().contains(key))
            holders << action->objectName();
    }
    QCOMPARE(holders, QStringList{QStringLiteral("Exporta1")});
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < standard.keyCount(); ++i)
        QVERIFY2(!QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(i))).contains(key), standard.key(i));

    QStringList letters;
    for (QAction *action : menu->actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf(u'&');
        if (action->isSeparator() || !action->isVisible() || amp < 0 || amp + 1 >= text.size())
            continue;
        const QString letter = text.mid(amp + 1, 1).toLower();
        QVERIFY2(!letters.contains(letter),
                 qPrintable(QStringLiteral("%1: \"%2\" repeats the letter %3").arg(what, text, letter)));
        letters << letter;
    }
    QVERIFY2(letters.size() >= 2, qPrintable(what));

    // The menu as the user sees it, in the language of the moment.
    if (!menu->isVisible()) {
        menu->popup(window->mapToGlobal(QPoint(40, 60)));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->grab().save(karvo::test::screenshotPath(
            QStringLiteral("export_menu_%1_%2.png")
                .arg(QString(what).replace(u' ', u'_'))
                .arg(DataModule_Library->siLangDispatcher_Main->activeLanguage()))));
        menu->hide();
    }
}

// Opens MENU with a right click on GRID, saves its picture, and chooses "Exporta".
void exportThroughTheMenu(QTableView *grid, QMenu *menu, const QString &shot)
{
    const QPoint at = grid->visualRect(grid->model()->index(0, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
    QApplication::processEvents();
    if (!menu->isVisible()) {
        // Without a window system the click brings no context menu event of its own.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &request);
    }
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->grab().save(karvo::test::screenshotPath(shot)));
    QAction *item = menu->findChild<QAction *>(QStringLiteral("Exporta1"));
    QVERIFY(item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

QJsonArray rowsOf(const QJsonObject &sheet) { return sheet.value(QStringLiteral("rows")).toArray(); }
QJsonObject cell(const QJsonArray &rows, int row, int column) { return rows.at(row).toArray().at(column).toObject(); }

void compareNumber(const QJsonValue &read, double expected, const char *what)
{
    QVERIFY2(read.isDouble(), what);
    QVERIFY2(std::fabs(read.toDouble() - expected) < 0.005,
             qPrintable(QStringLiteral("%1: %2, the database %3").arg(QLatin1String(what)).arg(read.toDouble()).arg(expected)));
}

// A budget line as the database holds it.
struct Line {
    double company = 0;
    QString costObject;
    QString type;
    double budgeted = 0;
    double distributed = 0;
};

Line storedLine(qint64 line)
{
    const QString sql = QStringLiteral(
        "SELECT %1 FROM karvo_ger.orcamento_detalhe o"
        "  JOIN karvo_ger.objeto_custo oc ON oc.codigo_objeto_custo = o.codigo_objeto_custo"
        "  JOIN karvo_ger.orcamento orc ON orc.id_orcamento = o.id_orcamento"
        "  JOIN karvo_ger.parametro_orcamento p ON p.id_parametro_orcamento = orc.id_parametro_orcamento"
        " WHERE o.id_orcamento_detalhe = %2");
    auto value = [&](const char *column) { return session.adminValue(sql.arg(QLatin1String(column)).arg(line)); };
    Line stored;
    stored.company = value("p.codigo_empresa").toDouble();
    stored.costObject = value("oc.descricao").toString();
    stored.type = value("o.tipo").toString();
    stored.budgeted = value("o.valor_objeto_custo").toDouble();
    stored.distributed = session
                             .adminValue(QStringLiteral("SELECT COALESCE(SUM(valor_empenho), 0) FROM karvo_ger.item_orcamento"
                                                        " WHERE id_orcamento_detalhe = %1")
                                             .arg(line))
                             .toDouble();
    return stored;
}

Look expectedLook(const Line &line)
{
    if (std::fabs(line.budgeted - line.distributed) >= 0.005)
        return kDivergent;
    if (line.type == u"R")
        return kRevenue;
    if (line.type == u"I")
        return kInvestment;
    return kExpense;
}

qint64 lineAt(TF_Item_Orcamento *window, int row)
{
    return qint64(window->MainTable->value(row, window->MainTable->fieldIndex(QStringLiteral("ID_ORCAMENTO_DETALHE"))).toDouble());
}

QStringList titlesOf(QTableView *grid)
{
    QStringList titles;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        titles << grid->model()->headerData(column, Qt::Horizontal).toString();
    return titles;
}

}  // namespace

void ExportWindowTest::initTestCase()
{
    QVERIFY2(karvo::test::canReadBack(), "a python3 with openpyxl (python3-openpyxl) was found at build time");
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    session.setUp(QStringLiteral("export"));
}

void ExportWindowTest::cleanupTestCase()
{
    session.tearDown();
    folder.reset();
}

void ExportWindowTest::cleanup()
{
    setLanguage(1);
    QApplication::processEvents();
    QVERIFY2(karvo::test::visibleWindows().isEmpty(), "no window is left open");
}

// The whole list with its looks: numbers as numbers in the grid's format, each line filled by
// what its colour means, the title row frozen under an auto-filter, the grid's widths, a legend.
void ExportWindowTest::budgetListToXlsx()
{
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    const int rows = window->DBGrid1->model()->rowCount();
    QCOMPARE(rows, 10);

    const QString file = path(QStringLiteral("lista.xlsx"));
    bool asked = false;
    answerSaveDialog(file, &asked);
    pressExportKey(window->DBGrid1);
    QVERIFY2(asked, "the key opened the save dialog");
    QVERIFY(QFileInfo::exists(file));

    const QJsonObject book = karvo::test::readBack(QStringLiteral("xlsx"), file);
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 2);
    const QJsonObject list = sheets.at(0).toObject();
    QCOMPARE(list.value(QStringLiteral("name")).toString(), QStringLiteral("Item Orçamento"));
    QCOMPARE(list.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));
    QCOMPARE(list.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:F11"));
    const QJsonArray cells = rowsOf(list);
    QCOMPARE(cells.size(), rows + 1);

    const QStringList titles{QStringLiteral("Empresa"), QStringLiteral("Objeto de Custo"), QStringLiteral("Tipo"),
                             QStringLiteral("Orçado"), QStringLiteral("Distribuido"), QStringLiteral("Saldo")};
    for (int column = 0; column < titles.size(); ++column) {
        QCOMPARE(cell(cells, 0, column).value(QStringLiteral("v")).toString(), titles.at(column));
        QVERIFY(cell(cells, 0, column).value(QStringLiteral("bold")).toBool());
    }

    // As wide as in the grid: the workbook keeps a width in characters of 7 pixels, plus 5.
    const QJsonObject widths = list.value(QStringLiteral("widths")).toObject();
    for (int column = 0; column < titles.size(); ++column) {
        const double width = widths.value(QString(QChar(u'A' + column))).toDouble();
        const int pixels = window->DBGrid1->columnWidth(column);
        QVERIFY2(std::fabs(width * 7 + 5 - pixels) <= 7,
                 qPrintable(QStringLiteral("column %1: %2 characters for %3 pixels").arg(column).arg(width).arg(pixels)));
    }

    QSet<QString> fillsSeen;
    const QStringList typeNames{QStringLiteral("D"), QStringLiteral("R"), QStringLiteral("I")};
    for (int row = 0; row < rows; ++row) {
        const Line stored = storedLine(lineAt(window.get(), row));
        const int at = row + 1;
        compareNumber(cell(cells, at, 0).value(QStringLiteral("v")), stored.company, "company");
        QCOMPARE(cell(cells, at, 1).value(QStringLiteral("v")).toString(), stored.costObject);
        const QString typeName = stored.type == u"D" ? QStringLiteral("Despesa")
                                 : stored.type == u"R" ? QStringLiteral("Receita") : QStringLiteral("Investimento");
        QCOMPARE(cell(cells, at, 2).value(QStringLiteral("v")).toString(), typeName);
        compareNumber(cell(cells, at, 3).value(QStringLiteral("v")), stored.budgeted, "budgeted");
        compareNumber(cell(cells, at, 4).value(QStringLiteral("v")), stored.distributed, "distributed");
        compareNumber(cell(cells, at, 5).value(QStringLiteral("v")), stored.budgeted - stored.distributed, "balance");
        for (int column = 3; column <= 5; ++column) {
            // A number: openpyxl gives a whole amount as an int.
            QVERIFY(QStringList({QStringLiteral("int"), QStringLiteral("float")})
                        .contains(cell(cells, at, column).value(QStringLiteral("t")).toString()));
            QCOMPARE(cell(cells, at, column).value(QStringLiteral("fmt")).toString(), kAmountFormat);
            QCOMPARE(cell(cells, at, column).value(QStringLiteral("align")).toString(), QStringLiteral("right"));
        }
        const Look look = expectedLook(stored);
        for (int column = 0; column < titles.size(); ++column) {
            QCOMPARE(cell(cells, at, column).value(QStringLiteral("fill")).toString(), QLatin1String(look.fill));
            QCOMPARE(cell(cells, at, column).value(QStringLiteral("font")).toString(), QLatin1String(look.text));
        }
        fillsSeen.insert(QLatin1String(look.fill));
    }
    QCOMPARE(fillsSeen.size(), 4);  // every meaning is on the demo budget

    const QJsonObject legend = sheets.at(1).toObject();
    QCOMPARE(legend.value(QStringLiteral("name")).toString(), QStringLiteral("Legenda"));
    const QJsonArray entries = rowsOf(legend);
    const QList<QPair<QString, Look>> expected = {{QStringLiteral("Despesa"), kExpense},
                                                  {QStringLiteral("Receita"), kRevenue},
                                                  {QStringLiteral("Investimento"), kInvestment},
                                                  {QStringLiteral("Divergentes"), kDivergent}};
    QCOMPARE(entries.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(cell(entries, i, 0).value(QStringLiteral("v")).toString(), expected.at(i).first);
        QCOMPARE(cell(entries, i, 0).value(QStringLiteral("fill")).toString(), QLatin1String(expected.at(i).second.fill));
    }
    window->close();
}

namespace {

// The budget item window on budget 10101 with the lines at the limit, and the row (from 0) of
// the line whose items sum past a double's 15 digits.
karvo::test::ItemWindow windowAtTheLimit(int *row)
{
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    *row = karvo::test::rowOfLine(window.get(), karvo::test::BudgetSession::kLimitLine);
    return window;
}

}  // namespace

// Lines at the amount columns' limit and sums past a double's 15 digits, to the cent, in the
// workbook's XML: a number cell each, whose every cent readers that parse decimals get.
void ExportWindowTest::amountsAtTheLimitToXlsx()
{
    session.addLinesAtTheLimit();
    const auto undo = qScopeGuard([] { session.removeLinesAtTheLimit(); });
    int at = -1;
    karvo::test::ItemWindow window = windowAtTheLimit(&at);
    QVERIFY(at >= 0);
    const QString row = QString::number(at + 2);  // below the titles, from 1

    const QString book = path(QStringLiteral("limite.xlsx"));
    answerSaveDialog(book);
    pressExportKey(window->DBGrid1);
    QVERIFY(QFileInfo::exists(book));
    const QJsonObject read = karvo::test::readBack(QStringLiteral("xlsx"), book);
    const QJsonObject exact = read.value(QStringLiteral("exact")).toObject();
    QCOMPARE(exact.value(u'D' + row).toString(), QStringLiteral("9999999999999.99"));
    QCOMPARE(exact.value(u'E' + row).toString(), QStringLiteral("479999999999999.52"));
    QCOMPARE(exact.value(u'F' + row).toString(), QStringLiteral("-469999999999999.53"));
    // Every single amount is the double nearest it, as a spreadsheet reads it.
    const QJsonArray cells = rowsOf(read.value(QStringLiteral("sheets")).toArray().at(0).toObject());
    QCOMPARE(cell(cells, at + 1, 3).value(QStringLiteral("v")).toDouble(), 9999999999999.99);
    QCOMPARE(cell(cells, at + 1, 3).value(QStringLiteral("fmt")).toString(), kAmountFormat);
    window->close();
}

// The same in the CSV, plainly with the decimal comma.
void ExportWindowTest::amountsAtTheLimitToCsv()
{
    session.addLinesAtTheLimit();
    const auto undo = qScopeGuard([] { session.removeLinesAtTheLimit(); });
    int at = -1;
    karvo::test::ItemWindow window = windowAtTheLimit(&at);
    QVERIFY(at >= 0);

    const QString csv = path(QStringLiteral("limite.csv"));
    answerSaveDialog(csv);
    pressExportKey(window->DBGrid1);
    QVERIFY(QFileInfo::exists(csv));
    const QJsonArray fields = karvo::test::readBack(QStringLiteral("csv"), csv)
                                  .value(QStringLiteral("rows")).toArray().at(at + 1).toArray();
    QCOMPARE(fields.at(3).toString(), QStringLiteral("9999999999999,99"));
    QCOMPARE(fields.at(4).toString(), QStringLiteral("479999999999999,52"));
    QCOMPARE(fields.at(5).toString(), QStringLiteral("-469999999999999,53"));
    window->close();
}

void ExportWindowTest::budgetListToCsvThroughTheMenu_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("budgetedTitle");
    QTest::addColumn<QString>("separator");
    QTest::newRow("Portuguese: semicolons and decimal commas") << 1 << "Expo&rta" << "Orçado" << ";";
    QTest::newRow("Spanish: semicolons and decimal commas") << 2 << "Expo&rtar" << "Presupuestado" << ";";
    QTest::newRow("English: commas and decimal points") << 3 << "Expo&rt" << "Budgeted" << ",";
}

// The context menu's "Exporta" in each language: titles in that language, the values plainly.
void ExportWindowTest::budgetListToCsvThroughTheMenu()
{
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, budgetedTitle);
    QFETCH(QString, separator);
    // A user of that language, in the locale of that language.
    const karvo::test::LocaleScope locale(language);
    QVERIFY(locale.inForce());
    setLanguage(language);

    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    QAction *item = window->PopupMenu1->findChild<QAction *>(QStringLiteral("Exporta1"));
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    checkNoClash(window.get(), window->PopupMenu1, QStringLiteral("budget list"));

    const QString file = path(QStringLiteral("lista_%1.csv").arg(language));
    answerSaveDialog(file);
    exportThroughTheMenu(window->DBGrid1, window->PopupMenu1, QStringLiteral("export_menu_budget_%1.png").arg(language));
    QTRY_VERIFY(QFileInfo::exists(file));

    const QJsonObject read = karvo::test::readBack(QStringLiteral("csv"), file);
    QVERIFY2(!read.value(QStringLiteral("bom")).toBool(), "no byte-order mark");
    QCOMPARE(read.value(QStringLiteral("delimiter")).toString(), separator);
    QCOMPARE(read.value(QStringLiteral("bare_lf")).toInt(), 0);
    const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
    const int count = window->DBGrid1->model()->rowCount();
    QCOMPARE(rows.size(), count + 1);
    QCOMPARE(read.value(QStringLiteral("crlf")).toInt(), count + 1);
    QStringList header;
    for (const QJsonValue &title : rows.at(0).toArray())
        header << title.toString();
    QCOMPARE(header, titlesOf(window->DBGrid1));
    QCOMPARE(header.at(3), budgetedTitle);
    for (int row = 0; row < count; ++row) {
        const Line stored = storedLine(lineAt(window.get(), row));
        const QJsonArray fields = rows.at(row + 1).toArray();
        QCOMPARE(fields.at(1).toString(), stored.costObject);
        // The type as the grid names it, in the user's language.
        QCOMPARE(fields.at(2).toString(), window->DBGrid1->model()->index(row, 2).data().toString());
        // Plain numbers, no grouping: the decimal comma beside semicolons, else the point.
        for (const auto &[column, expected] : {QPair<int, double>{3, stored.budgeted}, {4, stored.distributed},
                                               {5, stored.budgeted - stored.distributed}}) {
            bool ok = false;
            QString text = fields.at(column).toString();
            QVERIFY2(!text.contains(separator == u";" ? u'.' : u','), qPrintable(text));
            const double value = text.replace(u',', u'.').toDouble(&ok);
            QVERIFY2(ok, qPrintable(fields.at(column).toString()));
            QVERIFY(std::fabs(value - expected) < 0.005);
        }
    }
    window->close();
}

// The detail's items to XLSX and the commitment search's list to CSV, with the key, in the three
// languages.
void ExportWindowTest::distributionAndCommitmentSearch()
{
    for (int language : {1, 2, 3}) {
        setLanguage(language);
        karvo::test::ItemWindow window = karvo::test::openItemWindow();
        karvo::test::pickBudget(window.get(), 10101);
        QVERIFY(window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), double(kDistributedLine)));
        const QString items = path(QStringLiteral("itens_%1.xlsx").arg(language));
        const QString commitments = path(QStringLiteral("empenhos_%1.csv").arg(language));
        QStringList detailTitles;
        QStringList searchTitles;
        QList<QPair<QString, QString>> offered;  // code, name as the search lists them
        bool detailRan = false;
        karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoDetalhe"), [&](QWidget *modal) {
            detailRan = true;
            auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
            checkNoClash(detail, detail->PopupMenu2, QStringLiteral("distribution detail"));
            detailTitles = titlesOf(detail->DBGrid1);
            answerSaveDialog(items);
            pressExportKey(detail->DBGrid1);

            bool searchRan = false;
            karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoPesquisaEmpenho"), [&](QWidget *modal) {
                searchRan = true;
                auto *search = static_cast<TF_ItemOrcamentoPesquisaEmpenho *>(modal);
                checkNoClash(search, search->PopupMenu3, QStringLiteral("commitment search"));
                searchTitles = titlesOf(search->DBGrid1);
                for (int row = 0; row < search->Q_Pesquisa->recordCountReadingAll(); ++row)
                    offered << qMakePair(search->DBGrid1->model()->index(row, 0).data(Qt::EditRole).toString(),
                                         search->DBGrid1->model()->index(row, 1).data().toString());
                answerSaveDialog(commitments);
                pressExportKey(search->DBGrid1);
                search->B_Sair->click();
            });
            detail->SpeedButton4->click();
            QVERIFY2(searchRan, "the commitment search opened");
            detail->B_Sair->click();
        });
        window->B_Altera->click();
        QVERIFY2(detailRan, "the distribution detail opened");
        window->close();
        window.reset();

        // The items as stored, by commitment.
        const QJsonObject book = karvo::test::readBack(QStringLiteral("xlsx"), items);
        const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
        QCOMPARE(sheets.size(), 1);  // no colours that mean anything here: no legend
        const QJsonArray cells = rowsOf(sheets.at(0).toObject());
        const int stored = session.adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1")
                                                  .arg(kDistributedLine))
                               .toInt();
        QVERIFY(stored > 0);
        QCOMPARE(cells.size(), stored + 1);
        for (int column = 0; column < detailTitles.size(); ++column)
            QCOMPARE(cell(cells, 0, column).value(QStringLiteral("v")).toString(), detailTitles.at(column));
        for (int row = 1; row <= stored; ++row) {
            const int code = qRound(cell(cells, row, 0).value(QStringLiteral("v")).toDouble());
            const double amount = session
                                      .adminValue(QStringLiteral("SELECT valor_empenho FROM karvo_ger.item_orcamento"
                                                                 " WHERE id_orcamento_detalhe = %1 AND codigo_empenho = %2")
                                                      .arg(kDistributedLine)
                                                      .arg(code))
                                      .toDouble();
            compareNumber(cell(cells, row, 2).value(QStringLiteral("v")), amount, "item amount");
            QCOMPARE(cell(cells, row, 2).value(QStringLiteral("fmt")).toString(), kAmountFormat);
            QCOMPARE(cell(cells, row, 2).value(QStringLiteral("fill")).toString(), QString());
        }

        // The commitments the line may still take, as the search listed them.
        const QJsonObject read = karvo::test::readBack(QStringLiteral("csv"), commitments);
        const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), offered.size() + 1);
        QVERIFY(!offered.isEmpty());
        QCOMPARE(rows.at(0).toArray().at(0).toString(), searchTitles.at(0));
        QCOMPARE(rows.at(0).toArray().at(1).toString(), searchTitles.at(1));
        for (int row = 0; row < offered.size(); ++row) {
            const QJsonArray fields = rows.at(row + 1).toArray();
            QCOMPARE(fields.at(0).toString().toDouble(), offered.at(row).first.toDouble());
            QCOMPARE(fields.at(1).toString(), offered.at(row).second);
            const QString name = session.adminValue(QStringLiteral("SELECT descricao FROM karvo_ger.empenho WHERE codigo_empenho = %1")
                                                        .arg(fields.at(0).toString()))
                                     .toString();
            QCOMPARE(fields.at(1).toString(), name);
        }
    }
}

// Dates as dates: the inconsistency list, its rows written by the session as a failed posting
// writes them.
void ExportWindowTest::inconsistencyList()
{
    db::Query key(QStringLiteral("Data_Base"));
    key.setSqlText(QStringLiteral("SELECT KARVO.CHAVE_SESSAO() CHAVE FROM DUAL"));
    key.open();
    const QString chave = key.field(QStringLiteral("CHAVE")).asString();
    session.admin(QStringLiteral("INSERT INTO karvo_fis.inconsistencia_contabilizacao_dados"
                                 " (chave_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)"
                                 " SELECT '%1', 1, DATE '2024-03-05' + (n % 3), n, 'ITEM ORÇAMENTO',"
                                 " 'Orç. ' || n, 'Empenho sem conta, \"' || n || '\"' FROM generate_series(1, 12) n")
                      .arg(chave));
    const auto clear = qScopeGuard([&] {
        session.admin(QStringLiteral("DELETE FROM karvo_fis.inconsistencia_contabilizacao_dados WHERE chave_sessao = '%1'").arg(chave));
    });

    for (int language : {1, 3}) {
        setLanguage(language);
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> list(makeForm<TF_ProcessarContabilizacaoInconsistencia>());
        list->show();
        QCOMPARE(list->cxGrid1->model()->rowCount(), 12);
        checkNoClash(list.get(), list->PopupMenu3, QStringLiteral("inconsistency list"));
        const QStringList titles = titlesOf(list->cxGrid1);
        const QString file = path(QStringLiteral("inconsistencias_%1.xlsx").arg(language));
        answerSaveDialog(file);
        pressExportKey(list->cxGrid1);
        list->close();

        const QJsonObject book = karvo::test::readBack(QStringLiteral("xlsx"), file);
        const QJsonObject sheet = book.value(QStringLiteral("sheets")).toArray().at(0).toObject();
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), language == 1 ? QStringLiteral("Inconsistências Contábeis")
                                                                               : QStringLiteral("Accounting Inconsistencies"));
        const QJsonArray cells = rowsOf(sheet);
        QCOMPARE(cells.size(), 13);
        for (int column = 0; column < titles.size(); ++column)
            QCOMPARE(cell(cells, 0, column).value(QStringLiteral("v")).toString(), titles.at(column));
        for (int row = 1; row <= 12; ++row) {
            const int chaveValue = qRound(cell(cells, row, 2).value(QStringLiteral("v")).toDouble());
            const QString stored = session
                                       .adminValue(QStringLiteral("SELECT to_char(data, 'YYYY-MM-DD') || '|' || descricao_erro"
                                                                  " FROM karvo_fis.inconsistencia_contabilizacao_dados"
                                                                  " WHERE chave_sessao = '%1' AND chave = %2")
                                                       .arg(chave)
                                                       .arg(chaveValue))
                                       .toString();
            QCOMPARE(cell(cells, row, 1).value(QStringLiteral("t")).toString(), QStringLiteral("date"));
            QCOMPARE(cell(cells, row, 1).value(QStringLiteral("fmt")).toString(), QStringLiteral("dd/mm/yyyy"));
            QCOMPARE(cell(cells, row, 1).value(QStringLiteral("v")).toString().left(10), stored.section(u'|', 0, 0));
            QCOMPARE(cell(cells, row, 5).value(QStringLiteral("v")).toString(), stored.section(u'|', 1));
        }
    }
}

void ExportWindowTest::unwritableFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx in a folder that does not exist") << "nenhuma/pasta/lista.xlsx";
    QTest::newRow("csv in a folder that does not exist") << "nenhuma/pasta/lista.csv";
    QTest::newRow("xlsx under a file taken for a folder") << "arquivo.txt/lista.xlsx";
    QTest::newRow("csv under a file taken for a folder") << "arquivo.txt/lista.csv";
}

// The user is told which file could not be written; nothing is left behind and nothing is
// reported as done.
void ExportWindowTest::unwritableFile()
{
    QFETCH(QString, file);
    QFile plain(path(QStringLiteral("arquivo.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QStringList before = QDir(folder->path()).entryList(QDir::Files | QDir::Hidden);

    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    karvo::test::MessageLog log;
    answerSaveDialog(path(file));
    pressExportKey(window->DBGrid1);
    QCOMPARE(log.boxes().size(), 1);
    QCOMPARE(log.boxes().constFirst().icon, QMessageBox::Critical);
    const QString text = log.boxes().constFirst().text;
    QVERIFY2(text.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + path(file) + u':'), qPrintable(text));
    QVERIFY(!QFileInfo::exists(path(file)));
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), before);

    // A folder where the file should go: the workbook is written beside it and then refused
    // its place; the folder stays, and no part of the workbook is left.
    const QString taken = path(QStringLiteral("pasta.xlsx"));
    QVERIFY(QDir().mkpath(taken));
    auto *command = window->DBGrid1->findChild<karvo::sheet::ExportCommand *>();
    QVERIFY(command);
    try {
        karvo::sheet::writeSheet(command->sheet(), taken, karvo::sheet::FileFormat::Xlsx);
        QFAIL("a folder in the file's place was not refused");
    } catch (const karvo::sheet::ExportError &error) {
        QVERIFY2(error.message().contains(taken), qPrintable(error.message()));
    }
    QVERIFY(QFileInfo(taken).isDir());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), before);
    QDir(taken).removeRecursively();
    window->close();
}

void ExportWindowTest::aFileOfAnotherKindIsRefused()
{
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    karvo::test::MessageLog log;
    answerSaveDialog(path(QStringLiteral("lista.txt")));
    pressExportKey(window->DBGrid1);
    QCOMPARE(log.boxes().size(), 1);
    QVERIFY2(log.boxes().constFirst().text.contains(QStringLiteral(".xlsx")), qPrintable(log.boxes().constFirst().text));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("lista.txt"))));

    // And a list without lines has nothing to export: no dialog, a word to the user.
    karvo::test::MessageLog empty;
    window->LimpaOrcamento();
    pressExportKey(window->DBGrid1);
    QCOMPARE(empty.boxes().size(), 1);
    QCOMPARE(empty.boxes().constFirst().text, QStringLiteral("Não há linhas para exportar."));
    window->close();
}

// An export killed while it writes (SIGKILL: no clean-up of its own) leaves nothing beside the
// file it was to write: what it wrote lies in a folder of the user's alone, and the next start of
// the module removes it.
void ExportWindowTest::aKilledExportLeavesNoRowsBesideTheFile()
{
    db::Query rows(QStringLiteral("Data_Base"));
    rows.setSqlText(QStringLiteral("SELECT id_item_orcamento, valor_empenho FROM karvo_ger.item_orcamento"));
    rows.open();
    QVERIFY(rows.recordCountReadingAll() > 10);
    sheet::Sheet items;
    items.name = QStringLiteral("Itens");
    items.columns = {{QStringLiteral("Item"), 0, QString(), Qt::AlignRight, 80, {}},
                     {QStringLiteral("Valor"), 1, kAmountFormat, Qt::AlignRight, 80, {}}};
    items.rows = &rows;
    items.rowLook = [](int row) {
        if (row == 10)
            ::raise(SIGKILL);
        return sheet::RowLook{};
    };
    QTemporaryDir target;
    QVERIFY(target.isValid());
    const QString file = target.filePath(QStringLiteral("itens.xlsx"));

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        try {
            sheet::writeXlsx(items, file);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the export was killed half way");

    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    const QDir scratch(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(QStringLiteral("karvo-export")));
    const QStringList left = scratch.entryList({QStringLiteral("%1-*.partial").arg(child)}, QDir::Files);
    QCOMPARE(left.size(), 1);
    QCOMPARE(QFileInfo(scratch.path()).permissions()
                 & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());

    // What the module's start does.
    sheet::removeLeftoverScratch();
    QCOMPARE(scratch.entryList({QStringLiteral("%1-*.partial").arg(child)}, QDir::Files), QStringList());
}

void ExportWindowTest::filesUnderTheUsersLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("decimalPoint");  // the C library's, once the locale is active
    QTest::newRow("pt_BR") << QByteArray("pt_BR.UTF-8") << 1 << ",";
    QTest::newRow("es_ES") << QByteArray("es_ES.UTF-8") << 2 << ",";
    QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << 3 << ".";
}

// The files are the same under every locale: numbers, widths and margins as the formats write
// them, whatever the process's own locale (the C library's, which printf follows, and Qt's).
void ExportWindowTest::filesUnderTheUsersLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(int, language);
    QFETCH(QString, decimalPoint);
    const QByteArray before = std::setlocale(LC_ALL, nullptr);
    const QLocale qtBefore;
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_ALL, before.constData());
        QLocale::setDefault(qtBefore);
    });
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()),
             qPrintable(QStringLiteral("%1 is not compiled on this machine (localedef)").arg(QLatin1String(locale))));
    QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), decimalPoint);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale.left(5))));
    QCOMPARE(QLocale().decimalPoint(), decimalPoint);
    setLanguage(language);
    // Amounts with cents on one line of the budget: the decimal separator is met.
    session.arrangeLine(1010105, 12345.67, QStringLiteral("D"), {{1001, 179.19}, {1008, 0.7}});

    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    const int count = window->DBGrid1->model()->rowCount();
    QVERIFY(count > 0);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString workbook = path(QStringLiteral("locale_%1.xlsx").arg(tag));
    const QString csv = path(QStringLiteral("locale_%1.csv").arg(tag));
    answerSaveDialog(workbook);
    pressExportKey(window->DBGrid1);
    QVERIFY(QFileInfo::exists(workbook));
    answerSaveDialog(csv);
    pressExportKey(window->DBGrid1);
    QVERIFY(QFileInfo::exists(csv));

    // The amounts as the database writes them: budgeted, distributed, balance.
    const auto storedAmounts = [](qint64 line) {
        const QString sql = QStringLiteral(
            "SELECT o.valor_objeto_custo::text || ';' || COALESCE(SUM(i.valor_empenho), 0)::text || ';'"
            "       || (o.valor_objeto_custo - COALESCE(SUM(i.valor_empenho), 0))::text"
            "  FROM karvo_ger.orcamento_detalhe o"
            "  LEFT JOIN karvo_ger.item_orcamento i ON i.id_orcamento_detalhe = o.id_orcamento_detalhe"
            " WHERE o.id_orcamento_detalhe = %1 GROUP BY o.valor_objeto_custo");
        return session.adminValue(sql.arg(line)).toString().split(u';');
    };

    // openpyxl refuses a workbook with a decimal comma anywhere in its numbers.
    const QJsonObject book = karvo::test::readBack(QStringLiteral("xlsx"), workbook);
    const QJsonObject list = book.value(QStringLiteral("sheets")).toArray().at(0).toObject();
    const QJsonObject margins = list.value(QStringLiteral("margins")).toObject();
    QCOMPARE(margins.value(QStringLiteral("left")).toDouble(), 0.7);
    QCOMPARE(margins.value(QStringLiteral("top")).toDouble(), 0.75);
    const QJsonObject widths = list.value(QStringLiteral("widths")).toObject();
    for (int column = 0; column < window->DBGrid1->model()->columnCount(); ++column) {
        const double width = widths.value(QString(QChar(u'A' + column))).toDouble();
        QVERIFY2(std::fabs(width * 7 + 5 - window->DBGrid1->columnWidth(column)) <= 7,
                 qPrintable(QStringLiteral("column %1: %2 characters").arg(column).arg(width)));
    }
    const QJsonArray cells = rowsOf(list);
    QCOMPARE(cells.size(), count + 1);
    const QJsonArray lines = karvo::test::readBack(QStringLiteral("csv"), csv).value(QStringLiteral("rows")).toArray();
    QCOMPARE(lines.size(), count + 1);
    bool fractionSeen = false;
    for (int row = 0; row < count; ++row) {
        const QStringList stored = storedAmounts(lineAt(window.get(), row));
        QCOMPARE(stored.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const int column = 3 + i;
            const QJsonValue number = cell(cells, row + 1, column).value(QStringLiteral("v"));
            QVERIFY2(number.isDouble(), qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
            QCOMPARE(number.toDouble(), stored.at(i).toDouble());
            // Plain in the CSV, in the language's convention: no grouping, the decimal comma
            // beside semicolons (Portuguese, Spanish), the point beside commas (English).
            QString field = lines.at(row + 1).toArray().at(column).toString();
            QVERIFY2(!field.contains(language == 3 ? u',' : u'.'), qPrintable(field));
            bool ok = false;
            QCOMPARE(field.replace(u',', u'.').toDouble(&ok), stored.at(i).toDouble());
            QVERIFY(ok);
            fractionSeen = fractionSeen || stored.at(i).toDouble() != std::floor(stored.at(i).toDouble());
        }
    }
    QVERIFY2(fractionSeen, "an amount with cents is among the lines");
    window->close();

    // A moment with its time of day is a fraction of a day in the workbook: written the C way too.
    db::Query moment(QStringLiteral("Data_Base"));
    moment.setSqlText(QStringLiteral("SELECT TO_DATE('05/03/2024 12:30:00', 'DD/MM/YYYY HH24:MI:SS') MOMENTO,"
                                     " 179.19 VALOR FROM DUAL"));
    moment.open();
    sheet::Sheet written;
    written.name = QStringLiteral("Momento");
    written.columns = {{QStringLiteral("Momento"), 0, QString(), Qt::AlignLeft, 130, {}},
                       {QStringLiteral("Valor"), 1, kAmountFormat, Qt::AlignRight, 69, {}}};
    written.rows = &moment;
    const QString momentBook = path(QStringLiteral("momento_%1.xlsx").arg(tag));
    const QString momentCsv = path(QStringLiteral("momento_%1.csv").arg(tag));
    sheet::writeXlsx(written, momentBook);
    sheet::writeCsv(written, momentCsv);
    const QJsonArray momentCells =
        rowsOf(karvo::test::readBack(QStringLiteral("xlsx"), momentBook).value(QStringLiteral("sheets")).toArray().at(0).toObject());
    QCOMPARE(cell(momentCells, 1, 0).value(QStringLiteral("t")).toString(), QStringLiteral("date"));
    QCOMPARE(cell(momentCells, 1, 0).value(QStringLiteral("v")).toString(), QStringLiteral("2024-03-05T12:30:00"));
    QCOMPARE(cell(momentCells, 1, 1).value(QStringLiteral("v")).toDouble(), 179.19);
    const QJsonArray momentLine =
        karvo::test::readBack(QStringLiteral("csv"), momentCsv).value(QStringLiteral("rows")).toArray().at(1).toArray();
    QCOMPARE(momentLine.at(0).toString(), QStringLiteral("2024-03-05 12:30:00"));
    QCOMPARE(momentLine.at(1).toString(), QStringLiteral("179.19"));
}
