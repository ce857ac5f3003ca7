#pragma once

#include "search/predicate_search_dialog.h"

namespace karvo {

// The predicate search the module's windows use: picks one row of a caller's SELECT, with a
// first sort column, a hidden ROWID column, and a search that finds exactly one row accepting
// that row at once.
class TF_PesquisaGlobal5 : public PredicateSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // Shows the rows of SQL and returns column RESULTFIELD (1-based) of the row the user
    // accepts; a null variant on cancel or an empty grid.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField);

public slots:
    void FormShow() override;
    void B_LocalizaClick();
    void Word_SearchChange();

protected:
    void fillColumnChoices(int defaultField) override;
    void styleChosen(pgStyle style) override;
    bool search() override;
    QToolButton *searchButton() const override { return B_Localiza; }
    void retranslateUi() override;

private:
    QToolButton *B_Localiza;
    int wordSearchStyle_ = 0;  // 1 after an Open in the style pgWordSearch
};

// The one instance, made hidden at module start and freed by LibExit.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

}  // namespace karvo
