// What encoding and loading see of the main dialog: its value-carrying
// controls, addressed by control ID, and the two remembered selections.
//
// None of these operations runs a handler of the dialog; only a user's own
// action does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "form/control_id.h"
#include "form/option_lists.h"

namespace quorvel {

class FormState {
public:
    virtual ~FormState() = default;

    // A text field's text as UTF-16 code units.
    virtual std::u16string GetText(ControlId id) const = 0;
    virtual void SetText(ControlId id, std::u16string_view text) = 0;

    virtual bool GetCheck(ControlId id) const = 0;
    virtual void SetCheck(ControlId id, bool checked) = 0;

    // The selected index of a choice, or -1 when nothing is selected.
    virtual int GetSelection(ControlId id) const = 0;
    // An index outside the list leaves nothing selected.
    virtual void SetSelection(ControlId id, int index) = 0;
    // Replaces the items of a choice; afterwards nothing is selected.
    virtual void FillList(ControlId id, OptionList items) = 0;

    virtual void SetEnabled(ControlId id, bool enabled) = 0;
};

// The two list choices the dialog remembers apart from the lists themselves.
struct SelectionMembers {
    // Decides the layout that encoding builds; only 0 and 1 can be encoded.
    std::int32_t selectedModel = 0;
    // Stored as the TTS encoding byte; may lie beyond the list after a load.
    std::int32_t selectedTtsEncoding = 0;

    bool operator==(const SelectionMembers&) const = default;
};

}  // namespace quorvel
