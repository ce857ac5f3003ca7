#pragma once

#include <QObject>

class EngineTest : public QObject {
    Q_OBJECT
private slots:
    void bandOrderAndPageBreaks_data();
    void bandOrderAndPageBreaks();
    void formats_data();
    void formats();
    void placement_data();
    void placement();
    void detailGrowsToHoldItsText();
    void textLongerThanAPageGoesOn();
    void pdfHoldsPagesTextsAndAmounts();
    void landscapePdf();
    void recordReplaysAlike();
    void numbersNeverCut_data();
    void numbersNeverCut();
    void textsLaidOutAsTheFontDoes_data();
    void textsLaidOutAsTheFontDoes();
    void cursorComesBack();
    void cancelledRun();
    void cancelledPrint();
    void slicedRunMakesTheSamePages();
    void failedSliceStopsTheRun();
};

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void zoomItems_data();
    void zoomItems();
    void keyRule_data();
    void keyRule();
    void generatedOncePerShowing();
    void pageBoxAndKeys();
    void normalSizeIsHundredPercent();
    void menuShortcuts();
    void printsThroughTheDialog();
    void failedPrintSaysSo();
    void proposedPrinter_data();
    void proposedPrinter();
    void proposedFolderExists();
    void firstPageWhileTheRestCome();
    void failedPagesAreNotPrinted();
    void printWaitsForThePages_data();
    void printWaitsForThePages();
    void languages_data();
    void languages();
};

class ListingTest : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void alignments_data();
    void alignments();
    void gridWithoutDataSet();
    void logoReadOncePerReport();
    void landscapePdfWithDroppedColumn();
};
