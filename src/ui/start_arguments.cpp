/*
 * Turns the program's command line into a StartArguments decision and builds the texts for --help
 * and --version. StartOptions declares the options once, so the parser and the help text always
 * list the same ones. ParseStartArguments settles the outcome in a fixed order: help, then
 * version, then a parse error, then too many files, then an empty --export-dir, and only then
 * OpenWindow. DisplayAvailable is separate and only looks at the environment and the raw
 * arguments.
 */
#include "ui/start_arguments.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include "ui/export_folder.h"
#include "ui/export_target.h"

namespace quorvel {
namespace {

// The options and their descriptions, declared once for parsing and help.
struct StartOptions {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption exportDir{
        QStringLiteral("export-dir"),
        QStringLiteral("Write sys.ini into <folder>, which must exist, for this run instead of the default "
                       "or remembered folder."),
        QStringLiteral("folder")};

    // Both ParseStartArguments and StartHelpText call this on a fresh parser; the positional FILE
    // shows in the usage line as "[FILE]".
    void AddTo(QCommandLineParser& parser) const {
        parser.addOptions({help, version, exportDir});
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("A record file to import at start, as 导入 would, after the factory values."),
            QStringLiteral("[FILE]"));
    }
};

}  // namespace

StartArguments ParseStartArguments(const QStringList& arguments) {
    StartOptions options;
    QCommandLineParser parser;
    options.AddTo(parser);
    const bool parsed = parser.parse(arguments);

    StartArguments start;
    // Help and version win over anything else on the line, even an error.
    if (parser.isSet(options.help)) {
        start.action = StartArguments::Action::ShowHelp;
        return start;
    }
    if (parser.isSet(options.version)) {
        start.action = StartArguments::Action::ShowVersion;
        return start;
    }
    // Set before the checks, so every early return below refuses, and only the last step turns it
    // into OpenWindow.
    start.action = StartArguments::Action::Refuse;
    if (!parsed) {
        start.problem = parser.errorText();
        return start;
    }
    const QStringList files = parser.positionalArguments();
    // For example, "quorvel a.ini b.ini" gives two positional arguments and is refused with "got
    // 2".
    if (files.size() > 1) {
        start.problem = QStringLiteral("Only one record file can be opened, got %1.").arg(files.size());
        return start;
    }
    if (parser.isSet(options.exportDir)) {
        const QString folder = parser.value(options.exportDir);
        if (folder.isEmpty()) {
            start.problem = QStringLiteral("--export-dir needs a folder.");
            return start;
        }
        // A relative folder is resolved against the current working folder and cleaned, so
        // "out/../x" becomes "<working folder>/x"; whether it exists is not checked here.
        start.exportDirectory = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }
    if (!files.isEmpty()) {
        start.hasFile = true;
        start.file = files.front();
    }
    start.action = StartArguments::Action::OpenWindow;
    return start;
}

QString StartHelpText() {
    StartOptions options;
    QCommandLineParser parser;
    options.AddTo(parser);
    const QString defaultFolder = QDir::toNativeSeparators(DefaultExportFolder().path);
    // An empty result means no folder was chosen with 导出到..., and the text names only the default
    // folder.
    const QString chosen = RememberedExportFolder();
    const QString writesInto =
        chosen.isEmpty()
            ? QStringLiteral("This copy writes into:\n  %1").arg(defaultFolder)
            : QStringLiteral("This copy writes into the folder chosen with 导出到...:\n  %1\n"
                             "(恢复默认导出文件夹 in the window's context menu goes back to\n  %2)")
                  .arg(QDir::toNativeSeparators(chosen), defaultFolder);
    parser.setApplicationDescription(
        QStringLiteral("Quorvel prepares the settings of QT731x and QT962x push-to-talk radios and\n"
                       "exports them as the record file sys.ini.\n"
                       "\n"
                       "导出 writes sys.ini beside the program. An installed copy (the package, the\n"
                       "Windows installer or cmake --install), or a copy whose folder cannot be\n"
                       "written, writes it into \"Quorvel\" in the user's documents folder, created\n"
                       "when needed. 导出到... chooses another folder and remembers it for later\n"
                       "runs; --export-dir chooses the folder for one run.\n%1")
            .arg(writesInto));
    return parser.helpText();
}

QString VersionText() { return QStringLiteral("Quorvel %1").arg(QStringLiteral(QUORVEL_VERSION)); }

bool DisplayAvailable(const QStringList& arguments) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(arguments);
    return true;
#else
    // A variable that is set but empty counts as unset.
    const auto isSet = [](const char* name) { return !qEnvironmentVariableIsEmpty(name); };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM") ||
           arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform"));
#endif
}

}  // namespace quorvel
