// Small file-system helpers shared by the file-exchange tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quorvel::test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// `size` bytes with byte 1 = `modelByte` and every other byte different
// from its neighbours, so that a shifted, cut or reordered copy shows.
// The run includes 0x0D 0x0A and 0x1A, which text-mode I/O would alter.
Bytes PatternBytes(std::size_t size, std::uint8_t modelByte);

void WriteFile(const fs::path& path, const Bytes& bytes);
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
