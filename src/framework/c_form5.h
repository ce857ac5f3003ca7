#pragma once

#include "framework/c_global_form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace karvo {

// The base window of the framework: tool bar strip with the close button B_Sair, Esc through
// the menu item Sair1, Enter as Tab (a grid moves to its next column, a memo keeps its line
// break), and the shared form variables kept up to date.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QAction *Sair1 = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyPress(QChar &key) override;
    virtual void B_SairClick();
    virtual void Sair1Click();
    void retranslateUi() override;

    void contextMenuEvent(QContextMenuEvent *event) override;
};

}  // namespace karvo
