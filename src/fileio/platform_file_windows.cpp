// The file operations on Windows.
#include "fileio/platform_file.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

namespace quorvel::platform {

namespace {

namespace fs = std::filesystem;

constexpr int kCreateAttempts = 16;
// WriteFile and ReadFile take 32-bit counts.
constexpr std::size_t kMaxChunk = 1u << 30;

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    bool Close() {
        if (!valid()) return true;
        const bool closed = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE h_;
};

bool WriteAll(HANDLE h, std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min(data.size(), kMaxChunk));
        DWORD written = 0;
        if (!WriteFile(h, data.data(), chunk, &written, nullptr) || written == 0) return false;
        data = data.subspan(written);
    }
    return true;
}

}  // namespace

// A writer holds its temporary file open until it is renamed, and an open
// file cannot be removed: opened sharing nothing and deleted on closing, only
// a file that an interrupted export left goes.
void RemoveIfAbandoned(const fs::path& path) {
    const Handle file(CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

ReplaceOutcome ReplaceEntry(const fs::path& directory, const fs::path& name, std::span<const std::uint8_t> data) {
    // A read-only "sys.ini" is one the user has protected: Windows refuses to
    // replace it, and asking first gives that answer on every file system
    // (not all of them check) before any temporary file is written.
    const DWORD attributes = GetFileAttributesW((directory / name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return ReplaceOutcome::Protected;
    }
    RemoveLeftoverTemporaries(directory, name);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const fs::path temporary = directory / TemporaryNameFor(name);
        // Shared for nothing but the move below, so that no clean-up can
        // remove it while it is open.
        Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return ReplaceOutcome::Failed;
        }
        // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk;
        // the target entry is replaced, a link there is not followed, and a
        // directory there makes the move fail.
        if (!WriteAll(file.get(), data) || !FlushFileBuffers(file.get()) ||
            !MoveFileExW(temporary.c_str(), (directory / name).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            file.Close();
            DeleteFileW(temporary.c_str());
            return ReplaceOutcome::Failed;
        }
        return ReplaceOutcome::Replaced;
    }
    return ReplaceOutcome::Failed;
}

std::optional<std::size_t> ReadRegularFilePrefix(const fs::path& path, std::span<std::uint8_t> out) {
    // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS; a pipe or
    // a device opens but is no disk file.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    std::size_t total = 0;
    while (total < out.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min(out.size() - total, kMaxChunk));
        DWORD read = 0;
        if (!ReadFile(file.get(), out.data() + total, chunk, &read, nullptr)) return std::nullopt;
        if (read == 0) break;
        total += read;
    }
    return total;
}

}  // namespace quorvel::platform
