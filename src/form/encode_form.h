// Checking the form and turning it into a configuration record.
#pragma once

#include <optional>
#include <string>

#include "form/form_state.h"
#include "record/config_record.h"

namespace quorvel {

// Either the message of the first failed check (UTF-8), or the finished record.
struct EncodeResult {
    std::string message;
    std::optional<ConfigRecord> record;

    bool ok() const { return record.has_value(); }
};

// Reads the form in its fixed order, checking each value as it is read. The
// first failed check decides the message; when every check passes the result
// holds the record of the model that `members.selectedModel` names. The form
// and the members are only read.
EncodeResult EncodeForm(const FormState& form, const SelectionMembers& members);

}  // namespace quorvel
