#pragma once

#include <QObject>

#include <functional>

class QTableView;

namespace karvo::db {
class DataSetModel;
class Query;
}  // namespace karvo::db

namespace karvo::search {

// The read-only grid of a search dialog: every column of the query's result under its own
// name, the grid's current row kept as the query's current row, the first row current after
// each open.
class SearchGrid : public QObject {
    Q_OBJECT
public:
    SearchGrid(QTableView *view, karvo::db::Query *query, QObject *parent);

    karvo::db::DataSetModel *model() const { return model_; }
    // Columns for which HIDDEN answers true stay out of sight.
    void setHiddenRule(std::function<bool(const QString &fieldName)> hidden);
    // Rebinds the columns to the query's result; run after each open.
    void bindColumns();
    // The field name of grid column COLUMN, empty when there is none.
    QString fieldAt(int column) const;

private:
    void applyState();
    // Makes ROW the grid's current row, in the current column or the first one shown.
    void showRow(int row);

    QTableView *view_;
    karvo::db::Query *query_;
    karvo::db::DataSetModel *model_;
    std::function<bool(const QString &)> hidden_;
};

}  // namespace karvo::search
