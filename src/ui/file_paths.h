// Turning the window's file names into the paths the file exchange takes.
#pragma once

#include <filesystem>

#include <QDir>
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

// A path the file exchange gives back, as the window shows it: with "/"
// between its parts on every system, as Qt writes paths.
inline QString FromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QDir::cleanPath(QString::fromStdWString(path.wstring()));
#else
    return QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(path.string())));
#endif
}

}  // namespace quorvel
