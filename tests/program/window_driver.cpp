// Loaded into the real program (LD_PRELOAD) to use its window as a person
// would: it waits until the window is idle, then takes the steps named in
// QUORVEL_DRIVE (comma-separated), answers every message box with its OK
// button, and closes the window at the end. What it sees goes to standard
// output, one line each:
//   message: <text>          a message box and its text
//   c<id>=<value>            step "values": every numbered control's value,
//   desktop=<name>           and the desktop entry the program names
//   status: <text>           step "status": the whole status line
// Steps: "values", "export" (clicks 导出), "status". A window that stays busy for
// 20 s ends the program with status 3.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

void Print(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString ValueOf(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
    if (auto* check = qobject_cast<const QCheckBox*>(control)) return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

void PrintValues(const QWidget* window) {
    static const QRegularExpression numbered(QStringLiteral("^c\\d+$"));
    QStringList lines;
    for (const QWidget* control : window->findChildren<QWidget*>(numbered)) {
        if (qobject_cast<const QPushButton*>(control)) continue;
        lines << control->objectName() + QLatin1Char('=') + ValueOf(control);
    }
    lines.sort();
    for (const QString& line : lines) Print(line);
    Print(QStringLiteral("desktop=") + QGuiApplication::desktopFileName());
}

void ClickLater(QAbstractButton* button) {
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

class Driver : public QObject {
public:
    Driver(QStringList steps, QObject* parent) : QObject(parent), steps_(std::move(steps)) {
        clock_.start();
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &Driver::Tick);
        poll->start(25);
    }

private:
    void Tick() {
        if (clock_.elapsed() > 20000) {
            Print(QStringLiteral("driver: timed out"));
            std::fflush(stdout);
            std::_Exit(3);
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Answer(box);
            return;
        }
        if (!modal || !modal->inherits("quorvel::CQuorvelDlg") || !modal->isVisible()) {
            idleTicks_ = 0;
            return;
        }
        // Three quiet ticks in a row: whatever the start queued has run.
        if (++idleTicks_ < 3) return;
        idleTicks_ = 0;
        TakeStep(modal);
    }

    void Answer(QMessageBox* box) {
        idleTicks_ = 0;
        if (box == answered_) return;  // the click is on its way
        answered_ = box;
        Print(QStringLiteral("message: ") + box->text());
        ClickLater(box->button(QMessageBox::Ok));
    }

    void TakeStep(QWidget* window) {
        if (steps_.isEmpty()) {
            QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
            return;
        }
        const QString step = steps_.takeFirst();
        if (step == QLatin1String("values")) {
            PrintValues(window);
        } else if (step == QLatin1String("status")) {
            // The label's accessible name is its whole text, never shortened.
            const QWidget* status = window->findChild<QWidget*>(QStringLiteral("statusLine"));
            Print(QStringLiteral("status: ") + (status ? status->accessibleName() : QString()));
        } else if (step == QLatin1String("export")) {
            ClickLater(window->findChild<QPushButton*>(QStringLiteral("c1033")));
        } else {
            Print(QStringLiteral("driver: unknown step ") + step);
            steps_.clear();
        }
    }

    QStringList steps_;
    QElapsedTimer clock_;
    int idleTicks_ = 0;
    QPointer<QMessageBox> answered_;
};

void StartDriver() {
    // Only a window program; a plain QCoreApplication (--help) is left alone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const QStringList steps =
        qEnvironmentVariable("QUORVEL_DRIVE").split(QLatin1Char(','), Qt::SkipEmptyParts);
    new Driver(steps, QCoreApplication::instance());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
