#pragma once

#include "search/predicate_search_dialog.h"

namespace karvo {

// The earlier predicate search of the shared framework: picks one row of a caller's SELECT,
// narrowed by one predicate from the search panel.
class TF_PesquisaGlobal2 : public PredicateSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    // Shows the rows of SQL and returns column RESULTFIELD (1-based) of the row the user
    // accepts; a null variant on cancel or an empty grid.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

public slots:
    void FormShow() override;
    void B_PesquisaClick();

protected:
    QToolButton *searchButton() const override { return B_Pesquisa; }
    void retranslateUi() override;

private:
    QToolButton *B_Pesquisa;
};

// The one instance, made hidden at module start and freed by LibExit.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;

}  // namespace karvo
