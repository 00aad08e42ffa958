// A FormState held in plain containers, for use without any window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "form/form_state.h"

namespace quorvel {

class InMemoryFormState final : public FormState {
public:
    std::u16string GetText(ControlId id) const override;
    void SetText(ControlId id, std::u16string_view text) override;
    bool GetCheck(ControlId id) const override;
    void SetCheck(ControlId id, bool checked) override;
    int GetSelection(ControlId id) const override;
    void SetSelection(ControlId id, int index) override;
    void FillList(ControlId id, OptionList items) override;
    void SetEnabled(ControlId id, bool enabled) override;

    // Inspection, for callers that show or check the form.
    std::vector<std::u16string> Items(ControlId id) const;
    bool IsEnabled(ControlId id) const;

private:
    struct Choice {
        std::vector<std::u16string> items;
        int selection = -1;
    };

    std::map<ControlId, std::u16string> texts_;
    std::map<ControlId, bool> checks_;
    std::map<ControlId, Choice> choices_;
    std::map<ControlId, bool> enabled_;
};

}  // namespace quorvel
