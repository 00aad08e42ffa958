// What 导出 would refuse in a form: every problem, in the order encoding
// meets them, each with its message and the fields it is about. Encoding
// reports the first of them; the window marks all of them while typing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_state.h"

namespace quorvel {

struct FormProblem {
    // The text of the message box, UTF-8.
    std::string message;
    // The fields involved; the first is the one to mend (and to focus).
    std::vector<ControlId> controls;
};

// Every problem of the form in the order encoding checks. A rule that fails
// gives one problem, naming all the fields it involves. The checks of the
// QT731x tail apply only while that model is chosen; a model that cannot be
// encoded at all gives "暂时不支持此机型" first.
std::vector<FormProblem> ListFormProblems(const FormState& form, const SelectionMembers& members);

// The first of them, without looking further; nothing when the form can be
// encoded.
std::optional<FormProblem> FirstFormProblem(const FormState& form, const SelectionMembers& members);

// A text the record cannot keep as typed. The record stores each UTF-16 code
// unit as its low byte, so a unit above 0xFF is written as another byte and
// read back as another character (中, U+4E2D, is written as 0x2D, "-").
// Export writes such a text all the same; the window and the command line
// only say so beforehand.
struct ByteWarning {
    ControlId control;
    // Each such character once, in the order of the text.
    std::u16string characters;
    // The bytes the record holds for them, in that order (two for a
    // character beyond U+FFFF).
    std::vector<std::uint8_t> bytes;
    // What to tell the user (UTF-8), naming the characters and their bytes.
    std::string message;
};

// The warning for `text` in the text field `control`; nothing when the
// record keeps every character of it.
std::optional<ByteWarning> FindByteWarning(ControlId control, std::u16string_view text);

// Every text field of the form whose text the record cannot keep, in the
// order of the field table.
std::vector<ByteWarning> ListByteWarnings(const FormState& form);

}  // namespace quorvel
