// What every FormState must do, whichever controls stand behind it. Each
// implementation's test instantiates these cases with a harness:
//
//   struct Harness {
//       FormState& Form();
//       std::vector<std::u16string> Items(ControlId choice) const;
//       bool IsEnabled(ControlId id) const;
//   };
//
// holding at least the text field TtsText, the choices DefaultServer and
// ExplosionProof and the check box GpsEnabled, all as fresh controls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/form_state.h"

namespace quorvel::testing {

template <typename Harness>
class FormStateContract : public ::testing::Test {
protected:
    Harness harness;
    FormState& form = harness.Form();
};

TYPED_TEST_SUITE_P(FormStateContract);

TYPED_TEST_P(FormStateContract, StartsEmpty) {
    EXPECT_EQ(this->form.GetText(ControlId::TtsText), u"");
    EXPECT_EQ(this->form.GetSelection(ControlId::DefaultServer), -1);
    EXPECT_FALSE(this->form.GetCheck(ControlId::GpsEnabled));
}

TYPED_TEST_P(FormStateContract, TextsKeepEveryCodeUnit) {
    for (std::u16string_view value : {u"ctnet", u"欢迎使用", u"\u00ff\u0080-1", u"１５", u""}) {
        this->form.SetText(ControlId::TtsText, value);
        EXPECT_EQ(this->form.GetText(ControlId::TtsText), value);
    }
}

TYPED_TEST_P(FormStateContract, ChecksAreSetAndCleared) {
    this->form.SetCheck(ControlId::GpsEnabled, true);
    EXPECT_TRUE(this->form.GetCheck(ControlId::GpsEnabled));
    this->form.SetCheck(ControlId::GpsEnabled, false);
    EXPECT_FALSE(this->form.GetCheck(ControlId::GpsEnabled));
}

// Filling twice leaves exactly one copy of the items and nothing selected.
TYPED_TEST_P(FormStateContract, FillListReplacesTheItemsAndSelectsNothing) {
    const std::u16string_view items[] = {u"无", u"防爆"};
    this->form.FillList(ControlId::ExplosionProof, items);
    this->form.SetSelection(ControlId::ExplosionProof, 1);
    EXPECT_EQ(this->form.GetSelection(ControlId::ExplosionProof), 1);
    this->form.FillList(ControlId::ExplosionProof, items);
    EXPECT_EQ(this->harness.Items(ControlId::ExplosionProof), (std::vector<std::u16string>{u"无", u"防爆"}));
    EXPECT_EQ(this->form.GetSelection(ControlId::ExplosionProof), -1);
}

TYPED_TEST_P(FormStateContract, SelectionOutsideTheListSelectsNothing) {
    const std::u16string_view items[] = {u"a", u"b", u"c", u"d", u"e"};
    this->form.FillList(ControlId::DefaultServer, items);
    for (int index : {5, 7, 255, -1, -2}) {
        this->form.SetSelection(ControlId::DefaultServer, 4);
        ASSERT_EQ(this->form.GetSelection(ControlId::DefaultServer), 4);
        this->form.SetSelection(ControlId::DefaultServer, index);
        EXPECT_EQ(this->form.GetSelection(ControlId::DefaultServer), -1) << index;
    }
}

TYPED_TEST_P(FormStateContract, EnablesAndDisablesAControl) {
    this->form.SetEnabled(ControlId::ExplosionProof, false);
    EXPECT_FALSE(this->harness.IsEnabled(ControlId::ExplosionProof));
    EXPECT_TRUE(this->harness.IsEnabled(ControlId::DefaultServer));
    this->form.SetEnabled(ControlId::ExplosionProof, true);
    EXPECT_TRUE(this->harness.IsEnabled(ControlId::ExplosionProof));
}

REGISTER_TYPED_TEST_SUITE_P(FormStateContract, StartsEmpty, TextsKeepEveryCodeUnit,
                            ChecksAreSetAndCleared, FillListReplacesTheItemsAndSelectsNothing,
                            SelectionOutsideTheListSelectsNothing, EnablesAndDisablesAControl);

}  // namespace quorvel::testing
