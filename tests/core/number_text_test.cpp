#include <gtest/gtest.h>

#include <ostream>

#include "form/number_text.h"

namespace quorvel {
namespace {

struct NumberCase {
    std::u16string text;
    std::int32_t value;
    // Whether the whole text is a number (IsNumberText), not only its start.
    bool whole = true;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"';
    for (char16_t ch : c.text) {
        if (ch < 0x80) {
            *os << static_cast<char>(ch);
        } else {
            *os << "<" << std::hex << std::uppercase << static_cast<int>(ch) << std::dec << ">";
        }
    }
    *os << "\" -> " << c.value << (c.whole ? "" : ", not a number");
}

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, FollowsTheRuntimeRules) {
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value);
}

// Spaces, a sign and digits and nothing else; what ReadNumber reads only in
// part, or reads as 0 for want of digits, is no number.
TEST_P(ReadNumberTest, OnlyAWholeNumberIsANumber) {
    EXPECT_EQ(IsNumberText(GetParam().text), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberTest, ::testing::Values(
    NumberCase{u"", 0, false},
    NumberCase{u"abc", 0, false},
    NumberCase{u"-", 0, false},
    NumberCase{u"300", 300},
    NumberCase{u"  \t\r\n42", 42},
    NumberCase{u"+17", 17},
    NumberCase{u"-1", -1},
    NumberCase{u"12ab34", 12, false},
    NumberCase{u"007", 7},
    NumberCase{u"--5", 0, false},
    NumberCase{u"- 5", 0, false},
    NumberCase{u"1 2", 1, false},
    NumberCase{u"42 ", 42, false},
    NumberCase{u"三十", 0, false},
    // Full-width digits read like ASCII ones, mixed or not; the characters
    // just before and after them, full-width signs and the ideographic space
    // are no part of a number.
    NumberCase{u"１５", 15},
    NumberCase{u"０１２３４５６７８９", 123456789},
    NumberCase{u"1５0", 150},
    NumberCase{u" -３", -3},
    NumberCase{u"２１４７４８３６４８", 2147483647},
    NumberCase{u"\uFF0F1", 0, false},
    NumberCase{u"5\uFF1A1", 5, false},
    NumberCase{u"＋5", 0, false},
    NumberCase{u"－5", 0, false},
    NumberCase{u"\u30005", 0, false},
    NumberCase{u"2147483647", 2147483647},
    NumberCase{u"2147483648", 2147483647},
    NumberCase{u"99999999999999999999999999", 2147483647},
    NumberCase{u"-2147483648", -2147483647 - 1},
    NumberCase{u"-2147483649", -2147483647 - 1},
    NumberCase{u"-99999999999999999999999999", -2147483647 - 1}));

TEST(NumberText, WritesPlainDecimal) {
    EXPECT_EQ(NumberText(0), u"0");
    EXPECT_EQ(NumberText(65535), u"65535");
    EXPECT_EQ(NumberText(-1), u"-1");
    EXPECT_EQ(NumberText(-2147483647 - 1), u"-2147483648");
}

}  // namespace
}  // namespace quorvel
