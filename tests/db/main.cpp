#include "tst_db.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (const QString child = qEnvironmentVariable("KARVO_TRACE_CHILD"); !child.isEmpty())
        return runTraceChild(child);
    int failures = 0;
    {
        QueryTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        CachedUpdatesTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        DataSetModelTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ModuleStatementsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        OdbcTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
