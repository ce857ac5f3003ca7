#pragma once

#include "search/c_filtroglobal2.h"
#include "db/query.h"
#include "support/window_test_support.h"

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

class ResultTextTest : public QObject {
    Q_OBJECT
private slots:
    void inTheUserLanguage_data();
    void inTheUserLanguage();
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

namespace karvo {
class TF_FiltroGlobal2;
}
using karvo::TF_FiltroGlobal2;
namespace karvo::db {
class Query;
}

class FilterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void oneCriterion_data();
    void oneCriterion();
    void criteriaJoinInTableOrder();
    void noCriteriaRemoveTheWhereSection();
    void invalidDateChangesNothing();
    void failedTestChangesNothing();
    void cancelChangesNothing();
    void newCriterionAndOperatorRules();
    void keysAddRemoveAndCancel();

private:
    std::unique_ptr<karvo::test::DemoSession> session;
    std::unique_ptr<karvo::db::Query> query;
    std::unique_ptr<TF_FiltroGlobal2> dialog;
};
