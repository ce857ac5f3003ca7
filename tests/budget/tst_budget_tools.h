#pragma once

#include <QObject>

// The year chart of a line: figures, drawing, the window from "&Gráfico".
class YearChartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void figuresFromTheDatabase_data();
    void figuresFromTheDatabase();
    void chartDrawsTheFigures_data();
    void chartDrawsTheFigures();
    void amountAxisGroupsEveryLabel_data();
    void amountAxisGroupsEveryLabel();
    void fromTheWindow_data();
    void fromTheWindow();
};

// The distribution's history from the detail window, and the copy with a percentage from the
// budget item window.
class HistoryAndFactorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void historyOfChangesFromTheWindowAndElsewhere();
    void historyFilters();
    void historyIsReadableWithoutUpdatePermission();
    void historyInOtherLanguages_data();
    void historyInOtherLanguages();

    void copyWithAPercentage_data();
    void copyWithAPercentage();
};
