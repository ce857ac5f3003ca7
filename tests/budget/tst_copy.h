#pragma once

#include <QObject>

// The destination period without widgets: the proposal, the typed year and month.
class CopyPeriodTest : public QObject {
    Q_OBJECT
private slots:
    void proposedMonth_data();
    void proposedMonth();
    void destinationYear_data();
    void destinationYear();
    void monthNumber_data();
    void monthNumber();
    void procedureMessage_data();
    void procedureMessage();
};

// The copy dialog and the copy action of the budget item window, on the demo database.
class CopyWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void dialogLooksAsTheSuiteDrawsIt();
    void dialogProposal_data();
    void dialogProposal();
    void dialogChecks_data();
    void dialogChecks();
    void keysInTheDialog();
    void nothingToCopyWithoutLines_data();
    void nothingToCopyWithoutLines();
    void copyAction_data();
    void copyAction();
    void copyCreatesTheDistribution();
    void cancelReadsTheListAgainOnTheSameLine();
    void periodCheckFailureReachesTheErrorDialog();
    void otherLanguages_data();
    void otherLanguages();
};
