// Linked into every test program. The leak check at exit stops every thread of the process and
// reads its stack and thread-local blocks. Qt's pool threads are detached: the pool's wait in
// ~QCoreApplication ends as each one leaves its run, and the thread goes on for a moment freeing
// its stack and thread data, so the check would meet a thread half gone whenever the machine's
// load says so. The program ends only once its other threads have: the check always sees the
// main thread alone.
#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int kWaitMs = 20000;

// The threads of this process other than the calling one, as the kernel lists them.
std::string otherThreads()
{
    std::string names;
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return names;
    const std::string self = std::to_string(gettid());
    while (const dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] == '.' || self == entry->d_name)
            continue;
        std::string name = entry->d_name;
        if (FILE *comm = std::fopen(("/proc/self/task/" + name + "/comm").c_str(), "r")) {
            char text[64] = {};
            if (std::fgets(text, sizeof text, comm))
                name += " (" + std::string(text, strcspn(text, "\n")) + ")";
            std::fclose(comm);
        }
        names += names.empty() ? name : ", " + name;
    }
    closedir(tasks);
    return names;
}

struct OtherThreadsEndFirst {
    ~OtherThreadsEndFirst()
    {
        const timespec step{0, 1000000};
        for (int waited = 0; waited < kWaitMs; ++waited) {
            if (otherThreads().empty())
                return;
            nanosleep(&step, nullptr);
        }
        // The check still runs; the names say which library left a thread running.
        std::fprintf(stderr, "threads still running at exit after %d ms: %s\n", kWaitMs, otherThreads().c_str());
    }
};

// Constructed before main, so destroyed after every static that Qt and the program made later.
const OtherThreadsEndFirst otherThreadsEndFirst;

}  // namespace
