// Every setting of the form by a stable name (lower-case, dotted, English),
// with its control, its kind, its caption as the window shows it, the name a
// screen reader gives it and what export accepts. The window takes its
// captions from this table, the command line its names; nothing else lists
// the settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "form/form_state.h"
#include "record/record_layout.h"

namespace quorvel {

enum class FieldKind { Text, Number, List, Check };

// The record layouts that store a field; the form shows it under both models.
enum class FieldLayouts { Both, QT731xOnly, QT962xOnly };

// What export accepts, as far as one field can say it.
struct FieldLimit {
    std::size_t maxLength = 0;  // text: the longest text accepted
    bool exactLength = false;   // text: exactly maxLength characters
    std::optional<std::int64_t> min;  // number
    std::optional<std::int64_t> max;  // number
    std::span<const std::int32_t> oneOf;  // number: the only values accepted
    std::string_view rule;  // what export asks of it together with other fields
};

struct FormField {
    std::string_view name;
    ControlId control = ControlId::Exit;
    FieldKind kind = FieldKind::Text;
    // The label beside the control or a check box's own text (UTF-8); empty
    // when the control has none.
    std::string_view caption;
    // The name a screen reader announces (UTF-8) where the caption alone
    // does not tell the control apart, or the control has no caption of its
    // own; empty when the caption is the name.
    std::string_view accessibleName;
    FieldLimit limit;
    FieldLayouts layouts = FieldLayouts::Both;
    // A list that a record can leave with nothing selected (by naming a
    // position beyond it); an empty value selects nothing.
    bool canBeEmpty = false;
    // The text of 开机TTS播放 read as the greeting it spells in hexadecimal
    // UTF-16; given, it is written in that form.
    bool greeting = false;
};

// The titles of the window's groups (UTF-8); the first holds the other four.
inline constexpr std::string_view kParametersTitle = "参数";
inline constexpr std::string_view kServerListTitle = "服务器列表";
inline constexpr std::string_view kApnListTitle = "APN列表";
inline constexpr std::string_view kSystemParametersTitle = "系统参数";
inline constexpr std::string_view kOtherTitle = "其它";

// The whole table, in the order of the window's groups.
std::span<const FormField> FormFields();

// The field of that name, or nothing.
const FormField* FindFormField(std::string_view name);

// The field a control of the form shows (for 开机TTS播放 its text, not the
// greeting read from it); every control that holds a value has one.
const FormField& FormFieldOf(ControlId control);

// Whether the record of `model` stores the field.
bool StoredIn(const FormField& field, ModelIndex model);

// The name that tells the field apart (UTF-8): its accessible name, or its
// caption where that alone does.
std::string CaptionText(const FormField& field);

// What the field accepts, in words (UTF-8): a length, a range, the items of
// a list, "0 or 1".
std::string LimitText(const FormField& field);

// "text", "number", "list" or "check".
std::string_view KindName(FieldKind kind);

// A field's value as the window shows it.
struct ShownValue {
    // Text and number: the box's text. List: the selected item's text, empty
    // when nothing is selected. Check: "0" or "1".
    std::u16string text;
    // List: the selected index or -1. Check: 0 or 1.
    int index = -1;
    // The TTS encoding when its list shows nothing: the value the record
    // holds, which the next export writes again.
    std::optional<int> kept;
};

// The value of `field` in the form; nothing for the greeting when the text
// of 开机TTS播放 spells none.
std::optional<ShownValue> ShowField(const FormState& form, const SelectionMembers& members,
                                    const FormField& field);

// Gives `field` the value a technician types or picks: texts exactly as
// given, numbers as given when they are numbers (IsNumberText), a list's item
// by its text or its index, a check box as "0" or "1". Picks and clicks have the effects they have in the window
// (the model enables 防爆, GPS switches the text messages on). Returns what
// is wrong (English, one line) when the value is none the field can hold;
// the form is then unchanged.
std::optional<std::string> SetField(FormState& form, SelectionMembers& members,
                                    const FormField& field, std::u16string_view value);

}  // namespace quorvel
