#include "budget/rb_relatorio.h"

#include "db/query.h"

using karvo::report::BandAlign;
using karvo::report::BandKind;
using karvo::report::Element;
using karvo::report::ElementKind;
using karvo::report::SystemDataKind;

namespace karvo::budget {

namespace {

const QString kAmount = QStringLiteral("#,0.00;(#,0.00)");

}  // namespace

BudgetItemReport::BudgetItemReport(karvo::db::Query *items, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("RB_Relatorio"));
    RB_Relatorio.name = QStringLiteral("RB_Relatorio");
    RB_Relatorio.documentName = QStringLiteral("Report");
    RB_Relatorio.paperSize = QSizeF(210, 297);
    RB_Relatorio.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    RB_Relatorio.dataSet = items;

    auto &header = RB_Relatorio.addBand(BandKind::PageHeader, 33.602);
    header.name = QStringLiteral("ppHeaderBand1");
    Element &image = header.add(ElementKind::Image, QStringLiteral("ppImage1"));
    image.rect = QRectF(1.058, 0.529, 47.890, 16.140);
    translated(header.addLabel(QString(), 168.805, 10.319, 14, true), QT_TR_NOOP("Orçamento"));
    header.addRule(0.265, 17.198, 197.380);
    translated(header.addLabel(QString(), 1.588, 18.785, 8, true), QT_TR_NOOP("Orçamento:"));
    ppLabel12 = &header.addLabel(QString(), 20.373, 18.785, 8);
    ppLabel12->name = QStringLiteral("ppLabel12");
    ppLabel12->autoSize = false;
    ppLabel12->rect.setWidth(129.646);
    translated(header.addLabel(QString(), 1.588, 23.019, 8, true), QT_TR_NOOP("Objeto de Custo:"));
    ppLabel14 = &header.addLabel(QString(), 26.988, 23.019, 8);
    ppLabel14->name = QStringLiteral("ppLabel14");
    ppLabel14->autoSize = false;
    ppLabel14->rect.setWidth(168.275);
    header.addRule(0.265, 28.575, 197.380);
    translated(header.addLabel(QString(), 1.058, 29.369, 7, true), QT_TR_NOOP("Empenho"));
    translated(header.addLabel(QString(), 22.490, 29.369, 7, true), QT_TR_NOOP("Descrição"));
    translated(header.addLabel(QString(), 166.688, 29.369, 7, true), QT_TR_NOOP("Orçado"));
    translated(header.addLabel(QString(), 182.827, 29.369, 7, true), QT_TR_NOOP("Percentual"));
    header.addRule(0.529, 32.808, 197.380);

    ppDetailBand1 = &RB_Relatorio.addBand(BandKind::Detail, 3.969);
    ppDetailBand1->name = QStringLiteral("ppDetailBand1");
    ppDetailBand1->beforePrint = [this] { ppDetailBand1BeforePrint(); };
    ppShape3 = &ppDetailBand1->add(ElementKind::Shape, QStringLiteral("ppShape3"));
    ppShape3->rect = QRectF(0.529, 0.529, 197.115, 3.440);
    ppShape3->outline = false;
    ppShape3->brushColour = Qt::white;
    ppDetailBand1->addDataText(QStringLiteral("CODIGO_EMPENHO"), 1.058, 0.529, 19.579, 7, Qt::AlignRight);
    ppDetailBand1->addDataText(QStringLiteral("DESCRICAO"), 22.490, 0.529, 113.242, 7, Qt::AlignLeft);
    ppDetailBand1->addDataText(QStringLiteral("VALOR_EMPENHO"), 151.342, 0.529, 24.077, 7, Qt::AlignRight, kAmount);
    ppDetailBand1->addDataText(QStringLiteral("PERCENTUAL"), 178.330, 0.529, 17.198, 7, Qt::AlignRight, kAmount);

    auto &summary = RB_Relatorio.addBand(BandKind::Summary, 4.498);
    summary.name = QStringLiteral("ppSummaryBand1");
    summary.addRule(132.027, 0, 64.558);
    translated(summary.addLabel(QString(), 142.082, 0.529, 7, true), QT_TR_NOOP("Totais"));
    summary.addDataText(QStringLiteral("VALOR_TOTAL"), 155.575, 0.529, 19.844, 7, Qt::AlignRight, kAmount).bold = true;
    summary.addDataText(QStringLiteral("PERCENTUAL_TOTAL"), 178.330, 0.529, 17.198, 7, Qt::AlignRight).bold = true;

    auto &footer = RB_Relatorio.addBand(BandKind::PageFooter, 4.233);
    footer.name = QStringLiteral("ppFooterBand1");
    footer.addRule(0.794, 0, 196.850);
    footer.addLabel(QStringLiteral("Karvo - Sistemas Corporativos - RB"), 2.117, 0, 9).fontFamily = QStringLiteral("Verdana");
    footer.addSystemData(SystemDataKind::Date, 62.177, 0, 9).fontFamily = QStringLiteral("Verdana");
    translated(footer.addLabel(QString(), 134.938, 0, 10), QT_TR_NOOP("Emissão:"));
    footer.addSystemData(SystemDataKind::Date, 150.284, 0, 10);
    translated(footer.addLabel(QString(), 178.594, 0, 10), QT_TR_NOOP("Pag.:"));
    Element &page = footer.addSystemData(SystemDataKind::PageNumber, 188.119, 0, 10);
    page.autoSize = false;
    page.rect.setWidth(8.5);
    page.alignment = Qt::AlignRight;
    retranslate();
}

void BudgetItemReport::translated(Element &label, const char *source) { captions_.emplace_back(&label, source); }

void BudgetItemReport::retranslate()
{
    for (const auto &[label, source] : captions_)
        label->caption = tr(source);
}

void BudgetItemReport::ppDetailBand1BeforePrint()
{
    ppShape3->brushColour = ppShape3->brushColour == kShadedRow ? QColor(Qt::white) : kShadedRow;
}

}  // namespace karvo::budget
