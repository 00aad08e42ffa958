#include <gtest/gtest.h>

#include <algorithm>

#include "form/form_fields.h"
#include "form/form_problems.h"
#include "form/user_actions.h"
#include "form_fixture.h"
#include "problem_cases.h"
#include "random_form.h"

namespace quorvel {
namespace {

using C = ControlId;

bool Names(const FormProblem& problem, const std::string& message, ControlId control) {
    return problem.message == message &&
           std::find(problem.controls.begin(), problem.controls.end(), control) != problem.controls.end();
}

// Encoding and the window must never disagree about what is wrong first.
TEST(FormProblems, FirstListedProblemIsWhatEncodingReports) {
    int refused = 0;
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        auto [form, members] = RandomForm(seed);
        RandomFormBreaker breaker(seed * 7919u);
        const int breakages = static_cast<int>(seed % 5);  // 0 to 4, so valid forms are in too
        for (int i = 0; i < breakages; ++i) breaker.Break(form, members);

        const std::vector<FormProblem> problems = ListFormProblems(form, members);
        const EncodeResult encoded = EncodeForm(form, members);
        const std::optional<FormProblem> first = FirstFormProblem(form, members);
        ASSERT_EQ(problems.empty(), encoded.ok()) << "seed " << seed;
        ASSERT_EQ(first.has_value(), !problems.empty()) << "seed " << seed;
        if (problems.empty()) continue;
        ++refused;
        EXPECT_EQ(problems.front().message, encoded.message) << "seed " << seed;
        EXPECT_EQ(problems.front().controls, encoded.controls) << "seed " << seed;
        EXPECT_EQ(first->message, encoded.message) << "seed " << seed;
        for (const FormProblem& problem : problems) {
            EXPECT_FALSE(problem.controls.empty()) << "seed " << seed << ": " << problem.message;
        }
    }
    // Most broken forms are refused; a few breakages land on QT962x, whose
    // form has no such check.
    EXPECT_GT(refused, 2000);
}

// However many things are wrong, each of them is listed.
TEST(FormProblems, EveryBreakageIsListedWithItsField) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        auto [form, members] = RandomForm(seed);
        const RandomFormBreaker::Breakage broken = RandomFormBreaker(seed).Break(form, members);
        const std::vector<FormProblem> problems = ListFormProblems(form, members);
        const bool applies = !broken.qt731xOnly || members.selectedModel == kModelQT731x;
        const bool listed = std::any_of(problems.begin(), problems.end(), [&](const FormProblem& p) {
            return Names(p, broken.message, broken.control);
        });
        EXPECT_EQ(listed, applies) << "seed " << seed << ": " << broken.message;
        if (!applies) {
            EXPECT_TRUE(problems.empty()) << "seed " << seed << ": " << problems.front().message;
        }
    }
}

TEST(FormProblems, FactoryFormHasNone) {
    testing::FactoryForm f;
    EXPECT_TRUE(ListFormProblems(f.form, f.members).empty());
    EXPECT_FALSE(FirstFormProblem(f.form, f.members).has_value());
}

// Every problem of a form, in the order 导出 checks: rules that involve
// several fields name all of them, the one to mend first.
class ProblemCaseTest : public ::testing::TestWithParam<test::ProblemCase> {};

TEST_P(ProblemCaseTest, ListsEveryProblemWithTheFieldsItNames) {
    testing::FactoryForm f;
    for (const test::UserStep& step : GetParam().steps) {
        if (step.typed) {
            f.form.SetText(step.control, *step.typed);
        } else {
            ClickCheckTo(f.form, step.control, !f.form.GetCheck(step.control));
        }
    }
    const std::vector<FormProblem> problems = ListFormProblems(f.form, f.members);
    ASSERT_EQ(problems.size(), GetParam().problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].message, GetParam().problems[i].message) << i;
        EXPECT_EQ(problems[i].controls, GetParam().problems[i].controls) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ProblemCaseTest, ::testing::ValuesIn(test::ProblemCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An unsupported model stops encoding at once, but the rest of the form is
// still worth marking; only the QT731x tail has no meaning then.
TEST(FormProblems, UnsupportedModelComesFirstAndSkipsTheModelTail) {
    testing::FactoryForm f;
    f.members.selectedModel = 2;
    f.form.SetText(C::ApnName, std::u16string(31, u'a'));
    f.form.SetText(C::DefaultPsn, u"0");
    const std::vector<FormProblem> problems = ListFormProblems(f.form, f.members);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(Names(problems[0], "暂时不支持此机型", C::Model));
    EXPECT_TRUE(Names(problems[1], "APN名字太长", C::ApnName));
}

// Characters the record cannot keep: each is named once, with the byte (or,
// beyond U+FFFF, the two bytes) that the record will hold for it.
struct ByteWarningCase {
    const char* name;
    std::u16string text;
    std::u16string characters;  // empty: no warning
    std::vector<std::uint8_t> bytes;
};

class ByteWarningTest : public ::testing::TestWithParam<ByteWarningCase> {};

TEST_P(ByteWarningTest, NamesEachCharacterOnceWithItsBytes) {
    const ByteWarningCase& c = GetParam();
    const std::optional<ByteWarning> warning = FindByteWarning(C::ApnName, c.text);
    ASSERT_EQ(warning.has_value(), !c.characters.empty());
    if (!warning) return;
    EXPECT_EQ(warning->control, C::ApnName);
    EXPECT_EQ(warning->characters, c.characters);
    EXPECT_EQ(warning->bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ByteWarningTest,
    ::testing::Values(
        ByteWarningCase{"Ascii", u"cmnet.example", {}, {}},
        ByteWarningCase{"Empty", u"", {}, {}},
        // U+00FF is the last character a byte keeps; U+0100 the first it does not.
        ByteWarningCase{"LatinOneUpToFF", u"caf\u00E9 \u00FF\u0001", {}, {}},
        ByteWarningCase{"FirstBeyondFF", u"a\u0100b", u"\u0100", {0x00}},
        ByteWarningCase{"ChineseApn", u"中国电信", u"中国电信", {0x2D, 0xFD, 0x35, 0xE1}},
        ByteWarningCase{"RepeatedOnce", u"中a中b国中", u"中国", {0x2D, 0xFD}},
        ByteWarningCase{"ZeroLowByte", u"x一y", u"一", {0x00}},
        ByteWarningCase{"FullWidthDigits", u"\uFF11\uFF15", u"\uFF11\uFF15", {0x11, 0x15}},
        ByteWarningCase{"BeyondFFFF", u"a\U0001F600", u"\U0001F600", {0x3D, 0x00}},
        ByteWarningCase{"LoneSurrogate", std::u16string{u'a', char16_t(0xDC00)}, std::u16string{char16_t(0xDC00)},
                        {0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteWarnings, MessageNamesTheCharactersAndTheirBytes) {
    const std::optional<ByteWarning> warning = FindByteWarning(C::ApnName, u"中国电信");
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(warning->message, "字符“中国电信”无法原样保存，将存为其他字节：2D FD 35 E1");
}

// Every text field the record stores is watched, and the bytes a warning
// names are the very bytes export writes: the same form with those bytes
// typed as Latin-1 characters encodes to the same record. Numbers are read,
// not stored as characters, so full-width digits in them warn of nothing.
TEST(ByteWarnings, EveryTextFieldWarnsWithTheBytesExportWrites) {
    int textFields = 0;
    for (const FormField& field : FormFields()) {
        if (field.kind != FieldKind::Text || field.greeting) continue;
        ++textFields;
        testing::FactoryForm typed;
        typed.form.SetText(field.control, u"中国电信ab");  // six characters: fits every text field
        const std::vector<ByteWarning> warnings = ListByteWarnings(typed.form);
        ASSERT_EQ(warnings.size(), 1u) << field.name;
        EXPECT_EQ(warnings[0].control, field.control) << field.name;

        testing::FactoryForm asStored;
        std::u16string stored;
        for (std::uint8_t byte : warnings[0].bytes) stored += static_cast<char16_t>(byte);
        asStored.form.SetText(field.control, stored + u"ab");
        EXPECT_TRUE(ListByteWarnings(asStored.form).empty()) << field.name;
        const std::vector<std::uint8_t> bytes = typed.EncodedBytes();
        ASSERT_FALSE(bytes.empty()) << field.name;
        EXPECT_EQ(bytes, asStored.EncodedBytes()) << field.name;
    }
    EXPECT_EQ(textFields, 19);  // eight servers, the APN name, four APN rows of two, TTS, menu password

    testing::FactoryForm numbers;
    numbers.form.SetText(C::LcdTime1, u"\uFF11\uFF15");
    numbers.form.SetText(C::DefaultPsn, u"\uFF19");
    EXPECT_TRUE(ListByteWarnings(numbers.form).empty());
    EXPECT_TRUE(ListByteWarnings(testing::FactoryForm().form).empty());
}

}  // namespace
}  // namespace quorvel
