#pragma once

#include "db/dataset_model.h"
#include "framework/colour_rules.h"

#include <QPalette>
#include <QWidget>

namespace karvo::budget {

// The tint LIGHT of a column of GRID, in the grid's theme (framework::tintFor).
inline QColor columnTint(const QWidget *grid, const QColor &light)
{
    return karvo::framework::tintFor(light, grid->palette().color(QPalette::Active, QPalette::Base));
}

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
    // A background of the column's own comes with its text: the theme's might not read on it.
    if (background.isValid())
        column.foreground = karvo::framework::textFor(background);
    column.editable = editable;
    return column;
}

}  // namespace karvo::budget
