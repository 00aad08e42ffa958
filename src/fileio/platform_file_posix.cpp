// The file operations on POSIX systems.
#include "fileio/platform_file.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

namespace fs = std::filesystem;

constexpr int kCreateAttempts = 16;

// A write beyond the process's file-size limit raises SIGXFSZ, whose default
// action ends the process, and the form with it. While it lives, this holds
// the signal back in the writing thread: the write fails with EFBIG and the
// export reports it like any other failure. A signal the write raised is
// taken off again before the thread's mask is restored. The process-wide
// disposition is never touched, so nothing else in the program (a handler
// installed or reset later, another thread) can bring the kill back.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        held_ = ::pthread_sigmask(SIG_BLOCK, &signal_, &previousMask_) == 0;
        pendingBefore_ = IsPending();
    }
    ~FileSizeSignalHeld() {
        if (!held_) return;
        // One that was pending already is not ours to take.
        if (!pendingBefore_ && IsPending()) {
            const timespec now{};
            while (::sigtimedwait(&signal_, nullptr, &now) < 0 && errno == EINTR) {}
        }
        ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;
    // False when the signal could not be held back: then nothing is written.
    bool held() const { return held_; }

private:
    bool IsPending() const {
        sigset_t pending;
        return ::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
    }

    sigset_t signal_{};
    sigset_t previousMask_{};
    bool held_ = false;
    bool pendingBefore_ = false;
};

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

bool WriteHoldingFileSizeSignal(int fd, std::span<const std::uint8_t> data) {
    const FileSizeSignalHeld signalHeld;
    return signalHeld.held() && WriteAll(fd, data);
}

bool WriteAndSync(int fd, std::span<const std::uint8_t> data) {
    const bool written = WriteHoldingFileSizeSignal(fd, data) && ::fdatasync(fd) == 0;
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
