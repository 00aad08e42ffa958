#include "file_helpers.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quorvel::test {

Bytes PatternBytes(std::size_t size, std::uint8_t modelByte) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
    }
    if (size > 1) {
        bytes[1] = modelByte;
    }
    // A CR LF pair and an end-of-file mark in the middle of the record.
    if (size > 102) {
        bytes[100] = 0x0D;
        bytes[101] = 0x0A;
        bytes[102] = 0x1A;
    }
    return bytes;
}

void WriteFile(const QString& path, const Bytes& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    const auto size = static_cast<qint64>(bytes.size());
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), size), size);
    ASSERT_TRUE(file.flush());
}

Bytes ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

std::map<QString, Bytes> Snapshot(const QString& directory) {
    std::map<QString, Bytes> entries;
    QDirIterator it(directory, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        entries[path] = info.isFile() ? ReadFile(path) : Bytes{};
    }
    return entries;
}

}  // namespace quorvel::test
