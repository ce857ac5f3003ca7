#pragma once

#include "report/u_relatorio_default5.h"

#include <QMetaType>

#include <functional>

class QTableView;

namespace karvo::report {

// The three kinds of grid a list window may hand to the listing. Each is a table view over the
// data layer's model; the kind decides which columns print and how they align.
struct DataGrid {
    QTableView *view = nullptr;
};
struct GridTableView {
    QTableView *view = nullptr;
};
struct BandedGridTableView {
    QTableView *view = nullptr;
};

enum class GridKind { DataGrid, TableView, BandedTableView };

// Whether a column of field type TYPE prints right-aligned in a listing of a grid of KIND.
bool listingAlignsRight(GridKind kind, QMetaType::Type type);

}  // namespace karvo::report

namespace karvo {

// The generic listing: the standard page with a column header band and a detail band built at
// run time from a grid's columns, one detail per row of the grid's data set.
class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *parent = nullptr);
    ~TF_Listagem5() override;

    karvo::report::Band *ColumnHeaderBand1 = nullptr;
    karvo::report::Band *DetailBand1 = nullptr;

    // Fill the two bands from the grid's columns, in the grid's column order.
    void CriaRelatorio(karvo::report::DataGrid Grid);
    void CriaRelatorio(karvo::report::GridTableView cxGridTV);
    void CriaRelatorio(karvo::report::BandedGridTableView cxGridBDTV);

    // Footer items that move right when the page turns to landscape.
    static constexpr int kLandscapeShift = 328;

private:
    void build(QTableView *view, karvo::report::GridKind kind);
    void addColumn(const QString &title, const QString &field, int width, bool alignRight, const QString &format,
                   const std::function<QString(const QVariant &)> &valueText);
};

// The listing report while it lives (the entry grid's print command makes one at a time).
extern TF_Listagem5 *F_Listagem5;

}  // namespace karvo
