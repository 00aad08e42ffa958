// The status line and the buttons below the form: where a file went or came
// from, always in sight; and where 导入 opens its dialog.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "fileio/record_file.h"
#include "file_bytes.h"
#include "gui_driver.h"
#include "record/factory_defaults.h"
#include "ui/status_line.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// The factory record as file bytes. Tests write them wherever a well-formed file to import is
// needed, so a successful import shows model QT731x.
QByteArray FactoryBytes() { return RecordBytes(FactoryRecord()); }

// The status line shows paths with the platform's separators, so every expected path goes through
// the same conversion. On Windows "/tmp/radio.ini" becomes "\tmp\radio.ini".
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

class StatusLineTest : public DialogTest {
protected:
    // findChild returns the first StatusLine under the dialog, or null if there is none; each test
    // here dereferences the result directly.
    StatusLine* Status() { return dialog.findChild<StatusLine*>(); }
    // Swaps the file dialog for a chooser that hands back `path` at once, then clicks 导入 and
    // returns the message boxes that appeared. An empty `path` acts like a cancelled dialog.
    std::vector<SeenBox> ImportAnswering(const QString& path) {
        dialog.SetFileChooser([path](QWidget*) { return path; });
        return ClickButton(Import);
    }

    // A temporary directory for the files tests import; it is removed with the fixture.
    QTemporaryDir files;
};

TEST_F(StatusLineTest, EmptyAtStart) { EXPECT_TRUE(Status()->FullText().isEmpty()); }

TEST_F(StatusLineTest, AnExportSaysWhereTheFileWent) {
    // A successful export shows exactly one box, the success message, as well as writing the
    // status line.
    const std::vector<SeenBox> seen = ClickButton(Export);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("文件导出成功"));
    EXPECT_EQ(Status()->FullText(), QStringLiteral("已导出：") + Native(ExportedFile()));
    EXPECT_TRUE(Status()->isVisible());
}

TEST_F(StatusLineTest, ARefusedExportNamesItsReasonAndPath) {
    // "0" breaks the rule x>0. The status line still pairs the reason with the target path,
    // although no file is written.
    Type(DefaultPsn, QStringLiteral("0"));
    EXPECT_EQ(ClickButton(Export).size(), 1u);
    EXPECT_EQ(Status()->FullText(), QStringLiteral("默认PSN值非法 x>0：") + Native(ExportedFile()));

    Type(DefaultPsn, QStringLiteral("1"));
    // A directory that does not exist, so creating the file fails. The path shown is that
    // directory with "/sys.ini" appended.
    const QString missing = exportDirectory.filePath(QStringLiteral("missing"));
    dialog.SetExportDirectory(missing);
    EXPECT_EQ(ClickButton(Export).size(), 1u);
    EXPECT_EQ(Status()->FullText(), QStringLiteral("文件创建失败：") + Native(missing + QStringLiteral("/sys.ini")));
}

TEST_F(StatusLineTest, AnImportSaysWhichFileAndModel) {
    const QString path = files.filePath(QStringLiteral("radio.ini"));
    WriteFile(path, FactoryBytes());
    // A good import shows no box. The model read from the file follows the path in full-width
    // parentheses.
    EXPECT_TRUE(ImportAnswering(path).empty());
    EXPECT_EQ(Status()->FullText(), QStringLiteral("已导入：") + Native(path) + QStringLiteral("（QT731x）"));
}

TEST_F(StatusLineTest, ARefusedImportNamesItsReasonAndPath) {
    const QString path = files.filePath(QStringLiteral("short.ini"));
    // 100 zero bytes, a length the import rejects before reading any field.
    WriteFile(path, QByteArray(100, '\0'));
    const std::vector<SeenBox> seen = ImportAnswering(path);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("文件长度不符合"));
    EXPECT_EQ(Status()->FullText(), QStringLiteral("文件长度不符合：") + Native(path));

    // With an empty path there is nothing to name, so the status line holds the reason alone.
    EXPECT_EQ(ImportAnswering(QString()).size(), 1u);
    EXPECT_EQ(Status()->FullText(), QStringLiteral("无效路径"));
}

// A path too long for the window is shortened in the middle on screen; the
// whole of it stays in the tooltip.
TEST_F(StatusLineTest, ALongPathDoesNotWidenTheWindow) {
    // The width is taken before the import, so any widening by the status text would show.
    const int width = dialog.width();
    // A 200-character folder name makes the path far wider than the window.
    const QString deep = files.filePath(QString(200, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + QStringLiteral("/radio.ini");
    WriteFile(path, FactoryBytes());
    EXPECT_TRUE(ImportAnswering(path).empty());
    // Lets pending layout and resize events run before the width is measured.
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), width);
    // U+2026 is the ellipsis that marks where the middle of the path was cut from the shown text.
    EXPECT_TRUE(Status()->text().contains(QChar(0x2026))) << Status()->text().toStdString();
    EXPECT_EQ(Status()->toolTip(), Status()->FullText());
}

// 导入 without an injected chooser: the real file dialog.
class ImportDialogTest : public StatusLineTest {
protected:
    // Clicks 导入; the file dialog it opens is handed to `use`, which must
    // close it. Message boxes are answered with OK.
    QString OpenedIn(const std::function<void(QFileDialog*)>& use) {
        QString folder;
        // Each window handed to the second lambda is sorted by type. Every branch ends by closing
        // that window.
        WhileWindowsOpen([this] { QTest::mouseClick(dialog.Control(Import), Qt::LeftButton); },
                         [&](QWidget* window) {
                             if (auto* chooser = qobject_cast<QFileDialog*>(window)) {
                                 // Read before `use` runs, so it is the folder the dialog opened
                                 // in, not one the test moves to.
                                 folder = chooser->directory().absolutePath();
                                 use(chooser);
                             } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
                                 QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                             } else {
                                 // Any other window is closed so that the click can finish.
                                 window->close();
                             }
                         });
        return folder;
    }
    static void TypeName(QFileDialog* chooser, const QString& name) {
        // "fileNameEdit" is the name of the file-name field in Qt's own widget-based dialog. A
        // native dialog has no such child, and the assertion stops the helper.
        auto* edit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, name);
        // Return accepts the dialog with the typed name.
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(ImportDialogTest, OpensInTheProgramsFolderAtFirst) {
    // Rejecting gives the import an empty path, hence the 无效路径 status below.
    const QString folder = OpenedIn([](QFileDialog* chooser) { chooser->reject(); });
    EXPECT_EQ(folder, QDir(QCoreApplication::applicationDirPath()).absolutePath());
    EXPECT_EQ(Status()->FullText(), QStringLiteral("无效路径"));
}

// After an export the dialog opens beside "sys.ini"; a name typed without
// its ending finds the ".ini" file.
TEST_F(ImportDialogTest, OpensWhereTheLastExportWentAndAddsTheEnding) {
    // The export sets the folder the next 导入 should open in.
    ASSERT_EQ(ClickButton(Export).size(), 1u);
    const QString backup = exportDirectory.filePath(QStringLiteral("backup.ini"));
    WriteFile(backup, FactoryBytes());
    const QString factoryApn = Get<QLineEdit>(ApnName)->text();
    // The APN is changed so that only a real load of backup.ini can bring the factory value back.
    Type(ApnName, QStringLiteral("typed"));

    // "backup" is typed without ".ini"; the load succeeds only if the ending is added.
    const QString folder = OpenedIn([](QFileDialog* chooser) { TypeName(chooser, QStringLiteral("backup")); });
    EXPECT_EQ(folder, QDir(exportDirectory.path()).absolutePath());
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), factoryApn) << "backup.ini was not loaded";
    EXPECT_EQ(Status()->FullText(), QStringLiteral("已导入：") + Native(backup) + QStringLiteral("（QT731x）"));
}

TEST_F(ImportDialogTest, OpensWhereTheLastImportCameFrom) {
    const QString path = files.filePath(QStringLiteral("radio.ini"));
    WriteFile(path, FactoryBytes());
    EXPECT_TRUE(ImportAnswering(path).empty());
    // An empty chooser puts the real file dialog back.
    dialog.SetFileChooser({});  // the real dialog again
    const QString folder = OpenedIn([](QFileDialog* chooser) { chooser->reject(); });
    EXPECT_EQ(folder, QDir(files.path()).absolutePath());
}

// However short the window, the three buttons and the status line stay in
// it below the form; only the form scrolls.
TEST_F(StatusLineTest, ButtonsAndStatusStayBelowTheFormAtAnyHeight) {
    // availableGeometry leaves out areas such as taskbars.
    const QRect screen = dialog.screen()->availableGeometry();
    auto* area = dialog.findChild<QScrollArea*>();
    // Near full height, then 400, then 250 pixels; the last is low enough that the form must
    // scroll.
    for (const int height : {screen.height() - 48, 400, 250}) {
        dialog.resize(dialog.width(), height);
        QApplication::processEvents();
        for (QWidget* below : {dialog.Control(Import), dialog.Control(Export), dialog.Control(Exit),
                               static_cast<QWidget*>(Status())}) {
            // The widget's rectangle in dialog coordinates, so it can be checked against
            // dialog.rect().
            const QRect inWindow(below->mapTo(&dialog, QPoint(0, 0)), below->size());
            EXPECT_TRUE(dialog.rect().contains(inWindow)) << height << " " << below->objectName().toStdString();
            EXPECT_TRUE(below->isVisible());
            // Kept outside the scroll area, so scrolling the form cannot move it.
            EXPECT_FALSE(area->isAncestorOf(below));
        }
    }
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the form should scroll at 250 pixels";
}

// The window opens no taller and no wider than the screen leaves room for,
// with the title bar and frame, so that nothing is below the screen's edge.
TEST_F(StatusLineTest, TheWindowFitsTheScreen) {
    // A newly built window, so its size is the one it opens with.
    CQuorvelDlg fresh;
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    const QRect screen = fresh.screen()->availableGeometry();
    const QMargins around = TitleAndFrame(fresh);
    const QString seen = QStringLiteral("window %1x%2, title bar and frame %3+%4 high, %5+%6 wide, on %7x%8")
                             .arg(fresh.width()).arg(fresh.height())
                             .arg(around.top()).arg(around.bottom()).arg(around.left()).arg(around.right())
                             .arg(screen.width()).arg(screen.height());
    // Stores the measured sizes in the test's report, even when the checks pass.
    RecordProperty("window", seen.toStdString());
    EXPECT_LE(fresh.height() + around.top() + around.bottom(), screen.height()) << seen.toStdString();
    EXPECT_LE(fresh.width() + around.left() + around.right(), screen.width()) << seen.toStdString();
}

}  // namespace
}  // namespace quorvel::test
