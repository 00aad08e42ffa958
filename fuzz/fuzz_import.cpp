// Imports any byte string as the content of the file a user picked, the way
// the window does: a refused file must change no record; an accepted one is
// loaded into a form and encoded again, and what the tool writes must read
// back byte for byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "fileio/record_file.h"
#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "fuzz/fuzz_checks.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace {

using namespace quorvel;

// The window's two records, one per model. An import replaces the record of
// the file's model and only after every check has passed.
struct DialogRecords {
    ConfigRecord model0{kModelQT731x};
    ConfigRecord model1{kModelQT962x};

    void Take(const ImportResult& imported) {
        if (!imported.ok()) return;
        (imported.record->model() == kModelQT731x ? model0 : model1) = *imported.record;
    }
};

bool operator==(const DialogRecords& a, const DialogRecords& b) {
    return a.model0 == b.model0 && a.model1 == b.model1;
}

EncodeResult EncodeAs(const ConfigRecord& record) {
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(record, form, members);
    QUORVEL_REQUIRE(members.selectedModel == record.model());
    QUORVEL_REQUIRE(form.GetSelection(ControlId::Model) == record.model());
    QUORVEL_REQUIRE(form.IsEnabled(ControlId::ExplosionProof) == (record.model() == kModelQT962x));
    return EncodeForm(form, members);
}

// Known, distinct contents for both records, so that a stray write shows.
DialogRecords StartingRecords() {
    DialogRecords records;
    records.model0 = FactoryRecord();
    const EncodeResult model1 = fuzz::EncodeFactoryForm(kModelQT962x);
    QUORVEL_REQUIRE(model1.ok());
    records.model1 = *model1.record;
    return records;
}

// Export syncs every file to disk; a directory in memory keeps a run fast.
std::filesystem::path ScratchParent() {
    const std::filesystem::path shm("/dev/shm");
    std::error_code error;
    if (std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) return shm;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path MakeScratchDirectory() {
    std::string pattern = (ScratchParent() / "quorvel-fuzz-XXXXXX").string();
    QUORVEL_REQUIRE(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
}

struct Scratch {
    std::filesystem::path dir = MakeScratchDirectory();
    std::filesystem::path inputPath = dir / "input.ini";
    std::filesystem::path exportPath = ExportPath(dir);
    DialogRecords startingRecords = StartingRecords();

    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

void WriteInput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    QUORVEL_REQUIRE(file != nullptr);
    QUORVEL_REQUIRE(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    QUORVEL_REQUIRE(std::fclose(file) == 0);
}

// The refusal a file must get, or nothing when it holds a whole record.
std::optional<std::string> ExpectedRefusal(std::span<const std::uint8_t> content) {
    if (content.size() < layout::kModel0Length) return kWrongLengthMessage;
    const std::uint8_t model = content[layout::kModel];
    if (model != kModelQT731x && model != kModelQT962x) return kIllegalFileMessage;
    if (content.size() < RecordLength(model)) return kWrongLengthMessage;
    return std::nullopt;
}

void CheckAccepted(const ImportResult& imported, std::span<const std::uint8_t> content) {
    QUORVEL_REQUIRE(imported.ok());
    QUORVEL_REQUIRE(imported.message.empty());
    const ConfigRecord& record = *imported.record;
    QUORVEL_REQUIRE(record.model() == content[layout::kModel]);
    const auto bytes = record.bytes();
    QUORVEL_REQUIRE(bytes.size() == RecordLength(record.model()));
    QUORVEL_REQUIRE(std::equal(bytes.begin(), bytes.end(), content.begin()));
}

// A record the tool wrote goes through export and import unchanged.
void CheckExportReadsBack(const Scratch& scratch, const ConfigRecord& written) {
    QUORVEL_REQUIRE(ExportFile(scratch.dir, written.bytes()).ok());
    const ImportResult back = ImportFile(scratch.exportPath);
    QUORVEL_REQUIRE(back.ok());
    QUORVEL_REQUIRE(*back.record == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QUORVEL_REQUIRE(std::filesystem::is_directory(TheScratch().dir));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& scratch = TheScratch();
    const std::span<const std::uint8_t> content(data, size);
    WriteInput(scratch.inputPath, content);

    DialogRecords records = scratch.startingRecords;
    const ImportResult imported = ImportFile(scratch.inputPath);
    records.Take(imported);

    if (const std::optional<std::string> refusal = ExpectedRefusal(content)) {
        QUORVEL_REQUIRE(!imported.ok());
        QUORVEL_REQUIRE(imported.message == *refusal);
        QUORVEL_REQUIRE(records == scratch.startingRecords);
        return 0;
    }
    CheckAccepted(imported, content);
    const ConfigRecord& loaded = *imported.record;
    // The record of the other model keeps what it held.
    QUORVEL_REQUIRE((loaded.model() == kModelQT731x ? records.model1 == scratch.startingRecords.model1
                                                    : records.model0 == scratch.startingRecords.model0));

    const EncodeResult first = EncodeAs(loaded);
    fuzz::CheckEncodeResult(first, loaded.model());
    if (!first.ok()) return 0;
    // What the tool wrote, shown and encoded again, gives the very same bytes.
    const EncodeResult second = EncodeAs(*first.record);
    QUORVEL_REQUIRE(second.ok());
    QUORVEL_REQUIRE(*second.record == *first.record);
    CheckExportReadsBack(scratch, *first.record);
    return 0;
}
