#pragma once

#include <QObject>

// The budget item window reached and typed into as a user does.
class ItemWindowScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void typedSelectionListsTheLines();
    void minimisedAndRestoredKeepsItsLine();
    void copyToAnotherPeriod();
};

// The distribution detail: amounts typed, pasted and posted as a user does.
class DetailScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void typedAmount_data();
    void typedAmount();
    void pastedAmount_data();
    void pastedAmount();
    void failedWriteLeavesTheNextOneWorking();
    void balanceRefusalSaysItOnce();
    void deleteAfterTyping_data();
    void deleteAfterTyping();
    void refusedAmountStopsTheDelete();
    void commitmentSearchAddsTheChosen();
    void importThroughTheKeyboard();
};

// The distribution detail for a login that may not change the budget: nothing it types, clicks
// or presses changes the line's items.
class ReadOnlyDetailScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void nothingChangesTheItems();
};

// The numeric edit takes a paste from its menu as it takes a typed number.
class NumEditScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void contextMenuPaste();
};
