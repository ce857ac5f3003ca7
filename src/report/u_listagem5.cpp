/*
 * Turns a grid's columns into a printed listing. The constructor adapts the inherited page and
 * adds the header and detail bands; a CriaRelatorio() call then hands its view to build(), which
 * walks the columns as they stand on screen and passes title, field, width, alignment and format
 * to addColumn(). That puts a caption in one band and a data text in the other, and turns the page
 * to landscape when a column passes the right edge.
 */
#include "report/u_listagem5.h"

#include "db/dataset_model.h"
#include "db/query.h"

#include <QHeaderView>
#include <QTableView>

using karvo::report::BandKind;
using karvo::report::ElementKind;
using karvo::report::GridKind;
using karvo::report::mmToPixels;
using karvo::report::pixelsToMm;

namespace karvo::report {

// Numbers go right in each kind, text and dates only outside a DataGrid: a QString column prints
// left from a DataGrid and right from a TableView. UnknownType, which build() passes for a column
// without a field, goes left.
bool listingAlignsRight(GridKind kind, QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    case QMetaType::QString:
    case QMetaType::QDateTime:
    case QMetaType::QDate:  // the suite's dates carry a time of day: date and time fields
        return kind != GridKind::DataGrid;
    default:
        return false;
    }
}

}  // namespace karvo::report

namespace karvo {

TF_Listagem5 *F_Listagem5 = nullptr;

TF_Listagem5::TF_Listagem5(QObject *parent) : TF_Relatorio_Default5(parent)
{
    setObjectName(QStringLiteral("F_Listagem5"));
    QRBand2->height = pixelsToMm(66);
    QRLabel1->rect.moveTop(pixelsToMm(40));
    QRImage1->rect.setHeight(pixelsToMm(61));
    QRShape2->enabled = false;
    QRBand4->topLine = true;
    QRLabel5->rect.moveLeft(pixelsToMm(393));
    QRSysData1->rect.moveLeft(pixelsToMm(451));
    ShapeRodape->enabled = false;

    // Header first, then the rows, then the footer: the bands print in their kind's order.
    ColumnHeaderBand1 = &QuickRep.addBand(BandKind::ColumnHeader, pixelsToMm(20));
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->colour = QColor(192, 192, 192);
    DetailBand1 = &QuickRep.addBand(BandKind::Detail, pixelsToMm(17));
    DetailBand1->name = QStringLiteral("DetailBand1");
    DetailBand1->colour = Qt::white;
    F_Listagem5 = this;
}

TF_Listagem5::~TF_Listagem5()
{
    // A listing made later has taken the pointer over, so it is cleared only while it still names
    // this one.
    if (F_Listagem5 == this)
        F_Listagem5 = nullptr;
}

void TF_Listagem5::CriaRelatorio(karvo::report::DataGrid Grid) { build(Grid.view, GridKind::DataGrid); }

void TF_Listagem5::CriaRelatorio(karvo::report::GridTableView cxGridTV) { build(cxGridTV.view, GridKind::TableView); }

void TF_Listagem5::CriaRelatorio(karvo::report::BandedGridTableView cxGridBDTV)
{
    build(cxGridBDTV.view, GridKind::BandedTableView);
}

// A null view, another kind of model or a model without a query leaves the bands as they were and
// the data set null. Columns are added to what the bands already hold.
void TF_Listagem5::build(QTableView *view, GridKind kind)
{
    auto *model = view ? qobject_cast<karvo::db::DataSetModel *>(view->model()) : nullptr;
    QuickRep.dataSet = model ? model->query() : nullptr;
    if (!QuickRep.dataSet)
        return;
    karvo::db::Query &data = *QuickRep.dataSet;
    const QHeaderView *header = view->horizontalHeader();
    // Walks the positions on screen, not the model's order: a column with logical index 3 dragged
    // to the front is met at visual 0 and prints first.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column < 0)
            continue;
        // Only the banded kind leaves hidden columns out; the other two print them.
        const bool hidden = view->isColumnHidden(column);
        if (hidden && kind == GridKind::BandedTableView)
            continue;
        const karvo::db::GridColumn &gridColumn = model->columns().at(column);
        const int index = data.isOpen() ? data.fieldIndex(gridColumn.field) : -1;
        const auto type = index >= 0 ? data.field(index).dataType() : QMetaType::UnknownType;
        // A hidden column has a view width of 0, so the model's own width stands in.
        const int width = hidden || view->columnWidth(column) <= 0 ? gridColumn.width : view->columnWidth(column);
        // A number prints as the grid shows it: the column's format, else the field's.
        const QString format = !gridColumn.displayFormat.isEmpty() ? gridColumn.displayFormat
                               : index >= 0                        ? data.field(index).displayFormat()
                                                                   : QString();
        addColumn(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), gridColumn.field, width,
                  karvo::report::listingAlignsRight(kind, type), format, gridColumn.text);
    }
}

void TF_Listagem5::addColumn(const QString &title, const QString &field, int width, bool alignRight,
                             const QString &format, const std::function<QString(const QVariant &)> &valueText)
{
    const Qt::Alignment alignment = alignRight ? Qt::AlignRight : Qt::AlignLeft;
    karvo::report::Element &label = QuickRep.addPrintable(*ColumnHeaderBand1, ElementKind::Label);
    label.caption = title;
    label.rect.setWidth(pixelsToMm(width));
    label.rect.moveTop(pixelsToMm(3));
    label.bold = true;
    label.alignment = alignment;
    label.transparent = true;

    karvo::report::Element &text = QuickRep.addPrintable(*DetailBand1, ElementKind::DataText);
    text.dataField = field;
    // Left and width come from the label, so the values stand under their caption.
    text.rect = QRectF(label.rect.left(), pixelsToMm(1), label.rect.width(), 0);
    text.alignment = alignment;
    text.displayFormat = format;
    text.valueText = valueText;

    // Measured anew at each call, because the band's width changes with the orientation.
    const auto beyond = [&] { return mmToPixels(text.rect.right()) > QuickRep.bandWidthPixels(); };
    // The portrait test lets the page turn once, so the footer items are shifted once however many
    // columns follow.
    if (beyond() && QuickRep.orientation() == QPageLayout::Portrait) {
        QuickRep.setOrientation(QPageLayout::Landscape);
        for (karvo::report::Element *moved : {QRLabel5, QRSysData1, QRLabel6, QRSysData2})
            moved->rect.translate(pixelsToMm(kLandscapeShift), 0);
    }
    // Too wide even for landscape: caption and value go together, and build() carries on with the
    // next column.
    if (beyond()) {
        ColumnHeaderBand1->remove(&label);
        DetailBand1->remove(&text);
    }
}

}  // namespace karvo
