#include "search/row_indicator.h"

#include <QApplication>
#include <QPainter>
#include <QTableView>

namespace karvo::search {

RowIndicatorHeader::RowIndicatorHeader(QTableView *view) : QHeaderView(Qt::Vertical, view), view_(view)
{
    setSectionResizeMode(QHeaderView::Fixed);
    QPalette quiet = palette();
    quiet.setColor(QPalette::ButtonText, Qt::transparent);  // the model's row numbers
    setPalette(quiet);
}

QSize RowIndicatorHeader::sizeHint() const { return {14, QHeaderView::sizeHint().height()}; }

void RowIndicatorHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    const int row = view_->currentIndex().row();
    if (row < 0)
        return;
    const QRectF section(0, sectionViewportPosition(row), viewport()->width(), sectionSize(row));
    const QPointF centre = section.center();
    const QPolygonF arrow{centre + QPointF(-3, -4), centre + QPointF(3, 0), centre + QPointF(-3, 4)};
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QApplication::palette().color(QPalette::WindowText));
    painter.drawPolygon(arrow);
}

}  // namespace karvo::search
