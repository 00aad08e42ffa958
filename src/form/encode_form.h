// Checking the form and turning it into a configuration record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/form_state.h"
#include "record/config_record.h"

namespace quorvel {

// Either the message of the first failed check (UTF-8), or the finished record.
struct EncodeResult {
    std::string message;
    std::optional<ConfigRecord> record;
    // On failure, the fields the message is about; the first is the one to mend.
    std::vector<ControlId> controls;

    bool ok() const { return record.has_value(); }
};

// Checks the form (the first problem of ListFormProblems decides the
// message); when there is none, the result holds the record of the model
// that `members.selectedModel` names. The form and the members are only read.
EncodeResult EncodeForm(const FormState& form, const SelectionMembers& members);

}  // namespace quorvel
