#include <gtest/gtest.h>

#include "form/in_memory_form_state.h"

namespace quorvel {
namespace {

using Items = std::vector<std::u16string>;

TEST(InMemoryFormState, EmptyUntilSomethingIsSet) {
    InMemoryFormState form;
    EXPECT_EQ(form.GetSelection(ControlId::DefaultServer), -1);
    EXPECT_EQ(form.GetText(ControlId::TtsText), u"");
    EXPECT_FALSE(form.GetCheck(ControlId::GpsEnabled));
}

TEST(InMemoryFormState, FillListReplacesItemsAndClearsTheSelection) {
    InMemoryFormState form;
    form.FillList(ControlId::ExplosionProof, kExplosionProofList);
    form.SetSelection(ControlId::ExplosionProof, 1);
    form.FillList(ControlId::ExplosionProof, kExplosionProofList);
    EXPECT_EQ(form.Items(ControlId::ExplosionProof), (Items{u"无", u"防爆"}));
    EXPECT_EQ(form.GetSelection(ControlId::ExplosionProof), -1);
}

TEST(InMemoryFormState, SelectionOutsideTheListSelectsNothing) {
    InMemoryFormState form;
    form.FillList(ControlId::DefaultServer, kServerList);
    for (int index : {7, 5, -1, -2}) {
        form.SetSelection(ControlId::DefaultServer, 4);
        form.SetSelection(ControlId::DefaultServer, index);
        EXPECT_EQ(form.GetSelection(ControlId::DefaultServer), -1) << index;
    }
}

TEST(OptionLists, EveryChoiceHasItsList) {
    for (ControlId id : kChoices) EXPECT_FALSE(OptionListFor(id).empty());
    EXPECT_TRUE(OptionListFor(ControlId::TtsText).empty());
    EXPECT_EQ(OptionListFor(ControlId::Gps2Server)[2], u"自定义");
    EXPECT_EQ(OptionListFor(ControlId::SecondaryServer)[4], u"自定义");
}

}  // namespace
}  // namespace quorvel
