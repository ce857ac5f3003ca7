#include "host/launcher_window.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvo::host {

LauncherWindow::LauncherWindow(std::function<void()> openBudgetItems, QWidget *parent)
    : QWidget(parent), label_(new QLabel(this)), open_(new QPushButton(this))
{
    setObjectName(QStringLiteral("LauncherWindow"));
    open_->setObjectName(QStringLiteral("B_Abrir"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(open_);
    connect(open_, &QPushButton::clicked, this, std::move(openBudgetItems));
    retranslate();
}

void LauncherWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LauncherWindow::retranslate()
{
    setWindowTitle(tr("Karvo"));
    label_->setText(tr("Módulo de orçamento carregado."));
    open_->setText(tr("&Abrir Item Orçamento"));
}

}  // namespace karvo::host
