/*
 * Runs the shared FormStateContract cases on InMemoryFormState through a harness that forwards
 * Items and IsEnabled to the in-memory form, and checks each choice's option list against the
 * expected items.
 */
#include <gtest/gtest.h>

#include "expected_lists.h"
#include "form/in_memory_form_state.h"
#include "form_state_contract.h"

namespace quorvel::testing {
namespace {

struct InMemoryHarness {
    InMemoryFormState form;
    FormState& Form() { return form; }
    std::vector<std::u16string> Items(ControlId choice) const { return form.Items(choice); }
    bool IsEnabled(ControlId id) const { return form.IsEnabled(id); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(InMemory, FormStateContract, InMemoryHarness);

TEST(OptionLists, EveryChoiceOffersItsItemsInOrder) {
    for (const ExpectedList& expected : ExpectedLists()) {
        const OptionList list = OptionListFor(expected.choice);
        EXPECT_EQ(std::vector<std::u16string_view>(list.begin(), list.end()), expected.items)
            << static_cast<int>(expected.choice);
    }
    // Catches a choice in kChoices that has no entry in ExpectedLists, which the loop above would
    // silently skip.
    EXPECT_EQ(ExpectedLists().size(), kChoices.size()) << "a choice has no expected items";
    EXPECT_TRUE(OptionListFor(ControlId::TtsText).empty());
}

}  // namespace
}  // namespace quorvel::testing
