#include "fileio/record_file.h"

#include <array>

#include "fileio/platform_file.h"
#include "record/record_layout.h"

namespace quorvel {

namespace {

ImportResult Failure(const char* message) { return ImportResult{message, std::nullopt}; }

}  // namespace

std::filesystem::path ExportPath(const std::filesystem::path& directory) {
    return directory / kExportFileName;
}

ExportResult ExportFile(const std::filesystem::path& directory, std::span<const std::uint8_t> data) {
    // An empty name is no directory either (not the current one).
    if (directory.empty()) return {kExportFailedMessage, {}};
    switch (platform::ReplaceEntry(directory, kExportFileName, data)) {
    case platform::ReplaceOutcome::Replaced: return {kExportSucceededMessage, {}};
    // The answer follows the file: once it is in place the export succeeded.
    case platform::ReplaceOutcome::ReplacedNotDurable: return {kExportSucceededMessage, kNotDurableNote};
    case platform::ReplaceOutcome::Protected: return {kExportFailedMessage, kReadOnlyNote};
    case platform::ReplaceOutcome::Failed: break;
    }
    return {kExportFailedMessage, {}};
}

ImportResult ImportFile(const std::filesystem::path& path) {
    if (path.empty()) return Failure(kInvalidPathMessage);
    // Only the bytes of a record are read, so a file of any size is checked
    // at once; what lies behind the record is ignored.
    std::array<std::uint8_t, layout::kMaxLength> buffer{};
    const std::optional<std::size_t> count = platform::ReadRegularFilePrefix(path, buffer);
    if (!count) return Failure(kOpenFailedMessage);
    if (*count < layout::kModel0Length) return Failure(kWrongLengthMessage);
    const std::uint8_t modelByte = buffer[layout::kModel];
    if (modelByte != kModelQT731x && modelByte != kModelQT962x) return Failure(kIllegalFileMessage);
    const auto model = static_cast<ModelIndex>(modelByte);
    const std::size_t length = RecordLength(model);
    // A model-1 file too short for its tail cannot hold the record it claims.
    if (*count < length) return Failure(kWrongLengthMessage);

    ConfigRecord record(model);
    record.Assign(std::span<const std::uint8_t>(buffer).first(length));
    return ImportResult{std::string(), record};
}

}  // namespace quorvel
