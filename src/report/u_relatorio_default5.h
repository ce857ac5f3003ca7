#pragma once

#include "report/report.h"

#include <QObject>
#include <QImage>

#include <functional>

namespace karvo {

// The framework's standard printed page: A4 portrait, 10 mm margins, a page header with the
// company's logo, the title and a rule, and a page footer with the suite's name, the issue date
// and time and the page number. Positions are given in the engine's screen pixels.
class TF_Relatorio_Default5 : public QObject {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *parent = nullptr);
    ~TF_Relatorio_Default5() override;

    karvo::report::Report QuickRep;

    karvo::report::Band *QRBand2 = nullptr;         // page header
    karvo::report::Element *QRLabel1 = nullptr;     // title
    karvo::report::Element *QRImage1 = nullptr;     // company logo
    karvo::report::Element *QRShape2 = nullptr;
    karvo::report::Band *QRBand4 = nullptr;         // page footer
    karvo::report::Element *QRLabel4 = nullptr;
    karvo::report::Element *QRLabel5 = nullptr;
    karvo::report::Element *QRSysData1 = nullptr;
    karvo::report::Element *QRLabel6 = nullptr;
    karvo::report::Element *QRSysData2 = nullptr;
    karvo::report::Element *ShapeRodape = nullptr;

    // Where the logo comes from (the current company's, by default); tests count the reads.
    using LogoReader = std::function<QImage()>;
    static void setLogoReader(LogoReader reader);

    // Generates the pages and shows them in the preview, zoomed to the whole page; returns when
    // the preview is closed.
    void Preview(QWidget *parent = nullptr);

protected:
    virtual void QuickRepBeforePrint();
    virtual void QRBand2BeforePrint();
    void retranslate();

private:
    void loadLogo();
};

}  // namespace karvo
