// Giving the form values by field name, as a technician types or picks them.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/settings.h"

namespace quorvel::cli {

// A command line or a values file that names something no field holds.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One value (UTF-8) for the field `name`; returns that field.
const FormField& ApplyValue(WindowForm& window, std::string_view name, std::string_view value);

// "NAME=VALUE"; the value is everything after the first "=". Returns the field.
const FormField& ApplyAssignment(WindowForm& window, std::string_view assignment);

// An object of field names and values as `show --json` prints it, applied in
// the order of the field table, whatever the order of its keys. A string is
// taken as typed, an integer as its decimal digits, true and false as 1 and
// 0, null as empty (a list with nothing selected). When both the TTS text
// and its greeting are given they must agree, and the text is kept as it is.
// Returns the fields the object names.
std::vector<const FormField*> ApplyJsonValues(WindowForm& window, const nlohmann::json& values);

// Refuses, as a mistake in the command, a field among `given` that the
// record of the form's model does not store: its value would be lost.
void CheckStoredByModel(const WindowForm& window, const std::vector<const FormField*>& given);

}  // namespace quorvel::cli
