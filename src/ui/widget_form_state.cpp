#include "ui/widget_form_state.h"

#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include "ui/utf16_text.h"

namespace quorvel {
namespace {

template <typename Map>
auto Find(const Map& widgets, ControlId id) {
    auto it = widgets.find(id);
    if (it == widgets.end()) {
        throw std::out_of_range("no such control: " + std::to_string(static_cast<int>(id)));
    }
    return it->second;
}

}  // namespace

void WidgetFormState::AddText(ControlId id, QLineEdit* edit) { texts_[id] = edit; }
void WidgetFormState::AddChoice(ControlId id, QComboBox* list) { choices_[id] = list; }
void WidgetFormState::AddCheck(ControlId id, QCheckBox* box) { checks_[id] = box; }

QLineEdit* WidgetFormState::Text(ControlId id) const { return Find(texts_, id); }
QComboBox* WidgetFormState::Choice(ControlId id) const { return Find(choices_, id); }
QCheckBox* WidgetFormState::Check(ControlId id) const { return Find(checks_, id); }

QWidget* WidgetFormState::Widget(ControlId id) const {
    if (auto it = texts_.find(id); it != texts_.end()) return it->second;
    if (auto it = checks_.find(id); it != checks_.end()) return it->second;
    return Choice(id);
}

std::u16string WidgetFormState::GetText(ControlId id) const { return ToU16(Text(id)->text()); }

// setText bypasses the digit validators on purpose: a loaded record may hold
// a value such as -1 that the keyboard could not produce.
void WidgetFormState::SetText(ControlId id, std::u16string_view text) {
    QLineEdit* edit = Text(id);
    edit->setText(ToQString(text));
    edit->setCursorPosition(0);
}

bool WidgetFormState::GetCheck(ControlId id) const { return Check(id)->isChecked(); }

// setChecked emits no clicked(), so the dialog's click handlers stay quiet.
void WidgetFormState::SetCheck(ControlId id, bool checked) { Check(id)->setChecked(checked); }

int WidgetFormState::GetSelection(ControlId id) const { return Choice(id)->currentIndex(); }

// setCurrentIndex emits no activated(), so the dialog's handlers stay quiet.
void WidgetFormState::SetSelection(ControlId id, int index) {
    QComboBox* list = Choice(id);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// A combo box selects its first item by itself when items arrive; the form
// wants nothing selected until a record says otherwise.
void WidgetFormState::FillList(ControlId id, OptionList items) {
    QComboBox* list = Choice(id);
    list->clear();
    for (std::u16string_view item : items) list->addItem(ToQString(item));
    list->setCurrentIndex(-1);
}

void WidgetFormState::SetEnabled(ControlId id, bool enabled) { Widget(id)->setEnabled(enabled); }

}  // namespace quorvel
