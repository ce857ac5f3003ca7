#pragma once

#include "framework/form.h"
#include "framework/toolbar.h"

#include <QVBoxLayout>

namespace karvo {

// The plainest template: a window with the framework's tool bar strip and nothing else.
class TF_Global_Form5 : public karvo::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar = nullptr;
    QWidget *ToolBar1 = nullptr;

protected:
    // The window's layout: the strip first, derived windows add their controls after it.
    QVBoxLayout *formLayout() const { return layout_; }
    // Puts BODY under the strip, taking all the room the strip leaves.
    void setBody(QWidget *body);
    karvo::framework::ToolBarStrip &strip() { return strip_; }

private:
    QVBoxLayout *layout_;
    karvo::framework::ToolBarStrip strip_;
};

}  // namespace karvo
