// The form over the real widgets behaves like the form model: lists start
// with nothing selected, out-of-range selections select nothing, and
// nothing set from code looks like a user's action.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "gui_driver.h"
#include "ui/widget_form_state.h"

namespace quorvel::test {
namespace {

using enum ControlId;

class WidgetFormStateTest : public ::testing::Test {
protected:
    WidgetFormStateTest() {
        form.AddText(TtsText, &text);
        form.AddChoice(DefaultServer, &list);
        form.AddCheck(GpsEnabled, &check);
    }
    QLineEdit text;
    QComboBox list;
    QCheckBox check;
    WidgetFormState form;
};

TEST_F(WidgetFormStateTest, FillListLeavesNothingSelected) {
    form.FillList(DefaultServer, kServerList);
    EXPECT_EQ(form.GetSelection(DefaultServer), -1);
    EXPECT_EQ(list.count(), static_cast<int>(kServerList.size()));
    form.SetSelection(DefaultServer, 3);
    form.FillList(DefaultServer, kServerList);
    EXPECT_EQ(list.count(), static_cast<int>(kServerList.size()));
    EXPECT_EQ(form.GetSelection(DefaultServer), -1);
}

TEST_F(WidgetFormStateTest, SelectionOutsideTheListSelectsNothing) {
    form.FillList(DefaultServer, kServerList);
    for (int index : {5, 7, -1, 255}) {
        form.SetSelection(DefaultServer, 2);
        ASSERT_EQ(form.GetSelection(DefaultServer), 2);
        form.SetSelection(DefaultServer, index);
        EXPECT_EQ(form.GetSelection(DefaultServer), -1) << index;
        EXPECT_EQ(list.currentText(), QString()) << index;
    }
}

TEST_F(WidgetFormStateTest, TextsKeepEveryCodeUnit) {
    for (std::u16string_view value : {u"", u"ctnet", u"欢迎使用", u"\u00ff\u0080-1"}) {
        form.SetText(TtsText, value);
        EXPECT_EQ(form.GetText(TtsText), value);
        EXPECT_EQ(U16(text.text()), value);
    }
}

TEST_F(WidgetFormStateTest, ChecksFollowTheBox) {
    form.SetCheck(GpsEnabled, true);
    EXPECT_TRUE(check.isChecked());
    EXPECT_TRUE(form.GetCheck(GpsEnabled));
    check.setChecked(false);
    EXPECT_FALSE(form.GetCheck(GpsEnabled));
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
