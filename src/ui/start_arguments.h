// What the program is asked to do by its command line.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

struct StartArguments {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };

    Action action = Action::OpenWindow;
    // The record file to import once the window shows its factory values.
    bool hasFile = false;
    QString file;
    // Where "导出" writes; empty means the default folder.
    QString exportDirectory;
    // Why the command line was refused (Action::Refuse).
    QString problem;
};

// Reads the arguments, the program's own name first. Qt's own options (such
// as -platform) must have been taken out already, except when only help or
// version matter, which are found among any arguments.
StartArguments ParseStartArguments(const QStringList& arguments);

// The text of --help: usage, options and where exports go.
QString StartHelpText();

// "Quorvel " and the version, whatever the executable is called.
QString VersionText();

// On Linux and the other X11/Wayland systems: whether Qt has somewhere to
// show the window, or a platform was chosen on purpose (QT_QPA_PLATFORM or
// -platform). Elsewhere always true.
bool DisplayAvailable(const QStringList& arguments);

}  // namespace quorvel
