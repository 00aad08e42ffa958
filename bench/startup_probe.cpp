// Measures one start-up of a window in this fresh process and prints
//   <nanoseconds from constructing the application object until the window
//    is shown> <peak resident memory in KiB>
// with --full for the tool's own window (factory record loaded), --empty for
// an empty dialog of the same toolkit, and --text for a dialog that shows one
// line of Chinese text: the least a window with text costs (font set-up).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QTimer>
#include <QWindow>

#include "ui/quorvel_app.h"
#include "ui/quorvel_dlg.h"

namespace {

using Clock = std::chrono::steady_clock;

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

// Once the modal window is on screen, reports and closes it. Polls from the
// event loop, because "shown" means exposed, which happens after exec() has
// started.
void ReportWhenShown(Clock::time_point start) {
    QTimer* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, start] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
        const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
        std::printf("%lld %ld\n", static_cast<long long>(elapsed.count()), PeakResidentKiB());
        std::fflush(stdout);
        poll->stop();
        window->close();
    });
    poll->start(0);
}

int StartFullWindow(int& argc, char** argv) {
    const Clock::time_point start = Clock::now();
    quorvel::CQuorvelApp app(argc, argv);
    ReportWhenShown(start);
    return app.Run();
}

int StartEmptyDialog(int& argc, char** argv) {
    const Clock::time_point start = Clock::now();
    QApplication app(argc, argv);
    QDialog dialog;
    ReportWhenShown(start);
    dialog.exec();
    return 0;
}

int StartTextDialog(int& argc, char** argv) {
    const Clock::time_point start = Clock::now();
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("服务器列表"), &dialog));
    ReportWhenShown(start);
    dialog.exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--full") == 0) return StartFullWindow(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--empty") == 0) return StartEmptyDialog(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--text") == 0) return StartTextDialog(argc, argv);
    std::fprintf(stderr, "usage: %s --full | --empty | --text\n", argv[0]);
    return 2;
}
