/*
 * Lays out a fixed page once, in the constructor, and leaves the logo to be fetched when pages are
 * generated. The report's own hook and the header band's hook both end in loadLogo, which uses the
 * image's tag to let the first call through and turn later ones away. The logo's source is a
 * single function shared by all objects of the class, so it has to be set before a report first
 * prints. Preview hands the finished layout to a modal window.
 */
#include "report/u_relatorio_default5.h"

#include "report/u_preview.h"

#include "session/u_karvo.h"

#include <exception>

namespace karvo {

using karvo::report::BandAlign;
using karvo::report::BandKind;
using karvo::report::ElementKind;
using karvo::report::pixelsToMm;

namespace {

// Returns a reference, so setLogoReader can assign through it and loadLogo can call it. The
// function starts empty, which means "use the default source".
TF_Relatorio_Default5::LogoReader &logoReader()
{
    static TF_Relatorio_Default5::LogoReader reader;
    return reader;
}

// Width and height left at zero mean that just a position is given, as for the labels.
QRectF pixels(double left, double top, double width = 0, double height = 0)
{
    return QRectF(pixelsToMm(left), pixelsToMm(top), pixelsToMm(width), pixelsToMm(height));
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    QuickRep.name = QStringLiteral("QuickRep");
    QuickRep.paperSize = QSizeF(210, 297);
    QuickRep.margins = QMarginsF(10, 10, 10, 10);
    QuickRep.headerOnFirstPage = true;
    QuickRep.footerOnLastPage = true;
    QuickRep.printIfEmpty = true;
    // The hook calls a virtual method through the captured object when printing starts, so an
    // override in a derived class runs although the binding is made in this constructor.
    QuickRep.beforePrint = [this] { QuickRepBeforePrint(); };

    // The pointer refers to a band held by QuickRep, so it must not be used after the report
    // object is gone, nor deleted here.
    QRBand2 = &QuickRep.addBand(BandKind::PageHeader, pixelsToMm(56));
    QRBand2->name = QStringLiteral("QRBand2");
    QRBand2->beforePrint = [this] { QRBand2BeforePrint(); };
    QRImage1 = &QRBand2->add(ElementKind::Image, QStringLiteral("QRImage1"));
    QRImage1->rect = pixels(4, 2, 145, 47);
    QRLabel1 = &QRBand2->add(ElementKind::Label, QStringLiteral("QRLabel1"));
    QRLabel1->rect = pixels(0, 14);
    QRLabel1->bandAlign = BandAlign::Right;
    QRLabel1->fontPoints = 14;
    QRLabel1->transparent = false;
    QRLabel1->background = Qt::white;
    QRShape2 = &QRBand2->add(ElementKind::Line, QStringLiteral("QRShape2"));
    QRShape2->rect = pixels(0, 49, 718, 5);

    QRBand4 = &QuickRep.addBand(BandKind::PageFooter, pixelsToMm(33));
    QRBand4->name = QStringLiteral("QRBand4");
    ShapeRodape = &QRBand4->add(ElementKind::Line, QStringLiteral("ShapeRodape"));
    ShapeRodape->rect = pixels(0, 4, 718, 3);
    QRLabel4 = &QRBand4->add(ElementKind::Label, QStringLiteral("QRLabel4"));
    QRLabel4->rect = pixels(0, 10);
    QRLabel4->bandAlign = BandAlign::Left;
    QRLabel5 = &QRBand4->add(ElementKind::Label, QStringLiteral("QRLabel5"));
    QRLabel5->rect = pixels(388, 10);
    QRSysData1 = &QRBand4->add(ElementKind::SystemData, QStringLiteral("QRSysData1"));
    QRSysData1->systemData = karvo::report::SystemDataKind::DateTime;
    QRSysData1->rect = pixels(446, 10);
    QRLabel6 = &QRBand4->add(ElementKind::Label, QStringLiteral("QRLabel6"));
    QRLabel6->rect = pixels(624, 10);
    QRSysData2 = &QRBand4->add(ElementKind::SystemData, QStringLiteral("QRSysData2"));
    QRSysData2->systemData = karvo::report::SystemDataKind::PageNumber;
    QRSysData2->rect = pixels(672, 10);
    QRSysData2->bandAlign = BandAlign::Right;

    // Must come after all the labels are created, since it writes their captions through the
    // member pointers.
    retranslate();
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::retranslate()
{
    QuickRep.documentName = tr("Visualização");
    QRLabel1->caption = tr("Título do Relatório");
    QRLabel4->caption = QStringLiteral(" KARVO - Sistemas Corporativos");
    QRLabel5->caption = tr("Emissão:");
    QRLabel6->caption = tr("Página:");
}

void TF_Relatorio_Default5::setLogoReader(LogoReader reader) { logoReader() = std::move(reader); }

void TF_Relatorio_Default5::QuickRepBeforePrint() { loadLogo(); }

// Normally finds the logo already loaded by QuickRepBeforePrint; it still brings it in when an
// override of that method skips the base call.
void TF_Relatorio_Default5::QRBand2BeforePrint() { loadLogo(); }

// Once per report object: the logo is read the first time a page needs it.
void TF_Relatorio_Default5::loadLogo()
{
    // A disabled image returns with its tag still 0, so enabling it later lets the next print load
    // the logo.
    if (!QRImage1->enabled || QRImage1->tag != 0)
        return;
    // Marked before the read, so a source that throws is not tried again for later pages.
    QRImage1->tag = 1;
    try {
        QRImage1->picture = logoReader() ? logoReader()() : LogotipoEmpresa();
    } catch (const std::exception &) {
        // Printing goes on without the logo.
        QRImage1->picture = QImage();
    }
}

void TF_Relatorio_Default5::Preview(QWidget *parent)
{
    TF_Preview preview(parent);
    preview.setStartZoomItem(1);  // the whole page
    preview.Execute(QuickRep);
}

}  // namespace karvo
