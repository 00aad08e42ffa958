/*
 * Keeps each control's value in a map keyed by control ID, so a control that was never set reads
 * as empty text, unchecked, unselected and enabled.
 */
#include "form/in_memory_form_state.h"

namespace quorvel {

std::u16string InMemoryFormState::GetText(ControlId id) const {
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::u16string() : it->second;
}

void InMemoryFormState::SetText(ControlId id, std::u16string_view text) {
    texts_[id] = std::u16string(text);
}

bool InMemoryFormState::GetCheck(ControlId id) const {
    const auto it = checks_.find(id);
    return it != checks_.end() && it->second;
}

void InMemoryFormState::SetCheck(ControlId id, bool checked) { checks_[id] = checked; }

int InMemoryFormState::GetSelection(ControlId id) const {
    const auto it = choices_.find(id);
    return it == choices_.end() ? -1 : it->second.selection;
}

// The index is checked against the items last given by FillList; before any FillList the list is
// empty, so every index, 0 included, leaves -1.
void InMemoryFormState::SetSelection(ControlId id, int index) {
    Choice& choice = choices_[id];
    const bool inList = index >= 0 && static_cast<std::size_t>(index) < choice.items.size();
    choice.selection = inList ? index : -1;
}

// Because this clears the selection, a caller must fill a list before selecting in it, never
// after.
void InMemoryFormState::FillList(ControlId id, OptionList items) {
    Choice& choice = choices_[id];
    choice.items.assign(items.begin(), items.end());
    choice.selection = -1;
}

void InMemoryFormState::SetEnabled(ControlId id, bool enabled) { enabled_[id] = enabled; }

std::vector<std::u16string> InMemoryFormState::Items(ControlId id) const {
    const auto it = choices_.find(id);
    return it == choices_.end() ? std::vector<std::u16string>() : it->second.items;
}

// A control never passed to SetEnabled counts as enabled.
bool InMemoryFormState::IsEnabled(ControlId id) const {
    const auto it = enabled_.find(id);
    return it == enabled_.end() || it->second;
}

}  // namespace quorvel
