// A form as the arguments that give it to `quorvel make`, one --set for
// every field, so that the window's bytes and the command line's can be
// compared on any form.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "form/form_fields.h"
#include "form/option_lists.h"
#include "form/utf_text.h"

namespace quorvel::test {

// `--set NAME=VALUE` for every field the form's model stores, in the table's order. Lists are given
// by item text or by index at random. The form's model and TTS encoding are
// the remembered ones, which are what export reads.
inline std::vector<std::string> SetArguments(const FormState& form, const SelectionMembers& members,
                                             std::mt19937& rng) {
    std::vector<std::string> args;
    for (const FormField& f : FormFields()) {
        // A field the model's record does not store is refused by make.
        if (f.greeting || !StoredIn(f, static_cast<ModelIndex>(members.selectedModel))) continue;
        const std::optional<ShownValue> shown = ShowField(form, members, f);
        std::string value = Utf16ToUtf8(shown->text);
        if (f.kind == FieldKind::List) {
            int index = shown->index;
            if (f.control == ControlId::Model) index = members.selectedModel;
            // The GPS lists and 防爆 show nothing selected in no window (a
            // load always selects one of their items); export reads their
            // empty selection as the last GPS item and as "无".
            if (index < 0 && !f.canBeEmpty) {
                index = f.control == ControlId::ExplosionProof ? 0 : static_cast<int>(OptionListFor(f.control).size()) - 1;
            }
            if (f.control == ControlId::TtsEncoding) index = members.selectedTtsEncoding & 0xFF;
            const OptionList items = OptionListFor(f.control);
            const bool byText = index >= 0 && static_cast<std::size_t>(index) < items.size() && rng() % 2 == 0;
            value = index < 0 ? std::string()
                    : byText  ? Utf16ToUtf8(items[static_cast<std::size_t>(index)])
                              : std::to_string(index);
        }
        args.push_back("--set");
        args.push_back(std::string(f.name) + "=" + value);
    }
    return args;
}

// The lines of what `quorvel make` printed on standard error.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace quorvel::test
