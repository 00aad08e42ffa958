#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>
#include <optional>

#include <CLI/CLI.hpp>

#include "cli/form_values.h"
#include "cli/settings.h"
#include "cli/utf8_path.h"
#include "fileio/record_file.h"
#include "form/encode_form.h"
#include "form/load_record.h"
#include "form/option_lists.h"
#include "form/utf_text.h"

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "unknown"
#endif

namespace quorvel::cli {
namespace {

using Json = nlohmann::ordered_json;

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// A record file checked as 导入 checks it; its message when refused.
struct Imported {
    std::optional<ConfigRecord> record;
    std::string message;
};

Imported Import(const std::string& file) {
    ImportResult result = ImportFile(PathFromUtf8(file));
    return {std::move(result.record), std::move(result.message)};
}

std::size_t NameWidth(const std::vector<Setting>& settings) {
    std::size_t width = 0;
    for (const Setting& s : settings) width = std::max(width, s.field->name.size());
    return width;
}

// ---------------------------------------------------------------- show

struct ShowOptions {
    std::string file;
    bool json = false;
};

int Show(const ShowOptions& options, Streams& io) {
    const Imported imported = Import(options.file);
    if (!imported.record) {
        io.err << imported.message << '\n';
        return kExitFileRefused;
    }
    const std::vector<Setting> settings = SettingsOf(*imported.record);
    if (options.json) {
        Json object = Json::object();
        for (const Setting& s : settings) object[std::string(s.field->name)] = ValueJson(s);
        io.out << object.dump(2) << '\n';
        return kExitOk;
    }
    const std::size_t width = NameWidth(settings);
    for (const Setting& s : settings) {
        io.out << PadTo(std::string(s.field->name), width) << "  " << ValueText(s) << '\n';
    }
    return kExitOk;
}

// ---------------------------------------------------------------- make

struct MakeOptions {
    std::string from;
    std::string model;
    std::vector<std::string> assignments;
    std::string valuesFile;
    std::string outputDir;
};

Json ReadValuesFile(const std::string& file, std::istream& in) {
    std::ifstream stream;
    std::istream* source = &in;
    if (file != "-") {
        stream.open(PathFromUtf8(file), std::ios::binary);
        if (!stream) throw UsageError("cannot read the values file \"" + file + "\"");
        source = &stream;
    }
    try {
        return Json::parse(*source);
    } catch (const Json::parse_error& e) {
        throw UsageError("the values file \"" + file + "\" is not JSON: " + e.what());
    }
}

std::filesystem::path OutputDirectory(const std::string& dir) {
    std::error_code error;
    const std::filesystem::path given = dir.empty() ? std::filesystem::current_path(error) : PathFromUtf8(dir);
    const std::filesystem::path absolute = std::filesystem::absolute(given, error).lexically_normal();
    return error ? given : absolute;
}

int Make(const MakeOptions& options, Streams& io) {
    WindowForm window;
    if (!options.from.empty()) {
        const Imported imported = Import(options.from);
        if (!imported.record) {
            io.err << imported.message << '\n';
            return kExitFileRefused;
        }
        LoadRecord(*imported.record, window.form, window.members);
    }
    if (!options.valuesFile.empty()) ApplyJsonValues(window, ReadValuesFile(options.valuesFile, io.in));
    if (!options.model.empty()) ApplyValue(window, "model", options.model);
    for (const std::string& assignment : options.assignments) ApplyAssignment(window, assignment);

    const EncodeResult encoded = EncodeForm(window.form, window.members);
    if (!encoded.ok()) {
        io.err << encoded.message << '\n';
        return kExitRefusedByChecks;
    }
    const std::filesystem::path directory = OutputDirectory(options.outputDir);
    const std::string message = ExportFile(directory, encoded.record->bytes());
    if (message != kExportSucceededMessage) {
        io.err << message << '\n';
        return kExitRefusedByChecks;
    }
    io.out << PathToUtf8(ExportPath(directory)) << '\n';
    return kExitOk;
}

// ---------------------------------------------------------------- diff

struct DiffOptions {
    std::string a;
    std::string b;
    bool json = false;
};

// The value of each setting a record holds, by field, in table order.
std::vector<std::optional<Setting>> ByField(const ConfigRecord& record) {
    const std::span<const FormField> fields = FormFields();
    std::vector<std::optional<Setting>> values(fields.size());
    for (const Setting& s : SettingsOf(record)) {
        values[static_cast<std::size_t>(s.field - fields.data())] = s;
    }
    return values;
}

std::string DiffSide(const std::optional<Setting>& s, const ConfigRecord& record) {
    if (s) return ValueText(*s);
    return std::string("(not in a ") + Utf16ToUtf8(kModelList[static_cast<std::size_t>(record.model())]) +
           " record)";
}

int Diff(const DiffOptions& options, Streams& io) {
    const Imported a = Import(options.a);
    const Imported b = a.record ? Import(options.b) : Imported{};
    for (const Imported* side : {&a, &b}) {
        if (!side->record) {
            io.err << side->message << '\n';
            return kExitFileRefused;
        }
    }
    const std::span<const FormField> fields = FormFields();
    const auto valuesA = ByField(*a.record);
    const auto valuesB = ByField(*b.record);
    Json differences = Json::object();
    bool differ = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The greeting is read from the TTS text, which is compared itself.
        if (fields[i].greeting) continue;
        const std::optional<Setting>& sa = valuesA[i];
        const std::optional<Setting>& sb = valuesB[i];
        const Json ja = sa ? ValueJson(*sa) : Json();
        const Json jb = sb ? ValueJson(*sb) : Json();
        if (sa.has_value() == sb.has_value() && ja == jb) continue;
        differ = true;
        if (options.json) {
            Json pair = Json::object();
            if (sa) pair["a"] = ja;
            if (sb) pair["b"] = jb;
            differences[std::string(fields[i].name)] = pair;
        } else {
            io.out << fields[i].name << '\n'
                   << "- " << DiffSide(sa, *a.record) << '\n'
                   << "+ " << DiffSide(sb, *b.record) << '\n';
        }
    }
    if (options.json) io.out << differences.dump(2) << '\n';
    return differ ? kExitDifferent : kExitOk;
}

// ---------------------------------------------------------------- fields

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
    Json field{{"name", f.name},
               {"control", static_cast<int>(f.control)},
               {"kind", KindName(f.kind)},
               {"caption", CaptionText(f)},
               {"limit", LimitText(f)},
               {"models", LayoutsName(f.layouts)}};
    if (f.kind == FieldKind::Text) {
        field[f.limit.exactLength ? "length" : "max_length"] = f.limit.maxLength;
    }
    if (f.limit.min) field["min"] = *f.limit.min;
    if (f.limit.max) field["max"] = *f.limit.max;
    if (!f.limit.oneOf.empty()) field["one_of"] = std::vector<std::int32_t>(f.limit.oneOf.begin(), f.limit.oneOf.end());
    if (f.kind == FieldKind::List) {
        Json items = Json::array();
        for (std::u16string_view item : OptionListFor(f.control)) items.push_back(Utf16ToUtf8(item));
        field["items"] = items;
    }
    return field;
}

int Fields(bool json, Streams& io) {
    const std::span<const FormField> fields = FormFields();
    if (json) {
        Json table = Json::array();
        for (const FormField& f : fields) table.push_back(FieldJson(f));
        io.out << table.dump(2) << '\n';
        return kExitOk;
    }
    std::size_t nameWidth = 0;
    std::size_t captionWidth = 0;
    for (const FormField& f : fields) {
        nameWidth = std::max(nameWidth, f.name.size());
        captionWidth = std::max(captionWidth, DisplayWidth(CaptionText(f)));
    }
    for (const FormField& f : fields) {
        std::string limit = LimitText(f);
        if (f.layouts != FieldLayouts::Both) limit += " [" + std::string(LayoutsName(f.layouts)) + " only]";
        io.out << PadTo(std::string(f.name), nameWidth) << "  " << static_cast<int>(f.control) << "  "
               << PadTo(std::string(KindName(f.kind)), 6) << "  " << PadTo(CaptionText(f), captionWidth)
               << "  " << limit << '\n';
    }
    return kExitOk;
}

// ---------------------------------------------------------------- the program

std::string FieldNamesFooter() {
    std::string footer = "Field names (quorvel fields shows their captions, kinds and limits):\n ";
    std::size_t column = 1;
    for (const FormField& f : FormFields()) {
        if (column + f.name.size() + 1 > 78) {
            footer += "\n ";
            column = 1;
        }
        footer += " " + std::string(f.name);
        column += f.name.size() + 1;
    }
    return footer + "\n";
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Streams io{in, out, err};
    CLI::App app("Reads, makes and compares sys.ini records of the Quorvel radios.", "quorvel");
    app.set_version_flag("--version", std::string("quorvel ") + QUORVEL_VERSION);
    app.require_subcommand(1);

    ShowOptions show;
    CLI::App* showCommand = app.add_subcommand(
        "show", "Every setting of a record file, as the window shows it after 导入.");
    showCommand->add_option("FILE", show.file, "the record file")->required();
    showCommand->add_flag("--json", show.json, "one JSON object that make --values takes back");

    MakeOptions make;
    CLI::App* makeCommand = app.add_subcommand(
        "make", "Writes sys.ini from the factory values (or a record file) and the values given, "
                "after the checks of 导出.");
    makeCommand->add_option("--from", make.from, "start from this record file");
    makeCommand->add_option("--model", make.model, "QT731x or QT962x");
    makeCommand->add_option("--set", make.assignments, "NAME=VALUE, as often as needed, applied in order")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    makeCommand->add_option("--values", make.valuesFile, "a JSON object of values, as show --json prints; - reads standard input");
    makeCommand->add_option("--output-dir", make.outputDir, "where sys.ini goes (default: the current folder)");
    makeCommand->footer(FieldNamesFooter());

    DiffOptions diff;
    CLI::App* diffCommand = app.add_subcommand(
        "diff", "The settings in which two record files differ; exit status 1 when some do.");
    diffCommand->add_option("A", diff.a, "the first record file")->required();
    diffCommand->add_option("B", diff.b, "the second record file")->required();
    diffCommand->add_flag("--json", diff.json, "the differences as one JSON object");

    bool fieldsJson = false;
    CLI::App* fieldsCommand = app.add_subcommand("fields", "Every field: name, control, kind, caption, limit.");
    fieldsCommand->add_flag("--json", fieldsJson, "the table as JSON");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // A first word that names no command is the mistake to report, not
        // the missing command.
        const std::array commands{showCommand, makeCommand, diffCommand, fieldsCommand};
        const auto named = [&args](const CLI::App* c) { return c->check_name(args[0]); };
        if (!args.empty() && !args[0].empty() && args[0][0] != '-' &&
            std::none_of(commands.begin(), commands.end(), named)) {
            throw UsageError("unknown command \"" + args[0] + "\" (commands: show, make, diff, fields)");
        }
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, out, err);
        err << "quorvel: " << PrintableMessage(e.what()) << '\n';
        return kExitUsage;
    } catch (const UsageError& e) {
        err << "quorvel: " << PrintableMessage(e.what()) << '\n';
        return kExitUsage;
    }
    try {
        if (showCommand->parsed()) return Show(show, io);
        if (makeCommand->parsed()) return Make(make, io);
        if (diffCommand->parsed()) return Diff(diff, io);
        return Fields(fieldsJson, io);
    } catch (const UsageError& e) {
        err << "quorvel: " << PrintableMessage(e.what()) << '\n';
        return kExitUsage;
    }
}

}  // namespace quorvel::cli
