// quorvel make: writes sys.ini from the factory values or a record file and
// the values given, after the checks of 导出.
#include <algorithm>
#include <fstream>
#include <memory>

#include "cli/commands.h"
#include "cli/form_values.h"
#include "cli/settings.h"
#include "cli/utf8_path.h"
#include "fileio/record_file.h"
#include "form/encode_form.h"
#include "form/form_problems.h"
#include "form/load_record.h"

namespace quorvel::cli {
namespace {

using Json = nlohmann::ordered_json;

struct MakeOptions {
    std::string from;
    std::string model;
    std::vector<std::string> assignments;
    std::string valuesFile;
    std::string outputDir;
};

// A values file that cannot be read is a file the command could not use, as
// a refused record is; one that is not JSON is a mistake in the command.
Json ReadValuesFile(const std::string& file, std::istream& in) {
    std::ifstream stream;
    std::istream* source = &in;
    if (file != "-") {
        const std::filesystem::path path = PathFromUtf8(file);
        std::error_code error;
        // A folder opens for reading on POSIX and then reads as nothing.
        if (!std::filesystem::is_directory(path, error)) stream.open(path, std::ios::binary);
        if (!stream.is_open()) throw CommandFailed(kExitFileRefused, "quorvel: cannot read the values file \"" + file + "\"");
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

// The form as the window would hold it after the technician's steps, in the
// order make documents: the record, the values file, the model, each --set.
// Every field given must be one the chosen model's record stores.
WindowForm FilledForm(const MakeOptions& options, std::istream& in) {
    WindowForm window;
    std::vector<const FormField*> given;
    if (!options.from.empty()) LoadRecord(ImportedRecord(options.from), window.form, window.members);
    if (!options.valuesFile.empty()) given = ApplyJsonValues(window, ReadValuesFile(options.valuesFile, in));
    if (!options.model.empty()) ApplyValue(window, "model", options.model);
    for (const std::string& assignment : options.assignments) given.push_back(&ApplyAssignment(window, assignment));
    CheckStoredByModel(window, given);
    return window;
}

// The window marks these fields; here each gets a line on standard error.
// They change nothing else: the record is written all the same.
void WarnOfChangedBytes(const FormState& form, std::ostream& err) {
    for (const ByteWarning& warning : ListByteWarnings(form)) {
        const auto field = std::find_if(FormFields().begin(), FormFields().end(), [&](const FormField& f) {
            return f.control == warning.control && !f.greeting;
        });
        err << field->name << ": " << PrintableMessage(warning.message) << '\n';
    }
}

int Make(const MakeOptions& options, Streams& io) {
    const WindowForm window = FilledForm(options, io.in);
    WarnOfChangedBytes(window.form, io.err);
    const EncodeResult encoded = EncodeForm(window.form, window.members);
    if (!encoded.ok()) throw CommandFailed(kExitRefusedByChecks, encoded.message);
    const std::filesystem::path directory = OutputDirectory(options.outputDir);
    const ExportResult exported = ExportFile(directory, encoded.record->bytes());
    // Why a protected file was kept follows the message, as on the window's
    // status line; that a new file is in place but not yet sure to last is
    // said beside a success.
    if (!exported.ok()) {
        // The folder as it was given, after the window's text.
        const std::string folder = options.outputDir.empty() ? PathToUtf8(directory) : options.outputDir;
        const std::string why = exported.note.empty() ? "" : "（" + exported.note + "）";
        throw CommandFailed(kExitNotWritten, exported.message + "：" + folder + why);
    }
    if (!exported.note.empty()) io.err << exported.note << '\n';
    io.out << PathToUtf8(ExportPath(directory)) << '\n';
    return kExitOk;
}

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

Command AddMakeCommand(CLI::App& program) {
    auto options = std::make_shared<MakeOptions>();
    CLI::App* make = program.add_subcommand(
        "make", "Writes sys.ini from the factory values (or a record file) and the values given, "
                "after the checks of 导出.");
    make->add_option("--from", options->from, "start from this record file");
    make->add_option("--model", options->model, "QT731x or QT962x");
    make->add_option("--set", options->assignments, "NAME=VALUE, as often as needed, applied in order")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    make->add_option("--values", options->valuesFile,
                     "a JSON object of values, as show --json prints; - reads standard input");
    make->add_option("--output-dir", options->outputDir, "where sys.ini goes (default: the current folder)");
    make->footer(FieldNamesFooter());
    return {make, [options](Streams& io) { return Make(*options, io); }};
}

}  // namespace quorvel::cli
