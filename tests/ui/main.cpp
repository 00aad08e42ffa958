// Runs the window's tests with a QApplication, headless unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/carried_font.h"
#include "ui/quorvel_app.h"

int main(int argc, char** argv) {
    // Listing the tests happens at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/quorvel-ui-tests-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QApplication app(argc, argv);
    // The window remembers the export folder in the user's settings; the
    // tests keep theirs in a folder of their own, never the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    quorvel::InstallChineseTranslation(app);
    quorvel::UseCarriedFontWhenNeeded();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
