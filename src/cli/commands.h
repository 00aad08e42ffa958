// What the commands of `quorvel` share: how each one joins the program, and
// how it ends early. Each command lives in a file of its own.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/command_line.h"
#include "record/config_record.h"

namespace quorvel::cli {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// A command as the program knows it: its subcommand with its options, and
// what it does once its arguments are parsed (returning the exit status).
struct Command {
    CLI::App* app;
    std::function<int(Streams&)> run;
};

Command AddShowCommand(CLI::App& program);
Command AddMakeCommand(CLI::App& program);
Command AddDiffCommand(CLI::App& program);
Command AddFieldsCommand(CLI::App& program);

// Ends a command with `status`; `what()` is the one line for standard error,
// the system's own message as the window would show it.
struct CommandFailed : std::runtime_error {
    CommandFailed(int status, const std::string& message) : std::runtime_error(message), status(status) {}
    int status;
};

// The record in `file` as 导入 reads it; CommandFailed with 导入's message
// and kExitFileRefused when 导入 refuses the file.
ConfigRecord ImportedRecord(const std::string& file);

}  // namespace quorvel::cli
