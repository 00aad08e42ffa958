// The few file operations the exchange needs, each built on the platform's
// own calls (POSIX or Win32) behind the same signature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace quorvel::platform {

enum class ReplaceOutcome {
    // The new file is in place and on the disk, entry and all.
    Replaced,
    // The new file is in place, but the folder could not be opened or
    // flushed afterwards: a power cut may still bring the old entry back.
    ReplacedNotDurable,
    // The entry is a regular file that no one may write; it was kept.
    Protected,
    // Nothing was replaced: the entry is as it was.
    Failed,
};

// Writes `data` to a new temporary file in `directory`, flushes it to the
// disk and renames it onto `directory / name` without resolving that entry,
// then flushes the folder so that the rename lasts. A regular file that was
// there hands its permission bits (and, where the process may set them, its
// owner and group) to the new one; a new entry gets 0666 less the umask.
// Before it writes, it removes the temporary files that interrupted earlier
// replacements of the same entry left, never one that a running replacement
// still writes. Whatever the outcome, its own temporary file is gone.
ReplaceOutcome ReplaceEntry(const std::filesystem::path& directory, const std::filesystem::path& name,
                            std::span<const std::uint8_t> data);

// Opens `path` for reading without blocking and, if what was opened is a
// regular file, reads up to `out.size()` bytes from its start. Returns the
// count read, or nothing when the path cannot be opened, is not a regular
// file or cannot be read.
std::optional<std::size_t> ReadRegularFilePrefix(const std::filesystem::path& path,
                                                 std::span<std::uint8_t> out);

// A fresh name for a temporary file beside `name`; unlikely to exist, and
// callers create it exclusively and try again when it does.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& name);

// True when `candidate` (a file name without folder) has the form that
// TemporaryNameFor gives for `name`, and nothing else.
bool IsTemporaryNameFor(const std::filesystem::path& candidate, const std::filesystem::path& name);

// Removes `path`, a temporary file, unless a running replacement still
// writes it.
void RemoveIfAbandoned(const std::filesystem::path& path);

// Removes what interrupted replacements of `name` left in `directory`: only
// files whose names TemporaryNameFor could have given, and only those that
// no running replacement still writes.
void RemoveLeftoverTemporaries(const std::filesystem::path& directory, const std::filesystem::path& name);

}  // namespace quorvel::platform
