#include "ui/quorvel_app.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/quorvel_dlg.h"

// The resources live in a static library, whose initialiser the linker would
// otherwise drop; Q_INIT_RESOURCE must be used outside any namespace.
static void InitQuorvelResources() { Q_INIT_RESOURCE(quorvel); }

namespace quorvel {

// The window carries the 48-pixel picture only: the title bar, the task
// switcher and the About box show no more, and the 256-pixel one (installed
// for the desktop's menus) would be decoded and handed to the window system
// whole at every start.
QIcon ApplicationIcon() {
    InitQuorvelResources();
    return QIcon(QStringLiteral(":/quorvel/quorvel-48.png"));
}

bool InstallChineseTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

CQuorvelApp::CQuorvelApp(int& argc, char** argv) : app_(argc, argv) {
    InstallChineseTranslation(app_);
    QApplication::setWindowIcon(ApplicationIcon());
}

// Whichever way the dialog ends, the program ends with it; nothing is saved.
int CQuorvelApp::Run() {
    CQuorvelDlg dialog;
    dialog.exec();
    return 0;
}

}  // namespace quorvel
