#pragma once

#include <QCoreApplication>
#include <QString>

class QAbstractItemView;
class QWidget;

namespace karvo::db {
class Query;
}

// Sorting a grid on the server by a click on a column title: the query's text is rewritten and
// the query runs again.
namespace karvo::search {

// Marker rewrite: QUERY ends with "ORDER BY <quoted FIELD_NAME>[ DIRECTION]" and opens again on
// its first row. A failure to open propagates; the query then keeps the new text, closed.
void sortByColumn(db::Query &query, const QString &fieldName, const QString &direction = {});

// Keyword rewrite for the global search dialog: repeated clicks on one title alternate between
// ascending and descending. When the new statement fails, "Erro no filtro!" is shown and the
// statement that ran before runs again; the result is then false.
class OrdenaPorTitulo {
    Q_DECLARE_TR_FUNCTIONS(OrdenaPorTitulo)
public:
    // GRID's model must be a data set model over a query; otherwise nothing happens (true).
    static bool sort(QAbstractItemView *grid, int column);
    static bool sort(db::Query &query, const QString &fieldName, QWidget *parent = nullptr);
};

}  // namespace karvo::search
