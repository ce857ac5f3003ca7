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
};
