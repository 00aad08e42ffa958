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

bool ReplaceEntry(const fs::path& directory, const fs::path& name, std::span<const std::uint8_t> data) {
    // A read-only "sys.ini" is one the user has protected: Windows refuses to
    // replace it, and asking first gives that answer on every file system
    // (not all of them check) before any temporary file is written.
    const DWORD attributes = GetFileAttributesW((directory / name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const fs::path temporary = directory / TemporaryNameFor(name);
        Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        const bool written = WriteAll(file.get(), data) && FlushFileBuffers(file.get());
        // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk;
        // the target entry is replaced, a link there is not followed, and a
        // directory there makes the move fail.
        if (!file.Close() || !written ||
            !MoveFileExW(temporary.c_str(), (directory / name).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DeleteFileW(temporary.c_str());
            return false;
        }
        return true;
    }
    return false;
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
