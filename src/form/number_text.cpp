#include "form/number_text.h"

#include <limits>
#include <string>

namespace quorvel {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// An input method in full-width mode types U+FF10 to U+FF19; the runtime's
// wide-character reading takes them as the digits 0 to 9, and so do we.
constexpr char16_t kFullWidthZero = u'\uFF10';

// The digit's value, or -1 when the character is no decimal digit.
int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= kFullWidthZero && c <= kFullWidthZero + 9) return c - kFullWidthZero;
    return -1;
}

}  // namespace

std::int32_t ReadNumber(std::u16string_view text) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate the magnitude, stopping it just past the 32-bit range so a
    // long digit string cannot overflow; the clamp below saturates it.
    std::int64_t magnitude = 0;
    for (int digit; i < text.size() && (digit = DigitValue(text[i])) >= 0; ++i) {
        if (magnitude <= kMax + 1) magnitude = magnitude * 10 + digit;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > kMax) return static_cast<std::int32_t>(kMax);
    if (value < kMin) return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(value);
}

bool IsNumberText(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (DigitValue(text[i]) < 0) return false;
    }
    return true;
}

std::u16string NumberText(std::int64_t value) {
    const std::string ascii = std::to_string(value);
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace quorvel
