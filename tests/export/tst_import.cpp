// "Importa": the rules a sheet's rows are judged by, and the round trip on the demo database:
// the distribution exported, changed in the file by another program (openpyxl), imported
// through the window, and the database holding what the file says; a file with one bad row
// writes nothing, and the server refuses an import of a login without the update permission.

#include "export/tst_export.h"
#include "export/file_dialogs.h"
#include "export/read_back.h"

#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"
#include "database/sql_session.h"
#include "support/window_test_support.h"

#include "budget/item_import.h"
#include "budget/item_import_rules.h"
#include "budget/u_item_orcamento.h"
#include "budget/u_item_orcamento_importa.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "db/query.h"
#include "export/export_command.h"
#include "export/sheet_reader.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace karvo;
using karvo::budget::ImportVerdict;
using karvo::sheet::NumberConvention;
using karvo::sheet::ReadCell;

// Tests the import at three depths: parsing and judging functions on data built in memory, the
// windows driven with files in a temporary folder, and the server function called directly in SQL.
// The database tests share one session and one budget line; each arranges that line first and
// compares what is stored through the administrator's connection, so no test relies on what
// another left behind. The declaration below lets a verdict travel as a column of the data-driven
// tests, from newRow to QFETCH.
Q_DECLARE_METATYPE(karvo::budget::ImportVerdict)

namespace {

karvo::test::BudgetSession session;
// Held by pointer so that initTestCase creates the folder and cleanupTestCase deletes it with its
// files, instead of a static destructor at program exit.
std::unique_ptr<QTemporaryDir> folder;

constexpr qint64 kLine = 1010101;  // "Contabilidade": 12.500,00 over 1001 and 1005

// The decimal sign comes first and the grouping sign second: kComma reads 1.234,56 and kPoint
// reads 1,234.56, both as 123456 cents.
const NumberConvention kComma{u',', u'.'};
const NumberConvention kPoint{u'.', u','};

QString path(const QString &name) { return folder->filePath(name); }

// Joins the line's items into one string in code order, such as "1001:2500.00 1002:999.50", so a
// single comparison checks codes and amounts and also shows any item too many or missing. With no
// items string_agg gives null, which toString turns into an empty string.
QString storedItems(qint64 line)
{
    return session
        .adminValue(QStringLiteral("SELECT string_agg(codigo_empenho || ':' || valor_empenho, ' ' ORDER BY codigo_empenho)"
                                   " FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1")
                        .arg(line))
        .toString();
}

// Opens line kLine's distribution and runs WORK in it.
void inTheDetail(const std::function<void(TF_ItemOrcamentoDetalhe *)> &work)
{
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    // QVERIFY returns from this helper only. A failure marks the test as failed, but the caller
    // carries on without WORK having run, so code after a call to inTheDetail cannot count on its
    // effects.
    QVERIFY(window->MainTable->locate(QStringLiteral("ID_ORCAMENTO_DETALHE"), double(kLine)));
    bool ran = false;
    // Registered before the click on B_Altera because the detail is modal: the click returns only
    // once the window has closed. WORK runs inside that wait and the click on B_Sair ends it,
    // which is also why capturing locals by reference is enough. The window is found by its name,
    // and the static_cast does not check that its class fits.
    karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoDetalhe"), [&](QWidget *modal) {
        ran = true;
        auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
        work(detail);
        detail->B_Sair->click();
    });
    window->B_Altera->click();
    // Without this check a detail that did not open would skip WORK and all the checks in it, and
    // the test could still pass.
    QVERIFY2(ran, "the distribution detail opened");
    window->close();
}


}  // namespace

// Qt Test calls this once before the first test; if the folder cannot be made, the failed check
// keeps the tests from running at all.
void ImportTest::initTestCase()
{
    session.setUp(QStringLiteral("import"));
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void ImportTest::cleanupTestCase()
{
    folder.reset();
    session.tearDown();
}

// Columns: the cell's text, whether the file held it as a number, the sheet's convention for text,
// the expected cents and the verdict. A cell held as a number is read with a point whatever the
// convention, which is why the first rows say decimal comma and still expect 1234.56 to give
// 123456. The 0 in refused rows is a filler that amounts() does not compare.
void ImportTest::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<qlonglong>("cents");
    QTest::addColumn<ImportVerdict>("verdict");
    const auto ok = ImportVerdict::Accepted;
    QTest::newRow("a workbook's number") << "1234.56" << true << true << 123456LL << ok;
    // The tail of 10^-14 is the noise of a binary double and is dropped, giving 17919 cents. The
    // 12.345 two rows below has a real third decimal and is refused instead.
    QTest::newRow("a binary fraction written with every digit") << "179.19000000000001" << true << true << 17919LL << ok;
    QTest::newRow("a number in exponent form") << "1.25E3" << true << true << 125000LL << ok;
    QTest::newRow("a workbook's number with cents of cents") << "12.345" << true << true << 0LL
                                                               << ImportVerdict::MoreDecimalsThanCents;
    QTest::newRow("zeros past the cents are no decimals") << "12.3400" << true << true << 1234LL << ok;
    // Thirteen digits before the point and two after. The next row is one cent more and already
    // out of range, so the two pin the limit from both sides.
    QTest::newRow("the largest amount the column holds") << "9999999999999.99" << true << true << 999999999999999LL << ok;
    QTest::newRow("past the column's limit") << "10000000000000" << true << true << 0LL << ImportVerdict::OutOfRange;
    QTest::newRow("text in the decimal-comma convention") << "1.234,56" << false << true << 123456LL << ok;
    QTest::newRow("a negative amount") << "-300,5" << false << true << -30050LL << ok;
    QTest::newRow("text in the point convention") << "1,234.56" << false << false << 123456LL << ok;
    QTest::newRow("the other convention's text is no number") << "1,234.56" << false << true << 0LL
                                                               << ImportVerdict::NotANumber;
    // Under the comma convention a point groups thousands, as in 1.234,56. Here two digits follow
    // it and there is no comma, and the text is expected to mean 12.34, or 1234 cents; the next
    // row has both signs with a group of two digits and is refused.
    QTest::newRow("a keypad's point, as typed") << "12.34" << false << true << 1234LL << ok;
    QTest::newRow("grouping out of place") << "1.23,4" << false << true << 0LL << ImportVerdict::NotANumber;
    QTest::newRow("more decimals than cents, not rounded") << "12,345" << false << true << 0LL
                                                          << ImportVerdict::MoreDecimalsThanCents;
    QTest::newRow("a word") << "doze" << false << true << 0LL << ImportVerdict::NotANumber;
    // An empty amount is refused, not read as zero, so a forgotten cell cannot set an item to
    // zero.
    QTest::newRow("an empty cell") << "" << false << true << 0LL << ImportVerdict::NotANumber;
    QTest::newRow("NaN is no number") << "NaN" << true << false << 0LL << ImportVerdict::NotANumber;
}

void ImportTest::amounts()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, decimalComma);
    QFETCH(qlonglong, cents);
    QFETCH(ImportVerdict, verdict);
    const karvo::budget::ParsedAmount parsed =
        karvo::budget::parseImportedAmount(ReadCell{text, number}, decimalComma ? kComma : kPoint);
    QCOMPARE(int(parsed.verdict), int(verdict));
    // Cents carry a meaning only with an accepted verdict; for a refused text nothing is expected
    // of them.
    if (verdict == ImportVerdict::Accepted)
        QCOMPARE(parsed.cents, cents);
}

// The separator decides the number convention, which travels with the table while the cells stay
// text. In the literals, the string is split after an escape when the next letter is a hex digit:
// "\xb3" followed directly by "digo" would take the d into the escape, whereas the r of "rios"
// ends it by itself.
void ImportTest::csvConventions()
{
    // Semicolons: decimal commas; a field quoted for its separator; the export's formula guard off.
    const karvo::sheet::ReadTable semicolons =
        karvo::sheet::readCsvText("C\xc3\xb3" "digo;Empenho;Or\xc3\xa7" "ado\r\n1001;\"Sal\xc3\xa1rios; encargos\";9.800,50\r\n"
                                  "1005;'=1+2;-300\r\n");
    QCOMPARE(semicolons.numbers.decimal, QChar(u','));
    QCOMPARE(semicolons.rows.size(), 3);
    QCOMPARE(semicolons.rows.at(1).at(1).text, QStringLiteral("Salários; encargos"));
    QCOMPARE(semicolons.rows.at(2).at(1).text, QStringLiteral("=1+2"));
    QCOMPARE(semicolons.rows.at(2).at(2).text, QStringLiteral("-300"));
    // Row numbers count from 1 and include the title row, so index 2 is row 3 of the file.
    QCOMPARE(semicolons.rowNumbers.at(2), 3);
    // Commas: the point; a line break inside quotes keeps the rows' numbers in the file.
    const karvo::sheet::ReadTable commas = karvo::sheet::readCsvText("Code,Commitment,Budgeted\n1001,\"two\nlines\",9800.5\n1005,x,1\n");
    QCOMPARE(commas.numbers.decimal, QChar(u'.'));
    QCOMPARE(commas.rows.at(1).at(1).text, QStringLiteral("two\nlines"));
    QCOMPARE(commas.rowNumbers.at(2), 4);
    // What the export guards, the import gives back as it was.
    for (const QString &text : {QStringLiteral("=1+2"), QStringLiteral("+5"), QStringLiteral("@SUM(A1)"),
                                QStringLiteral("-x"), QStringLiteral("Manutenção")}) {
        // The leading field and semicolon make the text the second of two columns. "Manutenção" is
        // there for text that starts with an ordinary letter and holds characters outside ASCII.
        const QByteArray line = ("a;" + karvo::sheet::guardedCsvText(text) + "\r\n").toUtf8();
        QCOMPARE(karvo::sheet::readCsvText(line).rows.at(0).at(1).text, text);
    }
    // The round trip would also succeed if neither side did anything, so this pins the guard
    // itself: one apostrophe in front.
    QCOMPARE(karvo::sheet::guardedCsvText(QStringLiteral("=1+2")), QStringLiteral("'=1+2"));
}

// The columns are the three cells of the table's last row in verdicts(), read with decimal commas,
// and the verdict expected for that row.
void ImportTest::verdicts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("commitment");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<ImportVerdict>("verdict");
    // The line of 1000 holds 1001: 600 and 1002: 0; the file gives the rows below after a first
    // row that sets 1002 to 300 on the same line.
    QTest::newRow("a new item within the balance") << "Pintura" << "1003" << "100" << ImportVerdict::Accepted;
    // The cell matches cost object 700 of the line "Pintura": a line can be given by name or by
    // code, and leading zeros do not count.
    QTest::newRow("the line by its cost object's code, with zeros") << "0000700" << "1003" << "100" << ImportVerdict::Accepted;
    QTest::newRow("an unknown line") << "Nenhuma" << "1003" << "1" << ImportVerdict::UnknownLine;
    QTest::newRow("two lines of one cost object") << "Dupla" << "1003" << "1" << ImportVerdict::AmbiguousLine;
    QTest::newRow("an unknown commitment") << "Pintura" << "9999" << "1" << ImportVerdict::UnknownCommitment;
    QTest::newRow("a code that is no number") << "Pintura" << "10x" << "1" << ImportVerdict::UnknownCommitment;
    QTest::newRow("an inactive commitment") << "Pintura" << "1012" << "1" << ImportVerdict::CommitmentNotAllowed;
    QTest::newRow("a revenue commitment on an expense line") << "Pintura" << "2001" << "1" << ImportVerdict::CommitmentOfOtherType;
    // A commitment may appear once per line in a file. The later row is the one refused; the first
    // keeps its accepted verdict.
    QTest::newRow("the first row's commitment again") << "Pintura" << "1002" << "1" << ImportVerdict::Duplicate;
    QTest::newRow("not a number") << "Pintura" << "1003" << "abc" << ImportVerdict::NotANumber;
    QTest::newRow("cents of cents") << "Pintura" << "1003" << "0,001" << ImportVerdict::MoreDecimalsThanCents;
    // 600 kept + 300 + 101 > 1000; 100 fills it exactly.
    QTest::newRow("one cent over the balance") << "Pintura" << "1003" << "100,01" << ImportVerdict::OverBalance;
    // The sum becomes 600 + 300 - 50 = 850, below the line's 1000.
    QTest::newRow("a negative amount raises the balance") << "Pintura" << "1003" << "-50" << ImportVerdict::Accepted;
}

void ImportTest::verdicts()
{
    QFETCH(QString, line);
    QFETCH(QString, commitment);
    QFETCH(QString, amount);
    QFETCH(ImportVerdict, verdict);
    karvo::budget::ImportContext context;
    // Amounts are in cents. Of the line's 100000, 1001 keeps 60000 because the file does not
    // mention it, and the first row gives 1002 30000 in place of its stored 0. That leaves 10000
    // for the tested row: "100" fits and "100,01", or 10001, does not.
    context.lines << karvo::budget::ImportLine{7, QStringLiteral("D"), 100000, 700, QStringLiteral("Pintura"),
                                               {{1001, 60000}, {1002, 0}}};
    context.lines << karvo::budget::ImportLine{8, QStringLiteral("D"), 100000, 800, QStringLiteral("Dupla"), {}};
    context.lines << karvo::budget::ImportLine{9, QStringLiteral("D"), 100000, 801, QStringLiteral("dupla"), {}};
    // Each entry holds a name, a type and whether it is active. 1012 is inactive and 2001 has type
    // R against the lines' D, which lead to CommitmentNotAllowed and CommitmentOfOtherType.
    context.commitments.insert(1001, {QStringLiteral("Salários"), QStringLiteral("D"), true});
    context.commitments.insert(1002, {QStringLiteral("Encargos"), QStringLiteral("D"), true});
    context.commitments.insert(1003, {QStringLiteral("Férias"), QStringLiteral("D"), true});
    context.commitments.insert(1012, {QStringLiteral("Antigo"), QStringLiteral("D"), false});
    context.commitments.insert(2001, {QStringLiteral("Vendas"), QStringLiteral("R"), true});
    karvo::sheet::ReadTable table;
    // No reader ran to find the convention from a separator, so it is set by hand.
    table.numbers = kComma;
    // A title row, a first data row that is good in every case, and the row under test.
    table.rows = {{{QStringLiteral("Objeto de Custo")}, {QStringLiteral("Código")}, {QStringLiteral("Orçado")}},
                  {{QStringLiteral("Pintura")}, {QStringLiteral("1002")}, {QStringLiteral("300")}},
                  {{line}, {commitment}, {amount}}};
    table.rowNumbers = {1, 2, 3};
    const karvo::budget::ImportColumns columns = karvo::budget::columnsByTitle(table.rows.at(0));
    QCOMPARE(columns.line, 0);
    QCOMPARE(columns.commitment, 1);
    QCOMPARE(columns.amount, 2);
    const karvo::budget::ImportJudgement judged = karvo::budget::judgeImport(table, columns, context);
    // The title row is not judged, so three table rows give two verdicts; fileRow below still
    // counts it and is 3 for the second.
    QCOMPARE(judged.rows.size(), 2);
    QCOMPARE(int(judged.rows.at(0).verdict), int(ImportVerdict::Accepted));
    QCOMPARE(int(judged.rows.at(1).verdict), int(verdict));
    QCOMPARE(judged.rows.at(1).fileRow, 3);
    // canApply speaks for the whole file: one refused row takes it away even though the first row
    // was accepted.
    QCOMPARE(judged.canApply(), verdict == ImportVerdict::Accepted);

    // Without the update permission nothing is accepted.
    context.mayChange = false;
    // This row was accepted a moment ago with the same table, so the permission alone accounts for
    // the new verdict.
    QCOMPARE(int(karvo::budget::judgeImport(table, columns, context).rows.at(0).verdict), int(ImportVerdict::NoPermission));
}

// A file that gives one line 9,300 items at the amount column's limit: their sum passes int64
// cents (9.2 × 10^18) near the 9,224th and must still be over the line's balance, not wrap round.
void ImportTest::balanceOfSumsPastInt64Cents()
{
    constexpr int kRows = 9300;
    karvo::budget::ImportContext context;
    // The line's amount equals one item at the limit, so the first row fills it exactly and each
    // later row is over.
    context.lines << karvo::budget::ImportLine{7, QStringLiteral("D"), 999999999999999, 700, QStringLiteral("Pintura"), {}};
    karvo::sheet::ReadTable table;
    table.numbers = kComma;
    table.rows = {{{QStringLiteral("Objeto de Custo")}, {QStringLiteral("Código")}, {QStringLiteral("Orçado")}}};
    table.rowNumbers = {1};
    for (int i = 1; i <= kRows; ++i) {
        // Every row gets its own registered code; otherwise Duplicate or UnknownCommitment would
        // refuse it before the balance mattered.
        context.commitments.insert(100000 + i, {QStringLiteral("Empenho %1").arg(i), QStringLiteral("D"), true});
        table.rows.append({{QStringLiteral("Pintura")}, {QString::number(100000 + i)}, {QStringLiteral("9999999999999,99")}});
        table.rowNumbers << i + 1;
    }
    const karvo::budget::ImportJudgement judged =
        karvo::budget::judgeImport(table, karvo::budget::columnsByTitle(table.rows.at(0)), context);
    QCOMPARE(judged.rows.size(), kRows);
    QCOMPARE(int(judged.rows.first().verdict), int(ImportVerdict::Accepted));
    QCOMPARE(judged.rows.first().amount, karvo::budget::Cents(999999999999999));
    // Counted by verdict and then compared with the judgement's own total: both must be kRows - 1,
    // which shows that no row was refused for another reason.
    int over = 0;
    for (const auto &row : judged.rows)
        over += row.verdict == ImportVerdict::OverBalance;
    QCOMPARE(over, kRows - 1);
    QCOMPARE(judged.refused, kRows - 1);
}

// Exported, changed by another program, imported through the window: the line holds what the
// file says, and its history names the import's file.
void ImportTest::roundTripThroughTheDetail()
{
    // These amounts are whole units, not cents. The edited file gives 9000.5 + 2500 + 999.5 =
    // 12500, exactly the line. Its first row raises 1005 while 1001 is still stored at 9800,
    // together 18800.5, so it can be accepted only if items named further down count at the file's
    // amounts and not at the stored ones.
    session.arrangeLine(kLine, 12500, QStringLiteral("D"), {{1001, 9800}, {1005, 2700}});
    const QString file = path(QStringLiteral("distribuicao.xlsx"));
    inTheDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        // The answer is set up before the key press, since the dialog opens while the key is being
        // handled.
        karvo::test::answerFileDialog(QStringLiteral("ExportDialog"), file);
        karvo::test::pressWindowKey(detail->DBGrid1, karvo::sheet::ExportCommand::key());
    });
    QVERIFY(QFileInfo::exists(file));
    const QJsonObject written = karvo::test::readBack(QStringLiteral("xlsx"), file);
    QCOMPARE(written.value(QStringLiteral("title")).toString(), QStringLiteral("Detalhe Item Orçamento"));
    QCOMPARE(written.value(QStringLiteral("creator")).toString(), QStringLiteral("KARVO_DEMO"));
    // The creation time differs from run to run, so it only has to be present.
    QVERIFY(!written.value(QStringLiteral("created")).toString().isEmpty());

    // Rows 2 and 3 are 1005 and 1001 (the grid's order, by name); a new commitment below.
    karvo::test::readBack(QStringLiteral("edit"), file,
                          {QStringLiteral("C2=9000.5"), QStringLiteral("C3=2500"), QStringLiteral("A4=1002"),
                           QStringLiteral("C4=999.5")});
    QString summary;
    inTheDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        bool previewed = false;
        // A second modal wait inside the first: this handler is registered from within the
        // detail's handler and runs once the file dialog has been answered. The summary is copied
        // out because the label is gone when it is compared.
        karvo::test::whenWindow(QStringLiteral("F_Item_Orcamento_Importa"), [&](QWidget *modal) {
            previewed = true;
            auto *preview = static_cast<TF_Item_Orcamento_Importa *>(modal);
            summary = preview->L_Resumo->text();
            QCOMPARE(preview->DBGrid1->model()->rowCount(), 3);
            // On failure the summary is printed, which names the first refused row.
            QVERIFY2(preview->B_Importa->isEnabled(), qPrintable(summary));
            preview->B_Importa->click();
        });
        karvo::test::answerFileDialog(QStringLiteral("ImportDialog"), file);
        QAction *importing = detail->findChild<QAction *>(QStringLiteral("Importa1"));
        QVERIFY(importing);
        QCOMPARE(importing->text(), QStringLiteral("Im&porta"));
        karvo::test::pressWindowKey(detail->DBGrid1, importing->shortcut());
        QVERIFY2(previewed, "the preview opened");
        // The open detail must show the added item without being opened again: two items before,
        // three now.
        QCOMPARE(detail->Q_ItemOrcamento->recordCountReadingAll(), 3);
    });
    QCOMPARE(summary, QStringLiteral("Todas as 3 linha(s) podem ser importadas."));
    QCOMPARE(storedItems(kLine), QStringLiteral("1001:2500.00 1002:999.50 1005:9000.50"));
    QCOMPARE(session
                 .adminValue(QStringLiteral("SELECT string_agg(h.operacao || h.codigo_empenho || '@' || i.arquivo, ' '"
                                            " ORDER BY h.codigo_empenho) FROM karvo_ger.item_orcamento_historico h"
                                            " JOIN karvo_ger.item_orcamento_importacao i USING (id_importacao)"
                                            " WHERE h.id_orcamento_detalhe = %1")
                                 .arg(kLine))
                 .toString(),
             QStringLiteral("A1001@distribuicao.xlsx I1002@distribuicao.xlsx A1005@distribuicao.xlsx"));

    // The file as exported now comes back unchanged.
    const QString again = path(QStringLiteral("de_novo.csv"));
    inTheDetail([&](TF_ItemOrcamentoDetalhe *detail) {
        karvo::test::answerFileDialog(QStringLiteral("ExportDialog"), again);
        karvo::test::pressWindowKey(detail->DBGrid1, karvo::sheet::ExportCommand::key());
    });
    // The second import leaves the window out and takes its steps by direct call: read the
    // context, read the sheet, judge, apply. The context is read after the first import so that it
    // holds the items now stored.
    const karvo::budget::ImportContext context = karvo::budget::readImportContext(10101, kLine, true, true);
    const karvo::sheet::ReadTable table = karvo::sheet::readSheetFile(again, 0, kComma);
    QCOMPARE(table.numbers.decimal, QChar(u','));  // Portuguese: semicolons and decimal commas
    const karvo::budget::ImportJudgement judged =
        karvo::budget::judgeImport(table, karvo::budget::columnsByTitle(table.rows.at(0)), context);
    QVERIFY(judged.canApply());
    karvo::budget::applyImport(10101, again, judged);
    QCOMPARE(storedItems(kLine), QStringLiteral("1001:2500.00 1002:999.50 1005:9000.50"));
}

// 500 rows of the whole budget, one of them bad: the preview names it and offers nothing to
// write; sent to the server anyway, the call writes none of the others either.
void ImportTest::oneBadRowWritesNothing()
{
    // The line is empty and large: the 499 good rows ask for 499 × 10,50 = 5239,50 of 500000, so
    // the balance cannot be what refuses a row.
    session.arrangeLine(kLine, 500000, QStringLiteral("D"), {});
    // Codes 50000 to 50499, all in the group of 1001. ON CONFLICT lets the statement pass where
    // the codes already exist.
    session.admin(QStringLiteral("INSERT INTO karvo_ger.empenho (codigo_empenho, descricao, ativo, codigo_grupo_empenho,"
                                 " tipo_empenho_orcamento) SELECT 50000 + n, 'Importado ' || n, 1,"
                                 " (SELECT codigo_grupo_empenho FROM karvo_ger.empenho WHERE codigo_empenho = 1001), 1"
                                 " FROM generate_series(0, 499) n ON CONFLICT DO NOTHING"));
    // An import of the whole budget has to find the line from each row, here by its cost object's
    // code.
    const QString costObject = session
                                   .adminValue(QStringLiteral("SELECT codigo_objeto_custo FROM karvo_ger.orcamento_detalhe"
                                                              " WHERE id_orcamento_detalhe = %1")
                                                   .arg(kLine))
                                   .toString();
    QByteArray csv = "Objeto de Custo;C\xc3\xb3" "digo;Or\xc3\xa7" "ado\r\n";
    // The title is row 1 and n = 0 is row 2, so the bad amount at n = 299 stands in row 301 with
    // commitment 50299.
    for (int n = 0; n < 500; ++n)
        csv += QStringLiteral("%1;%2;%3\r\n").arg(costObject).arg(50000 + n).arg(n == 299 ? QStringLiteral("12,345")
                                                                                          : QStringLiteral("10,50")).toUtf8();
    const QString file = path(QStringLiteral("quinhentas.csv"));
    {
        // The file is closed, and so written out, at the end of this block, before the window
        // reads it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(csv);
    }
    const QString before = storedItems(kLine);

    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    bool previewed = false;
    karvo::test::whenWindow(QStringLiteral("F_Item_Orcamento_Importa"), [&](QWidget *modal) {
        previewed = true;
        auto *preview = static_cast<TF_Item_Orcamento_Importa *>(modal);
        QCOMPARE(preview->DBGrid1->model()->rowCount(), 500);
        QVERIFY(!preview->B_Importa->isEnabled());
        QCOMPARE(preview->L_Resumo->text(),
                 QStringLiteral("1 de 500 linha(s) recusada(s); nada será gravado. Primeira recusada: linha 301 do"
                                " arquivo, valor com mais casas decimais que centavos."));
        // Grid rows count from 0 and leave out the title row, so index 299 is row 301 of the file.
        QCOMPARE(preview->DBGrid1->model()->index(299, 5).data().toString(),
                 QStringLiteral("Valor com mais casas decimais que centavos"));
        QCOMPARE(preview->DBGrid1->model()->index(299, 5).data(Qt::ForegroundRole).value<QColor>(), QColor(176, 0, 0));
        QCOMPARE(preview->DBGrid1->currentIndex().row(), 299);  // the first refused row in sight
        // The picture is for looking at and goes to the working directory; no check depends on it.
        preview->grab().save(QStringLiteral("import_preview_refused.png"));
        preview->B_Cancelar->click();
    });
    karvo::test::answerFileDialog(QStringLiteral("ImportDialog"), file);
    QAction *importing = window->findChild<QAction *>(QStringLiteral("Importa1"));
    QVERIFY(importing);
    karvo::test::pressWindowKey(window->DBGrid1, importing->shortcut());
    QVERIFY2(previewed, "the preview opened");
    window->close();
    QCOMPARE(storedItems(kLine), before);

    // The bad row sent as it is: the server names it and keeps the other 499 out.
    QString rows;
    // One line per row, with tabs between the file's row number, the budget line, the commitment
    // and the amount with a point. The n + 2 repeats the numbering of the CSV, so the server can
    // name the same row 301.
    for (int n = 0; n < 500; ++n)
        rows += QStringLiteral("%1\t%2\t%3\t%4\n").arg(n + 2).arg(kLine).arg(50000 + n).arg(n == 299 ? "12.345" : "10.50");
    karvo::test::SqlSession demo(session.databaseName(), QStringLiteral("karvo_demo"));
    EXPECT_SQL_OK(demo, QStringLiteral("SET ROLE karvo_user"));
    // Called without the window, so the server's own check has to stop it. In PostgreSQL an error
    // undoes the whole statement, and the good rows ahead of the bad one go with it.
    const QSqlError refused = demo.run(
        QStringLiteral("SELECT pkg_orcamento.importa_itens(10101, 'quinhentas.csv', '%1')").arg(rows));
    QVERIFY(refused.isValid());
    QVERIFY2(refused.databaseText().contains(QStringLiteral("Linha 301: valor 12.345 inválido.")),
             qPrintable(refused.databaseText()));
    QCOMPARE(storedItems(kLine), before);
}

// The read-only login: the window offers nothing to write, and the server refuses the call.
void ImportTest::readOnlyLoginIsRefusedByTheServer()
{
    session.arrangeLine(kLine, 12500, QStringLiteral("D"), {{1001, 9800}});
    karvo::test::SqlSession reader(session.databaseName(), QStringLiteral("karvo_consulta"));
    EXPECT_SQL_OK(reader, QString::fromLatin1(karvo::test::kTakeModuleRole));
    // The login can read the line's one item, so the refusals below concern writing and not a
    // missing role or a hidden row.
    QCOMPARE(reader.text(QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1").arg(kLine)),
             QStringLiteral("1"));
    // The doubled backslashes reach SQL as \t, which the E'' string turns into tabs. The row
    // itself is well formed, so its content gives no reason to refuse it.
    const QSqlError refused = reader.run(
        QStringLiteral("SELECT pkg_orcamento.importa_itens(10101, 'x.csv', E'2\\t%1\\t1001\\t1.00')").arg(kLine));
    QVERIFY(refused.isValid());
    // 42501 is PostgreSQL's code for insufficient privilege; checking it rules out a refusal over
    // the data.
    QCOMPARE(refused.nativeErrorCode(), QStringLiteral("42501"));
    // Past the import's own check, the row policies hold as for typing.
    const QSqlError updated = reader.run(
        QStringLiteral("UPDATE karvo_ger.item_orcamento SET valor_empenho = 1 WHERE id_orcamento_detalhe = %1").arg(kLine));
    // An error is required: an UPDATE that merely matched no row would succeed and leave this
    // check failing.
    QVERIFY(updated.isValid());
    QCOMPARE(storedItems(kLine), QStringLiteral("1001:9800.00"));
    // The import's own record must not remain either. The file name 'x.csv' is used by this test
    // alone, so the count concerns this call.
    QCOMPARE(session.adminValue(QStringLiteral("SELECT count(*) FROM karvo_ger.item_orcamento_importacao"
                                               " WHERE arquivo = 'x.csv'")).toInt(),
             0);
}
