#pragma once

#include <QWidget>

// The budget item window, the module's main window. Opened by Ex_F_Item_Orcamento.
class TF_Item_Orcamento : public QWidget {
    Q_OBJECT
public:
    explicit TF_Item_Orcamento(QWidget *owner = nullptr);
};

// The window created last by Ex_F_Item_Orcamento.
extern TF_Item_Orcamento *F_Item_Orcamento;
