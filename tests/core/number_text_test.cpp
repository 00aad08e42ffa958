#include <gtest/gtest.h>

#include "form/number_text.h"

namespace quorvel {
namespace {

struct NumberCase {
    std::u16string text;
    std::int32_t value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"';
    for (char16_t ch : c.text) *os << (ch < 0x80 ? static_cast<char>(ch) : '?');
    *os << "\" -> " << c.value;
}

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, FollowsTheRuntimeRules) {
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberTest, ::testing::Values(
    NumberCase{u"", 0},
    NumberCase{u"abc", 0},
    NumberCase{u"-", 0},
    NumberCase{u"300", 300},
    NumberCase{u"  \t\r\n42", 42},
    NumberCase{u"+17", 17},
    NumberCase{u"-1", -1},
    NumberCase{u"12ab34", 12},
    NumberCase{u"007", 7},
    NumberCase{u"--5", 0},
    NumberCase{u"- 5", 0},
    NumberCase{u"1 2", 1},
    NumberCase{u"２", 0},  // a full-width digit is not a digit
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
