#pragma once

// The generic listing's floor, shared by its benchmarks: every cell's text as the listing prints
// it, drawn with QPainter at the listing's places and font straight onto a QPdfWriter, the
// listing's rows a page, nothing else.

#include "db/dataset_model.h"
#include "db/query.h"
#include "report/report.h"
#include "report/report_text.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

namespace karvo::bench {

// The budget item window's six listed columns (titles, widths, amounts as the window shows
// them), for the list the listing is made from.
inline QList<karvo::db::GridColumn> budgetListColumns()
{
    QList<karvo::db::GridColumn> columns;
    const struct {
        const char *field, *title;
        int width;
        bool amount;
    } shown[] = {{"CODIGO_EMPRESA", "Empresa", 52, false},  {"DESCRICAO", "Objeto de Custo", 393, false},
                 {"DESC_TIPO", "Tipo", 103, false},         {"VALOR_OBJETO_CUSTO", "Orçado", 130, true},
                 {"DISTRIBUIDO", "Distribuido", 130, true}, {"SALDO", "Saldo", 130, true}};
    for (const auto &c : shown) {
        karvo::db::GridColumn column;
        column.field = QString::fromLatin1(c.field);
        column.title = QString::fromUtf8(c.title);
        column.width = c.width;
        if (c.amount)
            column.displayFormat = QStringLiteral("##,###,#0.00");
        columns << column;
    }
    return columns;
}

// The texts of REPORT's detail band, row by row, as the listing formats them.
inline QList<QStringList> listingTexts(const karvo::report::Report &report)
{
    QList<QStringList> texts;
    karvo::db::Query &data = *report.dataSet;
    const auto &detail = report.band(karvo::report::BandKind::Detail)->elements();
    for (int row = 0; row < data.recordCountReadingAll(); ++row) {
        QStringList cells;
        for (const auto &e : detail)
            cells << karvo::report::elementText(*e, data.value(row, data.fieldIndex(e->dataField)), 1,
                                                QDateTime::currentDateTime());
        texts << cells;
    }
    return texts;
}

// ROWS drawn onto a 1200 dpi PDF at PATH, ROWS_PER_PAGE a page; returns the pages.
inline int stringsToPdf(const QList<QStringList> &rows, const karvo::report::Report &report, int rowsPerPage,
                        const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), report.orientation(), QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const double dots = 1200 / 25.4;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    painter.setFont(font);
    const karvo::report::Band &detail = *report.band(karvo::report::BandKind::Detail);
    QList<const karvo::report::Element *> elements;
    for (const auto &e : detail.elements())
        elements << e.get();
    int pages = 1;
    int onPage = 0;
    for (const QStringList &row : rows) {
        if (onPage == rowsPerPage) {
            writer.newPage();
            ++pages;
            onPage = 0;
        }
        const double top = report.margins.top() + 24 + onPage * detail.height;
        for (int i = 0; i < elements.size(); ++i) {
            const QRectF r = elements.at(i)->rect;
            painter.drawText(QRectF((report.margins.left() + r.left()) * dots, (top + r.top()) * dots, r.width() * dots,
                                    4 * dots),
                             int(elements.at(i)->alignment), row.at(i));
        }
        ++onPage;
    }
    return pages;
}

}  // namespace karvo::bench
