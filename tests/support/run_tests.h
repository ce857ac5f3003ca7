#pragma once

#include <QTest>

// One test program an area, several test classes in it: runs each class in turn, all of them
// even after a failure; the exit code tells whether any failed.
namespace karvo::test {

// KARVO_TEST_CLASSES, when set, names the only classes to run (comma-separated), as a second
// run of a program through another server path picks the cases that matter there.
template <typename Test>
int runTest(int argc, char **argv)
{
    Test test;
    const QByteArray only = qgetenv("KARVO_TEST_CLASSES");
    if (!only.isEmpty() && !only.split(',').contains(test.metaObject()->className()))
        return 0;
    return QTest::qExec(&test, argc, argv);
}

template <typename... Tests>
int runTests(int argc, char **argv)
{
    int failures = 0;
    ((failures += runTest<Tests>(argc, argv)), ...);  // the comma runs them in order
    return failures == 0 ? 0 : 1;
}

}  // namespace karvo::test
