#include "u_item_orcamento.h"

TF_Item_Orcamento *F_Item_Orcamento = nullptr;

TF_Item_Orcamento::TF_Item_Orcamento(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("F_Item_Orcamento"));
    setWindowTitle(QStringLiteral("Item Orçamento"));
    resize(619, 323);
}
