// quorvel fields [--json]: every field with its control, kind, caption and
// limit.
#include <algorithm>
#include <memory>

#include "cli/commands.h"
#include "cli/settings.h"
#include "form/option_lists.h"
#include "form/utf_text.h"

namespace quorvel::cli {
namespace {

using Json = nlohmann::ordered_json;

// Both, and any value the switch does not list, fall through to "both".
std::string_view LayoutsName(FieldLayouts layouts) {
    switch (layouts) {
    case FieldLayouts::QT731xOnly: return "QT731x";
    case FieldLayouts::QT962xOnly: return "QT962x";
    case FieldLayouts::Both: break;
    }
    return "both";
}

// A field with its limit in words and, for programs, in parts.
Json FieldJson(const FormField& f) {
    // ordered_json keeps the keys in the order they are inserted here.
    Json field{{"name", f.name},
               {"control", static_cast<int>(f.control)},
               {"kind", KindName(f.kind)},
               {"caption", CaptionText(f)},
               {"limit", LimitText(f)},
               {"models", LayoutsName(f.layouts)}};
    if (f.kind == FieldKind::Text) {
        // For text, exactLength picks the key. An exact length of 8 gives "length": 8, otherwise
        // "max_length": 8.
        field[f.limit.exactLength ? "length" : "max_length"] = f.limit.maxLength;
    }
    // Each limit key appears only when the field has that limit.
    if (f.limit.min) field["min"] = *f.limit.min;
    if (f.limit.max) field["max"] = *f.limit.max;
    if (!f.limit.oneOf.empty()) field["one_of"] = std::vector<std::int32_t>(f.limit.oneOf.begin(), f.limit.oneOf.end());
    if (f.kind == FieldKind::List) {
        Json items = Json::array();
        // The items of a list come from the option list of its control, converted from UTF-16.
        for (std::u16string_view item : OptionListFor(f.control)) items.push_back(Utf16ToUtf8(item));
        field["items"] = items;
    }
    return field;
}

void PrintJson(std::ostream& out) {
    Json table = Json::array();
    for (const FormField& f : FormFields()) table.push_back(FieldJson(f));
    out << table.dump(2) << '\n';
}

void PrintLines(std::ostream& out) {
    const std::span<const FormField> fields = FormFields();
    // Widths are measured in a first pass so the columns line up. Captions use DisplayWidth
    // because their characters may be wider than one column.
    std::size_t nameWidth = 0;
    std::size_t captionWidth = 0;
    for (const FormField& f : fields) {
        nameWidth = std::max(nameWidth, f.name.size());
        captionWidth = std::max(captionWidth, DisplayWidth(CaptionText(f)));
    }
    for (const FormField& f : fields) {
        std::string limit = LimitText(f);
        // Only fields limited to one model get a marker. For example, " [QT962x only]" is added
        // after the limit.
        if (f.layouts != FieldLayouts::Both) limit += " [" + std::string(LayoutsName(f.layouts)) + " only]";
        out << PadTo(std::string(f.name), nameWidth) << "  " << static_cast<int>(f.control) << "  "
            << PadTo(std::string(KindName(f.kind)), 6) << "  " << PadTo(CaptionText(f), captionWidth) << "  "
            << limit << '\n';
    }
}

}  // namespace

Command AddFieldsCommand(CLI::App& program) {
    // Shared so the flag CLI11 sets is still alive when the returned lambda runs.
    auto json = std::make_shared<bool>(false);
    CLI::App* fields = program.add_subcommand("fields", "Every field: name, control, kind, caption, limit.");
    fields->add_flag("--json", *json, "the table as JSON");
    return {fields, [json](Streams& io) {
                if (*json) {
                    PrintJson(io.out);
                } else {
                    PrintLines(io.out);
                }
                return kExitOk;
            }};
}

}  // namespace quorvel::cli
