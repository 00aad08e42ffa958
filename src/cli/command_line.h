// The command line: reading, making, comparing records, and the field table.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace quorvel::cli {

// Exit statuses. README's table of commands and `quorvel --help` tell them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefusedByChecks = 1;  // make: 导出 refuses the form, nothing written
inline constexpr int kExitDifferent = 1;        // diff: some settings differ
inline constexpr int kExitFileRefused = 2;      // a file could not be read: 导入 refuses a record, or a values file
inline constexpr int kExitNotWritten = 3;       // make: sys.ini could not be written
inline constexpr int kExitUsage = 64;

// Runs one command. `args` are the arguments after the program's name, as
// UTF-8; `in` is what "-" names as a values file.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace quorvel::cli
