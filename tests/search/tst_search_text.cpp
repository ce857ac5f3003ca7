// The texts the search dialogs build from what the user typed and chose: Qt Core only, no
// window and no server.

#include "search/search_text.h"

#include <QObject>
#include <QTest>

using karvo::search::CaseMode;
using karvo::search::WordMode;

class SearchTextTest : public QObject {
    Q_OBJECT

private slots:
    void predicado_data();
    void predicado();
    void whereLine_data();
    void whereLine();
    void openLayout_data();
    void openLayout();
    void wordPattern_data();
    void wordPattern();
};

void SearchTextTest::predicado_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("expected");
    QTest::newRow("contains wraps both ends") << "Contendo" << "ana" << "LIKE '%ana%' ";
    QTest::newRow("starts wraps the end") << "Iniciado" << "ana" << "LIKE 'ana%' ";
    QTest::newRow("ends wraps the start") << "Finalizado" << "ana" << "LIKE '%ana' ";
    QTest::newRow("comparison sign keeps a literal") << ">=" << "10" << ">= '10' ";
    QTest::newRow("not equal") << "<>" << "x" << "<> 'x' ";
    QTest::newRow("blanks and control characters trimmed") << "=" << " \t ana\r\n" << "= 'ana' ";
    QTest::newRow("inner blanks kept") << "=" << " a  b " << "= 'a  b' ";
    QTest::newRow("a quote is doubled, one literal") << "Contendo" << "D'Ávila" << "LIKE '%D''Ávila%' ";
    QTest::newRow("a closing attempt stays inside") << "=" << "x' OR '1'='1" << "= 'x'' OR ''1''=''1' ";
    QTest::newRow("user wildcards keep their meaning") << "Iniciado" << "a_b%" << "LIKE 'a_b%%' ";
    QTest::newRow("empty value matches any text") << "Iniciado" << "" << "LIKE '%' ";
}

void SearchTextTest::predicado()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, expected);
    QCOMPARE(karvo::search::predicado(operador, valor), expected);
}

void SearchTextTest::whereLine_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<CaseMode>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper changes accented letters too")
        << "Descrição" << "Iniciado" << "orçamento" << CaseMode::Upper
        << "WHERE Upper(\"Descrição\") LIKE 'ORÇAMENTO%' ";
    QTest::newRow("lower changes accented letters too")
        << "Nome" << "Contendo" << "ÁREA Sul" << CaseMode::Lower << "WHERE Lower(\"Nome\") LIKE '%área sul%' ";
    QTest::newRow("upper covers letters beyond Latin")
        << "Nome" << "=" << "ñandú жук ωμέγα" << CaseMode::Upper << "WHERE Upper(\"Nome\") = 'ÑANDÚ ЖУК ΩΜΈΓΑ' ";
    QTest::newRow("one character for one: sharp s has no single capital")
        << "Nome" << "=" << "straße" << CaseMode::Upper << "WHERE Upper(\"Nome\") = 'STRAßE' ";
    QTest::newRow("a letter outside the basic plane is changed whole")
        << "Nome" << "=" << QString::fromUcs4(U"\U00010428x") << CaseMode::Upper
        << QString::fromUcs4(U"WHERE Upper(\"Nome\") = '\U00010400X' ");
    QTest::newRow("exact keeps the text and has no function")
        << "Código" << "=" << "12" << CaseMode::Exact << "WHERE \"Código\" = '12' ";
    QTest::newRow("a quote in a column name is doubled")
        << "A\"B" << "=" << "1" << CaseMode::Exact << "WHERE \"A\"\"B\" = '1' ";
}

void SearchTextTest::whereLine()
{
    QFETCH(QString, column);
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(CaseMode, mode);
    QFETCH(QString, expected);
    QCOMPARE(karvo::search::predicateWhereLine(column, operador, valor, mode), expected);
}

void SearchTextTest::openLayout_data()
{
    QTest::addColumn<QString>("orderField");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("no order column: markers only") << QString() << QStringList();
    QTest::newRow("blank order column counts as none") << QStringLiteral(" \t") << QStringList();
    QTest::newRow("order column trimmed and quoted")
        << QStringLiteral("  Nome \n") << QStringList{QStringLiteral("ORDER BY \"Nome\"")};
}

void SearchTextTest::openLayout()
{
    QFETCH(QString, orderField);
    QFETCH(QStringList, tail);
    const QString sql = QStringLiteral("SELECT 1 A\nFROM DUAL WHERE 1 = 1 ORDER BY 1");
    const QStringList expected = QStringList{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                                             QStringLiteral("/* Clausula WHERE */"),
                                             QStringLiteral("/* Clausula ORDER BY */")}
                                 + tail;
    QCOMPARE(karvo::search::predicateSearchStatement(sql, orderField), expected);
}

void SearchTextTest::wordPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<WordMode>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("content, empty box: every row") << "" << WordMode::Content << "%%";
    QTest::newRow("start, empty box") << "" << WordMode::Start << "%";
    QTest::newRow("end, empty box") << "" << WordMode::End << "%";
    QTest::newRow("lower case sent upper, blanks trimmed") << "  ana s \n" << WordMode::Content << "%ANA S%";
    QTest::newRow("accented letters upper-cased too") << "ação" << WordMode::Start << "AÇÃO%";
    QTest::newRow("a quote stays as typed") << "d'á" << WordMode::End << "%D'Á";
}

void SearchTextTest::wordPattern()
{
    QFETCH(QString, text);
    QFETCH(WordMode, mode);
    QFETCH(QString, expected);
    QCOMPARE(karvo::search::wordSearchPattern(text, mode), expected);
}

QTEST_GUILESS_MAIN(SearchTextTest)
#include "tst_search_text.moc"
