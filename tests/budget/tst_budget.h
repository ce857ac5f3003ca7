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
