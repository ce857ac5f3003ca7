#pragma once

#include <QHeaderView>

class QTableView;

namespace karvo::search {

// The row indicator at the left of a data grid: a small arrow on the current row, no numbers.
class RowIndicatorHeader : public QHeaderView {
public:
    explicit RowIndicatorHeader(QTableView *view);

protected:
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *view_;
};

}  // namespace karvo::search
