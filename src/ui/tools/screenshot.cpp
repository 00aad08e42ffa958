// Saves a picture of the main window, whole form unscrolled, as the program
// shows it at start; or with three wrong fields marked; or the greeting
// dialog with the factory greeting typed in; or the first help text's
// message box.
// Usage: quorvel_screenshot [--marked | --greeting | --message] <output.png>
#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include <QMessageBox>
#include <QTimer>

#include "ui/carried_font.h"
#include "ui/greeting_dlg.h"
#include "ui/help_texts.h"
#include "ui/message_box.h"
#include "ui/quorvel_app.h"
#include "ui/quorvel_dlg.h"

namespace {

using quorvel::ControlId;

// Typed as a user would get them wrong: an address one character too long,
// two equal screen times and a PSN of 0.
void MakeThreeMistakes(quorvel::CQuorvelDlg& dialog) {
    quorvel::FormState& form = dialog.Form();
    form.SetText(ControlId::HangzhouPlatformAddress, std::u16string(40, u'8'));
    form.SetText(ControlId::LcdTime4, u"30");
    form.SetText(ControlId::DefaultPsn, u"0");
}

bool SaveGreetingDialog(const QString& path) {
    quorvel::GreetingDlg greeting(QStringLiteral("欢迎使用公网对讲机"));
    greeting.show();
    QApplication::processEvents();
    return greeting.grab().save(path);
}

// The message box is grabbed from inside its own event loop, then closed.
bool SaveMessageBox(const QString& path) {
    bool saved = false;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            saved = box->grab().save(path);
            box->done(0);
        }
    });
    quorvel::ShowMessage(nullptr, quorvel::help::kServerList);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty() || args.size() > 2) return 2;
    const QString mode = args.size() == 2 ? args.front() : QString();
    const QString path = args.back();
    quorvel::InstallChineseTranslation(app);
    quorvel::UseCarriedFontWhenNeeded();
    QApplication::setWindowIcon(quorvel::ApplicationIcon());
    if (mode == QLatin1String("--greeting")) return SaveGreetingDialog(path) ? 0 : 1;
    if (mode == QLatin1String("--message")) return SaveMessageBox(path) ? 0 : 1;
    if (!mode.isEmpty() && mode != QLatin1String("--marked")) return 2;

    quorvel::CQuorvelDlg dialog;
    if (mode == QLatin1String("--marked")) MakeThreeMistakes(dialog);
    // Tall enough for the whole form and the buttons below it, whatever the
    // screen.
    const int form = dialog.findChild<QScrollArea*>()->widget()->sizeHint().height();
    const int buttons = dialog.findChild<QWidget*>(QStringLiteral("bottomBar"))->sizeHint().height();
    dialog.resize(dialog.width(), form + buttons);
    dialog.show();
    QApplication::processEvents();
    // Whatever the layout still keeps out of sight is added too.
    const QScrollBar* bar = dialog.findChild<QScrollArea*>()->verticalScrollBar();
    if (bar->maximum() > 0) {
        dialog.resize(dialog.width(), dialog.height() + bar->maximum());
        QApplication::processEvents();
    }
    return dialog.grab().save(path) ? 0 : 1;
}
