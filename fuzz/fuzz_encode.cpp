// Encodes arbitrary form contents: any model, any TTS encoding, texts of any
// length made of any UTF-16 code units (unpaired surrogates and U+0000
// included), any selection and any check state. The outcome must always be
// a known refusal or a well-formed record.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "form/control_id.h"
#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "form/number_text.h"
#include "form/option_lists.h"
#include "fuzz/fuzz_checks.h"

namespace {

using namespace quorvel;

constexpr std::size_t kMaxTextLength = 100;

// Mostly the two real models, so that deep steps get exercised, but any value
// now and then.
std::int32_t PickModel(FuzzedDataProvider& in) {
    const std::uint8_t kind = in.ConsumeIntegral<std::uint8_t>();
    if (kind < 120) return kModelQT731x;
    if (kind < 240) return kModelQT962x;
    return in.ConsumeIntegral<std::int32_t>();
}

std::u16string AnyText(FuzzedDataProvider& in) {
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(0, kMaxTextLength);
    std::u16string text;
    for (std::size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        text.push_back(static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>()));
    }
    return text;
}

void ChangeText(FuzzedDataProvider& in, FormState& form) {
    const ControlId id = in.PickValueInArray(kTextFields);
    if (in.ConsumeBool()) {
        // A number as the form shows one, so that number checks pass often.
        form.SetText(id, NumberText(in.ConsumeIntegral<std::int64_t>()));
    } else {
        form.SetText(id, AnyText(in));
    }
}

void ChangeChoice(FuzzedDataProvider& in, FormState& form) {
    const ControlId id = in.PickValueInArray(kChoices);
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: form.FillList(id, OptionListFor(id)); break;
    case 1: form.FillList(id, {}); break;
    // Another choice's items, so that the list and its meaning disagree.
    case 2: form.FillList(id, OptionListFor(in.PickValueInArray(kChoices))); break;
    default: break;
    }
    form.SetSelection(id, in.ConsumeIntegral<int>());
}

void ChangeCheck(FuzzedDataProvider& in, FormState& form) {
    form.SetCheck(in.PickValueInArray(kCheckBoxes), in.ConsumeBool());
}

void ChangeOneControl(FuzzedDataProvider& in, FormState& form) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: ChangeText(in, form); break;
    case 1: ChangeChoice(in, form); break;
    default: ChangeCheck(in, form); break;
    }
}

}  // namespace

// The factory form must encode as both models; otherwise the properties
// below would only ever see refusals.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const std::int32_t model : {kModelQT731x, kModelQT962x}) {
        const EncodeResult result = fuzz::EncodeFactoryForm(model);
        QUORVEL_REQUIRE(result.ok());
        fuzz::CheckEncodeResult(result, model);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    InMemoryFormState form;
    SelectionMembers members;
    // Starting from the factory form most of the time lets a few changes
    // reach every step; an empty form covers controls that were never set.
    if (in.ConsumeBool()) fuzz::LoadFactoryForm(form, members);
    members.selectedModel = PickModel(in);
    members.selectedTtsEncoding = in.ConsumeIntegral<std::int32_t>();
    while (in.remaining_bytes() > 0) ChangeOneControl(in, form);

    const EncodeResult result = EncodeForm(form, members);
    fuzz::CheckEncodeResult(result, members.selectedModel);
    return 0;
}
