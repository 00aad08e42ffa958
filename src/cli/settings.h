// The settings of a record as the window shows them after 导入, and their
// printed forms: one line each for people, JSON for programs.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "form/form_fields.h"
#include "form/in_memory_form_state.h"
#include "record/config_record.h"

namespace quorvel::cli {

// The form the window holds right after its start.
struct WindowForm {
    WindowForm();
    InMemoryFormState form;
    SelectionMembers members;
};

struct Setting {
    const FormField* field;
    ShownValue value;
};

// Every setting that `record` holds, in the order of the field table: the
// window's form after importing the record, less the fields the record's
// layout does not store. The greeting is there when the TTS text spells one.
std::vector<Setting> SettingsOf(const ConfigRecord& record);

// The value for people: texts as they are (control characters and "\" as
// escapes), a list's item with its index, a check as 0 or 1.
std::string ValueText(const Setting& setting);

// The value as JSON that `make --values` takes back: a string for a text, an
// integer for a number in plain decimal form, a list's item text (null when
// nothing is selected; for the TTS encoding the value the record keeps), a
// check as 0 or 1.
nlohmann::ordered_json ValueJson(const Setting& setting);

// Text for a terminal: control characters and "\" as escapes ("\x1B",
// "\\"), so that no byte read from a file or an argument acts on it.
std::string EscapedText(std::u16string_view text);

// A message for a terminal: UTF-8 with its control characters escaped, and
// each byte of anything that is not UTF-8 as an escape too.
std::string PrintableMessage(std::string_view message);

// Spaces that pad `text` to `width` terminal columns (wide characters count
// two).
std::string PadTo(const std::string& text, std::size_t width);
std::size_t DisplayWidth(const std::string& utf8);

}  // namespace quorvel::cli
