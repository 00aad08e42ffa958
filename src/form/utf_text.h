// Conversions between the form's UTF-16 texts and UTF-8, the encoding of
// every message and of what the command line reads and prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The UTF-16 form of UTF-8 text, or nothing when the bytes are not UTF-8
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// The UTF-8 form of UTF-16 text; a surrogate without its partner becomes
// U+FFFD, so the result is always valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace quorvel
