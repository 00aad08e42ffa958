// 导出到...: a folder chooser, then the same export into that folder; the
// folder is remembered for later runs until it is set back to the default.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "file_bytes.h"
#include "fileio/record_file.h"
#include "gui_driver.h"
#include "ui/export_folder.h"
#include "ui/export_target.h"
#include "ui/status_line.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// Drives the real dialog through its 导出到... button and its context menu, answering every window
// that comes up (folder chooser, message box, menu) inside WhileWindowsOpen, then checks the bytes
// written, the status line text and the folder a fresh CQuorvelDlg starts with. Each test forgets
// the remembered folder before and after it runs, so no test sees a folder chosen by another. The
// fixture's temporary folder plays the user's choice. The three entry texts are compared with the
// menu's action texts exactly, the &A of About included.
const QString kExportTo = QStringLiteral("导出到...");
const QString kResetFolder = QStringLiteral("恢复默认导出文件夹");
const QString kAbout = QStringLiteral("关于 Quorvel(&A)...");

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

class ExportToTest : public DialogTest {
protected:
    // Forgetting comes before DialogTest::SetUp, so the dialog built there starts from the default
    // folder and not from one remembered earlier.
    void SetUp() override {
        ForgetExportFolder();
        DialogTest::SetUp();
        ASSERT_TRUE(chosen.isValid());
    }
    void TearDown() override { ForgetExportFolder(); }

    QPushButton* ExportToButton() { return dialog.findChild<QPushButton*>(QStringLiteral("exportToButton")); }
    StatusLine* Status(CQuorvelDlg& window) { return window.findChild<StatusLine*>(); }

    // Runs `start`; the folder chooser it opens is answered by typing
    // `folder` and Enter (or cancelled when `folder` is empty); message boxes
    // are answered with OK and recorded.
    std::vector<QString> ChoosingFolder(const std::function<void()>& start, const QString& folder) {
        std::vector<QString> seen;
        WhileWindowsOpen(start, [&](QWidget* window) {
            if (auto* chooser = qobject_cast<QFileDialog*>(window)) {
                // Recorded before answering, so a test can check which folder the chooser opened
                // in.
                chooserStartedIn = chooser->directory().absolutePath();
                // An empty `folder` means cancel: Escape closes the chooser and nothing is typed.
                if (folder.isEmpty()) {
                    QTest::keyClick(chooser, Qt::Key_Escape);
                    return;
                }
                // The assertion stops the test when the chooser has no name field to type into.
                auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                // Cleared first, so the typed path replaces any name the chooser already shows.
                name->clear();
                QTest::keyClicks(name, folder);
                QTest::keyClick(name, Qt::Key_Return);
            } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
                // Boxes are kept in order, so a test can compare the whole list, for example
                // exactly one success message.
                seen.push_back(box->text());
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            } else if (auto* menu = qobject_cast<QMenu*>(window)) {
                for (QAction* action : menu->actions()) {
                    if (action->text() == menuPick) {
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                        return;
                    }
                }
                menu->close();
            } else {
                // Any other window is closed, so the wait can end.
                window->close();
            }
        });
        return seen;
    }
    std::vector<QString> ClickExportTo(const QString& folder) {
        return ChoosingFolder([this] { QTest::mouseClick(ExportToButton(), Qt::LeftButton); }, folder);
    }
    // Picks `entry` from the window's context menu (on the status line).
    std::vector<QString> FromMenu(const QString& entry, const QString& folder = QString()) {
        // Set before the menu opens, because the handler reads it only when the menu appears.
        menuPick = entry;
        QWidget* status = Status(dialog);
        // The point is mapped into the dialog because the click goes to the dialog's window handle
        // and not to the status line widget.
        const QPoint at = status->mapTo(&dialog, status->rect().center());
        return ChoosingFolder([&] { QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, at); }, folder);
    }
    // The entries of the window's context menu (on the status line) and
    // whether each is enabled.
    QStringList MenuEntries() {
        QStringList entries;
        QWidget* status = Status(dialog);
        const QPoint at = status->mapTo(&dialog, status->rect().center());
        WhileWindowsOpen([&] { QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, at); },
                         [&](QWidget* window) {
                             if (auto* menu = qobject_cast<QMenu*>(window)) {
                                 for (QAction* action : menu->actions()) {
                                     if (action->isSeparator()) continue;
                                     // The " (off)" suffix lets one list comparison check both the
                                     // order of the entries and which of them are enabled.
                                     entries << action->text() + (action->isEnabled() ? "" : " (off)");
                                 }
                             }
                             window->close();
                         });
        return entries;
    }
    QString ChosenFile() const { return chosen.filePath(QString::fromLatin1(kExportFileName)); }

    QTemporaryDir chosen;
    QString chooserStartedIn;
    QString menuPick;
};

TEST_F(ExportToTest, ExportsIntoTheChosenFolderAsExportWould) {
    // A plain 导出 into the default folder gives the reference bytes. The file written by 导出到...
    // must match them exactly.
    ASSERT_EQ(ClickButton(Export).size(), 1u);
    const QByteArray byExport = ReadFile(ExportedFile());
    ASSERT_FALSE(byExport.isEmpty());

    const std::vector<QString> seen = ClickExportTo(chosen.path());
    // The chooser opens in the current export folder, which is the fixture's exportDirectory.
    EXPECT_EQ(chooserStartedIn, QDir(exportDirectory.path()).absolutePath());
    EXPECT_EQ(seen, std::vector<QString>{QString::fromUtf8(kExportSucceededMessage)});
    EXPECT_EQ(ReadFile(ChosenFile()), byExport);
    EXPECT_EQ(Status(dialog)->FullText(), QStringLiteral("已导出：") + Native(ChosenFile()));
    // 导出 and 导入 go there from now on.
    EXPECT_EQ(dialog.ExportDirectory(), QDir(chosen.path()).absolutePath());
    EXPECT_EQ(dialog.ImportFolder(), QDir(chosen.path()).absolutePath());
}

TEST_F(ExportToTest, TheChosenFolderIsRememberedForTheNextRun) {
    ClickExportTo(chosen.path());
    ASSERT_TRUE(QFile::exists(ChosenFile()));
    // Removed so that the later 导出 from the new dialog must write it again, which shows that the
    // export really goes to the remembered folder.
    QFile::remove(ChosenFile());

    CQuorvelDlg next;
    EXPECT_EQ(next.ExportDirectory(), QDir(chosen.path()).absolutePath());
    EXPECT_EQ(next.ImportFolder(), QDir(chosen.path()).absolutePath());
    EXPECT_EQ(Status(next)->FullText(), QStringLiteral("导出文件夹：") + Native(QDir(chosen.path()).absolutePath()));
    AnswerMessageBoxes([&] { QTest::mouseClick(next.Control(Export), Qt::LeftButton); });
    EXPECT_TRUE(QFile::exists(ChosenFile()));
}

// The command line's folder wins for its run and is not remembered.
TEST_F(ExportToTest, TheCommandLinesFolderWinsForOneRun) {
    ClickExportTo(chosen.path());
    CQuorvelDlg next;
    // This call plays the folder given on the command line. The remembered folder must stay as it
    // was.
    next.SetExportDirectory(exportDirectory.path());
    EXPECT_EQ(next.ExportDirectory(), QDir(exportDirectory.path()).absolutePath());
    EXPECT_EQ(Status(next)->FullText(), QStringLiteral("导出文件夹：") + Native(QDir(exportDirectory.path()).absolutePath()));
    EXPECT_EQ(RememberedExportFolder(), QDir(chosen.path()).absolutePath());
}

TEST_F(ExportToTest, ACancelledChooserExportsAndRemembersNothing) {
    EXPECT_TRUE(ClickExportTo(QString()).empty());
    EXPECT_FALSE(QFile::exists(ExportedFile()));
    EXPECT_TRUE(RememberedExportFolder().isEmpty());
    EXPECT_EQ(dialog.ExportDirectory(), QDir(exportDirectory.path()).absolutePath());
    // Nothing was exported and the folder is still the default, so the status line has nothing to
    // show.
    EXPECT_TRUE(Status(dialog)->FullText().isEmpty());
}

// A form that 导出 would refuse is refused with the same message; the folder
// stays chosen, so that 导出 after mending the field goes there.
TEST_F(ExportToTest, ARefusedFormIsRefusedWithTheSameMessage) {
    // "0" is refused by the PSN rule x>0. Focus goes back to that field, and the chosen folder is
    // still used by the next 导出.
    Type(DefaultPsn, QStringLiteral("0"));
    const std::vector<QString> seen = ClickExportTo(chosen.path());
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("默认PSN值非法 x>0")});
    EXPECT_FALSE(QFile::exists(ChosenFile()));
    EXPECT_EQ(dialog.focusWidget(), dialog.Control(DefaultPsn));
    Type(DefaultPsn, QStringLiteral("1"));
    ClickButton(Export);
    EXPECT_TRUE(QFile::exists(ChosenFile()));
}

TEST_F(ExportToTest, TheContextMenuOffersExportToAndSettingTheFolderBack) {
    // Setting the folder back is disabled while no folder is remembered.
    EXPECT_EQ(MenuEntries(), (QStringList{kExportTo, kResetFolder + " (off)", kAbout}));

    FromMenu(kExportTo, chosen.path());
    EXPECT_TRUE(QFile::exists(ChosenFile()));
    EXPECT_EQ(RememberedExportFolder(), QDir(chosen.path()).absolutePath());
    EXPECT_EQ(MenuEntries(), (QStringList{kExportTo, kResetFolder, kAbout}));

    FromMenu(kResetFolder);
    EXPECT_TRUE(RememberedExportFolder().isEmpty());
    EXPECT_EQ(dialog.ExportDirectory(), DefaultExportFolder().path);
    // Right after the reset the status line names the default folder. A fresh dialog on the
    // default folder shows nothing.
    EXPECT_EQ(Status(dialog)->FullText(), QStringLiteral("导出文件夹：") + Native(DefaultExportFolder().path));
    EXPECT_EQ(MenuEntries(), (QStringList{kExportTo, kResetFolder + " (off)", kAbout}));
    CQuorvelDlg next;
    EXPECT_EQ(next.ExportDirectory(), DefaultExportFolder().path);
    EXPECT_TRUE(Status(next)->FullText().isEmpty());
}

TEST_F(ExportToTest, TheButtonStandsBesideExport) {
    QPushButton* button = ExportToButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), kExportTo);
    // autoDefault is off, so this button does not become the default button when it takes focus
    // and pick up Enter presses.
    EXPECT_FALSE(button->autoDefault());
    EXPECT_EQ(button->parentWidget(), dialog.Control(Export)->parentWidget());
    // Same parent and same y put the button on the row of 导出, and the x checks place it between 导出
    // and the exit button.
    EXPECT_EQ(button->y(), dialog.Control(Export)->y());
    EXPECT_GT(button->x(), dialog.Control(Export)->x());
    EXPECT_LT(button->x(), dialog.Control(Exit)->x());
}

}  // namespace
}  // namespace quorvel::test
