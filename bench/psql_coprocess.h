#pragma once

// What the benchmarks that set the data layer against psql share: psql as a coprocess whose
// \timing lines are read back, medians, the process's peak memory.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace karvo::bench {

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

inline long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// psql as a coprocess: statements go to its standard input one at a time, and its \timing
// lines come back on its standard output, so that its rounds interleave with the layer's and
// both see the same load on the machine.
class Psql {
public:
    Psql(const QString &database, const char *login)
    {
        int input[2];
        int output[2];
        // Close-on-exec: another coprocess started later must not hold this one's input open.
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            close(input[1]);
            close(output[0]);
            const QByteArray db = database.toLocal8Bit();
            // \timing's line as this class reads it, whatever the caller's locale.
            setenv("LC_ALL", "C.UTF-8", 1);
            execlp("psql", "psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-U", login, "-d", db.constData(),
                   "-o", "/dev/null", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        in_ = input[1];
        out_ = output[0];
    }

    void send(const QString &commands)
    {
        const QByteArray bytes = commands.toUtf8();
        if (write(in_, bytes.constData(), bytes.size()) != bytes.size())
            throw std::runtime_error("writing to psql failed");
    }

    // Waits for the next "Time: x ms" line and returns x.
    double nextTiming()
    {
        static const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
        for (;;) {
            const qsizetype end = pending_.indexOf('\n');
            if (end >= 0) {
                const QString line = QString::fromUtf8(pending_.left(end));
                pending_.remove(0, end + 1);
                if (const auto match = time.match(line); match.hasMatch())
                    return match.captured(1).toDouble();
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0)
                throw std::runtime_error("psql ended early");
            pending_.append(buffer, n);
        }
    }

    // Ends psql and returns its peak resident memory in KiB.
    long finish()
    {
        close(in_);
        close(out_);
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("psql failed");
        return usage.ru_maxrss;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    QByteArray pending_;
};

}  // namespace karvo::bench
