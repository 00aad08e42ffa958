// Properties that every encoding and every import must keep, whatever the
// input. A broken property aborts the process, so that the fuzzer keeps the
// input that broke it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "form/encode_form.h"
#include "form/form_state.h"
#include "record/config_record.h"
#include "record/record_layout.h"

namespace quorvel::fuzz {

// Prints what failed and where, then aborts.
[[noreturn]] void PropertyFailed(const char* what, const char* file, int line);

#define QUORVEL_REQUIRE(condition)                                              \
    do {                                                                        \
        if (!(condition)) ::quorvel::fuzz::PropertyFailed(#condition, __FILE__, __LINE__); \
    } while (false)

// The only messages with which encoding may refuse a form.
bool IsEncodeMessage(std::string_view message);

// Marks every byte of a layout that a named field occupies.
using ByteMask = std::array<bool, layout::kMaxLength>;
ByteMask NamedBytes(ModelIndex model);

// Checks an encoding's outcome for the model the form was encoded as: either
// a refusal with one of the encoding messages, or a record of that model's
// layout whose unnamed bytes are zero, whose texts are terminated and whose
// constants hold their fixed values.
void CheckEncodeResult(const EncodeResult& result, std::int32_t model);

// A form holding the factory values, as the window shows it at start-up.
void LoadFactoryForm(FormState& form, SelectionMembers& members);

// The factory form encoded as `model`.
EncodeResult EncodeFactoryForm(std::int32_t model);

}  // namespace quorvel::fuzz
