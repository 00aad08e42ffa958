/*
 * Tests ImportFile against a table of picked paths: no path, a missing file, a directory, and
 * files of many lengths and model bytes. For each case it checks the message, the model and bytes
 * that are loaded, and that the directory is left unchanged. Further tests cover the
 * explosion-proof byte, control bytes that text-mode reading would alter, Chinese names, and a 64
 * MiB file that must load from its first bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "file_helpers.h"
#include "fileio/record_file.h"
#include "record/config_record.h"
#include "record/record_layout.h"

namespace quorvel::test {
namespace {

// What a picked path holds.
enum class Kind { NoPath, Missing, Directory, File };

struct ImportCase {
    const char* name;
    Kind kind;
    std::size_t size;           // of the file
    std::uint8_t modelByte;     // its byte 1
    const char* message;        // expected message; empty on success
    // The model the record must load as; nullopt means the import must fail.
    std::optional<ModelIndex> model;
};

class ImportTableTest : public ::testing::TestWithParam<ImportCase> {
protected:
    // Creates what the case describes and returns the path to import.
    fs::path Prepare(const ImportCase& c, const Bytes& content) {
        const fs::path path = dir_ / "picked.ini";
        switch (c.kind) {
        // NoPath returns an empty path rather than the directory. Missing creates nothing, so
        // opening the path must fail.
        case Kind::NoPath: return {};
        case Kind::Missing: return path;
        case Kind::Directory: fs::create_directories(path); return path;
        case Kind::File: WriteFile(path, content); return path;
        }
        // Reached only when kind holds a value outside the enum; it keeps every path through the
        // function returning a value.
        return path;
    }

    TempDir dir_;
};

TEST_P(ImportTableTest, ChecksTheFileAndWritesNothing) {
    const ImportCase& c = GetParam();
    Bytes content = PatternBytes(c.size, c.modelByte);
    // Files that are exactly the model-1 length get 'F' as their last byte in place of the pattern
    // value. The final comparison uses this same content.
    if (c.size == layout::kModel1Length) {
        content.back() = 'F';
    }
    const fs::path path = Prepare(c, content);
    // The snapshot is taken after the case is prepared, so only changes made by ImportFile can
    // show.
    const auto before = Snapshot(dir_.path());

    const ImportResult result = ImportFile(path);

    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(Snapshot(dir_.path()), before);  // no "sys.ini", no change
    // ok() must agree with whether the case expects a model. A failing case stops here, after the
    // message and snapshot checks.
    ASSERT_EQ(result.ok(), c.model.has_value());
    if (!c.model) {
        return;
    }
    const ConfigRecord& record = *result.record;
    EXPECT_EQ(record.model(), *c.model);
    const std::size_t length = RecordLength(*c.model);
    ASSERT_EQ(record.size(), length);
    // Only the first RecordLength bytes are compared, so any trailer must be dropped. For example,
    // Model1WithTrailer has 2000 bytes and loads bytes 0 to 864.
    EXPECT_EQ(BytesOf(record), Bytes(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(length)));
}

constexpr const char* kOk = "";
constexpr const char* kInvalidPath = "无效路径";
constexpr const char* kWrongLength = "文件长度不符合";
constexpr const char* kIllegal = "非法文件";

// Length goes with the model byte. A 865-byte file with model byte 0 loads as QT731x from its
// first 826 bytes. An 826-byte file with model byte 1 is too short for the 865-byte model. An
// 825-byte file with model byte 2 reports its length rather than 非法文件.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportTableTest,
    ::testing::Values(
        ImportCase{"EmptyPath", Kind::NoPath, 0, 0, kInvalidPath, std::nullopt},
        ImportCase{"MissingFile", Kind::Missing, 0, 0, kOpenFailed, std::nullopt},
        ImportCase{"Directory", Kind::Directory, 0, 0, kOpenFailed, std::nullopt},
        ImportCase{"Empty", Kind::File, 0, 0, kWrongLength, std::nullopt},
        ImportCase{"OneByte", Kind::File, 1, 0, kWrongLength, std::nullopt},
        ImportCase{"Model0OneShort", Kind::File, 825, 0, kWrongLength, std::nullopt},
        ImportCase{"Model0Exact", Kind::File, 826, 0, kOk, kModelQT731x},
        ImportCase{"Model0WithTrailer", Kind::File, 1000, 0, kOk, kModelQT731x},
        ImportCase{"Model0SizedLikeModel1", Kind::File, 865, 0, kOk, kModelQT731x},
        ImportCase{"Model1Exact", Kind::File, 865, 1, kOk, kModelQT962x},
        ImportCase{"Model1WithTrailer", Kind::File, 2000, 1, kOk, kModelQT962x},
        ImportCase{"Model1OnlyModel0Long", Kind::File, 826, 1, kWrongLength, std::nullopt},
        ImportCase{"Model1Of850", Kind::File, 850, 1, kWrongLength, std::nullopt},
        ImportCase{"Model1OneShort", Kind::File, 864, 1, kWrongLength, std::nullopt},
        ImportCase{"ModelByte2", Kind::File, 826, 2, kIllegal, std::nullopt},
        ImportCase{"ModelByte2Long", Kind::File, 865, 2, kIllegal, std::nullopt},
        ImportCase{"ModelByte255", Kind::File, 900, 255, kIllegal, std::nullopt},
        ImportCase{"ShortWithBadModelByte", Kind::File, 825, 2, kWrongLength, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportFileTest, Model1FlagByteComesBack) {
    TempDir dir;
    Bytes content = PatternBytes(layout::kModel1Length, kModelQT962x);
    // Sets the explosion-proof byte to its on value; the loaded record must read it back as 'F'.
    content[layout::kExplosionProof] = layout::kExplosionProofOn;
    // The u8 literal gives the file a non-ASCII name, read as UTF-8.
    const fs::path path = dir / fs::path(u8"防爆.ini");
    WriteFile(path, content);
    const ImportResult result = ImportFile(path);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.record->U8(layout::kExplosionProof), 'F');
}

TEST(ImportFileTest, ControlBytesComeBackUnchanged) {
    TempDir dir;
    // Bytes that a text-mode reader would turn or stop at, in a row.
    Bytes content = PatternBytes(layout::kModel0Length, kModelQT731x);
    const Bytes tricky = {0x0D, 0x0A, 0x1A, 0x0A, 0x0D, 0x00, 0x1A, 0x0D, 0x0D, 0x0A};
    std::copy(tricky.begin(), tricky.end(), content.begin() + 300);
    // The last byte is 0x1A as well, so a reader that stops at an end-of-file mark would come back
    // one byte short and fail ImportsAs.
    content.back() = 0x1A;
    WriteFile(dir / "ctl.ini", content);
    EXPECT_TRUE(ImportsAs(dir / "ctl.ini", content));
}

TEST(ImportFileTest, ChineseDirectoryAndFileNameWork) {
    TempDir dir;
    const fs::path folder = dir / fs::path(u8"对讲机配置");
    fs::create_directories(folder);
    const fs::path path = folder / fs::path(u8"备份记录.ini");
    const Bytes content = PatternBytes(layout::kModel1Length, kModelQT962x);
    WriteFile(path, content);
    EXPECT_TRUE(ImportsAs(path, content));
    // Importing must not create sys.ini beside the picked file.
    EXPECT_FALSE(fs::exists(folder / "sys.ini"));
}

// A file far larger than any record loads from its first bytes; what follows
// the record is ignored.
TEST(ImportFileTest, LargeFileLoadsFromItsFirstBytes) {
    TempDir dir;
    // 64u << 20 is 64 MiB of pattern bytes with the QT962x model byte; only the first
    // kModel1Length bytes may be loaded.
    const Bytes content = PatternBytes(64u << 20, kModelQT962x);
    WriteFile(dir / "large.ini", content);
    const ImportResult result = ImportFile(dir / "large.ini");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(BytesOf(*result.record), Bytes(content.begin(), content.begin() + layout::kModel1Length));
}

}  // namespace
}  // namespace quorvel::test
