/*
 * Implements the shared test helpers: pattern records built from a byte formula, and binary
 * whole-file reads and writes that record a test failure on error. There is also a check that an
 * import loads expected bytes, a recursive directory snapshot used to prove that nothing changed,
 * and a temporary directory that removes itself.
 */
#include "file_helpers.h"

#include "fileio/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace quorvel::test {

Bytes PatternBytes(std::size_t size, std::uint8_t modelByte) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte is (i * 7 + 3) mod 251, so bytes 0, 1 and 2 start as 3, 10 and 17, and the run
        // repeats only after 251 bytes. Every value is at most 250, so it fits in a byte.
        bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
    }
    if (size > 1) {
        // Byte 1 carries the model byte and replaces the pattern value there.
        bytes[1] = modelByte;
    }
    // A CR LF pair and an end-of-file mark in the middle of the record.
    if (size > 102) {
        bytes[100] = 0x0D;
        bytes[101] = 0x0A;
        bytes[102] = 0x1A;
    }
    return bytes;
}

ConfigRecord PatternRecord(ModelIndex model) {
    ConfigRecord record(model);
    // The model's own index serves as its model byte, so the bytes agree with the model the record
    // was built for.
    record.Assign(PatternBytes(RecordLength(model), static_cast<std::uint8_t>(model)));
    return record;
}

Bytes BytesOf(const ConfigRecord& record) { return Bytes(record.bytes().begin(), record.bytes().end()); }

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // An ASSERT in a void helper returns from the helper only; the calling test goes on after the
    // failure is recorded.
    ASSERT_TRUE(file) << "cannot create " << path;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing explicitly flushes the buffer, so the second check also catches a write error that
    // appears only when buffered data reaches the file.
    file.close();
    ASSERT_TRUE(file) << "cannot write " << path;
}

::testing::AssertionResult ImportsAs(const fs::path& path, const Bytes& expected) {
    const ImportResult result = ImportFile(path);
    if (!result.ok()) return ::testing::AssertionFailure() << path << " was refused: " << result.message;
    const Bytes loaded = BytesOf(*result.record);
    if (loaded.size() != expected.size()) {
        return ::testing::AssertionFailure() << path << " loaded " << loaded.size() << " bytes, not " << expected.size();
    }
    // The sizes are already known to be equal here, so mismatch with a single end iterator cannot
    // read past the end of expected.
    const auto [differs, _] = std::mismatch(loaded.begin(), loaded.end(), expected.begin());
    if (differs != loaded.end()) {
        return ::testing::AssertionFailure() << path << " loaded byte " << (differs - loaded.begin()) << " as "
                                             << int{*differs} << ", not " << int{expected[differs - loaded.begin()]};
    }
    return ::testing::AssertionSuccess();
}

Bytes Head(const Bytes& bytes, std::size_t length) {
    // The length is clamped to the size, so asking for more bytes than there are returns all of
    // them.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size())));
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    // istreambuf_iterator on a binary stream reads raw bytes and skips nothing, so CR, LF and 0x1A
    // come back unchanged.
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> Snapshot(const fs::path& directory) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        // generic_string uses '/' as the separator, so keys look the same on every platform.
        const std::string name = fs::relative(entry.path(), directory).generic_string();
        // Links are tested first because is_regular_file and is_directory follow links; a link to
        // a file would otherwise be recorded as that file.
        if (entry.is_symlink()) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).generic_string();
        } else if (entry.is_regular_file()) {
            const Bytes content = ReadFile(entry.path());
            entries[name] = "file " + std::string(content.begin(), content.end());
        } else if (entry.is_directory()) {
            entries[name] = "directory";
        } else {
            entries[name] = "other";
        }
    }
    return entries;
}

TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
        // create_directory returns false when the name already exists, so a name collision simply
        // moves on to the next attempt. The error_code overload keeps exceptions out.
        const fs::path candidate = fs::temp_directory_path() / ("quorvel-test-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) root_ = candidate;
    }
    // After 100 failed attempts root_ stays empty, and path() then returns an empty path.
    if (root_.empty()) ADD_FAILURE() << "no temporary directory";
}

TempDir::~TempDir() {
    std::error_code error;
    // The error_code overload keeps remove_all from throwing inside the destructor, and any
    // failure to remove is ignored.
    if (!root_.empty()) fs::remove_all(root_, error);
}

}  // namespace quorvel::test
