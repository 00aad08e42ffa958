// Runs the built `quorvel` as its own process, as a shell would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::test {

struct ProcessResult {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args` (UTF-8) in `workDir`, `input` on its standard
// input, and waits for it. Standard output and error go through files, so no
// amount of output can block it.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::string& input, const std::filesystem::path& workDir);

// The command-line program under test: $QUORVEL_EXE when set, otherwise the
// one this build made.
std::filesystem::path QuorvelProgram();

}  // namespace quorvel::test
