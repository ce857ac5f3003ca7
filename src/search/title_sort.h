#pragma once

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
// its first row, under the hourglass. A failure to open propagates; the query then keeps the new
// text, closed.
void sortByTitle(db::Query &query, const QString &fieldName, const QString &direction = {});

// Keyword rewrite for the global search dialog: repeated clicks on one title alternate between
// ascending and descending. When the new statement fails, "Erro no filtro!" is shown and the
// statement that ran before runs again with the same parameter values; the result is then
// false. A grid whose model is no data set model over a query is left alone.
bool OrdenaPorTitulo(QAbstractItemView *grid, int column);
bool OrdenaPorTitulo(db::Query &query, const QString &fieldName, QWidget *parent = nullptr);

}  // namespace karvo::search
