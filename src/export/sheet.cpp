#include "export/sheet.h"

#include "db/dataset_model.h"
#include "db/field.h"
#include "db/query.h"

namespace karvo::sheet {

int Sheet::rowCount() const { return rows && rows->isOpen() ? rows->recordCountReadingAll() : 0; }

QVariant Sheet::value(int row, int column) const
{
    const Column &shown = columns.at(column);
    if (shown.fieldIndex < 0)
        return {};
    const QVariant stored = rows->value(row, shown.fieldIndex);
    return shown.text && !stored.isNull() ? QVariant(shown.text(stored)) : stored;
}

Sheet sheetOf(const karvo::db::DataSetModel &model, const QList<int> &widths, const QString &name)
{
    Sheet sheet;
    sheet.name = name;
    sheet.rows = model.query();
    const bool open = sheet.rows && sheet.rows->isOpen();
    for (int i = 0; i < model.columns().size(); ++i) {
        const karvo::db::GridColumn &grid = model.columns().at(i);
        Column column;
        column.title = grid.title;
        column.fieldIndex = open ? model.fieldIndexOf(i) : -1;
        column.displayFormat = grid.displayFormat;
        if (column.displayFormat.isEmpty() && column.fieldIndex >= 0)
            column.displayFormat = sheet.rows->field(column.fieldIndex).displayFormat();
        column.alignment = grid.alignment & Qt::AlignHorizontal_Mask;
        column.widthPixels = i < widths.size() && widths.at(i) > 0 ? widths.at(i) : grid.width;
        column.text = grid.text;
        sheet.columns << column;
    }
    return sheet;
}

}  // namespace karvo::sheet
