// The file operations on POSIX systems.
#include "fileio/platform_file.h"

#include <cerrno>
#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

namespace fs = std::filesystem;

constexpr int kCreateAttempts = 16;

// A process whose file-size limit is smaller than a record would otherwise be
// killed by SIGXFSZ in the middle of an export, and the form with it. Ignored,
// the write fails with EFBIG and the export reports it like any other failure.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data = data.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates a new file of our own in the directory; the mode leaves the
// permissions to the umask, as creating "sys.ini" directly would.
int CreateTemporary(const fs::path& directory, const fs::path& name, fs::path& created) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        created = directory / TemporaryNameFor(name);
        const int fd = OpenRetrying(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAndSync(int fd, std::span<const std::uint8_t> data) {
    const bool written = WriteAll(fd, data) && ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && written;
}

// The rename is only durable once the directory that holds the entry is on
// the disk too; without this a power cut can bring the old file back.
bool SyncDirectory(const fs::path& directory) {
    const int fd = OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

bool IsRegularFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool ReplaceEntry(const fs::path& directory, const fs::path& name, std::span<const std::uint8_t> data) {
    IgnoreFileSizeSignal();
    fs::path temporary;
    const int fd = CreateTemporary(directory, name, temporary);
    if (fd < 0) return false;
    // rename() replaces the directory entry itself: a link there is replaced,
    // never followed, and a directory there makes it fail.
    if (!WriteAndSync(fd, data) || ::rename(temporary.c_str(), (directory / name).c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncDirectory(directory);
}

std::optional<std::size_t> ReadRegularFilePrefix(const fs::path& path, std::span<std::uint8_t> out) {
    // Devices and pipes are not even opened: opening some has effects.
    if (!IsRegularFile(path)) return std::nullopt;
    // O_NONBLOCK: a named pipe put at the path after it was picked opens at
    // once instead of waiting for a writer, and fstat then refuses it.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::size_t> count;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::size_t total = 0;
        while (total < out.size()) {
            const ssize_t n = ::read(fd, out.data() + total, out.size() - total);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
        }
        count = total;
    }
    ::close(fd);
    return count;
}

}  // namespace quorvel::platform
