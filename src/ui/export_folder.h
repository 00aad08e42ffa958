// Which folder "导出" writes "sys.ini" into when none was chosen.
#pragma once

#include <QString>

namespace quorvel {

// What decides the folder, gathered apart from the decision so that every
// combination can be tried.
struct ExportFolderFacts {
    QString programDirectory;
    // Installed copies live in a system layout (bin/ beside share/, or
    // Program Files on Windows) that belongs to the package manager or the
    // installer, whoever runs them.
    bool installedCopy = false;
    bool programDirectoryWritable = true;
    // The user's documents folder; empty when the system names none.
    QString documentsDirectory;
};

struct ExportFolder {
    QString path;
    // The folder in the documents folder is made by the first export that
    // needs it; any other folder must already be there.
    bool createWhenMissing = false;
};

// A portable copy writes beside itself. An installed copy, or one whose
// folder cannot be written, writes into "Quorvel" in the documents folder.
ExportFolder ChooseExportFolder(const ExportFolderFacts& facts);

// The facts of this running program and the folder they lead to.
ExportFolderFacts CurrentExportFolderFacts();
ExportFolder DefaultExportFolder();

// Whether the program in `programDirectory` was installed: the file only
// installing puts there is present (on Windows the installer's uninstaller
// beside the program, elsewhere the desktop entry in the data folder beside
// its bin folder).
bool IsInstalledCopy(const QString& programDirectory);

// Whether this user may create files in `directory`.
bool IsWritableFolder(const QString& directory);

}  // namespace quorvel
