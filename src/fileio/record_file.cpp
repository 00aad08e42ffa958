#include "fileio/record_file.h"

#include <array>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "record/record_layout.h"

namespace quorvel {

namespace {

// Writes every byte to a temporary file beside the target and renames it
// over the target only after the data is flushed; an old file survives any
// failure untouched.
bool WriteAtomically(const QString& path, std::span<const std::uint8_t> data) {
    QSaveFile file(path);
    // Writing straight into the target would cut the old file on failure.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write shows in write() itself: commit()
    // does not report a failure of the flush it makes of buffered data and
    // would rename a cut temporary file over the target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const auto size = static_cast<qint64>(data.size());
    const bool written = file.write(reinterpret_cast<const char*>(data.data()), size) == size &&
                         file.flush() && file.error() == QFileDevice::NoError;
    // Without commit() the destructor removes the temporary file.
    return written && file.commit();
}

ImportResult Failure(const char* message) { return ImportResult{message, std::nullopt}; }

// Reads exactly `count` bytes into `out`; false when the file holds fewer.
bool ReadExactly(QFile& file, std::span<std::uint8_t> out) {
    const auto count = static_cast<qint64>(out.size());
    return file.read(reinterpret_cast<char*>(out.data()), count) == count;
}

}  // namespace

std::string ExportFile(const QString& directory, std::span<const std::uint8_t> data) {
    // An empty name is no directory either (not the current one).
    if (!QFileInfo(directory).isDir()) {
        return kExportFailedMessage;
    }
    const QString path = QDir(directory).filePath(QString::fromUtf8(kExportFileName));
    return WriteAtomically(path, data) ? kExportSucceededMessage : kExportFailedMessage;
}

ImportResult ImportFile(const QString& path) {
    if (path.isEmpty()) {
        return Failure(kInvalidPathMessage);
    }
    // Only a regular file can hold a record; opening a pipe would block.
    if (!QFileInfo(path).isFile()) {
        return Failure(kOpenFailedMessage);
    }
    QFile file(path);
    // Unbuffered: read only the bytes asked for, not a read-ahead block.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return Failure(kOpenFailedMessage);
    }
    // Only the bytes of a record are read, so a file of any size is checked
    // at once; what lies behind the record is ignored.
    std::array<std::uint8_t, layout::kMaxLength> buffer{};
    const std::span<std::uint8_t> all(buffer);
    if (!ReadExactly(file, all.first(layout::kModel0Length))) {
        return Failure(kWrongLengthMessage);
    }
    const std::uint8_t modelByte = buffer[layout::kModel];
    if (modelByte != kModelQT731x && modelByte != kModelQT962x) {
        return Failure(kIllegalFileMessage);
    }
    const auto model = static_cast<ModelIndex>(modelByte);
    const std::size_t length = RecordLength(model);
    // A model-1 file too short for its tail cannot hold the record it claims.
    if (!ReadExactly(file, all.subspan(layout::kModel0Length, length - layout::kModel0Length))) {
        return Failure(kWrongLengthMessage);
    }
    file.close();

    ConfigRecord record(model);
    record.Assign(all.first(length));
    return ImportResult{std::string(), record};
}

}  // namespace quorvel
