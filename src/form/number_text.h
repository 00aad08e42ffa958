// Numbers as the form shows and reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// Reads a typed number the way the C runtime's _wtoi does: leading white
// space is skipped, one optional sign is taken, then decimal digits up to the
// first other character. Digits are ASCII or full-width (U+FF10 to U+FF19);
// white space and signs are ASCII only. No digits give 0; a value beyond the 32-bit range
// gives the nearest limit.
std::int32_t ReadNumber(std::u16string_view text);

// Whether `text` is a number as a technician writes one: optional leading
// white space, one optional sign, then one or more digits (ASCII or
// full-width) and nothing else. ReadNumber reads more texts than these
// (anything after the digits is ignored, no digits give 0); a command line
// refuses the others instead of storing an unintended 0.
bool IsNumberText(std::u16string_view text);

// The plain decimal form of a number ("%d"), with "-" for a negative one.
std::u16string NumberText(std::int64_t value);

}  // namespace quorvel
