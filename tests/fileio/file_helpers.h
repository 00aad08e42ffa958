// Small file-system helpers shared by the file-exchange tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <QByteArray>
#include <QString>

namespace quorvel::test {

using Bytes = std::vector<std::uint8_t>;

// `size` bytes with byte 1 = `modelByte` and every other byte different
// from its neighbours, so that a shifted, cut or reordered copy shows.
// The run includes 0x0D 0x0A and 0x1A, which text-mode I/O would alter.
Bytes PatternBytes(std::size_t size, std::uint8_t modelByte);

void WriteFile(const QString& path, const Bytes& bytes);
// The whole content of a file; fails the test when it cannot be read.
Bytes ReadFile(const QString& path);

// Every entry of a directory (recursively) with its content; directories
// map to an empty vector. Used to show that nothing was written.
std::map<QString, Bytes> Snapshot(const QString& directory);

}  // namespace quorvel::test
