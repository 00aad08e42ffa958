/*
 * Tests ExportFile, which writes a record's bytes as "sys.ini" in a given directory and replaces
 * any earlier copy. When the target cannot take the file, the export must report failure and leave
 * the directory as it was. Snapshots taken before and after show that nothing else was created or
 * changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "file_helpers.h"
#include "fileio/record_file.h"
#include "record/config_record.h"
#include "record/factory_defaults.h"

namespace quorvel::test {
namespace {

struct ModelCase {
    ModelIndex model;
    // Length that sys.ini must have for the model: 826 bytes for QT731x and 865 for QT962x, as
    // listed where the suite is instantiated.
    std::size_t expectedSize;
};

class ExportModelTest : public ::testing::TestWithParam<ModelCase> {
protected:
    TempDir dir_;
};

TEST_P(ExportModelTest, WritesExactlyTheRecordBytes) {
    const ConfigRecord record = PatternRecord(GetParam().model);
    EXPECT_EQ(ExportFile(dir_.path(), record.bytes()).message, kSucceeded);
    const Bytes written = ReadFile(dir_ / "sys.ini");
    // The size is checked first, so a cut or padded write reports its length instead of a long
    // byte-by-byte difference.
    ASSERT_EQ(written.size(), GetParam().expectedSize);
    EXPECT_EQ(written, BytesOf(record));
    // Nothing but the record is left in the directory.
    EXPECT_EQ(Snapshot(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothModels, ExportModelTest,
                         ::testing::Values(ModelCase{kModelQT731x, 826}, ModelCase{kModelQT962x, 865}));

TEST(ExportFileTest, ExportPathIsSysIniInTheDirectory) {
    EXPECT_EQ(ExportPath(fs::path("a") / "b"), fs::path("a") / "b" / "sys.ini");
}

TEST(ExportFileTest, SecondExportReplacesTheFirst) {
    TempDir dir;
    // The longer model-1 record first, so that a leftover tail would show.
    ASSERT_EQ(ExportFile(dir.path(), PatternRecord(kModelQT962x).bytes()).message, kSucceeded);
    const ConfigRecord factory = FactoryRecord();
    ASSERT_EQ(ExportFile(dir.path(), factory.bytes()).message, kSucceeded);
    EXPECT_EQ(ReadFile(dir / "sys.ini"), BytesOf(factory));
    EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
}

TEST(ExportFileTest, ChineseDirectoryNameWorks) {
    TempDir dir;
    // u8 literals make fs::path read the names as UTF-8, so the directory really is named with
    // Chinese characters.
    const fs::path directory = dir / fs::path(u8"配置") / fs::path(u8"导出记录");
    fs::create_directories(directory);
    const ConfigRecord record = PatternRecord(kModelQT962x);
    EXPECT_EQ(ExportFile(directory, record.bytes()).message, kSucceeded);
    EXPECT_EQ(ReadFile(directory / "sys.ini"), BytesOf(record));
}

// Targets that cannot receive the file. Whatever is on disk beforehand must
// be there unchanged afterwards.
struct UnwritableCase {
    const char* name;
    void (*prepare)(const fs::path& root);
    const char* target;  // relative to the temporary directory; null = ""
};

void PrepareNothing(const fs::path&) {}
// Makes "plain" a regular file, so the targets "plain" and "plain/sub" name a file rather than a
// directory.
void PrepareRegularFile(const fs::path& root) { WriteFile(root / "plain", PatternBytes(40, 0)); }
// Puts a directory that is not empty where sys.ini would go, so no file can take its place unless
// what is inside is removed.
void PrepareDirectoryAsSysIni(const fs::path& root) {
    fs::create_directories(root / "holder" / "sys.ini");
    WriteFile(root / "holder" / "sys.ini" / "inside", PatternBytes(10, 1));
}

class ExportUnwritableTest : public ::testing::TestWithParam<UnwritableCase> {
protected:
    TempDir dir_;
};

TEST_P(ExportUnwritableTest, ReportsFailureAndChangesNothing) {
    const UnwritableCase& c = GetParam();
    c.prepare(dir_.path());
    const auto before = Snapshot(dir_.path());
    // A null target gives an empty path, which is the EmptyDirectoryName case, rather than the
    // temporary directory itself.
    const fs::path target = c.target ? dir_ / c.target : fs::path();
    EXPECT_EQ(ExportFile(target, FactoryRecord().bytes()).message, kFailed);
    // The snapshot holds each file's content as well as its name, so a file that was partly
    // written, replaced or removed fails the test.
    EXPECT_EQ(Snapshot(dir_.path()), before);
}

// The name generator makes each case's name the suffix of its test name, for example
// ReportsFailureAndChangesNothing/RegularFile.
INSTANTIATE_TEST_SUITE_P(
    Targets, ExportUnwritableTest,
    ::testing::Values(UnwritableCase{"MissingDirectory", PrepareNothing, "missing"},
                      UnwritableCase{"MissingParents", PrepareNothing, "missing/deeper"},
                      UnwritableCase{"RegularFile", PrepareRegularFile, "plain"},
                      UnwritableCase{"BelowRegularFile", PrepareRegularFile, "plain/sub"},
                      UnwritableCase{"SysIniIsDirectory", PrepareDirectoryAsSysIni, "holder"},
                      UnwritableCase{"EmptyDirectoryName", PrepareNothing, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::test
