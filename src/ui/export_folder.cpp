/*
 * Picks the default export folder. CurrentExportFolderFacts reads the program folder, the install
 * mark, whether the folder is writable, and the documents folder. ChooseExportFolder turns those
 * facts into a path without touching the file system, and DefaultExportFolder chains the two.
 */
#include "ui/export_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorvel {

ExportFolder ChooseExportFolder(const ExportFolderFacts& facts) {
    const bool besideProgram = !facts.installedCopy && facts.programDirectoryWritable;
    // With no documents folder, the program folder is used even for an installed or unwritable
    // copy. For example, installed with an empty documents path gives the program folder with
    // createWhenMissing false.
    if (besideProgram || facts.documentsDirectory.isEmpty()) return {facts.programDirectory, false};
    return {QDir(facts.documentsDirectory).filePath(QStringLiteral("Quorvel")), true};
}

ExportFolderFacts CurrentExportFolderFacts() {
    ExportFolderFacts facts;
    facts.programDirectory = QCoreApplication::applicationDirPath();
    facts.installedCopy = IsInstalledCopy(facts.programDirectory);
    facts.programDirectoryWritable = IsWritableFolder(facts.programDirectory);
    facts.documentsDirectory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return facts;
}

ExportFolder DefaultExportFolder() { return ChooseExportFolder(CurrentExportFolderFacts()); }

bool IsInstalledCopy(const QString& programDirectory) {
    // Named relative to the program's folder (see src/ui/CMakeLists.txt).
    return QFileInfo::exists(QDir(programDirectory).filePath(QStringLiteral(QUORVEL_INSTALLED_MARK)));
}

bool IsWritableFolder(const QString& directory) {
    const QFileInfo folder(directory);
    return folder.isDir() && folder.isWritable();
}

}  // namespace quorvel
