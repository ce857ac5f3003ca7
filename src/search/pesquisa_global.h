#pragma once

#include "search/search_dialog.h"
#include "search/search_text.h"

#include <QVariant>
#include <QVariantList>

class QLabel;
class QRadioButton;

namespace karvo {

// The global search: picks one row of a statement its caller writes freely into Query. With
// WordSearch set, the statement holds the bind :WordSearch, which receives the typed text as an
// upper-case LIKE pattern. A title click sorts by cutting the statement at its keywords.
class TF_PesquisaGlobal : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;       // 1-based column whose value Open returns
    bool WordSearch = false;   // search panel shown, statement holds :WordSearch
    QVariantList Results;      // every column of the last accepted row

    // Shows the rows modally; the value of column ResultField of the accepted row, a null
    // variant on cancel or an empty grid.
    QVariant Open();
    // Column INDEX (1-based) of the last accepted row.
    QVariant GetResults(int index) const;

public slots:
    void FormShow() override;
    void B_PesquisaClick();
    void DBGrid1TitleClick(int column) override;
    void Pesquisar1Click() override;
    void Pesquisar2Click();

protected:
    void panelActionTriggered() override { Pesquisar2Click(); }
    void retranslateUi() override;

private:
    void setWordSearchParameter();

    bool preparedByOpen_ = false;  // Open ran FormShow before showing the dialog
    QLabel *Label1;              // "Modo de Pesquisa:"
    QRadioButton *RadioButton1;  // the text anywhere in the column
    QRadioButton *RadioButton2;  // the column starts with it
    QRadioButton *RadioButton3;  // the column ends with it
    QToolButton *B_Pesquisa;
    QAction *Pesquisar2;  // the panel popup's action
};

// The one instance, made hidden at module start and freed by LibExit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;

}  // namespace karvo
