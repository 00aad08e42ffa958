/*
 * Holds this run's export folder in an ExportTarget and mirrors a chosen folder in a per-user INI
 * setting. The constructor prefers the remembered folder. Choose writes the setting,
 * ResetToDefault removes it, and UseForThisRun changes only the object. Every path change also
 * sets createWhenMissing_ and isDefault_ to match the new folder_.
 */
#include "ui/export_target.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

#include "ui/export_folder.h"

namespace quorvel {
namespace {

constexpr char kExportFolderKey[] = "exportFolder";

// One small settings file per user ("Quorvel/Quorvel.ini" in the user's
// configuration folder), the same on every system.
QSettings UserSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("Quorvel"));
}

// A relative name resolves against the current working directory, and "." and ".." parts are
// folded, so "a/../b" run from /home/u becomes "/home/u/b".
QString Cleaned(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }

}  // namespace

QString RememberedExportFolder() { return UserSettings().value(QLatin1String(kExportFolderKey)).toString(); }

void RememberExportFolder(const QString& folder) {
    UserSettings().setValue(QLatin1String(kExportFolderKey), Cleaned(folder));
}

void ForgetExportFolder() { UserSettings().remove(QLatin1String(kExportFolderKey)); }

ExportTarget::ExportTarget() {
    const QString remembered = RememberedExportFolder();
    if (remembered.isEmpty()) {
        UseDefault();
    } else {
        UseForThisRun(remembered);
        // A remembered folder is set up like a command-line one, so it is never created when
        // missing, but it is marked as remembered.
        remembers_ = true;
    }
}

void ExportTarget::UseForThisRun(const QString& folder) {
    folder_ = Cleaned(folder);
    createWhenMissing_ = false;
    isDefault_ = false;
}

void ExportTarget::Choose(const QString& folder) {
    UseForThisRun(folder);
    RememberExportFolder(folder_);
    remembers_ = true;
}

void ExportTarget::ResetToDefault() {
    ForgetExportFolder();
    remembers_ = false;
    UseDefault();
}

void ExportTarget::UseDefault() {
    const ExportFolder folder = DefaultExportFolder();
    folder_ = folder.path;
    createWhenMissing_ = folder.createWhenMissing;
    isDefault_ = true;
}

QString AskForExportFolder(QWidget* owner, const QString& start) {
    QFileDialog chooser(owner, QStringLiteral("导出到"), start);
    chooser.setObjectName(QStringLiteral("exportFolderDialog"));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    if (chooser.exec() != QDialog::Accepted) return {};
    return chooser.selectedFiles().value(0);
}

}  // namespace quorvel
