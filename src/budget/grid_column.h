#pragma once

#include "db/dataset_model.h"

namespace karvo::budget {

// A column of the budget windows' grids, as their layouts list them.
inline db::GridColumn gridColumn(const char *field, const QString &title, int width, Qt::Alignment alignment,
                                 const QColor &background = {}, bool editable = false)
{
    db::GridColumn column;
    column.field = QString::fromLatin1(field);
    column.title = title;
    column.width = width;
    column.alignment = alignment;
    column.background = background;
    column.editable = editable;
    return column;
}

}  // namespace karvo::budget
