// The file operations on POSIX systems.
#include "fileio/platform_file.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Unnamed temporary files (Linux) unless the build asks for named ones only,
// as on file systems that lack them.
#if defined(O_TMPFILE) && !defined(QUORVEL_NAMED_TEMPORARIES_ONLY)
#define QUORVEL_UNNAMED_TEMPORARIES 1
#endif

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

// An open file, closed when it goes out of scope; closing also releases a
// lock taken through it.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool LockRetrying(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0;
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

bool WriteHoldingFileSizeSignal(int fd, std::span<const std::uint8_t> data) {
    const FileSizeSignalHeld signalHeld;
    return signalHeld.held() && WriteAll(fd, data);
}

// The entry itself, a link not followed.
std::optional<struct stat> StatEntry(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return info;
}

// True while `path` still names the file open as `fd`.
bool StillNamed(int fd, const fs::path& path) {
    struct stat open {};
    const std::optional<struct stat> named = StatEntry(path);
    return named && ::fstat(fd, &open) == 0 && open.st_dev == named->st_dev && open.st_ino == named->st_ino;
}

// ------------------------------------------------ the new file

// A regular file that no one may write is one the user protected.
bool IsProtected(const struct stat& entry) { return S_ISREG(entry.st_mode) && (entry.st_mode & 0222) == 0; }

// The new file takes over the permission bits of the regular file it
// replaces (set-user-ID and the like are not handed on), and its owner and
// group where this process may give them; a new entry keeps what creating it
// gave, 0666 less the umask.
bool TakeOverPermissions(int fd, const std::optional<struct stat>& previous) {
    if (!previous || !S_ISREG(previous->st_mode)) return true;
    if (::fchown(fd, previous->st_uid, previous->st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), previous->st_gid) != 0) {
        // Only a privileged process gives a file away; it stays ours.
    }
    return ::fchmod(fd, previous->st_mode & 0777) == 0;
}

// fsync rather than fdatasync: the permissions must last as well as the bytes.
bool FillAndSync(int fd, std::span<const std::uint8_t> data, const std::optional<struct stat>& previous) {
    return TakeOverPermissions(fd, previous) && WriteHoldingFileSizeSignal(fd, data) && ::fsync(fd) == 0;
}

#ifdef QUORVEL_UNNAMED_TEMPORARIES
// A file in the folder without a name: an export interrupted before it is
// complete and named leaves nothing behind.
Descriptor CreateUnnamed(const fs::path& directory) {
    return Descriptor(OpenRetrying(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
}

// Gives the complete, locked unnamed file a temporary name beside the entry.
// A link cannot replace an entry that exists, so rename puts it in place.
std::optional<fs::path> NameUnnamed(int fd, const fs::path& directory, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        fs::path path = directory / TemporaryNameFor(name);
        // Through /proc any process may link its own file; AT_EMPTY_PATH
        // needs a privilege and serves where /proc is missing.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)) {
            return path;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}
#endif

// A new named temporary file, locked. A clean-up may take it for a leftover
// between its creation and the lock; then it has lost its name, and another
// one is tried. Where the file system has no locks, none are taken by
// anyone, and no clean-up removes anything.
std::optional<fs::path> CreateNamed(const fs::path& directory, const fs::path& name, Descriptor& fd) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        fs::path path = directory / TemporaryNameFor(name);
        Descriptor created(OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!created.valid()) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        LockRetrying(created.get(), LOCK_EX);
        if (StillNamed(created.get(), path)) {
            fd = std::move(created);
            return path;
        }
    }
    return std::nullopt;
}

// Writes the replacement into a locked temporary file beside the entry and
// returns its name; the lock lasts while `fd` stays open.
std::optional<fs::path> WriteTemporary(const fs::path& directory, const fs::path& name,
                                       std::span<const std::uint8_t> data,
                                       const std::optional<struct stat>& previous, Descriptor& fd) {
#ifdef QUORVEL_UNNAMED_TEMPORARIES
    if (Descriptor unnamed = CreateUnnamed(directory); unnamed.valid()) {
        LockRetrying(unnamed.get(), LOCK_EX);
        if (!FillAndSync(unnamed.get(), data, previous)) return std::nullopt;
        if (std::optional<fs::path> path = NameUnnamed(unnamed.get(), directory, name)) {
            fd = std::move(unnamed);
            return path;
        }
        // It cannot be named here: written once more, under a name, below.
    }
#endif
    std::optional<fs::path> path = CreateNamed(directory, name, fd);
    if (path && !FillAndSync(fd.get(), data, previous)) {
        ::unlink(path->c_str());
        return std::nullopt;
    }
    return path;
}

// The rename is only durable once the directory that holds the entry is on
// the disk too; without this a power cut can bring the old file back.
bool SyncDirectory(const fs::path& directory) {
    const Descriptor fd(OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

bool IsRegularFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// A writer holds the lock on its temporary file for as long as the file has
// a name, so one whose lock can be taken was left by an interrupted export.
void RemoveIfAbandoned(const fs::path& path) {
    // Only regular files are opened: opening a device or a pipe can have
    // effects. A file left write-only opens for writing (never truncated).
    const std::optional<struct stat> entry = StatEntry(path);
    if (!entry || !S_ISREG(entry->st_mode)) return;
    constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    Descriptor fd(OpenRetrying(path.c_str(), O_RDONLY | kFlags));
    if (!fd.valid()) fd = Descriptor(OpenRetrying(path.c_str(), O_WRONLY | kFlags));
    if (!fd.valid() || !LockRetrying(fd.get(), LOCK_EX | LOCK_NB)) return;
    // The very file that was locked, not another put at its name meanwhile.
    if (StillNamed(fd.get(), path)) ::unlink(path.c_str());
}

ReplaceOutcome ReplaceEntry(const fs::path& directory, const fs::path& name, std::span<const std::uint8_t> data) {
    const fs::path target = directory / name;
    const std::optional<struct stat> previous = StatEntry(target);
    if (previous && IsProtected(*previous)) return ReplaceOutcome::Protected;
    RemoveLeftoverTemporaries(directory, name);
    Descriptor fd;
    const std::optional<fs::path> temporary = WriteTemporary(directory, name, data, previous, fd);
    if (!temporary) return ReplaceOutcome::Failed;
    // rename() replaces the directory entry itself: a link there is replaced,
    // never followed, and a directory there makes it fail.
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        ::unlink(temporary->c_str());
        return ReplaceOutcome::Failed;
    }
    // The new file is in place: whatever follows cannot undo that.
    fd.Close();
    return SyncDirectory(directory) ? ReplaceOutcome::Replaced : ReplaceOutcome::ReplacedNotDurable;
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
