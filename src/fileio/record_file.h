// Moving a configuration record between the program and the file system:
// writing "sys.ini" and reading a record file the user picked.
//
// The standard library and the platform's own file calls only, so that the
// window and the command line share it on every platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "record/config_record.h"

namespace quorvel {

inline constexpr char kExportFileName[] = "sys.ini";

// The messages shown to the user (UTF-8).
inline constexpr char kExportSucceededMessage[] = "文件导出成功";
inline constexpr char kExportFailedMessage[] = "文件创建失败";
inline constexpr char kInvalidPathMessage[] = "无效路径";
inline constexpr char kOpenFailedMessage[] = "打开文件失败";
inline constexpr char kWrongLengthMessage[] = "文件长度不符合";
inline constexpr char kIllegalFileMessage[] = "非法文件";

// What an export adds to its message where there is more to say (UTF-8),
// for the window's status line and the command line's error output.
inline constexpr char kNotDurableNote[] = "文件已就位，但无法确认已存入磁盘";
inline constexpr char kReadOnlyNote[] = "sys.ini 为只读文件，未被覆盖";

// Where an export into `directory` puts the record.
std::filesystem::path ExportPath(const std::filesystem::path& directory);

struct ExportResult {
    // "文件导出成功" or "文件创建失败".
    std::string message;
    // Empty, or what the message alone does not say: why a protected file was
    // kept, or that the file in place may not survive a power cut yet.
    std::string note;
    bool ok() const { return message == kExportSucceededMessage; }
};

// Replaces the entry "sys.ini" in `directory` with a new regular file that
// holds `data`, atomically and durably. Whatever "sys.ini" was (a file, a
// link, a named pipe), only that entry changes: a link's target is never
// written, and a file keeps its permissions. A "sys.ini" that no one may
// write is kept. The message says whether the new file is in place: on
// failure any previous "sys.ini" is left exactly as it was. Temporary files
// of interrupted earlier exports into the folder are removed.
ExportResult ExportFile(const std::filesystem::path& directory, std::span<const std::uint8_t> data);

struct ImportResult {
    std::string message;
    std::optional<ConfigRecord> record;
    bool ok() const { return record.has_value(); }
};

// `path` empty = cancelled. Returns a message ("无效路径", "打开文件失败",
// "文件长度不符合", "非法文件") or the record of the file's model. Reads at
// most one record's worth of bytes, never blocks on a pipe or device, and
// never writes anything.
ImportResult ImportFile(const std::filesystem::path& path);

}  // namespace quorvel
