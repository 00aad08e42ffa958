/*
 * Checks that encoding a form, loading the resulting record into a fresh form state and encoding
 * that again gives back the same record. It does this byte for byte over 500 random forms, and
 * control by control for a factory form with typed ASCII texts and numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "form/number_text.h"
#include "form_fixture.h"
#include "random_form.h"

namespace quorvel {
namespace {

using C = ControlId;

TEST(RoundTrip, EncodeLoadEncodeGivesTheSameBytes) {
    // Each seed is written into the failure messages, so a failure names the form that caused it.
    for (unsigned seed = 1; seed <= 500; ++seed) {
        auto [form, members] = RandomForm(seed);
        const EncodeResult first = EncodeForm(form, members);
        ASSERT_TRUE(first.ok()) << "seed " << seed << ": " << first.message;

        InMemoryFormState reloaded;
        SelectionMembers reloadedMembers;
        LoadRecord(*first.record, reloaded, reloadedMembers);
        // The selected model must survive the load, because the second encoding reads it from
        // reloadedMembers.
        EXPECT_EQ(reloadedMembers.selectedModel, members.selectedModel);
        const EncodeResult second = EncodeForm(reloaded, reloadedMembers);
        ASSERT_TRUE(second.ok()) << "seed " << seed << ": " << second.message;
        // The second record is compared with the first, not with the form, so every encoded byte
        // must come back through LoadRecord.
        ASSERT_EQ(*second.record, *first.record) << "seed " << seed;
    }
}

TEST(RoundTrip, AsciiTextsAndNumbersComeBackAsTyped) {
    testing::FactoryForm typed;
    typed.form.SetText(C::ApnName, u"cmnet.example");
    typed.form.SetText(C::Apn2Password, u"p@ss word!");
    typed.form.SetText(C::IndoorVolume, u"7");
    typed.form.SetText(C::DefaultPsn, u"123456789");
    typed.form.SetText(C::LcdTime3, u"299");
    const EncodeResult encoded = typed.Encode();
    ASSERT_TRUE(encoded.ok()) << encoded.message;

    InMemoryFormState shown;
    SelectionMembers members;
    LoadRecord(*encoded.record, shown, members);
    // Every text field, check box and choice is compared, not just the five set above, so the
    // untouched factory values must come back as well.
    for (ControlId id : kTextFields) {
        EXPECT_EQ(shown.GetText(id), typed.form.GetText(id)) << static_cast<int>(id);
    }
    for (ControlId id : kCheckBoxes) EXPECT_EQ(shown.GetCheck(id), typed.form.GetCheck(id));
    for (ControlId id : kChoices) EXPECT_EQ(shown.GetSelection(id), typed.form.GetSelection(id));
}

}  // namespace
}  // namespace quorvel
