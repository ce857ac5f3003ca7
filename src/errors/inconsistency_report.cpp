#include "errors/inconsistency_report.h"

using karvo::report::BandKind;
using karvo::report::Element;
using karvo::report::ElementKind;

namespace karvo::errors {

namespace {

constexpr double kRuleLength = 202.142;

Element &label(karvo::report::Band &band, const QString &caption, double left, double top, double points,
               bool italic = false)
{
    Element &e = band.addLabel(caption, left, top, points);
    e.italic = italic;
    return e;
}

void rule(karvo::report::Band &band, double left, double top) { band.addRule(left, top, kRuleLength).lineWeight = 0.75; }

Element &column(karvo::report::Band &band, const QString &field, double left, double width, bool right = false)
{
    return band.addDataText(field, left, 0, width, 8, right ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace

InconsistencyReport::InconsistencyReport(karvo::db::Query *rows, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Relatorio"));
    Relatorio.name = QStringLiteral("Relatorio");
    Relatorio.documentName = QStringLiteral("Report");
    Relatorio.paperSize = QSizeF(210.079, 296.863);
    Relatorio.margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Relatorio.dataSet = rows;

    auto &header = Relatorio.addBand(BandKind::PageHeader, 38.1);
    Element &title = label(header, QStringLiteral("Relação Inconsistências Contabilização"), 99.748, 11.377, 14);
    title.bold = true;
    title.autoSize = false;
    title.rect.setSize(QSizeF(97.102, 5.821));
    title.alignment = Qt::AlignRight;
    rule(header, 0.265, 18.256);
    label(header, QStringLiteral("Empresa:"), 0.794, 20.638, 9, true);
    pplbEmpresa = &label(header, QString(), 15.610, 20.638, 9, true);
    pplbEmpresa->name = QStringLiteral("pplbEmpresa");
    pplbEmpresa->autoSize = false;
    pplbEmpresa->rect.setWidth(113.242);
    label(header, QStringLiteral("Período:"), 2.117, 25.400, 9, true);
    pplbPeriodo = &label(header, QString(), 15.610, 25.400, 9, true);
    pplbPeriodo->name = QStringLiteral("pplbPeriodo");
    pplbPeriodo->autoSize = false;
    pplbPeriodo->rect.setWidth(67.733);
    rule(header, 0, 32.808);
    rule(header, 0, 37.306);
    const std::pair<QString, double> titles[] = {{QStringLiteral("Empresa"), 0.794},  {QStringLiteral("Data"), 13.229},
                                                 {QStringLiteral("Chave"), 40.217},    {QStringLiteral("Espécie"), 49.477},
                                                 {QStringLiteral("Documento"), 86.519}, {QStringLiteral("Descrição"), 107.950}};
    for (const auto &[caption, left] : titles)
        label(header, caption, left, 33.338, 8);

    auto &detail = Relatorio.addBand(BandKind::Detail, 3.704);
    detail.stretch = true;
    column(detail, QStringLiteral("CODIGO_EMPRESA"), 0.529, 11.113, true);
    column(detail, QStringLiteral("DATA"), 13.229, 16.933);
    column(detail, QStringLiteral("CHAVE"), 30.956, 17.463, true);
    column(detail, QStringLiteral("ESPECIE"), 49.213, 35.983);
    column(detail, QStringLiteral("DOCUMENTO"), 86.519, 20.638);
    column(detail, QStringLiteral("DESCRICAO_ERRO"), 107.950, 85.461).wordWrap = true;

    auto &footer = Relatorio.addBand(BandKind::PageFooter, 5.027);
    rule(footer, 0, 0);
    label(footer, QStringLiteral("Karvo - Sistemas Corporativos - RB"), 0, 0.529, 9);
    label(footer, QStringLiteral("Emissão:"), 138.377, 0.529, 9);
    Element &date = footer.add(ElementKind::SystemData);
    date.systemData = karvo::report::SystemDataKind::Date;
    date.rect = QRectF(153.723, 0.529, 0, 0);
    date.fontPoints = 9;
    label(footer, QStringLiteral("Pag.:"), 178.859, 0.529, 9);
    // The number ends at the band's right edge.
    Element &page = footer.add(ElementKind::SystemData);
    page.systemData = karvo::report::SystemDataKind::PageNumber;
    page.rect = QRectF(187.0, 0.529, Relatorio.bandWidth() - 187.0, 0);
    page.autoSize = false;
    page.alignment = Qt::AlignRight;
    page.fontPoints = 9;
}

}  // namespace karvo::errors
