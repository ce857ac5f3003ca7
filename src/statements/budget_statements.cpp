#include "statements/budget_statements.h"

#include "db/money.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace karvo::budget {

namespace {

// Parameter access: the session user holds a permission row for the parameter P.
const QString kParameterAccess = QStringLiteral(
    "EXISTS (SELECT 1 FROM KARVO_GER.ORCAMENTO_PERMISSAO PERM"
    " WHERE PERM.ID_PARAMETRO_ORCAMENTO = P.ID_PARAMETRO_ORCAMENTO AND PERM.USUARIO = USER)");

// The budget's own figures, read once per statement rather than joined to every line: under the
// row policies a join on a key of the budget tables cannot look the key up (the policies' own
// condition runs first), and the planner, which may not see how many lines a budget holds, could
// read the budget again for each line.
const QString kBudgetParameter = QStringLiteral(
    "               (SELECT P.DESCRICAO || ' (' || P.DATA_INICIO || ' à ' || P.DATA_FINAL || ')'\n"
    "                  FROM KARVO_GER.ORCAMENTO ORC, KARVO_GER.PARAMETRO_ORCAMENTO P\n"
    "                 WHERE ORC.ID_ORCAMENTO = :ID_ORCAMENTO\n"
    "                   AND ORC.ID_PARAMETRO_ORCAMENTO = P.ID_PARAMETRO_ORCAMENTO) DESCRICAO_PARAMETRO,\n"
    "               (SELECT P.CODIGO_EMPRESA\n"
    "                  FROM KARVO_GER.ORCAMENTO ORC, KARVO_GER.PARAMETRO_ORCAMENTO P\n"
    "                 WHERE ORC.ID_ORCAMENTO = :ID_ORCAMENTO\n"
    "                   AND ORC.ID_PARAMETRO_ORCAMENTO = P.ID_PARAMETRO_ORCAMENTO) CODIGO_EMPRESA,");
const QString kBudgetCostObject = QStringLiteral(
    "               (SELECT ORC.CODIGO_OBJETO_CUSTO FROM KARVO_GER.ORCAMENTO ORC\n"
    "                 WHERE ORC.ID_ORCAMENTO = :ID_ORCAMENTO) CODIGO_OBJETO_CUSTO_ORCAMENTO");

// The budget's listed lines, each with its distributed amount: the budget's lines and items read
// in one pass and summed by line, with no join between the two that the planner could run as a
// look-up of a line's items (which, under the row policies, reads every item the login may see).
// A line without items keeps a null sum: NVL gives its 0.
const QStringList kSummedLines = {
    QStringLiteral("          FROM (SELECT U.ID_ORCAMENTO_DETALHE, MAX(U.ID_ORCAMENTO) ID_ORCAMENTO,"),
    QStringLiteral("                       MAX(U.CODIGO_OBJETO_CUSTO) CODIGO_OBJETO_CUSTO, SUM(U.VALOR_OBJETO_CUSTO) VALOR_OBJETO_CUSTO,"),
    QStringLiteral("                       MAX(U.TIPO) TIPO, SUM(U.VALOR_EMPENHO) DISTRIBUIDO"),
    QStringLiteral("                  FROM (SELECT D.ID_ORCAMENTO_DETALHE, D.ID_ORCAMENTO, D.CODIGO_OBJETO_CUSTO,"),
    QStringLiteral("                               D.VALOR_OBJETO_CUSTO, D.TIPO, NULL VALOR_EMPENHO"),
    QStringLiteral("                          FROM KARVO_GER.ORCAMENTO_DETALHE D"),
    QStringLiteral("                         WHERE D.ID_ORCAMENTO = :ID_ORCAMENTO"),
    QStringLiteral("                        UNION ALL"),
    QStringLiteral("                        SELECT I.ID_ORCAMENTO_DETALHE, NULL, NULL, NULL, NULL, I.VALOR_EMPENHO"),
    QStringLiteral("                          FROM KARVO_GER.ITEM_ORCAMENTO I"),
    QStringLiteral("                         WHERE I.ID_ORCAMENTO = :ID_ORCAMENTO) U"),
    QStringLiteral("                 GROUP BY U.ID_ORCAMENTO_DETALHE) O,"),
};
// An active cost object, and the budget's own access: a permission row for the budget's own cost
// object, not the line's.
const QStringList kListedLines = {
    QStringLiteral("               KARVO_GER.OBJETO_CUSTO OC"),
    QStringLiteral("         WHERE O.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"),
    QStringLiteral("           AND OC.ATIVO = 1"),
    QStringLiteral("           AND EXISTS (SELECT 1 FROM KARVO_GER.ORCAMENTO ORC, KARVO_GER.ORCAMENTO_PERMISSAO PERM"),
    QStringLiteral("                        WHERE ORC.ID_ORCAMENTO = :ID_ORCAMENTO"),
    QStringLiteral("                          AND PERM.ID_PARAMETRO_ORCAMENTO = ORC.ID_PARAMETRO_ORCAMENTO"),
    QStringLiteral("                          AND PERM.USUARIO = USER"),
    QStringLiteral("                          AND PERM.OBJETO_CUSTO_PERMITIDO = ORC.CODIGO_OBJETO_CUSTO)"),
};
const QStringList kLinesFrom = kSummedLines + kListedLines;
// The budget's listed lines without their items, for a page that sums its own lines' items only.
const QStringList kOwnLinesFrom = QStringList{
    QStringLiteral("          FROM KARVO_GER.ORCAMENTO_DETALHE O,"),
} + kListedLines + QStringList{QStringLiteral("           AND O.ID_ORCAMENTO = :ID_ORCAMENTO")};

// The longest page that sums its own lines' items by look-ups: at 20,000 lines, 400 look-ups
// cost about what the one-pass sum costs.
constexpr int kOwnLineSumsMaxRows = 400;

// A line's distributed amount, by the line's key, where the budget's lines are not summed: one
// call per row of a page, after the cut. The function applies the row policies' rule itself.
const QString kOwnLineDistributed =
    QStringLiteral("NVL(KARVO_GER.PKG_ORCAMENTO.VALOR_DISTRIBUIDO(K.ID_ORCAMENTO_DETALHE),0) DISTRIBUIDO");

// The page's columns in the list's order, over the page of lines cut without their sums.
const QStringList kOwnLinesColumns = {
    QStringLiteral("SELECT /*PROG# 4809*/ S.DESCRICAO_PARAMETRO, S.CODIGO_EMPRESA, S.ID_ORCAMENTO_DETALHE, S.ID_ORCAMENTO,"),
    QStringLiteral("       S.CODIGO_OBJETO_CUSTO, S.DESCRICAO, S.VALOR_OBJETO_CUSTO, S.DISTRIBUIDO, S.PERCENTUAL,"),
    QStringLiteral("       ROUND(S.VALOR_OBJETO_CUSTO - S.DISTRIBUIDO,2) SALDO, S.ORCADO, S.TIPO, S.DESC_TIPO,"),
    QStringLiteral("       S.CODIGO_OBJETO_CUSTO_ORCAMENTO, S.SALDO_TOTAL, S.PERCENTUAL_TOTAL, S.VALOR_OBJETO_CUSTO_TOTAL,"),
    QStringLiteral("       S.TOTAL_DISTRIBUIDO"),
    QStringLiteral("  FROM (SELECT K.*, ") + kOwnLineDistributed,
    QStringLiteral("          FROM ("),
};

// Lines of one cost object's name in the order of their identifiers, so that the order is
// the same on every read and two pages never split it differently.
const QString kListOrder = QStringLiteral("         ORDER BY OC.DESCRICAO, O.ID_ORCAMENTO_DETALHE");

// The figures over all lines, which a page after the first takes as constants.
const QString kShareOverLines =
    QStringLiteral("               ROUND(RATIO_TO_REPORT(O.VALOR_OBJETO_CUSTO) OVER() * 100,2) PERCENTUAL,");
const QString kBudgetedOverLines = QStringLiteral("               SUM(O.VALOR_OBJETO_CUSTO) OVER() ORCADO,");
const QStringList kTotalsOverLines = {
    QStringLiteral("       SUM(TMP.SALDO) OVER() SALDO_TOTAL,"),
    QStringLiteral("       SUM(TMP.PERCENTUAL) OVER() PERCENTUAL_TOTAL,"),
    QStringLiteral("       SUM(TMP.VALOR_OBJETO_CUSTO) OVER() VALOR_OBJETO_CUSTO_TOTAL,"),
    QStringLiteral("       SUM(TMP.DISTRIBUIDO) OVER() TOTAL_DISTRIBUIDO"),
};

const QStringList kTotalNames = {QStringLiteral("SALDO_TOTAL"), QStringLiteral("PERCENTUAL_TOTAL"),
                                 QStringLiteral("VALOR_OBJETO_CUSTO_TOTAL"), QStringLiteral("TOTAL_DISTRIBUIDO")};

// A total as a constant of the same type as the sums (two decimals), from its exact digits. The
// cast is as wide as a sum of numeric(15,2) lines can grow (Oracle's widest NUMBER).
QString knownTotal(const QVariant &value)
{
    const auto amount = karvo::Money::fromVariant(value);
    const QString number = amount ? amount->toText()
                           : value.isNull() || !value.isValid()
                               ? QStringLiteral("NULL")
                               : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return QStringLiteral("CAST(%1 AS NUMBER(38,2))").arg(number);
}

// The list's inner level: the lines with their figures, budget and share over all lines; without
// SUMS, the lines alone, without their distributed amount and balance.
QStringList linesWithFigures(bool sums = true)
{
    QStringList lines = {QStringLiteral("  FROM (SELECT"), kBudgetParameter};
    lines << QStringLiteral("               O.ID_ORCAMENTO_DETALHE,")
          << QStringLiteral("               O.ID_ORCAMENTO,")
          << QStringLiteral("               O.CODIGO_OBJETO_CUSTO,")
          << QStringLiteral("               OC.DESCRICAO,")
          << QStringLiteral("               O.VALOR_OBJETO_CUSTO,");
    if (sums)
        lines << QStringLiteral("               NVL(O.DISTRIBUIDO,0) DISTRIBUIDO,");
    lines << kShareOverLines;
    if (sums)
        lines << QStringLiteral("               ROUND(O.VALOR_OBJETO_CUSTO - NVL(O.DISTRIBUIDO,0),2) SALDO,");
    lines << kBudgetedOverLines
          << QStringLiteral("               O.TIPO,")
          << QStringLiteral("               DECODE(O.TIPO, 'D', 'Despesa', 'I', 'Investimento', 'R', 'Receita') DESC_TIPO,")
          << kBudgetCostObject
          << (sums ? kLinesFrom : kOwnLinesFrom);
    return lines;
}

// budgetListPageStatement's shape without the lines' sums.
QStringList pageStatement(bool sums)
{
    QStringList lines = {QStringLiteral("SELECT /*PROG# 4809*/ * FROM ("), QStringLiteral("SELECT TMP.*,")};
    lines << kTotalsOverLines << linesWithFigures(sums) << QStringLiteral("       ) TMP")
          << QStringLiteral(" ORDER BY TMP.DESCRICAO, TMP.ID_ORCAMENTO_DETALHE") << QStringLiteral(")");
    return lines;
}

// Whether a filter or sort (the text after the page statement) uses a line's distributed amount
// or balance, which then every line needs before the cut.
bool usesLineSums(const QString &rewrite)
{
    static const QRegularExpression lineSums(QStringLiteral("\\b(DISTRIBUIDO|SALDO)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return lineSums.match(rewrite).hasMatch();
}

}  // namespace

QStringList budgetListStatement()
{
    QStringList lines = {QStringLiteral("SELECT /*PROG# 4809*/ * FROM ("), QStringLiteral("SELECT TMP.*,")};
    lines << kTotalsOverLines << linesWithFigures() << kListOrder + QStringLiteral(") TMP") << QStringLiteral(")");
    return lines;
}

QStringList budgetListTotalsStatement()
{
    QStringList lines = {
        QStringLiteral("SELECT /*PROG# 4809*/ SUM(L.SALDO) SALDO_TOTAL,"),
        QStringLiteral("       SUM(L.PERCENTUAL) PERCENTUAL_TOTAL,"),
        QStringLiteral("       SUM(L.VALOR_OBJETO_CUSTO) VALOR_OBJETO_CUSTO_TOTAL,"),
        QStringLiteral("       SUM(L.DISTRIBUIDO) TOTAL_DISTRIBUIDO"),
        QStringLiteral("  FROM (SELECT O.VALOR_OBJETO_CUSTO,"),
        QStringLiteral("               NVL(O.DISTRIBUIDO,0) DISTRIBUIDO,"),
        kShareOverLines,
        QStringLiteral("               ROUND(O.VALOR_OBJETO_CUSTO - NVL(O.DISTRIBUIDO,0),2) SALDO"),
    };
    lines << kLinesFrom << QStringLiteral("       ) L");
    return lines;
}

QStringList budgetListPageStatement()
{
    // The one-shot list, sorted where the page is cut: the server sorts the lines it has summed and
    // sends the page's rows only.
    return pageStatement(true);
}

QStringList budgetListPage(const QStringList &list, int offset, int rows, const QList<QVariant> &totals)
{
    // A title's sort leaves ties, which two pages could split differently: the line breaks them.
    // The sort is the text's last line (a rewrite may have put the whole text in one line).
    QString text = list.join(u'\n');
    const qsizetype lineStart = text.lastIndexOf(QRegularExpression(QStringLiteral("[\r\n]"))) + 1;
    if (text.mid(lineStart).trimmed().startsWith(QLatin1String("ORDER BY "), Qt::CaseInsensitive))
        text += QStringLiteral(", \"ID_ORCAMENTO_DETALHE\"");
    // With the totals at hand (or read later), a short page whose filter and sort need no line's
    // sum cuts the budget's lines alone and sums the items of its own lines only, after the cut:
    // on a large budget, a few hundred index look-ups instead of every item summed by line. A long
    // page (the rest of the list, the later pages as the grid scrolls) sums in one pass, which
    // costs less than a look-up per row once the rows are more than a few hundred.
    const QString base = budgetListPageStatement().join(u'\n');
    const bool ownLines = !totals.isEmpty() && rows >= 0 && rows <= kOwnLineSumsMaxRows && text.startsWith(base)
                          && !usesLineSums(text.mid(base.size()));
    if (ownLines)
        text = pageStatement(false).join(u'\n') + text.mid(base.size());
    if (!totals.isEmpty()) {
        QStringList known;
        for (int i = 0; i < kTotalNames.size(); ++i)
            known << QStringLiteral("       %1 %2").arg(knownTotal(totals.value(i)), kTotalNames.at(i));
        text.replace(kTotalsOverLines.join(u'\n'), known.join(QStringLiteral(",\n")));
        const QString budgeted = knownTotal(totals.value(kTotalNames.indexOf(QStringLiteral("VALOR_OBJETO_CUSTO_TOTAL"))));
        // As RATIO_TO_REPORT gives it: a zero total leaves the share null.
        text.replace(kShareOverLines,
                     QStringLiteral("               ROUND(O.VALOR_OBJETO_CUSTO / NULLIF(%1, 0) * 100,2) PERCENTUAL,")
                         .arg(budgeted));
        text.replace(kBudgetedOverLines, QStringLiteral("               %1 ORCADO,").arg(budgeted));
    }
    QString page = QStringLiteral("OFFSET %1 ROWS").arg(qMax(0, offset));
    if (rows >= 0)
        page += QStringLiteral(" FETCH NEXT %1 ROWS ONLY").arg(rows);
    if (!ownLines)
        return {text, page};
    // The levels above the cut only add the sum and the balance, keeping the cut's order.
    return kOwnLinesColumns + QStringList{text, page, QStringLiteral("               ) K) S")};
}

QStringList budgetListTotalNames() { return kTotalNames; }

bool budgetListTotalsCanWait(const QStringList &list)
{
    const QString text = list.join(u'\n');
    const QString base = budgetListPageStatement().join(u'\n');
    if (!text.startsWith(base))
        return false;
    static const QRegularExpression madeFromTotals(
        QStringLiteral("\\b(SALDO_TOTAL|PERCENTUAL_TOTAL|VALOR_OBJETO_CUSTO_TOTAL|TOTAL_DISTRIBUIDO|PERCENTUAL|ORCADO)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return !madeFromTotals.match(text.mid(base.size())).hasMatch();
}

QStringList budgetListFirstPageTotalsLater(const QStringList &list, int rows)
{
    return budgetListPage(list, 0, rows, QList<QVariant>(kTotalNames.size()));
}

QStringList lineTypeUpdateStatement()
{
    return {
        QStringLiteral("update /*PROG# 4809*/ KARVO_GER.ORCAMENTO_DETALHE"),
        QStringLiteral("set"),
        QStringLiteral("  TIPO = :TIPO"),
        QStringLiteral("where"),
        QStringLiteral("  ID_ORCAMENTO_DETALHE = :OLD_ID_ORCAMENTO_DETALHE"),
    };
}

QStringList parameterCheckStatement()
{
    return {
        QStringLiteral(" SELECT /*PROG# 4809*/ P.ID_PARAMETRO_ORCAMENTO, TO_CHAR(DATA_INICIO, 'YYYY') ano FROM "
                       "KARVO_GER.PARAMETRO_ORCAMENTO P "),
        QStringLiteral("   WHERE P.ID_PARAMETRO_ORCAMENTO = :ID_PARAMETRO_ORCAMENTO "),
        QStringLiteral("     AND KARVO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA)=1 "),
        QStringLiteral("     AND ") + kParameterAccess,
    };
}

QString parameterSearchStatement()
{
    return QStringLiteral(
               "SELECT P.ID_PARAMETRO_ORCAMENTO \"Código\",\n"
               "       P.DESCRICAO || ' (' || TO_CHAR(P.DATA_INICIO, 'DD/MM/YYYY') || ' à ' ||"
               " TO_CHAR(P.DATA_FINAL, 'DD/MM/YYYY') || ')' \"Descrição\",\n"
               "       DECODE(P.ENCERRADO,'A', 'Ativo', 'E', 'Encerrado') \"Situação\"\n"
               "  FROM KARVO_GER.PARAMETRO_ORCAMENTO P\n"
               " WHERE KARVO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA)=1\n"
               "   AND ")
           + kParameterAccess;
}

QStringList budgetCheckStatement()
{
    return {
        QStringLiteral(" SELECT /*PROG# 4809*/ DISTINCT 'Objeto de Custo: ' || "),
        QStringLiteral("        TO_CHAR(O.CODIGO_OBJETO_CUSTO, '0000000') || ' - ' || oc.descricao  orcamento "),
        QStringLiteral("  FROM karvo_ger.orcamento o, karvo_ger.objeto_custo oc "),
        QStringLiteral(" WHERE O.ID_ORCAMENTO = :ID_ORCAMENTO AND O.codigo_objeto_custo = oc.codigo_objeto_custo"),
    };
}

QString budgetSearchStatement(double parameter, int year, int month)
{
    return QStringLiteral(
               "SELECT /*PROG# 4809*/ O.ID_ORCAMENTO \"Orçamento\",\n"
               "       TO_CHAR(OC.CODIGO_OBJETO_CUSTO, '0000000') || ' - ' || OC.DESCRICAO || ' - ' ||\n"
               "       decode(o.mes,1,'Janeiro', 2,'Fevereiro', 3,'Março', 4,'Abril', 5,'Maio', 6,'Junho',"
               " 7,'Julho', 8,'Agosto', 9,'Setembro', 10,'Outubro', 11,'Novembro', 12,'Dezembro')"
               " || '/' || O.ANO \"Objeto de Custo\",\n"
               "       p.descricao \"Descrição\",\n"
               "       P.codigo_empresa \"Empresa\"\n"
               "  FROM karvo_ger.orcamento o, karvo_ger.objeto_custo oc, karvo_ger.parametro_orcamento p\n"
               " WHERE o.codigo_objeto_custo = oc.codigo_objeto_custo\n"
               "   AND o.id_parametro_orcamento = p.id_parametro_orcamento\n"
               "   AND KARVO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA)=1\n"
               "   AND OC.ATIVO = 1\n"
               "   AND P.ID_PARAMETRO_ORCAMENTO = %1\n"
               "   AND O.ANO = %2\n"
               "   AND %3\n"
               "   AND O.MES = %4")
        .arg(decimalLiteral(parameter), decimalLiteral(year), kParameterAccess, decimalLiteral(month));
}

QString decimalLiteral(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

}  // namespace karvo::budget
