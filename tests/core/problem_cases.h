// Forms that 导出 refuses, made from the factory form the way a user makes
// them, with every problem the form then has: its message and the fields it
// names, in the order 导出 checks them. The form's tests list the problems,
// the window's tests see them as marks on the fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/control_id.h"

namespace quorvel::test {

// One thing the user does: types a text into a field, or (without a text)
// clicks a check box.
struct UserStep {
    ControlId control;
    std::optional<std::u16string> typed;
};

struct ExpectedProblem {
    std::string message;
    std::vector<ControlId> controls;
};

struct ProblemCase {
    const char* name;
    std::vector<UserStep> steps;
    std::vector<ExpectedProblem> problems;
};

// The factory screen-on times are 10, 30, 60, 300 and 0, with 10 as the
// default; the fifth is read-only in the window.
inline std::vector<ProblemCase> ProblemCases() {
    using enum ControlId;
    const auto typed = [](ControlId id, std::u16string text) { return UserStep{id, std::move(text)}; };
    const auto clicked = [](ControlId id) { return UserStep{id, std::nullopt}; };
    return {
        {"EqualTimes", {typed(LcdTime4, u"30")}, {{"屏显值不能重复", {LcdTime2, LcdTime4}}}},
        {"EqualTimesOutOfRange",
         {typed(LcdTime1, u"-1"), typed(LcdTime3, u"-1"), typed(DefaultLcdTime, u"30")},
         {{"屏显值不能重复", {LcdTime1, LcdTime3}}, {"屏显值非法 0<x<300", {LcdTime1, LcdTime3}}}},
        {"TwoTimesOutOfRange",
         {typed(LcdTime2, u"301"), typed(LcdTime3, u"-5")},
         {{"屏显值非法 0<x<300", {LcdTime2, LcdTime3}}}},
        {"DefaultTimeNotListed",
         {typed(DefaultLcdTime, u"11")},
         {{"所选默认屏显值不属于屏显列表中的值", {DefaultLcdTime, LcdTime1, LcdTime2, LcdTime3, LcdTime4, LcdTime5}}}},
        {"GpsWithoutTextMessages",
         {clicked(GpsEnabled), clicked(TextMessagesEnabled)},
         {{"使能GPS后必须使能部标", {TextMessagesEnabled, GpsEnabled}}}},
        {"FourWrongFieldsInStepOrder",
         {typed(DefaultPsn, u"0"), typed(MenuPassword, u"123"), typed(ApnName, std::u16string(31, u'n')),
          typed(HangzhouPlatformAddress, std::u16string(40, u'a'))},
         {{"杭州服PIP太长", {HangzhouPlatformAddress}},
          {"APN名字太长", {ApnName}},
          {"服务器菜单密码不为6", {MenuPassword}},
          {"默认PSN值非法 x>0", {DefaultPsn}}}},
    };
}

}  // namespace quorvel::test
