// The field table: complete, consistent with the form's own tables, and
// telling the limits that export really applies.
#include "form/form_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "form/option_lists.h"
#include "form/user_actions.h"
#include "form/utf_text.h"
#include "form_fixture.h"

namespace quorvel {
namespace {

using testing::FactoryForm;

// Throws rather than returning null, so a misspelt field name fails the test that uses it at once
// instead of dereferencing a null pointer.
const FormField& Named(std::string_view name) {
    const FormField* field = FindFormField(name);
    if (field == nullptr) throw std::runtime_error("no field " + std::string(name));
    return *field;
}

TEST(FormFields, EveryValueCarryingControlHasExactlyOneName) {
    std::map<ControlId, int> named;
    for (const FormField& f : FormFields()) {
        // Greeting fields are left out of the count, so a greeting does not count as a second name
        // for a control another field already names.
        if (!f.greeting) ++named[f.control];
    }
    std::set<ControlId> controls(kTextFields.begin(), kTextFields.end());
    controls.insert(kChoices.begin(), kChoices.end());
    controls.insert(kCheckBoxes.begin(), kCheckBoxes.end());
    // Equal sizes mean no named control lies outside the three control tables; the loop below then
    // checks that each control has exactly one name.
    EXPECT_EQ(named.size(), controls.size());
    for (ControlId id : controls) EXPECT_EQ(named[id], 1) << static_cast<int>(id);
}

TEST(FormFields, KindsFollowTheControls) {
    // Text and Number fields are both typed into text boxes, so both must belong to kTextFields.
    const auto in = [](const auto& list, ControlId id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    for (const FormField& f : FormFields()) {
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Number: EXPECT_TRUE(in(kTextFields, f.control)) << f.name; break;
        case FieldKind::List: EXPECT_TRUE(in(kChoices, f.control)) << f.name; break;
        case FieldKind::Check: EXPECT_TRUE(in(kCheckBoxes, f.control)) << f.name; break;
        }
    }
}

TEST(FormFields, NamesAreUniqueLowerCaseAndDotted) {
    // One or more lower-case segments joined by dots, each starting with a letter or digit; the
    // first segment must start with a letter.
    const std::regex pattern("[a-z][a-z0-9_]*(\\.[a-z0-9_]+)*");
    std::set<std::string_view> seen;
    for (const FormField& f : FormFields()) {
        EXPECT_TRUE(std::regex_match(std::string(f.name), pattern)) << f.name;
        EXPECT_TRUE(seen.insert(f.name).second) << f.name;
        // Lookup returns a pointer into the table itself, so a name found twice would point at the
        // first entry and fail here.
        EXPECT_EQ(FindFormField(f.name), &f);
        EXPECT_FALSE(CaptionText(f).empty()) << f.name;
        EXPECT_FALSE(LimitText(f).empty()) << f.name;
    }
    // There are only four APN rows, so a fifth is unknown, as is the empty name.
    EXPECT_EQ(FindFormField("apn.5.password"), nullptr);
    EXPECT_EQ(FindFormField(""), nullptr);
}

TEST(FormFields, LimitsInWords) {
    EXPECT_EQ(LimitText(Named("servers.hangzhou.platform")), "at most 39 characters");
    EXPECT_EQ(LimitText(Named("apn.2.password")), "at most 30 characters");
    EXPECT_EQ(LimitText(Named("menu.password")), "exactly 6 characters");
    EXPECT_EQ(LimitText(Named("servers.custom.port")), "at most 65535");
    EXPECT_EQ(LimitText(Named("pcb.layers")), "2 or 4");
    EXPECT_EQ(LimitText(Named("psn.default")), "1 to 2147483647");
    EXPECT_EQ(LimitText(Named("lcd.times.3")), "0 to 300, the five times all different");
    // List limits spell out each index with its item text, joined by " | ".
    EXPECT_EQ(LimitText(Named("servers.gps1")), "0 杭州服 | 1 山东服 | 2 自定义");
    EXPECT_EQ(LimitText(Named("apn.show_menu")), "0 or 1");
    EXPECT_EQ(CaptionText(Named("servers.shandong.gps")), "山东服GPS");
    EXPECT_EQ(CaptionText(Named("apn.default")), "默认使用APN");
    EXPECT_EQ(CaptionText(Named("apn.2.password")), "APN2密码");
    EXPECT_EQ(CaptionText(Named("apn.2.account")), "APN2:");
}

// A text one character longer than a field's limit is what export refuses
// first; at the limit it passes.
TEST(FormFields, TextLimitsAreThoseExportApplies) {
    // The greeting is skipped because its text box holds hexadecimal Unicode rather than the text
    // itself.
    for (const FormField& f : FormFields()) {
        if (f.kind != FieldKind::Text || f.greeting) continue;
        const std::size_t n = f.limit.maxLength;
        FactoryForm atLimit;
        // The limit counts UTF-16 code units, so n copies of one character fill it exactly; for
        // "menu.password" n is 6, so 6 passes, 7 fails and, being exact, 5 fails too.
        atLimit.form.SetText(f.control, std::u16string(n, u'7'));
        EXPECT_TRUE(atLimit.Encode().ok()) << f.name;
        FactoryForm over;
        over.form.SetText(f.control, std::u16string(n + 1, u'7'));
        EXPECT_FALSE(over.Encode().ok()) << f.name;
        if (f.limit.exactLength) {
            FactoryForm under;
            under.form.SetText(f.control, std::u16string(n - 1, u'7'));
            EXPECT_FALSE(under.Encode().ok()) << f.name;
        }
    }
}

// Numbers at their bounds pass and one beyond fails, with the screen times
// made distinct first so that only the bound decides.
TEST(FormFields, NumberLimitsAreThoseExportApplies) {
    for (const FormField& f : FormFields()) {
        if (f.kind != FieldKind::Number) continue;
        const auto encodes = [&f](std::int64_t value) {
            FactoryForm form;
            const char16_t* distinct[] = {u"101", u"102", u"103", u"104", u"105"};
            // The five screen times get 101 to 105 so they differ whatever value the tested field
            // receives.
            for (std::size_t i = 0; i < kLcdTimeFields.size(); ++i) form.form.SetText(kLcdTimeFields[i], distinct[i]);
            // Points the default at a time whose value the loop leaves in place: 102 when LcdTime1
            // is the one under test, since its own 101 is about to change.
            form.form.SetText(ControlId::DefaultLcdTime, f.control == ControlId::LcdTime1 ? u"102" : u"101");
            form.form.SetText(f.control, Utf8ToUtf16(std::to_string(value)).value());
            return form.Encode().ok();
        };
        if (f.limit.min) {
            EXPECT_TRUE(encodes(*f.limit.min)) << f.name;
            EXPECT_FALSE(encodes(*f.limit.min - 1)) << f.name;
        }
        if (f.limit.max) {
            EXPECT_TRUE(encodes(*f.limit.max)) << f.name;
            // A maximum of INT32_MAX, as "psn.default" has, leaves no larger value the field could
            // hold, so no over-limit case is tried.
            if (*f.limit.max < INT32_MAX) {
                EXPECT_FALSE(encodes(*f.limit.max + 1)) << f.name;
            }
        }
        // For "pcb.layers", which allows 2 or 4, this tries 2 and 3, then 4 and 5: each allowed
        // value passes and the next one up fails.
        for (std::int32_t v : f.limit.oneOf) {
            EXPECT_TRUE(encodes(v)) << f.name;
            EXPECT_FALSE(encodes(v + 1)) << f.name;
        }
    }
}

TEST(FormFields, LayoutsFollowTheRecord) {
    FactoryForm model1;
    model1.members.selectedModel = kModelQT962x;
    for (const FormField& f : FormFields()) {
        // A field only the first layout stores cannot stop an export of the second.
        if (f.layouts != FieldLayouts::QT731xOnly || f.kind != FieldKind::Number) continue;
        // "-1" lies outside every bound these fields have, so export only succeeds if it skips
        // them for QT962x.
        model1.form.SetText(f.control, u"-1");
    }
    EXPECT_TRUE(model1.Encode().ok());
    EXPECT_TRUE(StoredIn(Named("psn.default"), kModelQT731x));
    EXPECT_FALSE(StoredIn(Named("psn.default"), kModelQT962x));
    EXPECT_FALSE(StoredIn(Named("explosion_proof"), kModelQT731x));
    EXPECT_TRUE(StoredIn(Named("apn.name"), kModelQT962x));
}

// ---------------------------------------------------------------- setting and showing

std::string Set(FactoryForm& f, std::string_view name, std::u16string_view value) {
    // An empty result means the value was accepted; otherwise it holds the refusal message.
    return SetField(f.form, f.members, Named(name), value).value_or("");
}

TEST(SetField, ListsTakeAnItemByTextOrIndex) {
    FactoryForm f;
    EXPECT_EQ(Set(f, "servers.default", u"集群服"), "");
    EXPECT_EQ(f.form.GetSelection(ControlId::DefaultServer), 3);
    EXPECT_EQ(Set(f, "servers.default", u"4"), "");
    EXPECT_EQ(f.form.GetSelection(ControlId::DefaultServer), 4);
    // An empty text clears the list, leaving no item selected.
    EXPECT_EQ(Set(f, "servers.default", u""), "");
    EXPECT_EQ(f.form.GetSelection(ControlId::DefaultServer), -1);
    for (std::u16string_view bad : {u"5", u"北京服", u"-1", u" 1", u"0x1"}) {
        FactoryForm g;
        EXPECT_NE(Set(g, "servers.default", bad), "") << Utf16ToUtf8(bad);
        // A refused value leaves the factory selection, index 1, in place.
        EXPECT_EQ(g.form.GetSelection(ControlId::DefaultServer), 1);
    }
    // The model list cannot be cleared, and the GPS list has no "IP分发" item.
    EXPECT_NE(Set(f, "model", u""), "");
    EXPECT_NE(Set(f, "servers.gps1", u"IP分发"), "");
}

TEST(SetField, ChoicesHaveTheirEffectsAsInTheWindow) {
    FactoryForm f;
    ASSERT_FALSE(f.form.IsEnabled(ControlId::ExplosionProof));
    EXPECT_EQ(Set(f, "model", u"QT962x"), "");
    EXPECT_EQ(f.members.selectedModel, kModelQT962x);
    // Explosion proof becomes enabled only when QT962x is chosen, as the window does.
    EXPECT_TRUE(f.form.IsEnabled(ControlId::ExplosionProof));
    EXPECT_EQ(Set(f, "model", u"0"), "");
    EXPECT_FALSE(f.form.IsEnabled(ControlId::ExplosionProof));

    EXPECT_EQ(Set(f, "tts.encoding", u"GBK"), "");
    EXPECT_EQ(f.members.selectedTtsEncoding, 1);
    // A number past the list's items is kept in members while the list shows no selection; 256 is
    // refused.
    EXPECT_EQ(Set(f, "tts.encoding", u"200"), "");
    EXPECT_EQ(f.members.selectedTtsEncoding, 200);
    EXPECT_EQ(f.form.GetSelection(ControlId::TtsEncoding), -1);
    EXPECT_NE(Set(f, "tts.encoding", u"256"), "");
}

TEST(SetField, ChecksAreClickedLikeAUser) {
    FactoryForm f;
    EXPECT_EQ(Set(f, "gps.enabled", u"1"), "");
    // Checking GPS also checks text messages, but unchecking it leaves them checked.
    EXPECT_TRUE(f.form.GetCheck(ControlId::TextMessagesEnabled));
    EXPECT_EQ(Set(f, "gps.enabled", u"0"), "");
    EXPECT_TRUE(f.form.GetCheck(ControlId::TextMessagesEnabled));
    EXPECT_EQ(Set(f, "messages.enabled", u"0"), "");
    EXPECT_FALSE(f.form.GetCheck(ControlId::TextMessagesEnabled));
    // Only exactly "0" or "1" are taken.
    for (std::u16string_view bad : {u"2", u"", u"yes", u"01"}) EXPECT_NE(Set(f, "servers.auto", bad), "");
}

TEST(SetField, TextsAndNumbersAreTakenExactly) {
    FactoryForm f;
    EXPECT_EQ(Set(f, "apn.name", u" a b "), "");
    // Texts are stored without trimming or normalising, and number fields keep full-width digits
    // as typed.
    EXPECT_EQ(f.form.GetText(ControlId::ApnName), u" a b ");
    EXPECT_EQ(Set(f, "psn.default", u" +１２"), "");
    EXPECT_EQ(f.form.GetText(ControlId::DefaultPsn), u" +１２");
}

// A number field given no number is refused with its name and the value,
// and keeps what it held, instead of being read as 0 or in part.
TEST(SetField, NumbersThatAreNoNumbersAreRefused) {
    for (std::u16string_view bad : {u"三十", u"12abc", u"", u"-", u"30 "}) {
        FactoryForm f;
        EXPECT_EQ(Set(f, "lcd.default", bad), "lcd.default: \"" + Utf16ToUtf8(bad) +
                                                  "\" is not a number (digits, after an optional sign)");
        // The factory value 10 stays in place.
        EXPECT_EQ(f.form.GetText(ControlId::DefaultLcdTime), u"10");
    }
}

TEST(SetField, TheGreetingIsWrittenAsHexadecimalUnicode) {
    FactoryForm f;
    Set(f, "tts.encoding", u"GBK");
    EXPECT_EQ(Set(f, "tts.greeting", u"欢迎"), "");
    // Each character is written as its UTF-16 code unit in low-byte-first hex: 欢 U+6B22 gives 226B
    // and 迎 U+8FCE gives CE8F; setting the greeting also sets the encoding choice back to 0.
    EXPECT_EQ(f.form.GetText(ControlId::TtsText), u"226BCE8F");
    EXPECT_EQ(f.members.selectedTtsEncoding, 0);
}

TEST(ShowField, ValuesAsTheWindowShowsThem) {
    FactoryForm f;
    const auto show = [&f](std::string_view name) {
        return ShowField(f.form, f.members, Named(name));
    };
    EXPECT_EQ(show("servers.default")->text, u"山东服");
    EXPECT_EQ(show("servers.default")->index, 1);
    EXPECT_EQ(show("apn.show_menu")->index, 1);
    EXPECT_EQ(show("psn.default")->text, u"1000000000");
    EXPECT_EQ(show("tts.greeting")->text, u"欢迎使用公网对讲机");
    f.form.SetText(ControlId::TtsText, u"hello");
    // Once the box holds text that does not read as hexadecimal Unicode, the greeting cannot be
    // shown.
    EXPECT_FALSE(show("tts.greeting").has_value());
    f.form.SetSelection(ControlId::TtsEncoding, -1);
    f.members.selectedTtsEncoding = 9;
    // An encoding value outside the list is shown through the kept member, with no list index.
    EXPECT_EQ(show("tts.encoding")->kept, 9);
    EXPECT_EQ(show("tts.encoding")->index, -1);
}

// ---------------------------------------------------------------- UTF-8

TEST(UtfText, RoundTrip) {
    const std::u16string text = u"a\u00e9\u4e2d\U0001F600";
    // The four characters take 1, 2, 3 and 4 bytes; the last one comes from a surrogate pair in
    // the UTF-16 text.
    EXPECT_EQ(Utf16ToUtf8(text), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf8ToUtf16(""), u"");
}

TEST(UtfText, RefusesWhatIsNotUtf8) {
    // Stray continuation bytes, cut-off sequences, overlong and out-of-range forms are all
    // refused.
    for (std::string_view bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "a\xE4\xB8"}) {
        // Prints the size because the bytes themselves are not printable.
        EXPECT_FALSE(Utf8ToUtf16(bad).has_value()) << bad.size();
    }
}

TEST(UtfText, UnpairedSurrogatesBecomeReplacementCharacters) {
    // A lone high or low surrogate becomes U+FFFD, written as EF BF BD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quorvel
