#pragma once

#include "window_test_support.h"

#include <QObject>

#include <memory>

class ClauseMarkersTest : public QObject {
    Q_OBJECT
private slots:
    void orderByRewrite_data();
    void orderByRewrite();
    void whereRewrite_data();
    void whereRewrite();
    void emptyFilterThenTitleClickPutsTheWhereMarkerBack();
    void searchDialogReplacesTheWhereLineInPlace_data();
    void searchDialogReplacesTheWhereLineInPlace();
    void keywordRewriteCyclesAscendingAndDescending();
    void keywordRewrite_data();
    void keywordRewrite();
};

class TitleSortTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void markerSortRunsOnTheServerAndKeepsParameters();
    void markerSortFailureRestoresTheCursorAndPropagates();
    void keywordSortAlternatesAndKeepsParameters();
    void keywordSortFailureShowsOnceAndRunsTheOldStatement();
    void keywordSortOnAGridWithoutAQueryDoesNothing();

private:
    std::unique_ptr<karvo::test::DemoSession> session;
};
