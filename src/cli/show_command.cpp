// quorvel show FILE [--json]: every setting a record file holds.
#include <algorithm>
#include <memory>

#include "cli/commands.h"
#include "cli/settings.h"

namespace quorvel::cli {
namespace {

struct ShowOptions {
    std::string file;
    bool json = false;
};

// Widest name in bytes, so the values start in one column.
std::size_t NameWidth(const std::vector<Setting>& settings) {
    std::size_t width = 0;
    for (const Setting& s : settings) width = std::max(width, s.field->name.size());
    return width;
}

void PrintJson(const std::vector<Setting>& settings, std::ostream& out) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the keys follow the field table.
    for (const Setting& s : settings) object[std::string(s.field->name)] = ValueJson(s);
    out << object.dump(2) << '\n';
}

void PrintLines(const std::vector<Setting>& settings, std::ostream& out) {
    const std::size_t width = NameWidth(settings);
    // Two spaces separate the padded name from its value.
    for (const Setting& s : settings) out << PadTo(std::string(s.field->name), width) << "  " << ValueText(s) << '\n';
}

int Show(const ShowOptions& options, Streams& io) {
    const std::vector<Setting> settings = SettingsOf(ImportedRecord(options.file));
    if (options.json) {
        PrintJson(settings, io.out);
    } else {
        PrintLines(settings, io.out);
    }
    return kExitOk;
}

}  // namespace

Command AddShowCommand(CLI::App& program) {
    // The option values live behind a shared pointer, so the callback still reaches the values
    // CLI11 parsed into them after this function returns.
    auto options = std::make_shared<ShowOptions>();
    CLI::App* show = program.add_subcommand(
        "show", "Every setting of a record file, as the window shows it after 导入.");
    show->add_option("FILE", options->file, "the record file")->required();
    show->add_flag("--json", options->json, "one JSON object that make --values takes back");
    return {show, [options](Streams& io) { return Show(*options, io); }};
}

}  // namespace quorvel::cli
