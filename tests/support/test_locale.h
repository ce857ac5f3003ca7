#pragma once

#include <QLocale>

// The locale that ctest runs this test program under (KARVO_TEST_LOCALE, see CMakeLists.txt):
// pt_BR when the program runs by hand.
namespace karvo::test {

QLocale testLocale();

// The module's language for that locale, as the host hands it over: 1 Portuguese, 2 Spanish,
// 3 English.
int testLanguage();

}  // namespace karvo::test
