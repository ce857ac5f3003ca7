#pragma once

#include <QObject>
#include <QString>

class QueryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void connectionFoundByNameInAnyCase_data();
    void connectionFoundByNameInAnyCase();
    void unknownConnectionIsAnError();
    void parameterListReadsOneValueInAnyCase();
    void adoptRefusesNullOrClosedHandle();
    void adoptSharesTheHostSession();
    void releaseAndCloseNeverEndTheHostSession();
    void ownConnectionRunsAfterConnectOnce();
    void afterConnectFailureReachesTheStatement();
    void ownConnectionFailureIsReported();
    void fieldsByNameInAnyCase_data();
    void fieldsByNameInAnyCase();
    void missingFieldIsAnError();
    void valuesByKind();
    void numbersBecomeTextInTheUserLocale_data();
    void numbersBecomeTextInTheUserLocale();
    void typedNumbersAreReadInTheUserLocaleOnly_data();
    void typedNumbersAreReadInTheUserLocaleOnly();
    void serverDateTimeKeepsItsWallClock();
    void displayFormats_data();
    void displayFormats();
    void bindsByNameAsTextNumberOrVariant_data();
    void bindsByNameAsTextNumberOrVariant();
    void bindsKeptAcrossARewriteOfTheText();
    void unboundParameterIsAnError();
    void emptyTextBindIsNullAsInOracle();
    void serverErrorCarriesCodeAndText_data();
    void serverErrorCarriesCodeAndText();
    void refusedConstructIsNeverSent();
    void cursorWalksTheRows();
    void emptyResult();
    void listSurvivesLookupsWhileOpen();
    void openEmitsAfterOpenAndCloseAfterClose();
    void statementsCommitOnTheirOwnOutsideATransaction();
    void explicitTransaction_data();
    void explicitTransaction();
    void transactionGuard_data();
    void transactionGuard();
    void transactionGuardRollsBackWhenAnErrorLeavesTheScope();
    void twoCopiesOfTheLayerOnOneSessionKeepTheirStatementsApart();
    void traceShowsTextsAndTimeButNoValues();
    void observersSeeTheTextAsWrittenAndAsSent();
};

class CachedUpdatesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void changesStayInTheQueryUntilApplied();
    void modifyIsKeyedByTheFormerValue();
    void insertAndDeleteApplied();
    void cancelUpdatesBringsEverythingBack();
    void failedApplyKeepsTheCacheAndTheUserValues_data();
    void failedApplyKeepsTheCacheAndTheUserValues();
    void changeThatReachesNoRowIsAnError();
    void missingUpdateStatementIsAnError();
    void beforePostCanRefuseThePost();
    void beforeInsertCanRefuseTheInsert();
    void leavingAnEditedRowPostsIt();
    void closeDiscardsAnUnpostedEdit();
    void inMemoryRowsOnAnEmptyResult();
    void changedFieldsAsTheCloseCheckSeesThem();
    void writesAtOnceWithoutCache();
    void moduleModifyStatementOnTheBudgetSchema();
    void postCheckRefusesByItsAnswer();
};

class DataSetModelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void followsOpenPostDeleteAndClose();
    void showsFormatsAndColours();
    void editableColumnsWriteIntoTheEditBuffer();
    void suspendedViewsCatchUpOnce();
};

namespace karvo::db {
class Database;
}

class ModuleStatementsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyStatementRuns_data();
    void everyStatementRuns();
    void blockRunsInOneTransaction_data();
    void blockRunsInOneTransaction();

private:
    karvo::db::Database *database_ = nullptr;      // QPSQL
    karvo::db::Database *odbcDatabase_ = nullptr;  // QODBC
};

class OdbcTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void bindsFieldsAndNumbers_data();
    void bindsFieldsAndNumbers();
    void serverErrorCarriesCode();
    void cachedUpdatesApplyAndFailSafely();
    void transactions();

private:
    QString databaseName_;
    karvo::db::Database *database_ = nullptr;
};

// The child process of the trace test: runs two statements with the trace on.
int runTraceChild(const QString &databaseName);

class ConnectionLossCodesTest : public QObject {
    Q_OBJECT
private slots:
    void driverErrors_data();
    void driverErrors();
};
