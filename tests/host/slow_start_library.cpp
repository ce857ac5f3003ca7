// A library whose start waits for the test's word. While it waits, its loading holds the dynamic
// loader's lock, as the module's start does while the host's session opens beside it.
// KARVO_TEST_START_GATE names two descriptors: one read for the word, one written on entry.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

struct SlowStart {
    SlowStart()
    {
        const char *gate = std::getenv("KARVO_TEST_START_GATE");
        int word = -1, entered = -1;
        if (!gate || std::sscanf(gate, "%d %d", &word, &entered) != 2)
            return;
        char signal = 'x';
        if (write(entered, &signal, 1) == 1)
            (void)!read(word, &signal, 1);
    }
};

const SlowStart slowStart;

}  // namespace
