// Loaded into a program with LD_PRELOAD by quorvel_startup_runner. When the
// program's first window has finished its first paint, it writes
//   <application constructed> <first paint event> <painted> <peak KiB> <changes> <last change>
// (the three moments in CLOCK_MONOTONIC nanoseconds, then the peak resident
// memory so far) to the descriptor named by QUORVEL_FIRST_PAINT_FD and ends
// the process at once. With QUORVEL_WATCH_MS=N it first watches the window
// for N more milliseconds and counts the changes it would show after its
// first paint (each painting pass, however many widgets it paints), and when
// the last one began (nanoseconds after the first paint); otherwise both are
// 0. The program itself is measured as it is: nothing in it changes.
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
long long painted = 0;
long peakKiB = 0;
int changes = 0;
long long lastChange = 0;

[[noreturn]] void ReportAndEnd() {
    char line[160];
    const int length = std::snprintf(line, sizeof line, "%lld %lld %lld %ld %d %lld\n", applicationConstructed,
                                     firstPaintEvent, painted, peakKiB, changes,
                                     changes > 0 ? lastChange - painted : 0);
    if (const char* fd = std::getenv("QUORVEL_FIRST_PAINT_FD")) {
        if (write(std::atoi(fd), line, static_cast<std::size_t>(length)) != length) std::_Exit(3);
    }
    std::_Exit(0);
}

void FirstPaintDone() {
    painted = MonotonicNanoseconds();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    peakKiB = usage.ru_maxrss;
    const int watchMs = qEnvironmentVariableIntValue("QUORVEL_WATCH_MS");
    if (watchMs <= 0) ReportAndEnd();
    QTimer::singleShot(watchMs, [] { ReportAndEnd(); });
}

// Sees the first paint event of any widget: a window paints all its dirty
// widgets (a window fully covered by its children gets no paint event of its
// own) and then flushes its backing store in one go, and only then does the
// event loop come back to the zero timer. A later paint event that follows
// any other event begins another painting pass: another change on screen.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool paint = event->type() == QEvent::Paint && watched->isWidgetType();
        if (paint && !seen_) {
            seen_ = true;
            firstPaintEvent = MonotonicNanoseconds();
            QTimer::singleShot(0, [] { FirstPaintDone(); });
        } else if (paint && painted != 0 && !previousWasPaint_) {
            ++changes;
            lastChange = MonotonicNanoseconds();
            if (qEnvironmentVariableIsSet("QUORVEL_WATCH_LOG")) {
                std::fprintf(stderr, "change %d at %.2f ms, painting %s, after event %d\n", changes,
                             static_cast<double>(lastChange - painted) / 1e6, watched->metaObject()->className(),
                             previousType_);
            }
        }
        previousWasPaint_ = paint;
        if (!paint) previousType_ = event->type();
        if (!paint && painted != 0 && qEnvironmentVariableIsSet("QUORVEL_WATCH_LOG")) {
            const int t = event->type();
            if (t != 1 && t != 43 && t != 77 && t != 52 && t != 217 && t != 121 && t != 12) std::fprintf(stderr, "  event %d to %s %s\n", t, watched->metaObject()->className(), qPrintable(watched->objectName()));
        }
        return false;
    }

private:
    bool seen_ = false;
    bool previousWasPaint_ = false;
    int previousType_ = 0;
};

void Install() {
    applicationConstructed = MonotonicNanoseconds();
    qApp->installEventFilter(new FirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
