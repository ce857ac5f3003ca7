#pragma once

#include <QString>
#include <QStringList>

namespace karvo::db {

// The statements that apply a query's cached updates, one per kind of change. A bind named as a
// column (:VALOR_EMPENHO) takes the row's new value, one named OLD_ and the column
// (:OLD_ID_ITEM_ORCAMENTO) its value before the change.
class UpdateSql {
public:
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
};

}  // namespace karvo::db
