#include "cli/command_line.h"

#include <algorithm>

#include "cli/commands.h"
#include "cli/form_values.h"
#include "cli/settings.h"
#include "cli/utf8_path.h"
#include "fileio/record_file.h"

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "unknown"
#endif

namespace quorvel::cli {

ConfigRecord ImportedRecord(const std::string& file) {
    ImportResult result = ImportFile(PathFromUtf8(file));
    // The file as it was given, after the window's text: "打开文件失败：a.ini"
    // ("无效路径" names none).
    if (!result.record) {
        throw CommandFailed(kExitFileRefused, file.empty() ? result.message : result.message + "：" + file);
    }
    return std::move(*result.record);
}

namespace {

constexpr const char* kExitStatuses =
    "Exit status: 0 done; 1 make: 导出 refuses the form, diff: the files differ; 2 a file cannot be read "
    "(导入 refuses a record, or a values file cannot be read); 3 make: sys.ini cannot be written; "
    "64 a mistake in the command.";

// "show, make, diff, fields", from the commands themselves.
std::string CommandNames(const std::vector<Command>& commands) {
    std::string names;
    for (const Command& c : commands) names += (names.empty() ? "" : ", ") + c.app->get_name();
    return names;
}

// A first word that names no command is the mistake to report, not the
// missing command.
void CheckCommandName(const std::vector<std::string>& args, const std::vector<Command>& commands) {
    if (args.empty() || args[0].empty() || args[0][0] == '-') return;
    const auto named = [&args](const Command& c) { return c.app->check_name(args[0]); };
    if (std::none_of(commands.begin(), commands.end(), named)) {
        throw UsageError("unknown command \"" + args[0] + "\" (commands: " + CommandNames(commands) + ")");
    }
}

// The one way a mistake in the command ends the program.
int UsageFailed(const std::exception& e, std::ostream& err) {
    err << "quorvel: " << PrintableMessage(e.what()) << '\n';
    return kExitUsage;
}

int RunParsed(const std::vector<Command>& commands, Streams& io) {
    for (const Command& c : commands) {
        if (c.app->parsed()) return c.run(io);
    }
    return kExitUsage;  // CLI11 requires one command, so one has been parsed
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Streams io{in, out, err};
    CLI::App app("Reads, makes and compares sys.ini records of the Quorvel radios.", "quorvel");
    app.set_version_flag("--version", std::string("quorvel ") + QUORVEL_VERSION);
    app.require_subcommand(1);
    app.footer(kExitStatuses);
    const std::vector<Command> commands{AddShowCommand(app), AddMakeCommand(app), AddDiffCommand(app),
                                        AddFieldsCommand(app)};
    try {
        CheckCommandName(args, commands);
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
        return RunParsed(commands, io);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, out, err);
        return UsageFailed(e, err);
    } catch (const UsageError& e) {
        return UsageFailed(e, err);
    } catch (const CommandFailed& e) {
        err << PrintableMessage(e.what()) << '\n';
        return e.status;
    }
}

}  // namespace quorvel::cli
