// Showing a configuration record in the form.
#pragma once

#include "form/form_state.h"
#include "record/config_record.h"

namespace quorvel {

// Refills every option list, selects what the record names and sets every
// control that the record's layout feeds. The record's model (not its model
// byte) decides the layout. A model-1 record leaves the fields that only
// layout 0 has as they were. Never fails; values the form cannot show as a
// selection leave that choice with nothing selected.
void LoadRecord(const ConfigRecord& record, FormState& form, SelectionMembers& members);

// The text a record field holds: its bytes up to the first zero byte (at
// most the field's width), each byte one character U+0000 to U+00FF. This is
// the exact inverse of how encoding stores a character's low byte.
std::u16string RecordText(std::span<const std::uint8_t> field);

}  // namespace quorvel
