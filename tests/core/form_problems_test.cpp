#include <gtest/gtest.h>

#include <algorithm>

#include "form/form_problems.h"
#include "form_fixture.h"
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
        InMemoryFormState form;
        SelectionMembers members;
        RandomValidForm(seed).Fill(form, members);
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
        InMemoryFormState form;
        SelectionMembers members;
        RandomValidForm(seed).Fill(form, members);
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

// Rules that involve several fields name all of them, the one to mend first.
struct SharedRuleCase {
    const char* name;
    std::vector<testing::FormEdit> edits;
    std::string message;
    std::vector<ControlId> controls;
};

class SharedRuleTest : public ::testing::TestWithParam<SharedRuleCase> {};

TEST_P(SharedRuleTest, NamesEveryFieldInvolved) {
    testing::FactoryForm f;
    for (const auto& edit : GetParam().edits) edit(f);
    const std::vector<FormProblem> problems = ListFormProblems(f.form, f.members);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].message, GetParam().message);
    EXPECT_EQ(problems[0].controls, GetParam().controls);
}

// The factory times are 10, 30, 60, 300, 0 with 10 as the default.
INSTANTIATE_TEST_SUITE_P(
    Rules, SharedRuleTest,
    ::testing::Values(
        SharedRuleCase{"EqualTimes", {testing::SetText(C::LcdTime4, u"30")}, "屏显值不能重复",
                       {C::LcdTime2, C::LcdTime4}},
        SharedRuleCase{"EqualTimesOutOfRange",
                       {testing::SetText(C::LcdTime1, u"-1"), testing::SetText(C::LcdTime3, u"-1"),
                        testing::SetText(C::DefaultLcdTime, u"30")},
                       "屏显值不能重复",
                       {C::LcdTime1, C::LcdTime3}},
        SharedRuleCase{"DefaultTimeNotListed", {testing::SetText(C::DefaultLcdTime, u"11")},
                       "所选默认屏显值不属于屏显列表中的值",
                       {C::DefaultLcdTime, C::LcdTime1, C::LcdTime2, C::LcdTime3, C::LcdTime4, C::LcdTime5}},
        SharedRuleCase{"GpsWithoutTextMessages",
                       {testing::SetCheck(C::GpsEnabled, true), testing::SetCheck(C::TextMessagesEnabled, false)},
                       "使能GPS后必须使能部标",
                       {C::TextMessagesEnabled, C::GpsEnabled}},
        SharedRuleCase{"TwoTimesOutOfRange",
                       {testing::SetText(C::LcdTime2, u"301"), testing::SetText(C::LcdTime5, u"-5")},
                       "屏显值非法 0<x<300",
                       {C::LcdTime2, C::LcdTime5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormProblems, ListsThreeWrongFieldsInStepOrder) {
    testing::FactoryForm f;
    f.form.SetText(C::DefaultPsn, u"0");
    f.form.SetText(C::HangzhouPlatformAddress, std::u16string(40, u'a'));
    f.form.SetText(C::MenuPassword, u"123");
    const std::vector<FormProblem> problems = ListFormProblems(f.form, f.members);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_TRUE(Names(problems[0], "杭州服PIP太长", C::HangzhouPlatformAddress));
    EXPECT_TRUE(Names(problems[1], "服务器菜单密码不为6", C::MenuPassword));
    EXPECT_TRUE(Names(problems[2], "默认PSN值非法 x>0", C::DefaultPsn));
}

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

}  // namespace
}  // namespace quorvel
