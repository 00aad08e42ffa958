// Turning the window's file names into the paths the file exchange takes.
#pragma once

#include <filesystem>

#include <QFile>
#include <QString>

namespace quorvel {

// The same bytes (POSIX) or wide characters (Windows) that Qt itself would
// hand to the system for this name.
inline std::filesystem::path ToPath(const QString& name) {
#ifdef Q_OS_WIN
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

}  // namespace quorvel
