#pragma once

#include <QString>
#include <QStringList>

// The statements of the framework's forms, in the suite's Oracle dialect.
namespace karvo::framework {

// The session's insert, update and delete refusals as "NO_INSERT", "NO_UPDATE", "NO_DELETE"
// (1 refuses, 0 or nothing allows).
QString permissionFlagsStatement();

// The remembered filter criteria's table: no row, five blank texts padded to their widths
// (conector 2, campo 30, operador 15, valor1 40, valor2 40). The windows keep the rows in memory
// with these columns and widths, so the text only states the table's shape.
QStringList rememberedCriteriaStatement();

}  // namespace karvo::framework
