#include "form/tts_hex.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TtsHex, FactoryGreetingBothWays) {
    const std::u16string hex = u"226BCE8F7F4F28756C51517FF95BB28B3A67";
    EXPECT_EQ(EncodeTtsHex(u"欢迎使用公网对讲机"), hex);
    EXPECT_EQ(DecodeTtsHex(hex), std::u16string(u"欢迎使用公网对讲机"));
}

TEST(TtsHex, LowByteFirstUpperCaseForEveryKindOfUnit) {
    EXPECT_EQ(EncodeTtsHex(u"A"), u"4100");
    EXPECT_EQ(EncodeTtsHex(u"\u00e9\u0100\uffee"), u"E9000001EEFF");
    EXPECT_EQ(EncodeTtsHex(u"\U0001F600"), u"3DD800DE");  // a surrogate pair
    EXPECT_EQ(EncodeTtsHex(u""), u"");
}

TEST(TtsHex, DecodesLowerCaseAndPairs) {
    EXPECT_EQ(DecodeTtsHex(u"226bce8f"), std::u16string(u"欢迎"));
    EXPECT_EQ(DecodeTtsHex(u"3DD800DE"), std::u16string(u"\U0001F600"));
}

TEST(TtsHex, TextThatIsNotSuchHexSpellsNothing) {
    for (std::u16string_view text :
         {u"", u"226", u"226BC", u"226G", u"hello", u" 226B", u"0000", u"41000000",
          u"3DD8", u"00DE", u"3DD84100", u"\uff12\uff12\uff16B"}) {
        EXPECT_FALSE(DecodeTtsHex(text).has_value()) << std::u16string(text).size();
    }
}

TEST(TtsHex, AtMostNineteenUnitsFitTheField) {
    EXPECT_EQ(kTtsMaxUnits, 19u);
    EXPECT_LE(EncodeTtsHex(std::u16string(kTtsMaxUnits, u'字')).size(), kTtsTextField.maxLength);
    EXPECT_GT(EncodeTtsHex(std::u16string(kTtsMaxUnits + 1, u'字')).size(), kTtsTextField.maxLength);
}

TEST(TtsHex, RoundTripsEveryUnitOutsideSurrogates) {
    for (char32_t u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const std::u16string one(1, static_cast<char16_t>(u));
        ASSERT_EQ(DecodeTtsHex(EncodeTtsHex(one)), one) << static_cast<unsigned>(u);
    }
}

}  // namespace
}  // namespace quorvel
