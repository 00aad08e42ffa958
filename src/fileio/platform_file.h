// The few file operations the exchange needs, each built on the platform's
// own calls (POSIX or Win32) behind the same signature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace quorvel::platform {

// Writes `data` to a new temporary file in `directory`, flushes it to the
// disk and renames it onto `directory / name` without resolving that entry,
// then makes the rename itself durable. True only when all of it worked;
// otherwise the entry `name` is unchanged and no temporary file is left.
bool ReplaceEntry(const std::filesystem::path& directory, const std::filesystem::path& name,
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

}  // namespace quorvel::platform
