// quorvel diff A B [--json]: the settings in which two record files differ.
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/settings.h"
#include "form/option_lists.h"
#include "form/utf_text.h"

namespace quorvel::cli {
namespace {

using Json = nlohmann::ordered_json;

// Filled by CLI11 while it parses: the two record paths exactly as typed, and whether --json was
// given.
struct DiffOptions {
    std::string a;
    std::string b;
    bool json = false;
};

// The value of each setting a record holds, by field, in table order.
std::vector<std::optional<Setting>> ByField(const ConfigRecord& record) {
    // The result has one slot per table entry. A field the record does not hold stays empty.
    const std::span<const FormField> fields = FormFields();
    std::vector<std::optional<Setting>> values(fields.size());
    for (const Setting& s : SettingsOf(record)) {
        // The slot is the setting's offset from the start of the table, so s.field must point into
        // the span FormFields returns. For example, a setting for the third entry lands in
        // values[2].
        values[static_cast<std::size_t>(s.field - fields.data())] = s;
    }
    return values;
}

// One side of a text diff. A setting the record does not hold is shown by the name of the record's
// model, taken from the model list.
std::string DiffSide(const std::optional<Setting>& s, const ConfigRecord& record) {
    if (s) return ValueText(*s);
    return std::string("(not in a ") + Utf16ToUtf8(kModelList[static_cast<std::size_t>(record.model())]) +
           " record)";
}

int Diff(const DiffOptions& options, Streams& io) {
    // A file that import rejects throws CommandFailed with exit status 2 before anything is
    // printed.
    const ConfigRecord a = ImportedRecord(options.a);
    const ConfigRecord b = ImportedRecord(options.b);
    const std::span<const FormField> fields = FormFields();
    const auto valuesA = ByField(a);
    const auto valuesB = ByField(b);
    Json differences = Json::object();
    bool differ = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The greeting is read from the TTS text, which is compared itself.
        if (fields[i].greeting) continue;
        const std::optional<Setting>& sa = valuesA[i];
        const std::optional<Setting>& sb = valuesB[i];
        const Json ja = sa ? ValueJson(*sa) : Json();
        const Json jb = sb ? ValueJson(*sb) : Json();
        // Comparing has_value as well keeps an absent setting apart from a present one whose JSON
        // is null. A field held by only one record always counts as a difference.
        if (sa.has_value() == sb.has_value() && ja == jb) continue;
        differ = true;
        if (options.json) {
            Json pair = Json::object();
            if (sa) pair["a"] = ja;
            if (sb) pair["b"] = jb;
            differences[std::string(fields[i].name)] = pair;
        } else {
            io.out << fields[i].name << '\n'
                   << "- " << DiffSide(sa, a) << '\n'
                   << "+ " << DiffSide(sb, b) << '\n';
        }
    }
    // The object is printed once, after the loop. It is "{}" when nothing differs.
    if (options.json) io.out << differences.dump(2) << '\n';
    return differ ? kExitDifferent : kExitOk;
}

}  // namespace

Command AddDiffCommand(CLI::App& program) {
    // Shared ownership keeps the storage CLI11 writes into alive until the run lambda reads it,
    // after parsing.
    auto options = std::make_shared<DiffOptions>();
    CLI::App* diff = program.add_subcommand(
        "diff", "The settings in which two record files differ; exit status 1 when some do.");
    diff->add_option("A", options->a, "the first record file")->required();
    diff->add_option("B", options->b, "the second record file")->required();
    diff->add_flag("--json", options->json, "the differences as one JSON object");
    return {diff, [options](Streams& io) { return Diff(*options, io); }};
}

}  // namespace quorvel::cli
