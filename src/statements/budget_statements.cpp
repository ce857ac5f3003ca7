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

// The distributed amounts of one budget's lines: their items' values summed once per line, in
// one pass over the budget's items, rather than a look-up per line (two per line, for the
// amount and the balance). A line without items is not in it: NVL gives its 0.
const QStringList kDistributedByLine = {
    QStringLiteral("               LEFT JOIN (SELECT I.ID_ORCAMENTO_DETALHE, SUM(I.VALOR_EMPENHO) DISTRIBUIDO"),
    QStringLiteral("                            FROM KARVO_GER.ITEM_ORCAMENTO I"),
    QStringLiteral("                           WHERE I.ID_ORCAMENTO = :ID_ORCAMENTO"),
    QStringLiteral("                           GROUP BY I.ID_ORCAMENTO_DETALHE) I"),
    QStringLiteral("                 ON I.ID_ORCAMENTO_DETALHE = O.ID_ORCAMENTO_DETALHE,"),
};

// The budget's listed lines: an active cost object, and the budget's own access.
const QStringList kLinesJoinedAndAllowed = {
    QStringLiteral("               KARVO_GER.OBJETO_CUSTO OC,"),
    QStringLiteral("               KARVO_GER.ORCAMENTO ORC,"),
    QStringLiteral("               KARVO_GER.PARAMETRO_ORCAMENTO P"),
    QStringLiteral("         WHERE O.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"),
    QStringLiteral("           AND O.ID_ORCAMENTO = ORC.ID_ORCAMENTO"),
    QStringLiteral("           AND ORC.ID_PARAMETRO_ORCAMENTO = P.ID_PARAMETRO_ORCAMENTO"),
    QStringLiteral("           AND OC.ATIVO = 1"),
    QStringLiteral("           AND O.ID_ORCAMENTO = :ID_ORCAMENTO"),
    // Budget access: a permission row for the budget's own cost object, not the line's.
    QStringLiteral("           AND EXISTS (SELECT 1 FROM KARVO_GER.ORCAMENTO_PERMISSAO PERM"),
    QStringLiteral("                        WHERE PERM.ID_PARAMETRO_ORCAMENTO = ORC.ID_PARAMETRO_ORCAMENTO"),
    QStringLiteral("                          AND PERM.USUARIO = USER"),
    QStringLiteral("                          AND PERM.OBJETO_CUSTO_PERMITIDO = ORC.CODIGO_OBJETO_CUSTO)"),
};

// Lines of one cost object's name in the order of their identifiers, so that the order is
// the same on every read and two pages never split it differently.
const QString kListOrder = QStringLiteral("         ORDER BY OC.DESCRICAO, O.ID_ORCAMENTO_DETALHE) TMP");

// A page's lines with their distributed amounts, probed line by line.
const QString kDistributedPerLine = QStringLiteral(
    "               NVL((SELECT SUM(I.VALOR_EMPENHO) FROM KARVO_GER.ITEM_ORCAMENTO I\n"
    "                     WHERE I.ID_ORCAMENTO_DETALHE = O.ID_ORCAMENTO_DETALHE\n"
    "                       AND I.ID_ORCAMENTO = :ID_ORCAMENTO),0) DISTRIBUIDO,");
const QString kPageLinesFrom = QStringLiteral("          FROM KARVO_GER.ORCAMENTO_DETALHE O,");

// The list's totals as the page statement reads them.
QString totalsBlock() { return budgetListTotalsStatement().join(QStringLiteral("\n       ")); }

const QStringList kTotalNames = {QStringLiteral("SALDO_TOTAL"), QStringLiteral("PERCENTUAL_TOTAL"),
                                 QStringLiteral("VALOR_OBJETO_CUSTO_TOTAL"), QStringLiteral("TOTAL_DISTRIBUIDO")};

// TOTALS as constants of the same type as the sums (two decimals), from their exact digits. The
// cast is as wide as a sum of numeric(15,2) lines can grow (Oracle's widest NUMBER).
QString knownTotalsBlock(const QList<QVariant> &totals)
{
    QStringList columns;
    for (int i = 0; i < kTotalNames.size(); ++i) {
        const QVariant value = totals.value(i);
        const auto amount = karvo::Money::fromVariant(value);
        const QString number = amount ? amount->toText()
                               : value.isNull() || !value.isValid()
                                   ? QStringLiteral("NULL")
                                   : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        columns << QStringLiteral("CAST(%1 AS NUMBER(38,2)) %2").arg(number, kTotalNames.at(i));
    }
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL");
}

}  // namespace

QStringList budgetListStatement()
{
    QStringList lines = {
        QStringLiteral("SELECT /*PROG# 4809*/ * FROM ("),
        QStringLiteral("SELECT TMP.*,"),
        QStringLiteral("       SUM(TMP.SALDO) OVER() SALDO_TOTAL,"),
        QStringLiteral("       SUM(TMP.PERCENTUAL) OVER() PERCENTUAL_TOTAL,"),
        QStringLiteral("       SUM(TMP.VALOR_OBJETO_CUSTO) OVER() VALOR_OBJETO_CUSTO_TOTAL,"),
        QStringLiteral("       SUM(TMP.DISTRIBUIDO) OVER() TOTAL_DISTRIBUIDO"),
        QStringLiteral("  FROM (SELECT P.DESCRICAO || ' (' || P.DATA_INICIO || ' à ' || P.DATA_FINAL || ')' DESCRICAO_PARAMETRO,"),
        QStringLiteral("               P.CODIGO_EMPRESA,"),
        QStringLiteral("               O.ID_ORCAMENTO_DETALHE,"),
        QStringLiteral("               O.ID_ORCAMENTO,"),
        QStringLiteral("               O.CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("               OC.DESCRICAO,"),
        QStringLiteral("               O.VALOR_OBJETO_CUSTO,"),
    };
    lines << QStringLiteral("               NVL(I.DISTRIBUIDO,0) DISTRIBUIDO,")
          << QStringLiteral("               ROUND(RATIO_TO_REPORT(SUM(O.VALOR_OBJETO_CUSTO)) OVER() * 100,2) PERCENTUAL,")
          << QStringLiteral("               ROUND(O.VALOR_OBJETO_CUSTO - NVL(I.DISTRIBUIDO,0),2) SALDO,")
          << QStringLiteral("               SUM(O.VALOR_OBJETO_CUSTO) OVER() ORCADO,")
          << QStringLiteral("               O.TIPO,")
          << QStringLiteral("               DECODE(O.TIPO, 'D', 'Despesa', 'I', 'Investimento', 'R', 'Receita') DESC_TIPO,")
          << QStringLiteral("               ORC.CODIGO_OBJETO_CUSTO CODIGO_OBJETO_CUSTO_ORCAMENTO")
          << QStringLiteral("          FROM KARVO_GER.ORCAMENTO_DETALHE O")
          << kDistributedByLine
          << kLinesJoinedAndAllowed
          << QStringLiteral("         GROUP BY O.ID_ORCAMENTO_DETALHE, O.ID_ORCAMENTO, O.CODIGO_OBJETO_CUSTO, OC.DESCRICAO,")
          << QStringLiteral("                  O.VALOR_OBJETO_CUSTO, P.CODIGO_EMPRESA, P.DESCRICAO, P.DATA_INICIO,")
          << QStringLiteral("                  P.DATA_FINAL, O.TIPO, ORC.CODIGO_OBJETO_CUSTO, I.DISTRIBUIDO")
          << kListOrder
          << QStringLiteral(")");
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
        QStringLiteral("               NVL(I.DISTRIBUIDO,0) DISTRIBUIDO,"),
        QStringLiteral("               ROUND(RATIO_TO_REPORT(O.VALOR_OBJETO_CUSTO) OVER() * 100,2) PERCENTUAL,"),
        QStringLiteral("               ROUND(O.VALOR_OBJETO_CUSTO - NVL(I.DISTRIBUIDO,0),2) SALDO"),
        QStringLiteral("          FROM KARVO_GER.ORCAMENTO_DETALHE O"),
    };
    lines << kDistributedByLine << kLinesJoinedAndAllowed << QStringLiteral("       ) L");
    return lines;
}

QStringList budgetListPageStatement()
{
    QStringList lines = {
        QStringLiteral("SELECT /*PROG# 4809*/ * FROM ("),
        QStringLiteral("SELECT L.DESCRICAO_PARAMETRO, L.CODIGO_EMPRESA, L.ID_ORCAMENTO_DETALHE, L.ID_ORCAMENTO,"),
        QStringLiteral("       L.CODIGO_OBJETO_CUSTO, L.DESCRICAO, L.VALOR_OBJETO_CUSTO, L.DISTRIBUIDO,"),
        // As RATIO_TO_REPORT gives it: a zero total leaves the share null.
        QStringLiteral("       ROUND(L.VALOR_OBJETO_CUSTO / NULLIF(T.VALOR_OBJETO_CUSTO_TOTAL, 0) * 100,2) PERCENTUAL,"),
        QStringLiteral("       ROUND(L.VALOR_OBJETO_CUSTO - L.DISTRIBUIDO,2) SALDO,"),
        QStringLiteral("       T.VALOR_OBJETO_CUSTO_TOTAL ORCADO,"),
        QStringLiteral("       L.TIPO, L.DESC_TIPO, L.CODIGO_OBJETO_CUSTO_ORCAMENTO,"),
        QStringLiteral("       T.SALDO_TOTAL, T.PERCENTUAL_TOTAL, T.VALOR_OBJETO_CUSTO_TOTAL, T.TOTAL_DISTRIBUIDO"),
        QStringLiteral("  FROM (SELECT P.DESCRICAO || ' (' || P.DATA_INICIO || ' à ' || P.DATA_FINAL || ')' DESCRICAO_PARAMETRO,"),
        QStringLiteral("               P.CODIGO_EMPRESA,"),
        QStringLiteral("               O.ID_ORCAMENTO_DETALHE,"),
        QStringLiteral("               O.ID_ORCAMENTO,"),
        QStringLiteral("               O.CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("               OC.DESCRICAO,"),
        QStringLiteral("               O.VALOR_OBJETO_CUSTO,"),
        // Summed for the lines a page shows only, not for the whole budget first.
        kDistributedPerLine,
        QStringLiteral("               O.TIPO,"),
        QStringLiteral("               DECODE(O.TIPO, 'D', 'Despesa', 'I', 'Investimento', 'R', 'Receita') DESC_TIPO,"),
        QStringLiteral("               ORC.CODIGO_OBJETO_CUSTO CODIGO_OBJETO_CUSTO_ORCAMENTO"),
        kPageLinesFrom,
    };
    lines << kLinesJoinedAndAllowed << QStringLiteral("       ) L,")
          << QStringLiteral("       (") + totalsBlock() + QStringLiteral(") T")
          << QStringLiteral(" ORDER BY L.DESCRICAO, L.ID_ORCAMENTO_DETALHE")
          << QStringLiteral(")");
    return lines;
}

QStringList budgetListPage(const QStringList &list, int offset, int rows, const QList<QVariant> &totals)
{
    // A title's sort leaves ties, which two pages could split differently: the line breaks them.
    // The sort is the text's last line (a rewrite may have put the whole text in one line).
    QString text = list.join(u'\n');
    const qsizetype lineStart = text.lastIndexOf(QRegularExpression(QStringLiteral("[\r\n]"))) + 1;
    if (text.mid(lineStart).trimmed().startsWith(QLatin1String("ORDER BY "), Qt::CaseInsensitive))
        text += QStringLiteral(", \"ID_ORCAMENTO_DETALHE\"");
    if (!totals.isEmpty())
        text.replace(totalsBlock(), knownTotalsBlock(totals));
    // Every line from OFFSET on: the budget's items summed once, grouped by line, cost less than
    // two probes a line (the amount and the balance each sum them).
    if (rows < 0) {
        text.replace(kDistributedPerLine, QStringLiteral("               NVL(I.DISTRIBUIDO,0) DISTRIBUIDO,"));
        text.replace(kPageLinesFrom, QStringLiteral("          FROM KARVO_GER.ORCAMENTO_DETALHE O\n")
                                         + kDistributedByLine.join(u'\n'));
    }
    QString page = QStringLiteral("OFFSET %1 ROWS").arg(qMax(0, offset));
    if (rows >= 0)
        page += QStringLiteral(" FETCH NEXT %1 ROWS ONLY").arg(rows);
    return {text, page};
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
