#include "errors/inconsistency_report.h"

using karvo::report::BandKind;
using karvo::report::Element;
using karvo::report::SystemDataKind;

namespace karvo::errors {

namespace {

constexpr double kRuleLength = 202.142;

constexpr double kRuleWeight = 0.75;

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
    Element &title = header.addLabel(tr("Relação Inconsistências Contabilização"), 99.748, 11.377, 14);
    title.bold = true;
    title.autoSize = false;
    title.rect.setSize(QSizeF(97.102, 5.821));
    title.alignment = Qt::AlignRight;
    header.addRule(0.265, 18.256, kRuleLength).lineWeight = kRuleWeight;
    header.addLabel(tr("Empresa:"), 0.794, 20.638, 9).italic = true;
    pplbEmpresa = &header.addLabel(QString(), 15.610, 20.638, 9);
    pplbEmpresa->italic = true;
    pplbEmpresa->name = QStringLiteral("pplbEmpresa");
    pplbEmpresa->autoSize = false;
    pplbEmpresa->rect.setWidth(113.242);
    header.addLabel(tr("Período:"), 2.117, 25.400, 9).italic = true;
    pplbPeriodo = &header.addLabel(QString(), 15.610, 25.400, 9);
    pplbPeriodo->italic = true;
    pplbPeriodo->name = QStringLiteral("pplbPeriodo");
    pplbPeriodo->autoSize = false;
    pplbPeriodo->rect.setWidth(67.733);
    header.addRule(0, 32.808, kRuleLength).lineWeight = kRuleWeight;
    header.addRule(0, 37.306, kRuleLength).lineWeight = kRuleWeight;
    const std::pair<QString, double> titles[] = {{tr("Empresa"), 0.794},  {tr("Data"), 13.229},
                                                 {tr("Chave"), 40.217},    {tr("Espécie"), 49.477},
                                                 {tr("Documento"), 86.519}, {tr("Descrição"), 107.950}};
    for (const auto &[caption, left] : titles)
        header.addLabel(caption, left, 33.338, 8);

    auto &detail = Relatorio.addBand(BandKind::Detail, 3.704);
    detail.stretch = true;
    detail.addDataText(QStringLiteral("CODIGO_EMPRESA"), 0.529, 0, 11.113, 8, Qt::AlignRight);
    detail.addDataText(QStringLiteral("DATA"), 13.229, 0, 16.933, 8);
    detail.addDataText(QStringLiteral("CHAVE"), 30.956, 0, 17.463, 8, Qt::AlignRight);
    detail.addDataText(QStringLiteral("ESPECIE"), 49.213, 0, 35.983, 8);
    detail.addDataText(QStringLiteral("DOCUMENTO"), 86.519, 0, 20.638, 8);
    detail.addDataText(QStringLiteral("DESCRICAO_ERRO"), 107.950, 0, 85.461, 8).wordWrap = true;

    auto &footer = Relatorio.addBand(BandKind::PageFooter, 5.027);
    footer.addRule(0, 0, kRuleLength).lineWeight = kRuleWeight;
    footer.addLabel(QStringLiteral("Karvo - Sistemas Corporativos - RB"), 0, 0.529, 9);
    footer.addLabel(tr("Emissão:"), 138.377, 0.529, 9);
    footer.addSystemData(SystemDataKind::Date, 153.723, 0.529, 9);
    footer.addLabel(tr("Pag.:"), 178.859, 0.529, 9);
    // The number ends at the band's right edge.
    Element &page = footer.addSystemData(SystemDataKind::PageNumber, 187.0, 0.529, 9);
    page.rect.setWidth(Relatorio.bandWidth() - 187.0);
    page.autoSize = false;
    page.alignment = Qt::AlignRight;
}

}  // namespace karvo::errors
