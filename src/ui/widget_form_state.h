// The form as the window shows it: each value-carrying control of the dialog,
// found by its control ID.
#pragma once

#include <map>

#include "form/form_state.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace quorvel {

class WidgetFormState final : public FormState {
public:
    // The widgets stay owned by the dialog; they must outlive this object.
    void AddText(ControlId id, QLineEdit* edit);
    void AddChoice(ControlId id, QComboBox* list);
    void AddCheck(ControlId id, QCheckBox* box);

    std::u16string GetText(ControlId id) const override;
    void SetText(ControlId id, std::u16string_view text) override;
    bool GetCheck(ControlId id) const override;
    void SetCheck(ControlId id, bool checked) override;
    int GetSelection(ControlId id) const override;
    void SetSelection(ControlId id, int index) override;
    void FillList(ControlId id, OptionList items) override;
    void SetEnabled(ControlId id, bool enabled) override;

private:
    QLineEdit* Text(ControlId id) const;
    QComboBox* Choice(ControlId id) const;
    QCheckBox* Check(ControlId id) const;
    QWidget* Widget(ControlId id) const;

    std::map<ControlId, QLineEdit*> texts_;
    std::map<ControlId, QComboBox*> choices_;
    std::map<ControlId, QCheckBox*> checks_;
};

}  // namespace quorvel
