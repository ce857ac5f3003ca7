#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>

#include <exception>
#include <functional>

namespace karvo::db {

class Query;

// One grid column bound to a field of the query by name.
struct GridColumn {
    QString field;
    QString title;
    int width = 80;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString displayFormat;   // empty: the field's own display format
    QColor background;       // invalid: the view's default
    QColor foreground;
    bool editable = false;
    // Shows the value through this instead of the display format (a stored name in the user's
    // language); editing and sorting still see the value.
    std::function<QString(const QVariant &value)> text;
};

// A table model over a Query for QTableView: follows open, close, post, delete and scrolling;
// editable columns write into the query's edit buffer. Windows that colour rows override data().
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return query_; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return columns_; }
    int columnOf(const QString &field) const;  // -1 when no column shows it

    // The rows the query has read: a query read in pages grows as the view asks for more.
    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // What a screen reader reads of row ROW besides its values (Qt::AccessibleDescriptionRole of
    // each of its cells), such as what the row's colour says.
    void setRowDescription(std::function<QString(int row)> describe) { describeRow_ = std::move(describe); }

    // The query's field index behind grid column COLUMN; -1 when closed or absent.
    int fieldIndexOf(int column) const;

    // After a page failed: the view may ask for pages again (a query opened anew may too).
    void resumeFetching() { fetchHeld_ = false; }

signals:
    // The query's cursor moved (0-based row), so that a view can follow it.
    void currentRowChanged(int row);
    // setData could not write the value (bad input, a refused edit); the window shows MESSAGE.
    void editRefused(const QString &message);
    // The next page could not be read (a lost connection): ERROR is what the read threw, for the
    // window to report as the action's error. Until resumeFetching() no page is asked for again,
    // so that one scroll reports once.
    void fetchFailed(std::exception_ptr error);

private:
    QPointer<Query> query_;
    bool fetchHeld_ = false;
    QList<GridColumn> columns_;
    std::function<QString(int row)> describeRow_;
};

}  // namespace karvo::db
