#include "export/tst_export.h"

#include "support/run_tests.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    // Users of the module work in pt_BR: 1.234,56.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    return karvo::test::runTests<SheetRulesTest, ExportWindowTest, ImportTest>(argc, argv);
}
