// Record files on disk and the built `quorvel`, for tests that run it as a
// user's shell would.
#pragma once

#include <string>
#include <vector>

#include "file_helpers.h"
#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "process.h"

namespace quorvel::test {

// The bytes the window exports for `form`; empty when export refuses it.
inline Bytes ExportedBytes(const FormState& form, const SelectionMembers& members) {
    const EncodeResult result = EncodeForm(form, members);
    if (!result.ok()) return {};
    const auto b = result.record->bytes();
    return {b.begin(), b.end()};
}

// A scratch folder in which `quorvel` runs.
class CliTest : public ::testing::Test {
protected:
    ProcessResult Run(const std::vector<std::string>& args, const std::string& input = {}) {
        return RunProcess(QuorvelProgram(), args, input, dir.path());
    }
    fs::path SysIni() const { return dir / "sys.ini"; }

    TempDir dir;
};

}  // namespace quorvel::test
