// Linked into every test program. ctest runs each program under the locale of its language
// (KARVO_TEST_LOCALE, LC_ALL set to it). When that locale is not compiled on the machine the C
// library falls back to "C" without a word, and the program would test what no user has: it
// stops at once instead.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

bool localeInForce()
{
    const char *wanted = std::getenv("KARVO_TEST_LOCALE");
    if (!wanted)
        return true;  // run by hand: the caller's own locale
    const char *all = std::getenv("LC_ALL");
    locale_t loaded = newlocale(LC_ALL_MASK, wanted, locale_t(nullptr));
    if (loaded && all && std::strcmp(all, wanted) == 0) {
        freelocale(loaded);
        return true;
    }
    if (loaded)
        freelocale(loaded);
    std::fprintf(stderr, "the test locale %s is %s (LC_ALL=%s); ./test compiles it with localedef\n", wanted,
                 loaded ? "not the one in force" : "not compiled on this machine", all ? all : "");
    std::exit(1);
}

const bool checked = localeInForce();

}  // namespace
