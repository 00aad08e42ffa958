// Record files for the window's tests: a record's bytes, a file written
// whole and read back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "file_helpers.h"
#include "record/config_record.h"
#include "ui/file_paths.h"

namespace quorvel::test {

inline QByteArray RecordBytes(const ConfigRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(record.bytes().data()), static_cast<qsizetype>(record.size()));
}

// Writes `bytes` as the whole file `path`, as every suite's tests write
// files; returns the path.
inline QString WriteFile(const QString& path, const QByteArray& bytes) {
    WriteFile(ToPath(path), Bytes(bytes.begin(), bytes.end()));
    return path;
}

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace quorvel::test
