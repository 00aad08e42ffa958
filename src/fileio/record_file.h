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

// Where an export into `directory` puts the record.
std::filesystem::path ExportPath(const std::filesystem::path& directory);

// Replaces the entry "sys.ini" in `directory` with a new regular file that
// holds `data`, atomically and durably; returns "文件导出成功" or
// "文件创建失败" (UTF-8). Whatever "sys.ini" was (a file, a link, a named
// pipe), only that entry changes: a link's target is never written. On
// failure any previous "sys.ini" is left exactly as it was.
std::string ExportFile(const std::filesystem::path& directory, std::span<const std::uint8_t> data);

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
