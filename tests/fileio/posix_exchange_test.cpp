// What only a POSIX file system can show: links, named pipes, device nodes,
// file-size limits and races between a check and an open.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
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

    EXPECT_EQ(ExportFile(exportDir(), record.bytes()).message, kSucceeded);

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
    EXPECT_EQ(ExportFile(dir.path(), FactoryRecord().bytes()).message, kFailed);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(dir / "sys.ini"), previous);
}

// A folder the user may write but not read (mode 0300) cannot be opened to
// flush it after the rename: the new file is in place all the same, and the
// export says so, with a note that its durability is not confirmed.
TEST(ExportFileTest, FolderThatCannotBeFlushedStillTellsTheFileInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    WriteFile(dir / "sys.ini", PatternBytes(826, 0));
    const ConfigRecord record = PatternRecord(kModelQT962x);
    fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::owner_exec);
    const ExportResult result = ExportFile(dir.path(), record.bytes());
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(result.message, kSucceeded);
    EXPECT_EQ(result.note, kNotDurable);
    EXPECT_EQ(ReadFile(dir / "sys.ini"), BytesOf(record));
}

// ------------------------------------------------ permissions

// A new "sys.ini" gets what creating it gives (0666 less the umask); one that
// replaces a file takes that file's permission bits, whatever the umask, but
// no set-user-ID bit. A file no one may write is kept, and the export fails.
struct ModeCase {
    const char* name;
    int before;  // the old file's mode; -1 = no old file
    mode_t umask;
    bool replaced;
    mode_t after;
};

class ExportModeTest : public ::testing::TestWithParam<ModeCase> {
protected:
    TempDir dir_;
};

TEST_P(ExportModeTest, KeepsTheModeOfTheFileItReplaces) {
    const ModeCase& c = GetParam();
    const fs::path sysIni = dir_ / "sys.ini";
    const Bytes previous = PatternBytes(865, 1);
    if (c.before >= 0) {
        WriteFile(sysIni, previous);
        ASSERT_EQ(::chmod(sysIni.c_str(), static_cast<mode_t>(c.before)), 0);
    }
    const ConfigRecord record = PatternRecord(kModelQT731x);

    const mode_t umask = ::umask(c.umask);
    const ExportResult result = ExportFile(dir_.path(), record.bytes());
    ::umask(umask);

    EXPECT_EQ(result.message, c.replaced ? kSucceeded : kFailed);
    EXPECT_EQ(result.note, c.replaced ? "" : kReadOnly);
    struct stat info {};
    ASSERT_EQ(::stat(sysIni.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << (info.st_mode & 07777);
    ASSERT_EQ(::chmod(sysIni.c_str(), 0600), 0);  // readable whoever runs the test
    EXPECT_EQ(ReadFile(sysIni), c.replaced ? BytesOf(record) : previous);
    EXPECT_EQ(Snapshot(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ExportModeTest,
    ::testing::Values(ModeCase{"NewFileUmask022", -1, 022, true, 0644},
                      ModeCase{"NewFileUmask077", -1, 077, true, 0600},
                      ModeCase{"Old0600", 0600, 022, true, 0600},
                      ModeCase{"Old0664UnderUmask077", 0664, 077, true, 0664},
                      ModeCase{"OldWriteOnly0200", 0200, 022, true, 0200},
                      ModeCase{"OldSetUserId4755", 04755, 022, true, 0755},
                      ModeCase{"ReadOnly0444", 0444, 022, false, 0444},
                      ModeCase{"ReadOnly0400", 0400, 022, false, 0400},
                      ModeCase{"ReadOnlyExecutable0555", 0555, 022, false, 0555},
                      ModeCase{"NoBitsAtAll", 0000, 022, false, 0000}),
    [](const auto& info) { return std::string(info.param.name); });

// A link to a read-only file is no protected file: the link is replaced and
// its target stays as it was.
TEST(ExportFileTest, LinkToAReadOnlyFileIsReplaced) {
    TempDir dir;
    const Bytes target = PatternBytes(300, 7);
    WriteFile(dir / "target.bin", target);
    ASSERT_EQ(::chmod((dir / "target.bin").c_str(), 0444), 0);
    fs::create_symlink(dir / "target.bin", dir / "sys.ini");
    EXPECT_EQ(ExportFile(dir.path(), FactoryRecord().bytes()).message, kSucceeded);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "sys.ini")));
    EXPECT_EQ(ReadFile(dir / "target.bin"), target);
}

TEST(ExportFileTest, NewFileKeepsTheOldOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process gives a file away";
    TempDir dir;
    const fs::path sysIni = dir / "sys.ini";
    WriteFile(sysIni, PatternBytes(826, 0));
    ASSERT_EQ(::chown(sysIni.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(sysIni.c_str(), 0640), 0);
    ASSERT_EQ(ExportFile(dir.path(), FactoryRecord().bytes()).message, kSucceeded);
    struct stat info {};
    ASSERT_EQ(::stat(sysIni.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// ------------------------------------------------ interrupted and concurrent exports

// Whether the build names every temporary file; then a kill during an export
// leaves one behind far more often.
#ifdef QUORVEL_NAMED_TEMPORARIES_ONLY
constexpr bool kNamedTemporariesOnly = true;
#else
constexpr bool kNamedTemporariesOnly = false;
#endif

// A child process that exports `record` into `directory` `count` times, or
// until it is killed when `count` is 0, and exits with the number of exports
// that failed (at most 255).
pid_t StartExporter(const fs::path& directory, const ConfigRecord& record, int count) {
    const pid_t pid = fork();
    if (pid == 0) {
        int failures = 0;
        for (int i = 0; count == 0 || i < count; ++i) failures += ExportFile(directory, record.bytes()).ok() ? 0 : 1;
        _exit(std::min(failures, 255));
    }
    EXPECT_GT(pid, 0) << "fork failed";
    return pid;
}

// The exit status of a child that ended normally, -1 otherwise.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Files in `directory` named like the export's temporary files of "sys.ini".
std::vector<fs::path> Temporaries(const fs::path& directory) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 23 && name.starts_with(".sys.ini.") && name.ends_with(".tmp") && entry.is_regular_file()) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Exports killed at random moments leave temporary files (when every one has
// a name); the next export removes them all, and nothing else: names that
// only look like them, and a folder of their very form, stay.
TEST(ExportLeftoverTest, KilledExportsLeaveNothingAfterTheNextOne) {
    TempDir dir;
    const std::vector<std::string> lookalikes = {".sys.ini.tmp", ".sys.ini.0123456789.tmp.bak",
                                                 ".sys.ini.ABCDEFGHIJ.tmp", ".sys.ini.012345678.tmp",
                                                 ".other.ini.0123456789.tmp", "sys.ini.0123456789.tmp"};
    for (const std::string& name : lookalikes) WriteFile(dir / name, PatternBytes(10, 0));
    fs::create_directory(dir / ".sys.ini.folder0000.tmp");
    const ConfigRecord record = PatternRecord(kModelQT962x);

    std::mt19937 random(20261213);
    for (int kill = 0; kill < 150; ++kill) {
        const pid_t pid = StartExporter(dir.path(), record, 0);
        ::usleep(static_cast<useconds_t>(random() % 4000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    const std::size_t left = Temporaries(dir.path()).size();
    if (kNamedTemporariesOnly) {
        EXPECT_GT(left, 0u) << "no kill came while a temporary file was there";
    }

    const ConfigRecord last = FactoryRecord();
    EXPECT_EQ(ExportFile(dir.path(), last.bytes()).message, kSucceeded);

    std::set<std::string> expected(lookalikes.begin(), lookalikes.end());
    expected.insert({"sys.ini", ".sys.ini.folder0000.tmp"});
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, expected) << left << " temporary files were left before";
    EXPECT_EQ(ReadFile(dir / "sys.ini"), BytesOf(last));
}

// An export stopped at random moments stands for one that is still running:
// whenever its temporary file holds bytes, another export in the same folder
// must leave that file alone, and the stopped export, continued, must finish
// without a failure.
TEST(ExportLeftoverTest, AnotherExportNeverRemovesARunningOnesFile) {
    TempDir dir;
    const ConfigRecord mine = FactoryRecord();
    const ConfigRecord theirs = PatternRecord(kModelQT731x);
    const pid_t pid = StartExporter(dir.path(), theirs, 300);
    std::mt19937 random(1213);
    int caught = 0;
    int status = 0;
    for (;;) {
        ::usleep(static_cast<useconds_t>(random() % 3000));
        if (::kill(pid, SIGSTOP) != 0 || ::waitpid(pid, &status, WUNTRACED) != pid) {
            ::kill(pid, SIGKILL);
            FAIL() << "the exporting process could not be stopped";
        }
        if (!WIFSTOPPED(status)) break;
        std::vector<fs::path> written;
        for (const fs::path& path : Temporaries(dir.path())) {
            std::error_code error;
            if (fs::file_size(path, error) > 0 && !error) written.push_back(path);
        }
        if (!written.empty()) {
            ++caught;
            EXPECT_EQ(ExportFile(dir.path(), mine.bytes()).message, kSucceeded);
            for (const fs::path& path : written) EXPECT_TRUE(fs::exists(path)) << path << " was removed";
        }
        ::kill(pid, SIGCONT);
    }
    EXPECT_EQ(ExitStatus(status), 0) << "failed exports in the stopped process";
    if (kNamedTemporariesOnly) {
        EXPECT_GT(caught, 0) << "never stopped while a temporary file held bytes";
    }
    EXPECT_TRUE(Temporaries(dir.path()).empty());
}

// Two programs export different records into one folder over and over while
// a third reads "sys.ini": every read finds one whole record, and no export
// fails, so neither removed the other's temporary file.
TEST(ExportLeftoverTest, TwoExportersAndAReaderNeverSeeATornFile) {
    TempDir dir;
    const ConfigRecord first = PatternRecord(kModelQT731x);
    const ConfigRecord second = PatternRecord(kModelQT962x);
    WriteFile(dir / "sys.ini", BytesOf(first));
    constexpr int kRounds = 400;
    std::vector<pid_t> running = {StartExporter(dir.path(), first, kRounds),
                                  StartExporter(dir.path(), second, kRounds)};
    int reads = 0;
    int torn = 0;
    while (!running.empty()) {
        const Bytes seen = ReadFile(dir / "sys.ini");
        ++reads;
        if (seen != BytesOf(first) && seen != BytesOf(second)) ++torn;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (::waitpid(*it, &status, WNOHANG) == *it) {
                EXPECT_EQ(ExitStatus(status), 0) << "failed exports";
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(Temporaries(dir.path()).empty());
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
            const std::string message = ExportFile(directory, data).message;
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
    EXPECT_TRUE(ImportsAs(dir / "picked.ini", content));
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
    EXPECT_TRUE(ImportsAs(path, head));
}

}  // namespace
}  // namespace quorvel::test
