#pragma once

#include "budget/year_figures.h"
#include "framework/c_form5.h"

#include <QImage>

class QChartView;
class QToolButton;

namespace karvo {

// "Item Orçamento - Gráfico": a budget line's year at a glance (the chart of budget/year_chart.h)
// with its own tool bar: "&Grava" writes the chart to a PNG file, "&Imprime" previews it as a
// report and prints it from there, "&Sair" (or Esc) closes the window.
class TF_Item_Orcamento_Grafico : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Item_Orcamento_Grafico(QWidget *parent = nullptr);

    QChartView *ChartView = nullptr;
    QToolButton *B_Grava = nullptr;
    QToolButton *B_Imprime = nullptr;

    // Shows FIGURES of the line LINENAME of type TIPO; kept to draw them again in another language.
    void Mostra(const karvo::budget::YearFigures &figures, const QString &lineName, const QString &tipo);

    // The chart drawn at SCALE times its size on screen, on white.
    QImage imagem(qreal scale = 1) const;
    // Writes the chart as PNG to PATH; false when the file cannot be written.
    bool salvaImagem(const QString &path) const;

    void B_GravaClick();
    void B_ImprimeClick();

protected:
    void retranslateUi() override;

private:
    karvo::budget::YearFigures figures_;
    QString lineName_;
    QString tipo_;
};

}  // namespace karvo
