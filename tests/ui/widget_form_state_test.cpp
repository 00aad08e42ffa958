// The form over the real widgets behaves like the form model: lists start
// with nothing selected, out-of-range selections select nothing, and
// nothing set from code looks like a user's action.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "form_state_contract.h"
#include "gui_driver.h"
#include "ui/widget_form_state.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// The window's form over fresh widgets of each kind.
struct WidgetHarness {
    WidgetHarness() {
        form.AddText(TtsText, &text);
        form.AddChoice(DefaultServer, &list);
        form.AddChoice(ExplosionProof, &proof);
        form.AddCheck(GpsEnabled, &check);
    }
    FormState& Form() { return form; }
    std::vector<std::u16string> Items(ControlId choice) const {
        const QComboBox& box = choice == DefaultServer ? list : proof;
        std::vector<std::u16string> items;
        for (int i = 0; i < box.count(); ++i) items.push_back(U16(box.itemText(i)));
        return items;
    }
    bool IsEnabled(ControlId id) const { return Widget(id)->isEnabled(); }
    const QWidget* Widget(ControlId id) const {
        switch (id) {
        case TtsText: return &text;
        case DefaultServer: return &list;
        case ExplosionProof: return &proof;
        default: return &check;
        }
    }

    QLineEdit text;
    QComboBox list;
    QComboBox proof;
    QCheckBox check;
    WidgetFormState form;
};

}  // namespace
}  // namespace quorvel::test

namespace quorvel::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Widgets, FormStateContract, quorvel::test::WidgetHarness);
}  // namespace quorvel::testing

namespace quorvel::test {
namespace {

// What only widgets can get wrong: what the user sees and which signals fire.
class WidgetFormStateTest : public ::testing::Test {
protected:
    WidgetHarness harness;
    QLineEdit& text = harness.text;
    QComboBox& list = harness.list;
    QCheckBox& check = harness.check;
    WidgetFormState& form = harness.form;
};

TEST_F(WidgetFormStateTest, WhatTheWidgetsShowFollowsTheForm) {
    form.SetText(TtsText, u"欢迎使用");
    EXPECT_EQ(text.text(), QStringLiteral("欢迎使用"));
    form.SetCheck(GpsEnabled, true);
    EXPECT_TRUE(check.isChecked());
    check.setChecked(false);
    EXPECT_FALSE(form.GetCheck(GpsEnabled));
    form.FillList(DefaultServer, kServerList);
    form.SetSelection(DefaultServer, 2);
    EXPECT_EQ(list.currentIndex(), 2);
    form.SetSelection(DefaultServer, 9);
    EXPECT_EQ(list.currentText(), QString());
}

TEST_F(WidgetFormStateTest, NothingSetFromCodeLooksLikeAUsersAction) {
    QSignalSpy activated(&list, &QComboBox::activated);
    QSignalSpy clicked(&check, &QCheckBox::clicked);
    form.FillList(DefaultServer, kServerList);
    form.SetSelection(DefaultServer, 1);
    form.SetCheck(GpsEnabled, true);
    form.SetCheck(GpsEnabled, false);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(WidgetFormStateTest, EnablesAndDisablesAControl) {
    form.SetEnabled(DefaultServer, false);
    EXPECT_FALSE(list.isEnabled());
    form.SetEnabled(DefaultServer, true);
    EXPECT_TRUE(list.isEnabled());
}

TEST_F(WidgetFormStateTest, AnUnknownControlIsAnError) {
    EXPECT_THROW(form.GetText(DefaultPsn), std::out_of_range);
    EXPECT_THROW(form.SetSelection(Model, 0), std::out_of_range);
}

}  // namespace
}  // namespace quorvel::test
