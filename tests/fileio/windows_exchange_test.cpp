// What only Windows can show: files other programs hold open or lock, the
// read-only attribute, and names that open devices or pipes.
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>

#include "file_helpers.h"
#include "fileio/record_file.h"
#include "record/config_record.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace quorvel::test {
namespace {

// A handle another program would hold, closed at the end of the test.
class OpenHandle {
public:
    OpenHandle(const fs::path& path, DWORD access, DWORD share)
        : h_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        EXPECT_NE(h_, INVALID_HANDLE_VALUE) << "cannot open " << path << ": error " << GetLastError();
    }
    ~OpenHandle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    OpenHandle(const OpenHandle&) = delete;
    OpenHandle& operator=(const OpenHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// ------------------------------------------------ "sys.ini" held by others

// How another program holds the old "sys.ini" while the export runs.
struct HolderCase {
    const char* name;
    DWORD access;
    DWORD share;
    bool replaceable;  // whether Windows lets the entry be replaced meanwhile
};

class ExportWhileHeldTest : public ::testing::TestWithParam<HolderCase> {
protected:
    TempDir dir_;
};

// Whatever the other program allows, the export either replaces the whole
// file or says it failed and leaves the old one, with no temporary file.
TEST_P(ExportWhileHeldTest, ReplacesOrKeepsTheOldFileWhole) {
    const HolderCase& c = GetParam();
    const Bytes previous = PatternBytes(layout::kModel1Length, kModelQT962x);
    WriteFile(dir_ / "sys.ini", previous);
    const ConfigRecord record = FactoryRecord();
    std::string message;
    {
        const OpenHandle holder(dir_ / "sys.ini", c.access, c.share);
        message = ExportFile(dir_.path(), record.bytes()).message;
    }
    EXPECT_EQ(message, c.replaceable ? kSucceeded : kFailed);
    EXPECT_EQ(ReadFile(dir_ / "sys.ini"), c.replaceable ? BytesOf(record) : previous);
    EXPECT_EQ(Snapshot(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ExportWhileHeldTest,
    ::testing::Values(HolderCase{"ReaderSharingNothing", GENERIC_READ, 0, false},
                      HolderCase{"ReaderSharingReadAndWrite", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
                      HolderCase{"WriterSharingRead", GENERIC_WRITE, FILE_SHARE_READ, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportWindowsTest, ReadOnlySysIniIsKeptAndTheExportFails) {
    TempDir dir;
    const Bytes previous = PatternBytes(layout::kModel0Length, kModelQT731x);
    WriteFile(dir / "sys.ini", previous);
    const fs::path sysIni = dir / "sys.ini";
    ASSERT_TRUE(SetFileAttributesW(sysIni.c_str(), FILE_ATTRIBUTE_READONLY));
    const ExportResult result = ExportFile(dir.path(), FactoryRecord().bytes());
    SetFileAttributesW(sysIni.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(result.message, kFailed);
    EXPECT_EQ(result.note, kReadOnly);
    EXPECT_EQ(ReadFile(sysIni), previous);
    EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
}

// An old "sys.ini" in a folder with a Chinese name and spaces is replaced by
// the whole new record, the shorter record leaving no tail of the longer.
TEST(ExportWindowsTest, ReplacesSysIniInAChineseFolder) {
    TempDir dir;
    const fs::path folder = dir / fs::path(u8"对讲机 配置") / fs::path(u8"二号 机");
    fs::create_directories(folder);
    WriteFile(folder / "sys.ini", PatternBytes(layout::kModel1Length, kModelQT962x));
    const ConfigRecord record = FactoryRecord();
    EXPECT_EQ(ExportFile(folder, record.bytes()).message, kSucceeded);
    EXPECT_EQ(ReadFile(folder / "sys.ini"), BytesOf(record));
    EXPECT_EQ(Snapshot(folder).size(), 1u);
}

// ------------------------------------------------ leftovers of interrupted exports

// A temporary file of a killed export is closed (Windows closes whatever a
// killed process held); one that a program still holds open, whatever it
// shares, belongs to an export still running. The next export removes the
// first kind only, and never a file of another name.
struct LeftoverHolder {
    const char* name;
    DWORD share;
};

class ExportLeftoverTest : public ::testing::TestWithParam<LeftoverHolder> {
protected:
    TempDir dir_;
};

TEST_P(ExportLeftoverTest, RemovesClosedLeftoversAndKeepsOpenOnes) {
    const fs::path closed = dir_ / ".sys.ini.0123456789.tmp";
    const fs::path held = dir_ / ".sys.ini.abcdefghij.tmp";
    const fs::path lookalike = dir_ / ".sys.ini.ABCDEFGHIJ.tmp";
    for (const fs::path& path : {closed, held, lookalike}) WriteFile(path, PatternBytes(100, 0));
    const ConfigRecord record = FactoryRecord();
    {
        const OpenHandle holder(held, GENERIC_WRITE, GetParam().share);
        EXPECT_EQ(ExportFile(dir_.path(), record.bytes()).message, kSucceeded);
    }
    EXPECT_FALSE(fs::exists(closed));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(lookalike));
    EXPECT_EQ(ReadFile(dir_ / "sys.ini"), BytesOf(record));
    // Once closed, it is a leftover like any other.
    EXPECT_EQ(ExportFile(dir_.path(), record.bytes()).message, kSucceeded);
    EXPECT_FALSE(fs::exists(held));
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ExportLeftoverTest,
    ::testing::Values(LeftoverHolder{"SharingNothing", 0}, LeftoverHolder{"SharingDelete", FILE_SHARE_DELETE},
                      LeftoverHolder{"SharingEverything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------ import of what others hold

TEST(ImportWindowsTest, FileLockedByAnotherProgramIsRefused) {
    TempDir dir;
    WriteFile(dir / "held.ini", PatternBytes(layout::kModel0Length, kModelQT731x));
    const OpenHandle holder(dir / "held.ini", GENERIC_READ | GENERIC_WRITE, 0);
    EXPECT_EQ(ImportFile(dir / "held.ini").message, kOpenFailed);
}

TEST(ImportWindowsTest, FileAnotherProgramIsWritingLoads) {
    TempDir dir;
    const Bytes content = PatternBytes(layout::kModel1Length, kModelQT962x);
    WriteFile(dir / "shared.ini", content);
    const OpenHandle writer(dir / "shared.ini", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_TRUE(ImportsAs(dir / "shared.ini", content));
}

// The bytes behind the record are locked by another handle, so any read of
// them fails. The import still loads the record: it never reads past it.
TEST(ImportWindowsTest, ReadsNoMoreThanOneRecord) {
    TempDir dir;
    const fs::path path = dir / fs::path(u8"长记录.ini");
    const Bytes content = PatternBytes(64 * 1024, kModelQT962x);
    WriteFile(path, content);
    const OpenHandle locker(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    OVERLAPPED from{};
    from.Offset = static_cast<DWORD>(layout::kModel1Length);
    ASSERT_TRUE(LockFileEx(locker.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                           static_cast<DWORD>(content.size()), 0, &from));

    // The lock binds: a reader that goes one byte past the record fails.
    const OpenHandle reader(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    Bytes probe(layout::kModel1Length + 1);
    DWORD read = 0;
    if (::ReadFile(reader.get(), probe.data(), static_cast<DWORD>(probe.size()), &read, nullptr)) {
        GTEST_SKIP() << "byte-range locks do not bind reads on this system";
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));

    EXPECT_TRUE(ImportsAs(path, Head(content, layout::kModel1Length)));

    OVERLAPPED unlockFrom = from;
    UnlockFileEx(locker.get(), 0, static_cast<DWORD>(content.size()), 0, &unlockFrom);
}

// ------------------------------------------------ names that are no disk file

TEST(ImportWindowsTest, DeviceNamesAreRefused) {
    for (const char* device : {"NUL", "\\\\.\\NUL", "CONIN$"}) {
        EXPECT_EQ(ImportFile(fs::path(device)).message, kOpenFailed) << device;
    }
}

// A pipe whose writer never writes: the import refuses it at once instead
// of waiting for bytes that do not come.
TEST(ImportWindowsTest, NamedPipeIsRefusedAtOnce) {
    const std::wstring name = L"\\\\.\\pipe\\quorvel-import-" + std::to_wstring(GetCurrentProcessId());
    HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                     4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ImportFile(fs::path(name)).message, kOpenFailed);
    CloseHandle(server);
}

}  // namespace
}  // namespace quorvel::test
