// The About box, reached through the form's context menu.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "gui_driver.h"

namespace quorvel::test {
namespace {

// What the About box showed.
struct SeenAbout {
    // The window title of the About box.
    QString title;
    // Only labels with non-empty text, in the order findChildren returns them.
    QStringList texts;
    // Set when any label of the box carries a pixmap, even one without text.
    bool hasIcon = false;
    QStringList buttons;
    // Stays empty if no button of the box is the default.
    QString defaultButton;
};

class AboutTest : public DialogTest {
protected:
    // Right-clicks `where` (a point of the window) and picks the entry
    // `entry` of the menu that opens; answers the About box with `close`.
    void OpenAbout(QPoint where, const QString& entry, void (*close)(QDialog*)) {
        WhileWindowsOpen(
            [&] { QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, where); },
            [&](QWidget* window) {
                if (auto* menu = qobject_cast<QMenu*>(window)) {
                    // All entries are recorded before one is picked, so menuEntries holds the
                    // whole menu even when `entry` is missing; a separator adds an empty string.
                    for (QAction* action : menu->actions()) menuEntries << action->text();
                    for (QAction* action : menu->actions()) {
                        if (action->text() != entry) continue;
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                        return;
                    }
                    // No entry matched: the menu is closed so that no About box opens, and `seen`
                    // stays empty for the test to fail on.
                    menu->close();
                    return;
                }
                auto* about = qobject_cast<QDialog*>(window);
                if (about == nullptr) {
                    // Any other window that is not a dialog is closed rather than inspected.
                    window->close();
                    return;
                }
                seen.title = about->windowTitle();
                for (QLabel* label : about->findChildren<QLabel*>()) {
                    // Checked before the empty-text skip, because the icon label has no text of
                    // its own.
                    if (!label->pixmap().isNull()) seen.hasIcon = true;
                    if (label->text().isEmpty()) continue;
                    seen.texts << label->text();
                    // Each text label must be plain text, so markup in the version or note would
                    // be shown as written.
                    EXPECT_EQ(label->textFormat(), Qt::PlainText);
                }
                for (QPushButton* button : about->findChildren<QPushButton*>()) {
                    seen.buttons << button->text();
                    if (button->isDefault()) seen.defaultButton = button->text();
                }
                // How the box is closed is the test's parameter.
                close(about);
            });
    }

    // A point of the form away from any field: the top left corner of the
    // "参数" group's frame.
    QPoint FormBackground() {
        QWidget* model = dialog.Control(ControlId::Model);
        // A point 4 px below the model list's bottom-left corner and 4 px to its left, in dialog
        // coordinates; with the list at (100, 50) and 20 px high, this gives (96, 74).
        return model->mapTo(&dialog, QPoint(0, model->height() + 4)) - QPoint(4, 0);
    }

    QStringList menuEntries;
    SeenAbout seen;
};

struct CloseAboutCase {
    const char* how;
    void (*close)(QDialog*);
};

class AboutCloseTest : public AboutTest, public ::testing::WithParamInterface<CloseAboutCase> {};

TEST_P(AboutCloseTest, ShowsTheIconTheVersionAndTheNoteThenReturnsToTheForm) {
    // The entry must match the action's text exactly, mnemonic marker included.
    OpenAbout(FormBackground(), QStringLiteral("关于 Quorvel(&A)..."), GetParam().close);
    // The window's entries, then a separator and About last.
    EXPECT_EQ(menuEntries, (QStringList{QStringLiteral("导出到..."), QStringLiteral("恢复默认导出文件夹"), QString(),
                                        QStringLiteral("关于 Quorvel(&A)...")}));
    EXPECT_EQ(seen.title, QStringLiteral("关于 Quorvel"));
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.texts, (QStringList{QStringLiteral("Quorvel，" QUORVEL_VERSION "版"), QStringLiteral("* 添加默认PSN变量")}));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("确定")});
    EXPECT_EQ(seen.defaultButton, QStringLiteral("确定"));
    // Closing the box by any of the four ways leaves the form open with its first model still
    // chosen.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Selections().selectedModel, 0);
}

INSTANTIATE_TEST_SUITE_P(
    OkEscapeAndCloseBox, AboutCloseTest,
    ::testing::Values(
        CloseAboutCase{"Ok",
                       [](QDialog* about) {
                           QTest::mouseClick(about->findChild<QPushButton*>(), Qt::LeftButton);
                       }},
        CloseAboutCase{"Enter", [](QDialog* about) { QTest::keyClick(about, Qt::Key_Return); }},
        CloseAboutCase{"Escape", [](QDialog* about) { QTest::keyClick(about, Qt::Key_Escape); }},
        CloseAboutCase{"CloseBox", [](QDialog* about) { about->close(); }}),
    [](const ::testing::TestParamInfo<CloseAboutCase>& info) { return std::string(info.param.how); });

}  // namespace
}  // namespace quorvel::test
