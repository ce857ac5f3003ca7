/*
 * Re-sorts a query on the server by rewriting its ORDER BY and opening it again. One route edits
 * the text through its clause markers and lets a failed open reach the caller. The other edits the
 * whole text and, when the new statement fails, puts back the old lines and parameter values. Both
 * close the query before its text changes.
 */
#include "search/title_sort.h"

#include "search/clause_markers.h"
#include "db/dataset_model.h"
#include "framework/messages.h"
#include "db/query.h"
#include "framework/wait_cursor.h"

#include <QAbstractItemView>

namespace karvo::search {

void sortByColumn(db::Query &query, const QString &fieldName, const QString &direction)
{
    WaitCursor hourglass;
    query.close();
    query.setSqlLines(withOrderBy(query.sqlLines(), fieldName, direction));
    query.open();
}

bool OrdenaPorTitulo::sort(QAbstractItemView *grid, int column)
{
    WaitCursor hourglass;
    auto *model = grid ? qobject_cast<db::DataSetModel *>(grid->model()) : nullptr;
    if (!model || !model->query() || column < 0 || column >= model->columns().size())
        return true;
    return sort(*model->query(), model->columns().at(column).field, grid);
}

bool OrdenaPorTitulo::sort(db::Query &query, const QString &fieldName, QWidget *parent)
{
    WaitCursor hourglass;
    const QStringList before = query.sqlLines();
    // Copied before the text is replaced, because the same values are set on the new statement
    // and, after a failure, on the old one.
    QList<QPair<QString, QVariant>> parameters;
    for (const QString &name : query.paramNames())
        parameters.append({name, query.paramValue(name)});
    auto restoreParameters = [&] {
        const QStringList names = query.paramNames();
        // A parameter that the present text does not name is skipped.
        for (const auto &[name, value] : parameters)
            if (names.contains(name, Qt::CaseInsensitive))
                query.setParamVariant(name, value);
    };

    query.close();
    query.setSqlLines({orderByTitle(fullText(before), fieldName)});
    restoreParameters();
    try {
        query.open();
        return true;
    } catch (const std::exception &) {
        // The new statement is refused: say so once and show the rows of the old one again.
    }
    messages::error(tr("Erro no filtro!"), parent);
    query.close();
    query.setSqlLines(before);
    restoreParameters();
    // Outside the try block: if the old statement fails too, its exception reaches the caller.
    query.open();
    return false;
}

}  // namespace karvo::search
