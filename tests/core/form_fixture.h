// A form showing the factory record, the starting point of most tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "record/factory_defaults.h"

namespace quorvel::testing {

// Loads the factory record into both the control state and the selection members, so each test
// starts from a form that encodes cleanly.
struct FactoryForm {
    InMemoryFormState form;
    SelectionMembers members;

    FactoryForm() { LoadRecord(FactoryRecord(), form, members); }

    EncodeResult Encode() const { return EncodeForm(form, members); }
    // Returns an empty vector when encoding is refused, so a test can spot a failed export with
    // empty().
    std::vector<std::uint8_t> EncodedBytes() const {
        const EncodeResult result = Encode();
        if (!result.ok()) return {};
        const auto b = result.record->bytes();
        return {b.begin(), b.end()};
    }
};

// A change a test makes to the form.
using FormEdit = std::function<void(FactoryForm&)>;

inline FormEdit SetText(ControlId id, std::u16string text) {
    // Captures by value, so the edit can be applied later, to any number of forms.
    return [id, text](FactoryForm& f) { f.form.SetText(id, text); };
}
inline FormEdit SetCheck(ControlId id, bool checked) {
    return [id, checked](FactoryForm& f) { f.form.SetCheck(id, checked); };
}
inline FormEdit SetSelection(ControlId id, int index) {
    return [id, index](FactoryForm& f) { f.form.SetSelection(id, index); };
}
inline FormEdit SetModel(std::int32_t model) {
    return [model](FactoryForm& f) { f.members.selectedModel = model; };
}

// Builds overlong texts for tests of length limits.
inline std::u16string Repeat(char16_t c, std::size_t n) { return std::u16string(n, c); }

}  // namespace quorvel::testing
