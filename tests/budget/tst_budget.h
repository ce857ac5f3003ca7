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
    void onDarkBackgrounds_data();
    void onDarkBackgrounds();
    void legendColours_data();
    void legendColours();
    void reading_data();
    void reading();
};

// The line types' codes, order and names through the module's real catalogues.
class LineTypeTest : public QObject {
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void names_data();
    void names();
};

class ItemWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startState();
    void listShowsAmountsInTheUsersFormat();
    void amountsPastDoublesShowEveryCent();
    void choosingABudgetReadsItsFirstPageOnly();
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
    void modalWindowOutlivesMinimising();
    void closedListBringsNoLinesBack_data();
    void closedListBringsNoLinesBack();
    void budgetOfAnotherYearSurvivesAClickAfterTheSearch();
    void lostConnectionWhileScrollingIsReportedAtOnce();
    void lostConnectionInACheckLeavesNoOtherSelection_data();
    void lostConnectionInACheckLeavesNoOtherSelection();
};

// The detail grid template on a small fixture table: save and delete in a transaction, the
// read-only lock and its undoing.
class DetailGridTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void excluiRegistro_data();
    void excluiRegistro();
    void rejectedDeleteBringsTheRowBack();
    void rejectedSaveKeepsTheInput_data();
    void rejectedSaveKeepsTheInput();
    void saveCommitsATransactionOpenedBefore();
    void lockAndItsUndoing();
    void lockHoldsWithoutActivation();
    void consultaRegistroShowsWithoutSaving();
    void languages_data();
    void languages();
};

// The distribution detail and the commitment search on the demo data, opened from the budget
// item window as a user opens them.
class DetailWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void showsTheLine();
    void showsSumsPastDoublesToTheCent();
    void openedFromTheList_data();
    void openedFromTheList();
    void balanceCheck_data();
    void balanceCheck();
    void unpostedAmountIsDiscarded_data();
    void unpostedAmountIsDiscarded();
    void closeQuestion_data();
    void closeQuestion();
    void readOnlyWithoutUpdatePermission();
    void rejectedSaveReachesTheErrorDialog();
    void addCommitments_data();
    void addCommitments();
    void deleteItems_data();
    void deleteItems();
    void deleteAfterTyping_data();
    void deleteAfterTyping();
    void refusedTextStaysInItsCell_data();
    void refusedTextStaysInItsCell();
    void typeLockFollowsTheItems();
    void offeredCommitments_data();
    void offeredCommitments();
    void unifiedChartTitle();
    void otherLanguages_data();
    void otherLanguages();
    void listFollowsTheDistribution();
    void aControllersSession();
};

// Many sessions on the same lines, and a connection lost in the middle of a save.
class DetailConcurrencyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void twentySessionsOnTheSameLines();
    void connectionKilledDuringASave();
};

// The two demo logins through the windows, on the server's rules.
class DemoLoginsTest : public QObject {
    Q_OBJECT
private slots:
    void windowsFollowTheLogin_data();
    void windowsFollowTheLogin();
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
    void pdfShowsEveryCentOfSumsPastDoubles();
    void zeroSharesPrintBlankAndNegativesInParentheses();
    void shadingCarriesOverRuns();
    void printPreviewsTheCurrentLine();
    void lineWithoutItems_data();
    void lineWithoutItems();
};
