#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "file_helpers.h"
#include "fileio/record_file.h"
#include "record/config_record.h"
#include "record/record_layout.h"

namespace quorvel::test {
namespace {

class ImportFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
    QString Path(const QString& name) const { return temp_.filePath(name); }

    QTemporaryDir temp_;
};

// What a picked path holds.
enum class Kind { NoPath, Missing, Directory, Fifo, File, LinkToFile };

struct ImportCase {
    const char* name;
    Kind kind;
    std::size_t size;           // of the file
    std::uint8_t modelByte;     // its byte 1
    const char* message;        // expected message; empty on success
    std::optional<ModelIndex> model;
};

class ImportTableTest : public ImportFileTest, public ::testing::WithParamInterface<ImportCase> {
protected:
    // Creates what the case describes and returns the path to import.
    QString Prepare(const ImportCase& c, const Bytes& content) {
        const QString path = Path("picked.ini");
        switch (c.kind) {
        case Kind::NoPath: return {};
        case Kind::Missing: return path;
        case Kind::Directory: EXPECT_TRUE(QDir().mkpath(path)); return path;
        case Kind::Fifo: EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); return path;
        case Kind::File: WriteFile(path, content); return path;
        case Kind::LinkToFile:
            WriteFile(Path("target.bin"), content);
            EXPECT_TRUE(QFile::link(Path("target.bin"), path));
            return path;
        }
        return path;
    }
};

TEST_P(ImportTableTest, ChecksTheFileAndWritesNothing) {
    const ImportCase& c = GetParam();
    Bytes content = PatternBytes(c.size, c.modelByte);
    if (c.size == layout::kModel1Length) {
        content.back() = 'F';
    }
    const QString path = Prepare(c, content);
    const auto before = Snapshot(temp_.path());

    const ImportResult result = ImportFile(path);

    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(Snapshot(temp_.path()), before);  // no "sys.ini", no change
    ASSERT_EQ(result.ok(), c.model.has_value());
    if (!c.model) {
        return;
    }
    const ConfigRecord& record = *result.record;
    EXPECT_EQ(record.model(), *c.model);
    const std::size_t length = RecordLength(*c.model);
    ASSERT_EQ(record.size(), length);
    EXPECT_EQ(Bytes(record.bytes().begin(), record.bytes().end()),
              Bytes(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(length)));
}

constexpr const char* kOk = "";
constexpr const char* kInvalidPath = "无效路径";
constexpr const char* kOpenFailed = "打开文件失败";
constexpr const char* kWrongLength = "文件长度不符合";
constexpr const char* kIllegal = "非法文件";

INSTANTIATE_TEST_SUITE_P(
    Files, ImportTableTest,
    ::testing::Values(
        ImportCase{"EmptyPath", Kind::NoPath, 0, 0, kInvalidPath, std::nullopt},
        ImportCase{"MissingFile", Kind::Missing, 0, 0, kOpenFailed, std::nullopt},
        ImportCase{"Directory", Kind::Directory, 0, 0, kOpenFailed, std::nullopt},
        ImportCase{"NamedPipe", Kind::Fifo, 0, 0, kOpenFailed, std::nullopt},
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
        ImportCase{"ShortWithBadModelByte", Kind::File, 825, 2, kWrongLength, std::nullopt},
        ImportCase{"SymbolicLink", Kind::LinkToFile, 865, 1, kOk, kModelQT962x}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportFileTest, Model1FlagByteComesBack) {
    Bytes content = PatternBytes(layout::kModel1Length, kModelQT962x);
    content[layout::kExplosionProof] = layout::kExplosionProofOn;
    WriteFile(Path("防爆.ini"), content);
    const ImportResult result = ImportFile(Path("防爆.ini"));
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.record->U8(layout::kExplosionProof), 'F');
}

TEST_F(ImportFileTest, ControlBytesComeBackUnchanged) {
    // Bytes that a text-mode reader would turn or stop at, in a row.
    Bytes content = PatternBytes(layout::kModel0Length, kModelQT731x);
    const Bytes tricky = {0x0D, 0x0A, 0x1A, 0x0A, 0x0D, 0x00, 0x1A, 0x0D, 0x0D, 0x0A};
    std::copy(tricky.begin(), tricky.end(), content.begin() + 300);
    content.back() = 0x1A;
    WriteFile(Path("ctl.ini"), content);
    const ImportResult result = ImportFile(Path("ctl.ini"));
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(Bytes(result.record->bytes().begin(), result.record->bytes().end()), content);
}

TEST_F(ImportFileTest, ChineseDirectoryAndFileNameWork) {
    ASSERT_TRUE(QDir().mkpath(Path("对讲机配置")));
    const QString path = Path("对讲机配置/备份记录.ini");
    const Bytes content = PatternBytes(layout::kModel1Length, kModelQT962x);
    WriteFile(path, content);
    const ImportResult result = ImportFile(path);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(Bytes(result.record->bytes().begin(), result.record->bytes().end()), content);
    EXPECT_FALSE(QFile::exists(Path("对讲机配置/sys.ini")));
}

// Bytes this process has read through system calls so far.
std::optional<long long> BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return std::nullopt;
}

TEST_F(ImportFileTest, ReadsNoMoreThanOneRecord) {
    WriteFile(Path("long.ini"), PatternBytes(1 << 20, kModelQT962x));
    ASSERT_TRUE(ImportFile(Path("long.ini")).ok());  // first use may load things
    // Reading the counter counts too: measure that once and take it off.
    const auto first = BytesReadSoFar();
    const auto before = BytesReadSoFar();
    if (!first || !before) {
        GTEST_SKIP() << "no /proc/self/io here";
    }
    const ImportResult result = ImportFile(Path("long.ini"));
    const auto after = BytesReadSoFar();
    ASSERT_TRUE(result.ok());
    ASSERT_TRUE(after);
    const long long ownReads = *before - *first;
    EXPECT_LE(*after - *before - ownReads, static_cast<long long>(layout::kModel1Length));
}

TEST_F(ImportFileTest, HugeSparseFileImportsQuickly) {
    const QString path = Path("huge.ini");
    const Bytes head = PatternBytes(layout::kModel0Length, kModelQT731x);
    WriteFile(path, head);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(qint64{4} << 30));  // 4 GiB, a hole after the record
    }
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    ASSERT_EQ(st.st_size, qint64{4} << 30);
    if (static_cast<long long>(st.st_blocks) * 512 > (1 << 20)) {
        GTEST_SKIP() << "this file system does not keep holes";
    }

    const auto start = std::chrono::steady_clock::now();
    const ImportResult result = ImportFile(path);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(Bytes(result.record->bytes().begin(), result.record->bytes().end()), head);
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace quorvel::test
