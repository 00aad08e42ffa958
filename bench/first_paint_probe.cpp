// Loaded into a program with LD_PRELOAD by quorvel_startup_runner. When the
// program's first window has finished its first paint, it writes
//   <application constructed> <first paint event> <painted> <peak KiB>
// (the three moments in CLOCK_MONOTONIC nanoseconds, then the peak resident
// memory so far) to the descriptor named by QUORVEL_FIRST_PAINT_FD and ends
// the process at once. The program itself is measured as it is: nothing in it changes.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long applicationConstructed = 0;
long long firstPaintEvent = 0;

[[noreturn]] void ReportAndEnd() {
    const long long painted = MonotonicNanoseconds();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%lld %lld %lld %ld\n", applicationConstructed,
                                     firstPaintEvent, painted, usage.ru_maxrss);
    if (const char* fd = std::getenv("QUORVEL_FIRST_PAINT_FD")) {
        if (write(std::atoi(fd), line, static_cast<std::size_t>(length)) != length) std::_Exit(3);
    }
    std::_Exit(0);
}

// Sees the first paint event of any widget: a window paints all its dirty
// widgets (a window fully covered by its children gets no paint event of its
// own) and then flushes its backing store in one go, and only then does the
// event loop come back to the zero timer.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            firstPaintEvent = MonotonicNanoseconds();
            QTimer::singleShot(0, [] { ReportAndEnd(); });
        }
        return false;
    }

private:
    bool seen_ = false;
};

void Install() {
    applicationConstructed = MonotonicNanoseconds();
    qApp->installEventFilter(new FirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
