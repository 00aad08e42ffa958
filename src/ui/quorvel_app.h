// The program: start-up, the application icon and Qt's Chinese texts.
#pragma once

#include <QApplication>

#include "ui/start_arguments.h"

class QIcon;

namespace quorvel {

// The application icon, from the program's resources.
QIcon ApplicationIcon();

// Loads Qt's own Chinese translation so that standard buttons read "确定".
// Returns false when the translation is not installed; the tool still runs,
// only with Qt's English button texts.
bool InstallChineseTranslation(QCoreApplication& app);

// Runs the main dialog modally and ends when it closes. The application name
// stays Qt's default (the executable's file name), since every message box
// takes its caption from it.
class CQuorvelApp {
public:
    CQuorvelApp(int& argc, char** argv);
    // Shows the factory values, then imports the file the command line
    // names, if any; "导出" writes where the command line says or into the
    // default folder.
    int Run(const StartArguments& start = {});

private:
    QApplication app_;
};

// The whole program: answers --help and --version without a window, refuses
// to start without a display, and otherwise runs the window.
int QuorvelMain(int argc, char** argv);

}  // namespace quorvel
