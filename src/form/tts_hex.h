// The power-on greeting as the field 开机TTS播放 holds it: each UTF-16 code
// unit of the text as four hexadecimal digits, low byte first, upper-case
// ("欢" U+6B22 is "226B"), the form in which the factory greeting is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/text_fields.h"

namespace quorvel {

// Four digits a code unit; the field holds at most 79 characters, so a
// greeting may have at most 19 code units.
inline constexpr std::size_t kTtsHexDigitsPerUnit = 4;
inline constexpr std::size_t kTtsMaxUnits = kTtsTextField.maxLength / kTtsHexDigitsPerUnit;

// The hexadecimal form of a greeting. Any length is encoded; whether it fits
// is the caller's check (kTtsMaxUnits).
std::u16string EncodeTtsHex(std::u16string_view greeting);

// The greeting that a field's text spells, when the text is such hexadecimal:
// not empty, a whole number of four-digit groups (either case), no zero code
// unit, and surrogates only in valid pairs. Anything else gives nothing.
std::optional<std::u16string> DecodeTtsHex(std::u16string_view hex);

}  // namespace quorvel
