// Where 导出 writes "sys.ini" in this run: the default folder, the folder
// chosen with 导出到... (remembered across runs in the user's settings), or
// the folder the command line gives for this run only.
#pragma once

#include <QString>

class QWidget;

namespace quorvel {

// The folder 导出到... last chose, from the user's settings; empty when
// none was chosen or it was set back to the default.
QString RememberedExportFolder();
void RememberExportFolder(const QString& folder);
void ForgetExportFolder();

class ExportTarget {
public:
    // The remembered folder if there is one, else the default folder.
    ExportTarget();

    QString Folder() const { return folder_; }
    // The default folder in the documents folder is made by the first
    // export that needs it; a chosen folder must already be there.
    bool CreateWhenMissing() const { return createWhenMissing_; }
    // Whether the default folder is in use, rather than a chosen or given one.
    bool IsDefault() const { return isDefault_; }
    // Whether a folder chosen with 导出到... is remembered for later runs.
    bool Remembers() const { return remembers_; }

    // The command line's folder, for this run only.
    void UseForThisRun(const QString& folder);
    // A folder chosen with 导出到...: used now and remembered.
    void Choose(const QString& folder);
    // Back to the default folder, now and in later runs.
    void ResetToDefault();

private:
    void UseDefault();

    QString folder_;
    bool createWhenMissing_ = false;
    bool isDefault_ = false;
    bool remembers_ = false;
};

// The platform's folder chooser, opened in `start`; empty when cancelled.
QString AskForExportFolder(QWidget* owner, const QString& start);

}  // namespace quorvel
