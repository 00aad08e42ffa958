// What only a POSIX file system can show: links, named pipes, device nodes,
// file-size limits and races between a check and an open.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_helpers.h"
#include "fileio/record_file.h"
#include "record/config_record.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace quorvel::test {
namespace {

// ------------------------------------------------ "sys.ini" that is no file

// What stands at "sys.ini" before the export; `outside` is a folder beside
// the export folder that the export must leave exactly as it was.
enum class Entry { LinkToFile, DanglingLink, LinkToFifo, LinkToDevice, Fifo, LinkToDirectory };

struct EntryCase {
    const char* name;
    Entry entry;
};

class ExportOverEntryTest : public ::testing::TestWithParam<EntryCase> {
protected:
    void SetUp() override {
        fs::create_directories(exportDir());
        fs::create_directories(outside());
    }
    fs::path exportDir() const { return dir_ / "program"; }
    fs::path outside() const { return dir_ / "elsewhere"; }

    // Returns false when this machine cannot make the entry (device nodes
    // need privileges).
    bool Prepare(Entry entry) {
        const fs::path sysIni = exportDir() / "sys.ini";
        switch (entry) {
        case Entry::LinkToFile:
            WriteFile(outside() / "target.bin", PatternBytes(300, 7));
            fs::create_symlink(outside() / "target.bin", sysIni);
            return true;
        case Entry::DanglingLink: fs::create_symlink(outside() / "absent.bin", sysIni); return true;
        case Entry::LinkToFifo:
            EXPECT_EQ(::mkfifo((outside() / "pipe").c_str(), 0600), 0);
            fs::create_symlink(outside() / "pipe", sysIni);
            return true;
        case Entry::LinkToDevice:
        {
            // The device /dev/null names, made again inside the test folder.
            struct stat null {};
            if (::stat("/dev/null", &null) != 0) return false;
            if (::mknod((outside() / "null").c_str(), S_IFCHR | 0666, null.st_rdev) != 0) return false;
        }
            fs::create_symlink(outside() / "null", sysIni);
            return true;
        case Entry::Fifo: EXPECT_EQ(::mkfifo(sysIni.c_str(), 0600), 0); return true;
        case Entry::LinkToDirectory:
            fs::create_directories(outside() / "folder");
            fs::create_symlink(outside() / "folder", sysIni);
            return true;
        }
        return false;
    }

    TempDir dir_;
};

TEST_P(ExportOverEntryTest, ReplacesTheEntryAndNeverItsTarget) {
    if (!Prepare(GetParam().entry)) GTEST_SKIP() << "mknod of a device node needs root (CAP_MKNOD)";
    const auto outsideBefore = Snapshot(outside());
    const ConfigRecord record = FactoryRecord();

    EXPECT_EQ(ExportFile(exportDir(), record.bytes()), kSucceeded);

    const fs::path sysIni = exportDir() / "sys.ini";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(sysIni)));
    EXPECT_EQ(ReadFile(sysIni), BytesOf(record));
    EXPECT_EQ(Snapshot(outside()), outsideBefore);
    EXPECT_EQ(Snapshot(exportDir()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Entries, ExportOverEntryTest,
                         ::testing::Values(EntryCase{"LinkToFile", Entry::LinkToFile},
                                           EntryCase{"DanglingLink", Entry::DanglingLink},
                                           EntryCase{"LinkToFifo", Entry::LinkToFifo},
                                           EntryCase{"LinkToDevice", Entry::LinkToDevice},
                                           EntryCase{"Fifo", Entry::Fifo},
                                           EntryCase{"LinkToDirectory", Entry::LinkToDirectory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExportFileTest, UnwritableFolderFailsAndLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    const Bytes previous = PatternBytes(826, 0);
    WriteFile(dir / "sys.ini", previous);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ExportFile(dir.path(), FactoryRecord().bytes()), kFailed);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(dir / "sys.ini"), previous);
}

// The new file gets the permissions a newly created "sys.ini" would get.
TEST(ExportFileTest, NewFileFollowsTheUmask) {
    TempDir dir;
    const mode_t old = ::umask(022);
    const std::string message = ExportFile(dir.path(), FactoryRecord().bytes());
    ::umask(old);
    ASSERT_EQ(message, kSucceeded);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "sys.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// ------------------------------------------------ file-size limits

// A write that fails part-way, for real: a child process exports under a
// file-size limit and reports the message through a pipe. The child has
// exported once already and then finds SIGXFSZ reset to its default, killing
// action, as any part of a program may do: the export itself must keep the
// signal from killing the program every time it writes, and leave the
// thread's signal mask as it found it.
struct ChildOutcome {
    std::string message;
    int status = -1;
};

ChildOutcome ExportInChildWithSizeLimit(const fs::path& directory, std::span<const std::uint8_t> data,
                                        rlim_t limit) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ExportFile(directory / "absent", data);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit rl{limit, limit};
        int code = setrlimit(RLIMIT_FSIZE, &rl) == 0 ? 0 : 2;
        if (code == 0) {
            const std::string message = ExportFile(directory, data);
            const auto size = static_cast<ssize_t>(message.size());
            code = write(fds[1], message.data(), message.size()) == size ? 0 : 3;
        }
        sigset_t mask;
        if (code == 0 && (pthread_sigmask(SIG_BLOCK, nullptr, &mask) != 0 || sigismember(&mask, SIGXFSZ))) code = 4;
        close(fds[1]);
        _exit(code);
    }
    close(fds[1]);
    ChildOutcome outcome;
    char chunk[256];
    ssize_t n = 0;
    while ((n = read(fds[0], chunk, sizeof chunk)) > 0) {
        outcome.message.append(chunk, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    EXPECT_EQ(waitpid(pid, &outcome.status, 0), pid);
    return outcome;
}

struct SizeLimitCase {
    const char* name;
    ModelIndex model;
    rlim_t limit;
    bool succeeds;
};

class ExportSizeLimitTest : public ::testing::TestWithParam<SizeLimitCase> {
protected:
    TempDir dir_;
};

TEST_P(ExportSizeLimitTest, KeepsThePreviousFileUnlessEveryByteIsWritten) {
    const SizeLimitCase& c = GetParam();
    const Bytes previous = PatternBytes(865, 1);
    WriteFile(dir_ / "sys.ini", previous);
    const ConfigRecord record = PatternRecord(c.model);

    const ChildOutcome outcome = ExportInChildWithSizeLimit(dir_.path(), record.bytes(), c.limit);

    // Not killed by the signal: the program lives on and says what happened.
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << "status " << outcome.status;
    EXPECT_EQ(outcome.message, c.succeeds ? kSucceeded : kFailed);
    EXPECT_EQ(ReadFile(dir_ / "sys.ini"), c.succeeds ? BytesOf(record) : previous);
    // No temporary file is left behind either way.
    EXPECT_EQ(Snapshot(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ExportSizeLimitTest,
    ::testing::Values(SizeLimitCase{"NothingFits", kModelQT731x, 0, false},
                      SizeLimitCase{"CutAfter100Bytes", kModelQT731x, 100, false},
                      SizeLimitCase{"Model1CutOneByteShort", kModelQT962x, 864, false},
                      SizeLimitCase{"Model1ExactlyFits", kModelQT962x, 865, true},
                      SizeLimitCase{"Model0Fits", kModelQT731x, 4096, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------ import of what is no file

TEST(ImportPosixTest, NamedPipeIsRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
    EXPECT_EQ(ImportFile(dir / "pipe.ini").message, kOpenFailed);
}

TEST(ImportPosixTest, LinkToARecordLoadsIt) {
    TempDir dir;
    const Bytes content = PatternBytes(layout::kModel1Length, kModelQT962x);
    WriteFile(dir / "target.bin", content);
    fs::create_symlink(dir / "target.bin", dir / "picked.ini");
    const ImportResult result = ImportFile(dir / "picked.ini");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(BytesOf(*result.record), content);
}

// The file is swapped for a named pipe and back, over and over, while it is
// imported: whatever moment the swap hits, the import returns (a record or
// "打开文件失败") and never waits for a writer that does not come. The run
// goes on until the imports have met both the file and the pipe.
TEST(ImportPosixTest, FileSwappedForAPipeNeverBlocks) {
    TempDir dir;
    const fs::path picked = dir / "picked.ini";
    const Bytes content = PatternBytes(layout::kModel0Length, kModelQT731x);
    WriteFile(dir / "file", content);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::copy_file(dir / "file", picked);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (int i = 0; !stop; ++i) {
            // Hard links keep both ready, so each swap is one rename.
            const fs::path source = dir / (i % 2 ? "file" : "pipe");
            const fs::path staged = dir / "staged";
            if (::link(source.c_str(), staged.c_str()) == 0) ::rename(staged.c_str(), picked.c_str());
        }
    });
    int loaded = 0;
    int refused = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    constexpr int kEnough = 20;
    while ((loaded < kEnough || refused < kEnough) && std::chrono::steady_clock::now() < deadline) {
        const ImportResult result = ImportFile(picked);
        if (result.ok()) {
            EXPECT_EQ(BytesOf(*result.record), content);
            ++loaded;
        } else {
            EXPECT_EQ(result.message, kOpenFailed);
            ++refused;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_GE(loaded, kEnough) << "the imports never met the file";
    EXPECT_GE(refused, kEnough) << "the imports never met the pipe";
}

// ------------------------------------------------ reading no more than a record

// Bytes this process has read through system calls so far.
std::optional<long long> BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return std::nullopt;
}

TEST(ImportPosixTest, ReadsNoMoreThanOneRecord) {
    TempDir dir;
    WriteFile(dir / "long.ini", PatternBytes(1 << 20, kModelQT962x));
    ASSERT_TRUE(ImportFile(dir / "long.ini").ok());  // first use may load things
    // Reading the counter counts too: measure that once and take it off.
    const auto first = BytesReadSoFar();
    const auto before = BytesReadSoFar();
    if (!first || !before) GTEST_SKIP() << "no /proc/self/io here";
    const ImportResult result = ImportFile(dir / "long.ini");
    const auto after = BytesReadSoFar();
    ASSERT_TRUE(result.ok());
    ASSERT_TRUE(after);
    const long long ownReads = *before - *first;
    EXPECT_LE(*after - *before - ownReads, static_cast<long long>(layout::kModel1Length));
}

TEST(ImportPosixTest, HugeSparseFileLoadsFromItsRecord) {
    TempDir dir;
    const fs::path path = dir / "huge.ini";
    const Bytes head = PatternBytes(layout::kModel0Length, kModelQT731x);
    WriteFile(path, head);
    fs::resize_file(path, std::uintmax_t{4} << 30);  // 4 GiB, a hole after the record
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    if (static_cast<long long>(st.st_blocks) * 512 > (1 << 20)) GTEST_SKIP() << "no holes on this file system";
    const ImportResult result = ImportFile(path);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(BytesOf(*result.record), head);
}

}  // namespace
}  // namespace quorvel::test
