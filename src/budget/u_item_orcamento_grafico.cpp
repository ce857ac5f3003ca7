#include "budget/u_item_orcamento_grafico.h"

#include "budget/year_chart.h"

#include "framework/messages.h"
#include "report/report.h"
#include "report/u_preview.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QStandardPaths>
#include <QToolButton>

namespace karvo {

namespace {

// The page of the printed chart: A4 landscape, the chart as large as the margins leave.
constexpr double kPageMargin = 10;
constexpr double kTitleHeight = 12;
constexpr double kFooterHeight = 6;
// Pixels of the printed picture per pixel on screen: sharp at printer resolutions.
constexpr qreal kPrintScale = 3;

}  // namespace

TF_Item_Orcamento_Grafico::TF_Item_Orcamento_Grafico(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Item_Orcamento_Grafico"));
    B_Grava = strip().addButton(QStringLiteral("B_Grava"), QStringLiteral("accessories-text-editor"));
    B_Imprime = strip().addButton(QStringLiteral("B_Imprime"), QStringLiteral("document-print"));
    // Save and print come first on the bar, "&Sair" after them.
    if (auto *bar = qobject_cast<QBoxLayout *>(ToolBar1->layout())) {
        for (QToolButton *button : {B_Grava, B_Imprime}) {
            bar->removeWidget(button);
            bar->insertWidget(bar->indexOf(B_Sair), button);
        }
    }
    bind(B_Grava, &QToolButton::clicked, [this] { B_GravaClick(); });
    bind(B_Imprime, &QToolButton::clicked, [this] { B_ImprimeClick(); });

    ChartView = new QChartView(this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setFrameShape(QFrame::NoFrame);
    ChartView->setBackgroundBrush(Qt::white);
    setBody(ChartView);

    resize(900, 560);
    retranslateUi();
}

void TF_Item_Orcamento_Grafico::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Item Orçamento - Gráfico"));
    if (!B_Grava)
        return;
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Grava o gráfico em um arquivo PNG"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Visualiza e imprime o gráfico"));
    // Titles and month names follow the language.
    if (ChartView && ChartView->chart() && !lineName_.isNull())
        Mostra(figures_, lineName_, tipo_);
}

void TF_Item_Orcamento_Grafico::Mostra(const karvo::budget::YearFigures &figures, const QString &lineName,
                                       const QString &tipo)
{
    figures_ = figures;
    lineName_ = lineName;
    tipo_ = tipo;
    QChart *former = ChartView->chart();
    ChartView->setChart(karvo::budget::YearChart::build(figures, lineName, tipo));
    delete former;
}

QImage TF_Item_Orcamento_Grafico::imagem(qreal scale) const
{
    QImage picture(ChartView->viewport()->size() * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The scene drawn again at the picture's size: lines and texts stay sharp when enlarged.
    ChartView->render(&painter, QRectF(picture.rect()), ChartView->viewport()->rect());
    painter.end();
    return picture;
}

bool TF_Item_Orcamento_Grafico::salvaImagem(const QString &path) const
{
    return imagem().save(path, "PNG");
}

void TF_Item_Orcamento_Grafico::B_GravaClick()
{
    // Qt's own dialog, the same on every desktop, so that a script can fill it in.
    QFileDialog dialog(this, tr("Grava o gráfico"),
                       QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                           .filePath(tr("Grafico.png")),
                       tr("Imagem PNG (*.png)"));
    dialog.setObjectName(QStringLiteral("SalvaDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (!salvaImagem(path))
        karvo::messages::warn(tr("Não foi possível gravar a imagem em \"%1\".").arg(QDir::toNativeSeparators(path)), this);
}

// The chart on a landscape page of its own: the window's title over it, the date and page under it.
void TF_Item_Orcamento_Grafico::B_ImprimeClick()
{
    using karvo::report::BandKind;
    using karvo::report::ElementKind;
    karvo::report::Report report;
    report.name = QStringLiteral("RB_Grafico");
    report.documentName = windowTitle();
    report.paperSize = QSizeF(210, 297);
    report.setOrientation(QPageLayout::Landscape);
    report.margins = QMarginsF(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    const double width = report.bandWidth();
    const double height = report.pageSize().height() - 2 * kPageMargin - kTitleHeight - kFooterHeight;

    auto &header = report.addBand(BandKind::PageHeader, kTitleHeight + height);
    header.addLabel(windowTitle(), 0, 0, 12, true);
    header.addRule(0, kTitleHeight - 3, width);
    karvo::report::Element &chart = header.add(ElementKind::Image, QStringLiteral("ppImage1"));
    const QImage picture = imagem(kPrintScale);
    // As large as the page allows, in the picture's proportions.
    QSizeF room(width, height);
    QSizeF size = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio);
    chart.rect = QRectF((width - size.width()) / 2, kTitleHeight, size.width(), size.height());
    chart.picture = picture;

    auto &footer = report.addBand(BandKind::PageFooter, kFooterHeight);
    footer.addRule(0, 0, width);
    karvo::report::Element &date = footer.add(ElementKind::SystemData);
    date.systemData = karvo::report::SystemDataKind::Date;
    date.rect = QRectF(0, 1, 0, 0);
    date.fontPoints = 8;

    TF_Preview preview(this);
    preview.Execute(report);
}

}  // namespace karvo
