#pragma once

#include <QObject>

class ListStatementTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void lineFigures_data();
    void lineFigures();
    void budgetTotalsAndShares();
    void linesOrderedByCostObjectName();
    void allZeroBudgetHasNullShares();
    void budgetWithoutAccessListsNothing();
    void totalsOverAllLines();
    void lineTypeUpdateKeyedByFormerLine();
    void parameterCheck_data();
    void parameterCheck();
    void budgetSearchWritesItsNumbers();
    void budgetCheckLabel();
};

class LineColourTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

class ItemWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startState();
    void listShowsAmountsInTheUsersFormat();
    void parameterStartingYear_data();
    void parameterStartingYear();
    void parameterWithoutAccessEmptiesItsName();
    void searches_data();
    void searches();
    void budgetWithoutAccess();
    void lineColours_data();
    void lineColours();
    void focusedCellIsWhite();
    void titleClickSortsWithMarkersAtTheEnd();
    void monthBoxIgnoresLetters();
    void zeroInAFieldClosesTheList_data();
    void zeroInAFieldClosesTheList();
    void otherLanguages_data();
    void otherLanguages();
    void entryPointOpensTheWindow();
    void restoredWindowKeepsItsSelection();
    void closedListBringsNoLinesBack_data();
    void closedListBringsNoLinesBack();
};

class ItemReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void statement_data();
    void statement();
    void pdfLayout();
    void zeroSharesPrintBlankAndNegativesInParentheses();
    void shadingCarriesOverRuns();
    void printPreviewsTheCurrentLine();
    void lineWithoutItems();
};
