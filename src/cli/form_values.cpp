/*
 * Turns field values given by name into changes on a WindowForm, as if typed into the window. A
 * single value, a "NAME=VALUE" assignment and a JSON object all end in Apply, which converts the
 * UTF-8 text to UTF-16 and passes it to SetField. An unknown name, text that is not UTF-8, a JSON
 * value of the wrong type or a value SetField rejects each becomes a UsageError.
 * CheckStoredByModel is meant to run afterwards, on the fields these calls returned, once the
 * model is settled.
 */
#include "cli/form_values.h"

#include "form/option_lists.h"
#include "form/user_actions.h"
#include "form/utf_text.h"

namespace quorvel::cli {
namespace {

// Throws UsageError for a name not in the field table.
const FormField& FieldNamed(std::string_view name) {
    const FormField* field = FindFormField(name);
    if (field == nullptr) {
        throw UsageError("unknown field name \"" + std::string(name) + "\" (quorvel fields lists them)");
    }
    return *field;
}

void Apply(WindowForm& window, const FormField& field, std::string_view value) {
    const std::optional<std::u16string> text = Utf8ToUtf16(value);
    if (!text) throw UsageError(std::string(field.name) + ": the value is not UTF-8 text");
    // SetField returns a problem text when it rejects the value, and nothing when the value was
    // set.
    if (std::optional<std::string> problem = SetField(window.form, window.members, field, *text)) {
        throw UsageError(*problem);
    }
}

// For example, 42 gives "42", true gives "1" and null gives "". Floats, arrays and objects are
// rejected.
std::string JsonValueText(const FormField& field, const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_null()) return std::string();
    throw UsageError(std::string(field.name) + ": a " + std::string(KindName(field.kind)) +
                     " takes a string or an integer, not " + value.dump());
}

// Callers check first that "tts.text" is present, because at() would throw otherwise. If either
// text fails UTF-8 conversion, the two do not agree.
bool GreetingAgreesWithText(const nlohmann::json& values, const std::string& greeting) {
    const std::optional<std::u16string> text =
        Utf8ToUtf16(JsonValueText(FieldNamed("tts.text"), values.at("tts.text")));
    const std::optional<std::u16string> spelled = Utf8ToUtf16(greeting);
    return text && spelled && TextSpellsGreeting(*text, *spelled);
}

}  // namespace

const FormField& ApplyValue(WindowForm& window, std::string_view name, std::string_view value) {
    const FormField& field = FieldNamed(name);
    Apply(window, field, value);
    return field;
}

const FormField& ApplyAssignment(WindowForm& window, std::string_view assignment) {
    // The split is at the first "=", so "tts.text=a=b" sets tts.text to "a=b". A value may be
    // empty.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        throw UsageError("--set takes NAME=VALUE, not \"" + std::string(assignment) + "\"");
    }
    return ApplyValue(window, assignment.substr(0, equals), assignment.substr(equals + 1));
}

std::vector<const FormField*> ApplyJsonValues(WindowForm& window, const nlohmann::json& values) {
    if (!values.is_object()) throw UsageError("the values must be one JSON object of field names");
    // Every key is checked before anything is applied, so an unknown name leaves the form
    // unchanged.
    for (const auto& item : values.items()) FieldNamed(item.key());
    std::vector<const FormField*> given;
    // Values are applied in table order, not key order, so a field that depends on an earlier one
    // sees it already set.
    for (const FormField& field : FormFields()) {
        const auto it = values.find(std::string(field.name));
        if (it == values.end()) continue;
        // The greeting is listed even when it is only checked, so the model check still covers it.
        given.push_back(&field);
        const std::string value = JsonValueText(field, *it);
        // Without tts.text, the greeting is applied like any other field.
        if (field.greeting && values.contains("tts.text")) {
            if (!GreetingAgreesWithText(values, value)) {
                throw UsageError("tts.greeting and tts.text name different greetings");
            }
            continue;
        }
        Apply(window, field, value);
    }
    return given;
}

void CheckStoredByModel(const WindowForm& window, const std::vector<const FormField*>& given) {
    // The model list holds the only models a command line can choose.
    const auto model = static_cast<std::size_t>(window.members.selectedModel);
    for (const FormField* field : given) {
        // The first given field that the model does not store ends the command.
        if (StoredIn(*field, static_cast<ModelIndex>(model))) continue;
        throw UsageError(std::string(field->name) + ": a " + Utf16ToUtf8(kModelList.at(model)) +
                         " record does not store it, so its value would be lost");
    }
}

}  // namespace quorvel::cli
