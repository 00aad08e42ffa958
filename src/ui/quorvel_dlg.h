// The tool's only working window: the whole form, its buttons and handlers.
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "form/form_state.h"
#include "record/config_record.h"
#include "ui/export_target.h"
#include "ui/widget_form_state.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;


namespace quorvel {

class ContextMenus;
class LeaveGuard;
class ProblemMarks;
class StatusLine;

class CQuorvelDlg : public QDialog {
    Q_OBJECT

public:
    // Asks the user for a record file; an empty result means cancelled.
    using FileChooser = std::function<QString(QWidget* owner)>;

    explicit CQuorvelDlg(QWidget* parent = nullptr);

    // Where "导出" writes "sys.ini": by default beside the program, or in
    // the documents folder (made by the first export) for an installed copy
    // or an unwritable program folder; the folder last chosen with
    // "导出到..." instead, if any. A folder set here must exist; it serves
    // this run only.
    void SetExportDirectory(const QString& directory);
    QString ExportDirectory() const { return exportTarget_.Folder(); }
    // How "导入" asks for the file: the platform's file-open dialog by default
    // and again after an empty chooser.
    void SetFileChooser(FileChooser chooser);
    // Imports the record file at `path` exactly as 导入 does after choosing it.
    void ImportRecordFile(const QString& path);
    // Where 导入 opens its dialog: the folder of the last export or import
    // of this run, the program's folder at first.
    QString ImportFolder() const { return importFolder_; }

    // The control with the given ID (its objectName is "c" and the ID).
    QWidget* Control(ControlId id) const;
    // The form and the remembered selections, as encoding and loading see them.
    FormState& Form() { return form_; }
    const SelectionMembers& Selections() const { return members_; }
    // The marks on the fields that 导出 would refuse now.
    const ProblemMarks& Marks() const { return *marks_; }

    // Escape, 退出 and the close box: an edited form asks first.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Building the window.
    QWidget* BuildForm();
    QLayout* BuildTopRow();
    QGroupBox* BuildServerGroup();
    QGroupBox* BuildApnGroup();
    QGroupBox* BuildSystemGroup();
    QGroupBox* BuildOtherGroup();
    QWidget* BuildBottomBar();
    QLineEdit* NewEdit(ControlId id, int widthDlu);
    QLineEdit* NewNumberEdit(ControlId id, int widthDlu);
    QComboBox* NewChoice(ControlId id);
    QCheckBox* NewCheck(ControlId id);
    QPushButton* NewButton(ControlId id, const QString& text);
    QLabel* Caption(const QString& text, QWidget* buddy);
    void AddCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field,
                      Qt::Alignment fieldAlignment = {});
    int DluToPixels(int dlu) const;
    void SetTabOrder();
    void ConnectHandlers();
    void ApplyFactoryDefaults();

    // Handlers; each runs only on a user's action.
    void OnModelSelChange();
    void OnTtsEncodingSelChange();
    void OnGpsEnableClicked();
    void OnModelHelp();
    void OnServerListHelp();
    void OnApnListHelp();
    void OnSystemParamsHelp();
    void OnExport();
    bool ExportInto();
    void OnExportTo();
    void OnResetExportFolder();
    QList<QAction*> WindowMenuEntries();
    void OnImport();
    void OnAbout();
    void ShowField(ControlId id);
    void ShowWhole(QWidget* field);
    QString ChooseRecordFile();
    void OnGreeting();
    void ShowGreeting();

    ConfigRecord& RecordOf(ModelIndex model);
    QString ExportFilePath() const;
    template <typename W>
    W* ControlAs(ControlId id) const;

    WidgetFormState form_;
    SelectionMembers members_;
    // The window's memory of each model: one record per model for its whole
    // life. An export rebuilds only the chosen model's record and an import
    // replaces only the record of the file's model; the other keeps what it
    // last held. The form shows one of them after each load.
    ConfigRecord record0_{kModelQT731x};
    ConfigRecord record1_{kModelQT962x};
    ExportTarget exportTarget_;
    QString importFolder_;
    FileChooser chooseFile_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* formWidget_ = nullptr;
    ProblemMarks* marks_ = nullptr;
    StatusLine* status_ = nullptr;
    ContextMenus* menus_ = nullptr;
    LeaveGuard* leave_ = nullptr;
    QPushButton* exportToButton_ = nullptr;
    QAction* resetFolderAction_ = nullptr;
    QPushButton* greetingButton_ = nullptr;
    QLabel* ttsDecoded_ = nullptr;
};

}  // namespace quorvel
