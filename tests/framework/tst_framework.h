#pragma once

#include "support/window_test_support.h"

#include <QObject>


class ColourRulesTest : public QObject {
    Q_OBJECT
private slots:
    void contrast_data();
    void contrast();
    void counterparts_data();
    void counterparts();
    void variants_data();
    void variants();
};

class BaseFormsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void escClosesThroughTheButtonHandler();
    void captionKeyClicksTheButtonAtOnce();
    void enterInAnEditMovesOnWithoutTyping();
    void enterInAMemoStartsANewLine();
    void enterOnAGridMovesToTheNextColumn_data();
    void enterOnAGridMovesToTheNextColumn();
    void sharedVariablesFollowShowAndDestroy();
    void toolBarLook();
};
