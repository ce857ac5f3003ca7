#include "framework/c_global_form5.h"

namespace karvo {

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : karvo::Form(parent), layout_(new QVBoxLayout(this)), strip_(this, layout_)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
    Panel_ToolBar = strip_.panel();
    ToolBar1 = strip_.toolBar();
    strip_.addDivider(QStringLiteral("Panel_Separator_1"), 1);

    setFixedSize(398, 210);
}

void TF_Global_Form5::setBody(QWidget *body)
{
    // The stretch that keeps a bare strip at the top goes: the body fills the room instead.
    if (QLayoutItem *last = layout_->itemAt(layout_->count() - 1); last && last->spacerItem())
        delete layout_->takeAt(layout_->count() - 1);
    layout_->addWidget(body, 1);
}

}  // namespace karvo
