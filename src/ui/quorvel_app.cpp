#include "ui/quorvel_app.h"

#include <cstdio>

#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include "ui/carried_font.h"
#include "ui/message_box.h"
#include "ui/quorvel_dlg.h"
#include "ui/starter_output.h"
#include "ui/ui_font.h"

// The resources live in a static library, whose initialiser the linker would
// otherwise drop; Q_INIT_RESOURCE must be used outside any namespace.
static void InitQuorvelResources() { Q_INIT_RESOURCE(quorvel); }

namespace quorvel {
namespace {

QStringList ArgumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// While Qt connects to the display, a display that is named but cannot be
// reached (a stale DISPLAY) or a missing platform plugin would abort the
// program with a core dump; it ends with a plain message and status 1
// instead. Qt's own lines about it are passed on as they come.
QtMessageHandler previousMessageHandler = nullptr;

void EndWhenNoWindowCanBeShown(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        previousMessageHandler(type, context, text);
        return;
    }
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
    const QString where = display.isEmpty() ? QString() : QStringLiteral(" on the display \"%1\"").arg(display);
    PrintLine(stderr, QStringLiteral("Quorvel: no window can be shown%1 (%2); run it on a desktop, under "
                                     "xvfb-run, or with QT_QPA_PLATFORM=offscreen.")
                          .arg(where, text.section(QLatin1Char('\n'), 0, 0)));
    std::fflush(stderr);
    std::_Exit(1);
}

// Before any window opens: fonts that draw every text, on any system.
void UseFontsThatDrawEveryText() {
    InitQuorvelResources();
#ifdef Q_OS_WIN
    // Linux desktops name fonts through fontconfig, which always answers.
    UseInstalledUiFamily();
#endif
    UseCarriedFontWhenNeeded();
}

}  // namespace

// The window carries the 48-pixel picture only: the title bar, the task
// switcher and the About box show no more, and the 256-pixel one (installed
// for the desktop's menus) would be decoded and handed to the window system
// whole at every start.
QIcon ApplicationIcon() {
    InitQuorvelResources();
    return QIcon(QStringLiteral(":/quorvel/quorvel-48.png"));
}

// Qt's own translations folder, or "translations" beside the program, where
// a copy that carries its own Qt (the Windows folder) keeps it.
bool InstallChineseTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
            return QCoreApplication::installTranslator(translator);
        }
    }
    delete translator;
    return false;
}

CQuorvelApp::CQuorvelApp(int& argc, char** argv) : app_(argc, argv) {
    // Lets the desktop match the window to the installed menu entry and its
    // icon; the application name (the message boxes' caption) stays as it is.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
    InstallChineseTranslation(app_);
    UseFontsThatDrawEveryText();
    QApplication::setWindowIcon(ApplicationIcon());
}

// Whichever way the dialog ends, the program ends with it; only the folder
// chosen with 导出到... is kept for later runs.
int CQuorvelApp::Run(const StartArguments& start) {
    CQuorvelDlg dialog;
    if (!start.exportDirectory.isEmpty()) dialog.SetExportDirectory(start.exportDirectory);
    // Test switch: 导入 takes this file instead of asking. The test of the
    // real program under Wine uses it, as no test can drive the system's own
    // file dialog there.
    const QString testImportFile = qEnvironmentVariable("QUORVEL_TEST_IMPORT_FILE");
    if (!testImportFile.isEmpty()) dialog.SetFileChooser([testImportFile](QWidget*) { return testImportFile; });
    // Once the window is up, so that a refusal appears over the factory form.
    if (start.hasFile) {
        QTimer::singleShot(0, &dialog, [&dialog, file = start.file] { dialog.ImportRecordFile(file); });
    }
    dialog.exec();
    return 0;
}

namespace {

// Help and version need neither a display nor a window, unless the one who
// started the program would not see them written (see StarterSeesOutput).
int AnswerHelpOrVersion(int argc, char** argv, StartArguments::Action action) {
    const auto text = [action] {
        return action == StartArguments::Action::ShowVersion ? VersionText() : StartHelpText();
    };
    if (StarterSeesOutput()) {
        QCoreApplication core(argc, argv);  // names the program in the usage line
        PrintLine(stdout, text());
        return 0;
    }
    QApplication app(argc, argv);
    InstallChineseTranslation(app);
    UseFontsThatDrawEveryText();
    ShowMessage(nullptr, text().toStdString());
    return 0;
}

}  // namespace

int QuorvelMain(int argc, char** argv) {
    const QStringList raw = ArgumentList(argc, argv);
    const StartArguments early = ParseStartArguments(raw);
    if (early.action == StartArguments::Action::ShowVersion || early.action == StartArguments::Action::ShowHelp) {
        return AnswerHelpOrVersion(argc, argv, early.action);
    }
    if (!DisplayAvailable(raw)) {
        PrintLine(stderr, QStringLiteral("Quorvel: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                                         "run it on a desktop, under xvfb-run, or with "
                                         "QT_QPA_PLATFORM=offscreen."));
        return 1;
    }
    previousMessageHandler = qInstallMessageHandler(EndWhenNoWindowCanBeShown);
    CQuorvelApp app(argc, argv);
    qInstallMessageHandler(previousMessageHandler);
    // Qt has taken out its own options (such as -platform) by now.
    const StartArguments start = ParseStartArguments(QCoreApplication::arguments());
    if (start.action == StartArguments::Action::Refuse) {
        const QString refusal = QStringLiteral("Quorvel: %1 (see --help)").arg(start.problem);
        if (StarterSeesOutput()) {
            PrintLine(stderr, refusal);
        } else {
            ShowMessage(nullptr, refusal.toStdString());
        }
        return 1;
    }
    return app.Run(start);
}

}  // namespace quorvel
