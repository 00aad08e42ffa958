// Telling an edited form from the one last shown.
#include <gtest/gtest.h>

#include "form/form_snapshot.h"
#include "form_fixture.h"

namespace quorvel::testing {
namespace {

using enum ControlId;

// Each case pairs a name, which the instantiation's name generator turns into the test name, with
// one edit applied to a factory form.
struct EditCase {
    const char* name;
    FormEdit edit;
};

class FormSnapshotTest : public ::testing::TestWithParam<EditCase> {};

// Two checks per edit: the snapshot after the edit differs from the one taken before it, and a
// second fresh factory form given the same edit yields an equal snapshot. So Take must depend only
// on the form's contents and the remembered members, not on which objects were snapshotted.
TEST_P(FormSnapshotTest, AnEditDiffersFromTheFormShownAndEqualsTheSameEdit) {
    FactoryForm edited;
    const FormSnapshot shown = FormSnapshot::Take(edited.form, edited.members);
    GetParam().edit(edited);
    const FormSnapshot now = FormSnapshot::Take(edited.form, edited.members);
    EXPECT_FALSE(now == shown);

    FactoryForm same;
    GetParam().edit(same);
    EXPECT_EQ(FormSnapshot::Take(same.form, same.members), now);
}

// The first and the last field of each kind, and the remembered selections
// on their own (a list and its remembered choice can differ after a load).
INSTANTIATE_TEST_SUITE_P(
    EachKindOfValue, FormSnapshotTest,
    ::testing::Values(
        EditCase{"FirstText", SetText(HangzhouPlatformAddress, u"10.0.0.1")},
        EditCase{"LastText", SetText(DefaultPsn, u"7")},
        EditCase{"EmptiedText", SetText(Apn1Account, u"")},
        EditCase{"FirstChoice", SetSelection(Model, 1)},
        EditCase{"LastChoice", SetSelection(ExplosionProof, 1)},
        EditCase{"NothingChosen", SetSelection(AuthType, -1)},
        EditCase{"FirstCheck", [](FactoryForm& f) { f.form.SetCheck(ServerAutoMode, !f.form.GetCheck(ServerAutoMode)); }},
        EditCase{"LastCheck", [](FactoryForm& f) { f.form.SetCheck(TextMessagesEnabled, !f.form.GetCheck(TextMessagesEnabled)); }},
        EditCase{"RememberedModel", SetModel(1)},
        EditCase{"RememberedTtsEncoding", [](FactoryForm& f) { f.members.selectedTtsEncoding = 7; }}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A text and the remembered model are changed, then both restored. The final equality shows that
// snapshots compare current values rather than a record of edits, so undoing every change makes
// the form agree with the one shown again.
TEST(FormSnapshot, AFieldPutBackAsItWasAgreesAgain) {
    FactoryForm factory;
    const FormSnapshot shown = FormSnapshot::Take(factory.form, factory.members);
    const std::u16string address = factory.form.GetText(HangzhouPlatformAddress);
    factory.form.SetText(HangzhouPlatformAddress, address + u"0");
    factory.members.selectedModel = 1;
    // ASSERT stops the test if the edits went unnoticed, since the equality at the end would then
    // prove nothing.
    ASSERT_FALSE(FormSnapshot::Take(factory.form, factory.members) == shown);
    factory.form.SetText(HangzhouPlatformAddress, address);
    factory.members.selectedModel = 0;
    EXPECT_EQ(FormSnapshot::Take(factory.form, factory.members), shown);
}

}  // namespace
}  // namespace quorvel::testing
