#pragma once

#include <QObject>

// The rules the export follows without a window: number masks, CSV fields, sheet names, kinds
// of file.
class SheetRulesTest : public QObject {
    Q_OBJECT
private slots:
    void numberFormat_data();
    void numberFormat();
    void csvField_data();
    void csvField();
    void sheetName_data();
    void sheetName();
    void fileFormat_data();
    void fileFormat();
};

// "Exporta" of the four lists on the demo database, driven with the keys and the context menu,
// the files read back by independent readers and compared with the database.
class ExportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void budgetListToXlsx();
    void amountsAtTheLimitToXlsx();
    void amountsAtTheLimitToCsv();
    void budgetListToCsvThroughTheMenu_data();
    void budgetListToCsvThroughTheMenu();
    void distributionAndCommitmentSearch();
    void inconsistencyList();
    void unwritableFile_data();
    void unwritableFile();
    void aFileOfAnotherKindIsRefused();
    void aKilledExportLeavesNoRowsBesideTheFile();
    void filesUnderTheUsersLocale_data();
    void filesUnderTheUsersLocale();
};

// "Importa": the rules rows are judged by, and the round trip through the windows and the
// database.
class ImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void amounts_data();
    void amounts();
    void csvConventions();
    void verdicts_data();
    void verdicts();
    void balanceOfSumsPastInt64Cents();
    void roundTripThroughTheDetail();
    void oneBadRowWritesNothing();
    void readOnlyLoginIsRefusedByTheServer();
};
