#include "budget/rb_relatorio.h"

#include "db/query.h"

using karvo::report::BandAlign;
using karvo::report::BandKind;
using karvo::report::Element;
using karvo::report::ElementKind;

namespace karvo::budget {

namespace {

const QString kAmount = QStringLiteral("#,0.00;(#,0.00)");

Element &place(karvo::report::Band &band, ElementKind kind, double left, double top, double points, bool bold = false)
{
    Element &e = band.add(kind);
    e.rect = QRectF(left, top, 0, 0);
    e.fontPoints = points;
    e.bold = bold;
    return e;
}

Element &label(karvo::report::Band &band, const QString &caption, double left, double top, double points,
               bool bold = false)
{
    return band.addLabel(caption, left, top, points, bold);
}

Element &rule(karvo::report::Band &band, double left, double top, double length)
{
    return band.addRule(left, top, length);
}

Element &data(karvo::report::Band &band, const QString &field, double left, double top, double width, double points,
              bool right, const QString &format = QString(), bool bold = false)
{
    Element &e = band.addDataText(field, left, top, width, points, right ? Qt::AlignRight : Qt::AlignLeft, format);
    e.bold = bold;
    return e;
}

Element &printDate(karvo::report::Band &band, double left, const QString &family, double points)
{
    Element &e = place(band, ElementKind::SystemData, left, 0, points);
    e.systemData = karvo::report::SystemDataKind::Date;
    e.fontFamily = family;
    return e;
}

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
    label(header, QStringLiteral("Orçamento"), 168.805, 10.319, 14, true);
    rule(header, 0.265, 17.198, 197.380);
    label(header, QStringLiteral("Orçamento:"), 1.588, 18.785, 8, true);
    ppLabel12 = &label(header, QString(), 20.373, 18.785, 8);
    ppLabel12->name = QStringLiteral("ppLabel12");
    ppLabel12->autoSize = false;
    ppLabel12->rect.setWidth(129.646);
    label(header, QStringLiteral("Objeto de Custo:"), 1.588, 23.019, 8, true);
    ppLabel14 = &label(header, QString(), 26.988, 23.019, 8);
    ppLabel14->name = QStringLiteral("ppLabel14");
    ppLabel14->autoSize = false;
    ppLabel14->rect.setWidth(168.275);
    rule(header, 0.265, 28.575, 197.380);
    label(header, QStringLiteral("Empenho"), 1.058, 29.369, 7, true);
    label(header, QStringLiteral("Descrição"), 22.490, 29.369, 7, true);
    label(header, QStringLiteral("Orçado"), 166.688, 29.369, 7, true);
    label(header, QStringLiteral("Percentual"), 182.827, 29.369, 7, true);
    rule(header, 0.529, 32.808, 197.380);

    ppDetailBand1 = &RB_Relatorio.addBand(BandKind::Detail, 3.969);
    ppDetailBand1->name = QStringLiteral("ppDetailBand1");
    ppDetailBand1->beforePrint = [this] { ppDetailBand1BeforePrint(); };
    ppShape3 = &ppDetailBand1->add(ElementKind::Shape, QStringLiteral("ppShape3"));
    ppShape3->rect = QRectF(0.529, 0.529, 197.115, 3.440);
    ppShape3->outline = false;
    ppShape3->brushColour = Qt::white;
    data(*ppDetailBand1, QStringLiteral("CODIGO_EMPENHO"), 1.058, 0.529, 19.579, 7, true);
    data(*ppDetailBand1, QStringLiteral("DESCRICAO"), 22.490, 0.529, 113.242, 7, false);
    data(*ppDetailBand1, QStringLiteral("VALOR_EMPENHO"), 151.342, 0.529, 24.077, 7, true, kAmount);
    data(*ppDetailBand1, QStringLiteral("PERCENTUAL"), 178.330, 0.529, 17.198, 7, true, kAmount);

    auto &summary = RB_Relatorio.addBand(BandKind::Summary, 4.498);
    summary.name = QStringLiteral("ppSummaryBand1");
    rule(summary, 132.027, 0, 64.558);
    label(summary, QStringLiteral("Totais"), 142.082, 0.529, 7, true);
    data(summary, QStringLiteral("VALOR_TOTAL"), 155.575, 0.529, 19.844, 7, true, kAmount, true);
    data(summary, QStringLiteral("PERCENTUAL_TOTAL"), 178.330, 0.529, 17.198, 7, true, QString(), true);

    auto &footer = RB_Relatorio.addBand(BandKind::PageFooter, 4.233);
    footer.name = QStringLiteral("ppFooterBand1");
    rule(footer, 0.794, 0, 196.850);
    label(footer, QStringLiteral("Karvo - Sistemas Corporativos - RB"), 2.117, 0, 9).fontFamily = QStringLiteral("Verdana");
    printDate(footer, 62.177, QStringLiteral("Verdana"), 9);
    label(footer, QStringLiteral("Emissão:"), 134.938, 0, 10);
    printDate(footer, 150.284, QStringLiteral("Arial"), 10);
    label(footer, QStringLiteral("Pag.:"), 178.594, 0, 10);
    Element &page = place(footer, ElementKind::SystemData, 188.119, 0, 10);
    page.systemData = karvo::report::SystemDataKind::PageNumber;
    page.autoSize = false;
    page.rect.setWidth(8.5);
    page.alignment = Qt::AlignRight;
}

void BudgetItemReport::ppDetailBand1BeforePrint()
{
    ppShape3->brushColour = ppShape3->brushColour == kShadedRow ? QColor(Qt::white) : kShadedRow;
}

}  // namespace karvo::budget
