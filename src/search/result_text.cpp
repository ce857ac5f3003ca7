#include "search/result_text.h"

#include "session/month_names.h"

#include <QCoreApplication>
#include <QRegularExpression>


namespace karvo::search {

namespace {

constexpr const char *kContext = "karvo::search::ResultText";

// The aliases of the module's search statements.
constexpr const char *kTitles[] = {
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Código"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Descrição"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Situação"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Orçamento"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Objeto de Custo"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Empresa"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Data"),
};

// Values a statement writes out whole (DECODE of a state).
constexpr const char *kValues[] = {
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Ativo"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Encerrado"),
};

constexpr const char *kOperators[] = {
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Contendo"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Iniciado"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "Finalizado"),
    // the filter's connectors and operators
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "E"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "OU"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "CONTENDO"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "DENTRO"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "DIFERENTE"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "ENTRE"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "FINALIZADO"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "IGUAL"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "INICIADO"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "MAIOR"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "MAIOR IGUAL"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "MENOR"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "MENOR IGUAL"),
    QT_TRANSLATE_NOOP("karvo::search::ResultText", "NULO"),
};

constexpr const char *kMonths[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                     "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

template <std::size_t N>
const char *known(const char *const (&sources)[N], const QString &text)
{
    for (const char *source : sources)
        if (text == QString::fromUtf8(source))
            return source;
    return nullptr;
}

// "… - Março/2026", the period a budget search names.
QString withMonthInLanguage(const QString &value)
{
    static const QRegularExpression period(QStringLiteral(" - (\\p{L}+)/(\\d{4})$"));
    const QRegularExpressionMatch match = period.match(value);
    if (!match.hasMatch())
        return value;
    for (int month = 1; month <= 12; ++month)
        if (match.captured(1) == QString::fromUtf8(kMonths[month - 1]))
            return value.left(match.capturedStart(1)) + monthName(month) + value.mid(match.capturedEnd(1));
    return value;
}

// "… (01/01/2026 à 31/12/2026)", a parameter's period.
QString withRangeInLanguage(const QString &value)
{
    static const QRegularExpression range(QStringLiteral("\\((\\d\\d/\\d\\d/\\d{4}) à (\\d\\d/\\d\\d/\\d{4})\\)$"));
    const QRegularExpressionMatch match = range.match(value);
    if (!match.hasMatch())
        return value;
    return value.left(match.capturedStart(0)) + u'('
           + QCoreApplication::translate("karvo::search::ResultText", "%1 à %2").arg(match.captured(1), match.captured(2)) + u')';
}

}  // namespace

QString columnTitle(const QString &alias)
{
    const char *source = known(kTitles, alias);
    return source ? QCoreApplication::translate(kContext, source) : alias;
}

QString operatorTitle(const QString &operador)
{
    const char *source = known(kOperators, operador);
    return source ? QCoreApplication::translate(kContext, source) : operador;
}

QString valueText(const QString &value)
{
    if (const char *source = known(kValues, value))
        return QCoreApplication::translate(kContext, source);
    return withRangeInLanguage(withMonthInLanguage(value));
}

}  // namespace karvo::search
