// Loaded into the real program (LD_PRELOAD) by the program test: once the
// window is up it presses "导出", writes the text of the message box it gets
// to standard output, answers it with its button and closes the window, as
// a user would. The program itself is not changed in any way.
#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kPollMs = 20;

QWidget* ShownWindowWithExport() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->findChild<QPushButton*>(QStringLiteral("c1033"))) return window;
    }
    return nullptr;
}

void AnswerMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        QTimer::singleShot(kPollMs, AnswerMessageBox);
        return;
    }
    std::printf("%s\n", box->text().toUtf8().constData());
    std::fflush(stdout);
    box->buttons().constFirst()->click();
}

void ExportOnceShown() {
    QWidget* window = ShownWindowWithExport();
    if (window == nullptr) {
        QTimer::singleShot(kPollMs, ExportOnceShown);
        return;
    }
    QTimer::singleShot(kPollMs, AnswerMessageBox);
    window->findChild<QPushButton*>(QStringLiteral("c1033"))->click();
    window->close();
}

void StartDriving() { QTimer::singleShot(0, ExportOnceShown); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriving)
