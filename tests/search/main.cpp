#include "search/tst_search.h"

#include "support/run_tests.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return karvo::test::runTests<ClauseMarkersTest, ResultTextTest, TitleSortTest, FilterTest>(argc, argv);
}
