// Small file-system helpers shared by the file-exchange tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record/config_record.h"

namespace quorvel::test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// `size` bytes with byte 1 = `modelByte` and every other byte different
// from its neighbours, so that a shifted, cut or reordered copy shows.
// The run includes 0x0D 0x0A and 0x1A, which text-mode I/O would alter.
Bytes PatternBytes(std::size_t size, std::uint8_t modelByte);

// A whole record of `model` holding PatternBytes.
ConfigRecord PatternRecord(ModelIndex model);
Bytes BytesOf(const ConfigRecord& record);

// What the user reads after an export, and after an import that could not
// open its file.
inline constexpr char kSucceeded[] = "文件导出成功";
inline constexpr char kFailed[] = "文件创建失败";
inline constexpr char kOpenFailed[] = "打开文件失败";
// What the status line and the command line add to an export's message.
inline constexpr char kReadOnly[] = "sys.ini 为只读文件，未被覆盖";
inline constexpr char kNotDurable[] = "文件已就位，但无法确认已存入磁盘";

void WriteFile(const fs::path& path, const Bytes& bytes);
// Whether importing `path` loads a record whose bytes are `expected`; the
// import's message, or where the bytes differ, otherwise.
::testing::AssertionResult ImportsAs(const fs::path& path, const Bytes& expected);
// The first `length` bytes of `bytes`: what a record read from the front of
// a longer file holds.
Bytes Head(const Bytes& bytes, std::size_t length);
// The whole content of a file; fails the test when it cannot be read.
Bytes ReadFile(const fs::path& path);

// What a directory holds (recursively): each file's content, each link's
// target, each other entry's kind. Used to show that nothing was written.
std::map<std::string, std::string> Snapshot(const fs::path& directory);

// A fresh directory of its own, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return root_; }
    fs::path operator/(const fs::path& name) const { return root_ / name; }

private:
    fs::path root_;
};

}  // namespace quorvel::test
