#pragma once
// Stand-in declarations for the clause marker functions that the framework branch provides;
// replaced by its header on merge.

#include <QString>
#include <QStringList>

class QTableView;

namespace karvo::db { class Query; }

namespace karvo::search {

QString whereMarker();
QString orderByMarker();

// Marker WHERE rewrite: the old WHERE section (marker included) goes; the WHERE marker and
// WHERELINES take its place before the ORDER BY marker (or at the end).
QStringList replaceWhereSection(const QStringList &lines, const QStringList &whereLines);

// Marker ORDER BY title click on QUERY by FIELDNAME: rewrites and runs again, hourglass cursor.
void sortByTitle(db::Query &query, const QString &fieldName);

// Keyword title click (OrdenaPorTitulo) on the grid's query and the clicked column, with its
// "Erro no filtro!" failure path.
void OrdenaPorTitulo(QTableView *grid, int column);

}  // namespace karvo::search

#include <QApplication>
namespace karvo {
// Hourglass cursor for the life of the object.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
}  // namespace karvo
