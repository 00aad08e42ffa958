// Start-up of the tool beside three baselines, each start a whole fresh
// process: from just before the process is spawned until its first window
// has finished its first paint, and the peak resident memory at that moment.
// The fair baseline is the same form without logic (baseline_form.cpp): the
// same texts in the same kinds and numbers of widgets. Then a few more starts
// of each count how often its window changes after the first paint.
// The three programs are started in interleaved rounds (A B C A B C ...), so
// that a busy moment of the machine falls on all of them alike; the figures
// are medians with the quartiles as their spread.
//
// Usage: quorvel_startup_runner [rounds [program]]
//   rounds: default 30; program: the tool's executable, by default the one
//   built beside this runner (another build can be measured the same way).
// The platform is the environment's: QT_QPA_PLATFORM=offscreen, or a
// DISPLAY (for instance under xvfb-run).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Where a start spends its time: loading and the application object, then
// building the window until its first paint event, then painting it.
struct Phases {
    std::vector<double> toApplication;
    std::vector<double> toPaintEvent;
    std::vector<double> painting;
};

struct Subject {
    const char* name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
    std::vector<double> peakMiB;
    Phases phases;
    std::vector<double> changes;
    std::vector<double> lastChangeMs;
};

struct Start {
    double milliseconds = 0;
    double peakMiB = 0;
    double toApplication = 0;
    double toPaintEvent = 0;
    double painting = 0;
    int changes = 0;
    double lastChangeMs = 0;
    bool ok = false;
};

constexpr int kTimeoutMs = 30000;
constexpr int kAttempts = 3;
// How long, and over how many starts, each window is watched for changes
// after its first paint.
constexpr int kWatchMs = 300;
constexpr int kWatchedStarts = 7;
constexpr useconds_t kSettleMs = 200;
const char* const kChildErrors = "/tmp/quorvel-startup-runner.err";

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::vector<std::string> ChildEnvironment(int reportFd, int watchMs) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        if (variable.rfind("LD_PRELOAD=", 0) == 0 || variable.rfind("QUORVEL_FIRST_PAINT_FD=", 0) == 0 ||
            variable.rfind("QUORVEL_WATCH_MS=", 0) == 0) {
            continue;
        }
        env.push_back(variable);
    }
    env.push_back(std::string("LD_PRELOAD=") + QUORVEL_FIRST_PAINT_PROBE);
    env.push_back("QUORVEL_FIRST_PAINT_FD=" + std::to_string(reportFd));
    if (watchMs > 0) env.push_back("QUORVEL_WATCH_MS=" + std::to_string(watchMs));
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads the probe's one line, or gives up after the timeout.
struct Report {
    long long application = 0;
    long long paintEvent = 0;
    long long painted = 0;
    long peakKiB = 0;
    int changes = 0;
    long long lastChangeNs = 0;
};

bool ReadReport(int fd, Report& report) {
    std::string line;
    char buffer[128];
    pollfd watch{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
        const int ready = poll(&watch, 1, kTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return std::sscanf(line.c_str(), "%lld %lld %lld %ld %d %lld", &report.application, &report.paintEvent,
                       &report.painted, &report.peakKiB, &report.changes, &report.lastChangeNs) == 6;
}

Start StartOnce(Subject& subject, int watchMs = 0) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {};
    // Only the write end goes to the child, as a plain inherited descriptor.
    const int childFd = fcntl(report[1], F_DUPFD, 10);
    close(report[1]);
    std::vector<std::string> env = ChildEnvironment(childFd, watchMs);
    std::vector<char*> envp = Pointers(env);
    std::vector<std::string> args = subject.argv;
    std::vector<char*> argv = Pointers(args);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // What the child says on its error output is kept for a failed start.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, kChildErrors, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const long long spawned = MonotonicNanoseconds();
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(childFd);

    Start start;
    Report seen;
    if (failed == 0 && ReadReport(report[0], seen)) {
        auto ms = [](long long from, long long to) { return static_cast<double>(to - from) / 1e6; };
        start = {ms(spawned, seen.painted), static_cast<double>(seen.peakKiB) / 1024.0,
                 ms(spawned, seen.application), ms(seen.application, seen.paintEvent),
                 ms(seen.paintEvent, seen.painted), seen.changes, static_cast<double>(seen.lastChangeNs) / 1e6,
                 true};
    }
    close(report[0]);
    if (failed == 0) {
        kill(child, SIGKILL);  // normally gone already
        waitpid(child, nullptr, 0);
    }
    // An X server needs a moment to clean up after a client that has gone;
    // the next start must not wait for that (a user never starts the tool
    // three times in a tenth of a second).
    usleep(kSettleMs * 1000);
    return start;
}

void PrintChildErrors(const char* name) {
    std::fprintf(stderr, "%s ended without painting; its error output:\n", name);
    if (FILE* errors = std::fopen(kChildErrors, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, errors) != nullptr) std::fputs(line, stderr);
        std::fclose(errors);
    }
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

std::vector<double> RoundRatios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
    return ratios;
}

void PrintFigure(const char* label, const std::vector<double>& values, const char* unit) {
    std::printf("| %s | %.1f %s | %.1f-%.1f |\n", label, Quantile(values, 0.5), unit, Quantile(values, 0.25),
                Quantile(values, 0.75));
}

void PrintRatio(const char* label, const std::vector<double>& subject, const std::vector<double>& baseline,
                double goal) {
    const double ratio = Quantile(subject, 0.5) / Quantile(baseline, 0.5);
    const std::vector<double> rounds = RoundRatios(subject, baseline);
    std::printf("| %s | %.2f | %.2f-%.2f | %s |\n", label, ratio, Quantile(rounds, 0.25), Quantile(rounds, 0.75),
                goal <= 0 ? "-" : (ratio <= goal ? "met" : "missed"));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (rounds < 2) {
        std::fprintf(stderr, "usage: %s [rounds >= 2 [program]]\n", argv[0]);
        return 2;
    }
    std::vector<Subject> subjects{
        {"empty dialog", {QUORVEL_BASELINE_DIALOG, "empty"}, {}, {}, {}, {}, {}},
        {"one line of Chinese text", {QUORVEL_BASELINE_DIALOG, "text"}, {}, {}, {}, {}, {}},
        {"the same form without logic", {QUORVEL_BASELINE_DIALOG, "form"}, {}, {}, {}, {}, {}},
        {"Quorvel", {argc > 2 ? argv[2] : QUORVEL_PROGRAM}, {}, {}, {}, {}, {}},
    };
    int failedStarts = 0;
    // One unmeasured round, so that no side pays for reading the libraries
    // from the disk.
    for (Subject& subject : subjects) StartOnce(subject);
    for (int round = 0; round < rounds; ++round) {
        for (Subject& subject : subjects) {
            // A start that ends without painting (rare on a busy X server)
            // is told and made again; it counts in no figure.
            Start start = StartOnce(subject);
            for (int attempt = 1; !start.ok && attempt < kAttempts; ++attempt) {
                ++failedStarts;
                PrintChildErrors(subject.name);
                start = StartOnce(subject);
            }
            if (!start.ok) {
                std::fprintf(stderr, "%s did not paint its window %d times in a row\n", subject.name, kAttempts);
                return 1;
            }
            subject.milliseconds.push_back(start.milliseconds);
            subject.peakMiB.push_back(start.peakMiB);
            subject.phases.toApplication.push_back(start.toApplication);
            subject.phases.toPaintEvent.push_back(start.toPaintEvent);
            subject.phases.painting.push_back(start.painting);
        }
    }

    // The changes after the first paint, interleaved as well.
    for (int round = 0; round < kWatchedStarts; ++round) {
        for (Subject& subject : subjects) {
            const Start start = StartOnce(subject, kWatchMs);
            if (!start.ok) continue;
            subject.changes.push_back(start.changes);
            subject.lastChangeMs.push_back(start.lastChangeMs);
        }
    }

    if (failedStarts > 0) std::printf("(%d starts ended without painting and were made again)\n\n", failedStarts);
    const Subject& empty = subjects[0];
    const Subject& text = subjects[1];
    const Subject& form = subjects[2];
    const Subject& tool = subjects[3];
    std::printf("| start-up to the first paint, %d rounds | median | quartiles |\n|---|---|---|\n", rounds);
    for (const Subject& subject : subjects) PrintFigure(subject.name, subject.milliseconds, "ms");
    for (const Subject& subject : subjects) {
        PrintFigure((std::string(subject.name) + ", peak memory").c_str(), subject.peakMiB, "MiB");
    }
    std::printf("\n| where the time goes (medians) | spawn to application object | to the first paint event | painting |\n"
                "|---|---|---|---|\n");
    for (const Subject& subject : subjects) {
        std::printf("| %s | %.1f ms | %.1f ms | %.1f ms |\n", subject.name, Quantile(subject.phases.toApplication, 0.5),
                    Quantile(subject.phases.toPaintEvent, 0.5), Quantile(subject.phases.painting, 0.5));
    }
    std::printf("\n| changes on screen after the first paint (%d starts, %d ms each) | median | range | last one, median |\n"
                "|---|---|---|---|\n", kWatchedStarts, kWatchMs);
    for (const Subject& subject : subjects) {
        if (subject.changes.empty()) continue;
        std::printf("| %s | %.0f | %.0f-%.0f | %.1f ms |\n", subject.name, Quantile(subject.changes, 0.5),
                    Quantile(subject.changes, 0), Quantile(subject.changes, 1), Quantile(subject.lastChangeMs, 0.5));
    }
    std::printf("\n| ratio | median | quartiles of the rounds | goal |\n|---|---|---|---|\n");
    PrintRatio("Quorvel / the same form without logic, time", tool.milliseconds, form.milliseconds, 1.1);
    PrintRatio("Quorvel / the same form without logic, peak memory", tool.peakMiB, form.peakMiB, 1.05);
    PrintRatio("Quorvel / one line of Chinese text, time", tool.milliseconds, text.milliseconds, 0);
    PrintRatio("Quorvel / one line of Chinese text, peak memory", tool.peakMiB, text.peakMiB, 0);
    PrintRatio("Quorvel / empty dialog, time", tool.milliseconds, empty.milliseconds, 0);
    PrintRatio("Quorvel / empty dialog, peak memory", tool.peakMiB, empty.peakMiB, 0);
    return 0;
}
