/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Decoding reads a lead byte through
 * ReadLead, gathers its continuation bits and splits values above U+FFFF into a surrogate pair.
 * Encoding joins valid pairs back into one code point and writes it through AppendUtf8. Decoding
 * refuses bad input outright, while encoding replaces lone surrogates.
 */
#include "form/utf_text.h"

#include <cstdint>

namespace quorvel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// How many bytes follow a lead byte, with the smallest value that length may
// carry (anything less is an overlong form); nothing for a byte that cannot
// lead a sequence.
struct Lead {
    int continuation;
    char32_t bits;
    char32_t minimum;
};

std::optional<Lead> ReadLead(std::uint8_t byte) {
    if (byte < 0x80) return Lead{0, byte, 0};
    if ((byte & 0xE0) == 0xC0) return Lead{1, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0) return Lead{2, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0) return Lead{3, byte & 0x07u, 0x10000};
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t c) {
    auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<Lead> lead = ReadLead(static_cast<std::uint8_t>(utf8[i]));
        // Fewer than continuation + 1 bytes left means a cut-short sequence: at i = 3 of 5 bytes,
        // a three-byte lead (2 continuations) finds only 2 bytes left and is refused.
        if (!lead || utf8.size() - i <= static_cast<std::size_t>(lead->continuation)) {
            return std::nullopt;
        }
        char32_t c = lead->bits;
        for (int k = 1; k <= lead->continuation; ++k) {
            const auto byte = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (byte & 0x3Fu);
        }
        // An overlong form shows up as a value under the lead's minimum: C0 80 decodes to 0, which
        // is below 0x80, and is refused.
        if (c < lead->minimum || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) {
            return std::nullopt;
        }
        if (c >= 0x10000) {
            // U+1F600 minus 0x10000 is 0xF600, which gives the pair D83D (0xF600 >> 10 = 0x3D) and
            // DE00 (low ten bits 0x200).
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += 1 + static_cast<std::size_t>(lead->continuation);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Each unit yields at most three bytes, and a pair of two units yields four.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace quorvel
