// The form's values and the two remembered selections at one moment, so
// that the window can tell whether the user has changed anything since it
// last showed a record or exported one.
#pragma once

#include <array>
#include <string>

#include "form/control_id.h"
#include "form/form_state.h"

namespace quorvel {

class FormSnapshot {
public:
    // What `form` and `members` hold now.
    static FormSnapshot Take(const FormState& form, const SelectionMembers& members);

    // Every text, selection and check and both remembered selections agree.
    // A field edited and put back as it was agrees again.
    bool operator==(const FormSnapshot&) const = default;

private:
    std::array<std::u16string, kTextFields.size()> texts_;
    std::array<int, kChoices.size()> selections_{};
    std::array<bool, kCheckBoxes.size()> checks_{};
    SelectionMembers members_;
};

}  // namespace quorvel
