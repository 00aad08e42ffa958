/*
 * Turns a config record into the list of settings the window would show, and prints each value
 * either as a terminal line or as JSON. SettingsOf loads the record into a WindowForm that starts
 * from the factory record. It keeps each field of the table that the record's model stores and
 * that ShowField yields. ValueText and ValueJson then format each value by its field kind.
 * EscapedText and PrintableMessage keep control characters and backslashes away from the terminal,
 * and DisplayWidth and PadTo align columns.
 */
#include "cli/settings.h"

#include <cstdio>

#include "form/load_record.h"
#include "form/number_text.h"
#include "form/utf_text.h"
#include "record/factory_defaults.h"

namespace quorvel::cli {
namespace {

// Gives "\x" and two uppercase hex digits, for example 0x1B becomes "\x1B"; eight bytes hold those
// four characters and the terminator.
std::string ByteEscape(unsigned char byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
    return escape;
}

// A round trip: the text is plain decimal only when NumberText of ReadNumber gives back exactly
// the same text; empty text is refused before it is read.
bool IsPlainDecimal(const std::u16string& text) { return !text.empty() && NumberText(ReadNumber(text)) == text; }

// East Asian wide and fullwidth characters take two columns in a terminal.
bool IsWide(char32_t c) {
    // Takes whole code points, so surrogate pairs must already be joined, as DisplayWidth does.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::string EscapedText(std::u16string_view text) {
    std::string out;
    // Every escaped character is below 0xA0, so a run never splits a surrogate pair and the cast
    // to unsigned char keeps its value; u"a\tb" becomes "a\x09b".
    std::size_t runStart = 0;  // the characters since the last escape go out as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (c != u'\\' && !control) continue;
        out += Utf16ToUtf8(text.substr(runStart, i - runStart));
        out += c == u'\\' ? std::string("\\\\") : ByteEscape(static_cast<unsigned char>(c));
        runStart = i + 1;
    }
    return out + Utf16ToUtf8(text.substr(runStart));
}

// Text that is not UTF-8 goes byte by byte: ASCII bytes are escaped as usual, and each byte from
// 0x80 up becomes an escape, so a lone 0xE9 prints "\xE9".
std::string PrintableMessage(std::string_view message) {
    if (const std::optional<std::u16string> text = Utf8ToUtf16(message)) return EscapedText(*text);
    std::string out;
    for (char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x80 ? EscapedText(std::u16string(1, byte)) : ByteEscape(byte);
    }
    return out;
}

WindowForm::WindowForm() { LoadRecord(FactoryRecord(), form, members); }

std::vector<Setting> SettingsOf(const ConfigRecord& record) {
    WindowForm window;
    // The record is loaded on top of the factory form that the constructor set up.
    LoadRecord(record, window.form, window.members);
    std::vector<Setting> settings;
    for (const FormField& field : FormFields()) {
        // Fields the record's model does not store are skipped, and the rest keep the table's
        // order.
        if (!StoredIn(field, record.model())) continue;
        if (std::optional<ShownValue> value = ShowField(window.form, window.members, field)) {
            settings.push_back({&field, std::move(*value)});
        }
    }
    return settings;
}

std::string ValueText(const Setting& setting) {
    const ShownValue& v = setting.value;
    if (setting.field->kind != FieldKind::List) return EscapedText(v.text);
    // An index of 0 or more means an item is selected; item "Fast" at index 2 prints "Fast (2)".
    if (v.index >= 0) return EscapedText(v.text) + " (" + std::to_string(v.index) + ")";
    if (v.kept) return "(nothing selected; the record keeps " + std::to_string(*v.kept) + ")";
    return "(nothing selected)";
}

nlohmann::ordered_json ValueJson(const Setting& setting) {
    const ShownValue& v = setting.value;
    switch (setting.field->kind) {
    case FieldKind::Text: return Utf16ToUtf8(v.text);
    case FieldKind::Number:
        // Only a number that survives the round trip becomes a JSON integer; any other text stays
        // a string.
        if (IsPlainDecimal(v.text)) return ReadNumber(v.text);
        return Utf16ToUtf8(v.text);
    case FieldKind::List:
        if (v.index >= 0) return Utf16ToUtf8(v.text);
        if (v.kept) return *v.kept;
        return nullptr;
    case FieldKind::Check: return v.index;
    }
    return nullptr;
}

std::size_t DisplayWidth(const std::string& utf8) {
    const std::optional<std::u16string> text = Utf8ToUtf16(utf8);
    // Text that is not UTF-8 counts one column per byte.
    if (!text) return utf8.size();
    std::size_t width = 0;
    for (std::size_t i = 0; i < text->size(); ++i) {
        char32_t c = (*text)[i];
        // A high surrogate joins the next unit: D840 DC00 gives 0x10000 + (0x40 << 10) = 0x20000,
        // which counts two columns.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text->size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + ((*text)[++i] - 0xDC00u);
        }
        width += IsWide(c) ? 2 : 1;
    }
    return width;
}

std::string PadTo(const std::string& text, std::size_t width) {
    const std::size_t used = DisplayWidth(text);
    // Text already at or past `width` gets no spaces and is never cut.
    return text + std::string(used < width ? width - used : 0, ' ');
}

}  // namespace quorvel::cli
