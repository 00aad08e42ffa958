#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "file_helpers.h"
#include "fileio/record_file.h"
#include "record/config_record.h"
#include "record/factory_defaults.h"

namespace quorvel::test {
namespace {

const std::string kSucceeded = "文件导出成功";
const std::string kFailed = "文件创建失败";

class ExportFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

    QString Dir() const { return temp_.path(); }
    QString Path(const QString& name) const { return temp_.filePath(name); }
    QString SysIni(const QString& directory) const { return QDir(directory).filePath("sys.ini"); }

    QTemporaryDir temp_;
};

ConfigRecord PatternRecord(ModelIndex model) {
    ConfigRecord record(model);
    record.Assign(PatternBytes(RecordLength(model), static_cast<std::uint8_t>(model)));
    return record;
}

struct ModelCase {
    ModelIndex model;
    std::size_t expectedSize;
};

class ExportModelTest : public ExportFileTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ExportModelTest, WritesExactlyTheRecordBytes) {
    const ConfigRecord record = PatternRecord(GetParam().model);
    EXPECT_EQ(ExportFile(Dir(), record.bytes()), kSucceeded);
    const Bytes written = ReadFile(SysIni(Dir()));
    ASSERT_EQ(written.size(), GetParam().expectedSize);
    EXPECT_EQ(written, Bytes(record.bytes().begin(), record.bytes().end()));
    // Nothing but the record is left in the directory.
    EXPECT_EQ(Snapshot(Dir()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothModels, ExportModelTest,
                         ::testing::Values(ModelCase{kModelQT731x, 826}, ModelCase{kModelQT962x, 865}));

TEST_F(ExportFileTest, SecondExportReplacesTheFirst) {
    // The longer model-1 record first, so that a leftover tail would show.
    ASSERT_EQ(ExportFile(Dir(), PatternRecord(kModelQT962x).bytes()), kSucceeded);
    const ConfigRecord factory = FactoryRecord();
    ASSERT_EQ(ExportFile(Dir(), factory.bytes()), kSucceeded);
    EXPECT_EQ(ReadFile(SysIni(Dir())), Bytes(factory.bytes().begin(), factory.bytes().end()));
    EXPECT_EQ(Snapshot(Dir()).size(), 1u);
}

TEST_F(ExportFileTest, ChineseDirectoryNameWorks) {
    const QString directory = Path("配置/导出记录");
    ASSERT_TRUE(QDir().mkpath(directory));
    const ConfigRecord record = PatternRecord(kModelQT962x);
    EXPECT_EQ(ExportFile(directory, record.bytes()), kSucceeded);
    EXPECT_EQ(ReadFile(SysIni(directory)), Bytes(record.bytes().begin(), record.bytes().end()));
}

// Targets that cannot receive the file. Whatever is on disk beforehand must
// be there unchanged afterwards.
struct UnwritableCase {
    const char* name;
    void (*prepare)(const QString& root);
    const char* target;  // relative to the temporary directory; null = ""
};

void PrepareNothing(const QString&) {}
void PrepareRegularFile(const QString& root) { WriteFile(root + "/plain", PatternBytes(40, 0)); }
void PrepareDirectoryAsSysIni(const QString& root) {
    ASSERT_TRUE(QDir(root).mkpath("holder/sys.ini"));
    WriteFile(root + "/holder/sys.ini/inside", PatternBytes(10, 1));
}

class ExportUnwritableTest : public ExportFileTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(ExportUnwritableTest, ReportsFailureAndChangesNothing) {
    const UnwritableCase& c = GetParam();
    c.prepare(Dir());
    const auto before = Snapshot(Dir());
    const QString target = c.target ? Path(c.target) : QString();
    EXPECT_EQ(ExportFile(target, FactoryRecord().bytes()), kFailed);
    EXPECT_EQ(Snapshot(Dir()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ExportUnwritableTest,
    ::testing::Values(UnwritableCase{"MissingDirectory", PrepareNothing, "missing"},
                      UnwritableCase{"MissingParents", PrepareNothing, "missing/deeper"},
                      UnwritableCase{"RegularFile", PrepareRegularFile, "plain"},
                      UnwritableCase{"BelowRegularFile", PrepareRegularFile, "plain/sub"},
                      UnwritableCase{"SysIniIsDirectory", PrepareDirectoryAsSysIni, "holder"},
                      UnwritableCase{"EmptyDirectoryName", PrepareNothing, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails part-way, for real: a child process exports under a
// file-size limit and reports the message through a pipe.
std::string ExportInChildWithSizeLimit(const QString& directory, std::span<const std::uint8_t> data,
                                       rlim_t limit) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Without this the kernel kills the writer instead of failing the write.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        int code = setrlimit(RLIMIT_FSIZE, &rl) == 0 ? 0 : 2;
        if (code == 0) {
            const std::string message = ExportFile(directory, data);
            const auto size = static_cast<ssize_t>(message.size());
            code = write(fds[1], message.data(), message.size()) == size ? 0 : 3;
        }
        close(fds[1]);
        _exit(code);
    }
    close(fds[1]);
    std::string message;
    char chunk[256];
    ssize_t n = 0;
    while ((n = read(fds[0], chunk, sizeof chunk)) > 0) {
        message.append(chunk, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return message;
}

struct SizeLimitCase {
    const char* name;
    ModelIndex model;
    rlim_t limit;
    bool succeeds;
};

class ExportSizeLimitTest : public ExportFileTest, public ::testing::WithParamInterface<SizeLimitCase> {};

TEST_P(ExportSizeLimitTest, KeepsThePreviousFileUnlessEveryByteIsWritten) {
    const SizeLimitCase& c = GetParam();
    const Bytes previous = PatternBytes(865, 1);
    WriteFile(SysIni(Dir()), previous);
    const ConfigRecord record = PatternRecord(c.model);
    const Bytes wanted(record.bytes().begin(), record.bytes().end());

    const std::string message = ExportInChildWithSizeLimit(Dir(), record.bytes(), c.limit);

    EXPECT_EQ(message, c.succeeds ? kSucceeded : kFailed);
    EXPECT_EQ(ReadFile(SysIni(Dir())), c.succeeds ? wanted : previous);
    // No temporary file is left behind either way.
    EXPECT_EQ(Snapshot(Dir()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ExportSizeLimitTest,
    ::testing::Values(SizeLimitCase{"NothingFits", kModelQT731x, 0, false},
                      SizeLimitCase{"CutAfter100Bytes", kModelQT731x, 100, false},
                      SizeLimitCase{"Model1CutOneByteShort", kModelQT962x, 864, false},
                      SizeLimitCase{"Model1ExactlyFits", kModelQT962x, 865, true},
                      SizeLimitCase{"Model0Fits", kModelQT731x, 4096, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::test
