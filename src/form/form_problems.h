// What 导出 would refuse in a form: every problem, in the order encoding
// meets them, each with its message and the fields it is about. Encoding
// reports the first of them; the window marks all of them while typing.
#pragma once

#include <optional>
#include <string>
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

}  // namespace quorvel
