#include "form/tts_hex.h"

namespace quorvel {
namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

void AppendByte(std::u16string& out, unsigned byte) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// One group "LLHH" as its code unit, or nothing when a digit is not one.
std::optional<char16_t> ReadUnit(std::u16string_view group) {
    unsigned value = 0;
    // Digit order within the group: low byte (high nibble, low nibble), then
    // high byte (high nibble, low nibble).
    constexpr int kShift[] = {4, 0, 12, 8};
    for (std::size_t i = 0; i < kTtsHexDigitsPerUnit; ++i) {
        const int digit = HexValue(group[i]);
        if (digit < 0) return std::nullopt;
        value |= static_cast<unsigned>(digit) << kShift[i];
    }
    return static_cast<char16_t>(value);
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A zero unit would end the greeting early; a lone surrogate is no character.
bool IsReadableText(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u == 0 || IsLowSurrogate(u)) return false;
        if (IsHighSurrogate(u)) {
            if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

}  // namespace

std::u16string EncodeTtsHex(std::u16string_view greeting) {
    std::u16string hex;
    hex.reserve(greeting.size() * kTtsHexDigitsPerUnit);
    for (char16_t unit : greeting) {
        AppendByte(hex, unit & 0xFFu);
        AppendByte(hex, unit >> 8);
    }
    return hex;
}

std::optional<std::u16string> DecodeTtsHex(std::u16string_view hex) {
    if (hex.empty() || hex.size() % kTtsHexDigitsPerUnit != 0) return std::nullopt;
    std::u16string text;
    text.reserve(hex.size() / kTtsHexDigitsPerUnit);
    for (std::size_t at = 0; at < hex.size(); at += kTtsHexDigitsPerUnit) {
        const auto unit = ReadUnit(hex.substr(at, kTtsHexDigitsPerUnit));
        if (!unit) return std::nullopt;
        text += *unit;
    }
    if (!IsReadableText(text)) return std::nullopt;
    return text;
}

}  // namespace quorvel
