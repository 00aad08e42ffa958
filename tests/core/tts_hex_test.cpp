#include "form/tts_hex.h"

#include <gtest/gtest.h>

#include "form/user_actions.h"
#include "form_fixture.h"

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

// The TTS field holds 79 hex digits: 19 characters of four digits each.
// Export writes 19 and refuses the twentieth, the same bound at which the
// greeting dialog refuses (tested with the window), so the dialog never hands
// 导出 a greeting it refuses, nor refuses one it would write.
TEST(TtsHex, ExportWritesNineteenGreetingCharactersAndRefusesTwenty) {
    const auto exports = [](std::size_t characters) {
        testing::FactoryForm f;
        EnterGreetingHex(f.form, f.members, EncodeTtsHex(std::u16string(characters, u'字')));
        return f.Encode();
    };
    EXPECT_TRUE(exports(19).ok());
    const EncodeResult tooLong = exports(20);
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.message, "TTS太长,最多20个字");
}

// A greeting given beside a TTS text agrees only with the text that spells it.
TEST(TtsHex, TextSpellsOnlyItsOwnGreeting) {
    struct Case {
        std::u16string_view text;
        std::u16string_view greeting;
        bool agrees;
    };
    const Case cases[] = {
        {u"4100", u"A", true},
        {u"226bce8f", u"欢迎", true},
        {u"3DD800DE", u"\U0001F600", true},
        {u"4100", u"B", false},
        {u"41004200", u"A", false},
        {u"4100", u"AB", false},
        {u"hello", u"hello", false},
        {u"", u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextSpellsGreeting(c.text, c.greeting), c.agrees) << std::u16string(c.text).size();
    }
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
