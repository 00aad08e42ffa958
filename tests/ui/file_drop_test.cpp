// A record file dropped onto the window is imported like a file chosen
// with 导入.
#include <array>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "expected_records.h"
#include "file_bytes.h"
#include "gui_driver.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"
#include "ui/status_line.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// Each test writes its record files into its own temporary directory, `files`, and drops them onto
// the window through Drop, which reports whether the drag was taken and which message boxes
// followed.
class FileDropTest : public DialogTest {
protected:
    // Hides the shared WriteFile so that a bare file name lands inside `files`; it returns the
    // full path, ready for QUrl::fromLocalFile.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        return test::WriteFile(files.filePath(name), bytes);
    }
    // An 826-byte QT731x record whose APN name says "dropped".
    static QByteArray DroppedRecord() { return RecordBytes(FactoryRecordWithApn("dropped")); }

    // Drags `urls` over `target` and drops them there, as the pointer would;
    // whether the target took the drag.
    bool Drop(QWidget* target, const QList<QUrl>& urls, std::vector<SeenBox>* seen = nullptr) {
        // The URLs travel as the drag's MIME data, which the drag-enter and the drop both carry,
        // so both events see the same list.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        // The drag-enter goes first, at the target's centre; if the target does not accept it, no
        // drop is sent and Drop returns false, so a refused drag can never start an import.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        // The drop runs inside AnswerMessageBoxes, so any box the import raises comes back in
        // `shown` instead of stopping the test; processEvents lets work queued by the drop finish
        // before the boxes are collected.
        std::vector<SeenBox> shown = AnswerMessageBoxes([&] {
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            QApplication::processEvents();
        });
        if (seen != nullptr) *seen = shown;
        return true;
    }
    // The status line's full text, which an import fills in with its result.
    QString Status() { return dialog.findChild<StatusLine*>()->FullText(); }

    QTemporaryDir files;
};

TEST_F(FileDropTest, AModel0FileDroppedOnTheWindowIsLoaded) {
    const QString path = WriteFile(QStringLiteral("radio.ini"), DroppedRecord());
    std::vector<SeenBox> seen;
    // A good file raises no message box at all, and the status line starts with "已导入：".
    ASSERT_TRUE(Drop(&dialog, {QUrl::fromLocalFile(path)}, &seen));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("dropped"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("已导入：")));
}

// Dropped on a text field, the file is imported; its name is not typed.
TEST_F(FileDropTest, AFileDroppedOnAFieldIsImportedNotTyped) {
    const QString path = WriteFile(QStringLiteral("radio.ini"), DroppedRecord());
    // The drop targets a line edit, not the dialog. The drag must still be taken and the file
    // imported, and the field must not gain the file's name as text.
    ASSERT_TRUE(Drop(Get<QLineEdit>(HangzhouPlatformAddress), {QUrl::fromLocalFile(path)}));
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("dropped"));
    EXPECT_FALSE(Get<QLineEdit>(HangzhouPlatformAddress)->text().contains(QStringLiteral("radio")));
}

TEST_F(FileDropTest, AShortFileIsRefusedWithTheMessageOfImport) {
    // 100 zero bytes are far short of the 826-byte record. The APN name is typed first, so the
    // test can show that the refused import leaves it untouched.
    const QString path = WriteFile(QStringLiteral("short.ini"), QByteArray(100, '\0'));
    Type(ApnName, QStringLiteral("typed"));
    std::vector<SeenBox> seen;
    ASSERT_TRUE(Drop(&dialog, {QUrl::fromLocalFile(path)}, &seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("文件长度不符合"));
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("typed"));
    // The status line repeats the box's message, with the path in the platform's native
    // separators.
    EXPECT_EQ(Status(), QStringLiteral("文件长度不符合：") + QDir::toNativeSeparators(path));
}

// Only a single local file is taken.
TEST_F(FileDropTest, TwoFilesOrARemoteOneAreNotTaken) {
    const QString a = WriteFile(QStringLiteral("a.ini"), DroppedRecord());
    const QString b = WriteFile(QStringLiteral("b.ini"), DroppedRecord());
    // Two local files, and then one https URL: each drag-enter is refused, so Drop returns false.
    // The APN name still differs from "dropped", which shows that neither reached an import.
    EXPECT_FALSE(Drop(&dialog, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
    EXPECT_FALSE(Drop(&dialog, {QUrl(QStringLiteral("https://example.com/sys.ini"))}));
    EXPECT_NE(Get<QLineEdit>(ApnName)->text(), QStringLiteral("dropped"));
}

}  // namespace
}  // namespace quorvel::test
