// The window's entries (导出到..., the export folder back to the default,
// About) in every part of the window's context menus, opened by the mouse
// and by the keyboard; message boxes wide enough for their caption.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "gui_driver.h"
#include "ui/status_line.h"

namespace quorvel::test {
namespace {

using enum ControlId;

const QString kAbout = QStringLiteral("关于 Quorvel(&A)...");
const QStringList kWindowEntries{QStringLiteral("导出到..."), QStringLiteral("恢复默认导出文件夹"), kAbout};

class ContextMenuTest : public DialogTest {
protected:
    // Runs `open`; records the entries of the menu that comes up and picks
    // `pick` from it (or closes it). An About box is recorded and closed.
    QStringList MenuFrom(const std::function<void()>& open, const QString& pick = QString()) {
        QStringList entries;
        WhileWindowsOpen(open, [&](QWidget* window) {
            if (auto* menu = qobject_cast<QMenu*>(window)) {
                for (QAction* action : menu->actions()) {
                    if (!action->isSeparator()) entries << action->text();
                }
                for (QAction* action : menu->actions()) {
                    if (!pick.isEmpty() && action->text() == pick) {
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                        return;
                    }
                }
                menu->close();
                return;
            }
            aboutTitle = window->windowTitle();
            window->close();
        });
        return entries;
    }
    QStringList RightClickMenu(QWidget* widget, const QString& pick = QString()) {
        const QPoint at = widget->mapTo(&dialog, widget->rect().center());
        return MenuFrom([&] { QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, at); }, pick);
    }
    QStringList KeyMenu(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        widget->setFocus(Qt::TabFocusReason);
        return MenuFrom([&] { QTest::keyClick(widget, key, modifiers); });
    }

    QString aboutTitle;
};

// A field keeps its own entries (undo, copy, paste...) and gets the
// window's after them, About last.
TEST_F(ContextMenuTest, AFieldsMenuEndsWithTheWindowsEntries) {
    const QStringList entries = RightClickMenu(dialog.Control(HangzhouPlatformAddress));
    ASSERT_GT(entries.size(), kWindowEntries.size());
    EXPECT_EQ(entries.mid(entries.size() - kWindowEntries.size()), kWindowEntries);
    EXPECT_EQ(entries.count(kAbout), 1);
}

TEST_F(ContextMenuTest, OtherPartsShowTheWindowsEntriesAlone) {
    for (QWidget* widget : {dialog.Control(Model), dialog.Control(ServerAutoMode), dialog.Control(ModelHelp),
                            dialog.Control(Export), static_cast<QWidget*>(dialog.findChild<StatusLine*>()),
                            static_cast<QWidget*>(dialog.findChild<QLabel*>(QStringLiteral("ttsDecoded")))}) {
        EXPECT_EQ(RightClickMenu(widget), kWindowEntries) << widget->objectName().toStdString();
    }
}

TEST_F(ContextMenuTest, AboutFromAFieldsMenuOpensTheAboutBox) {
    RightClickMenu(dialog.Control(ApnName), kAbout);
    EXPECT_EQ(aboutTitle, QStringLiteral("关于 Quorvel"));
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class MenuKeyTest : public ContextMenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, OpensTheMenuOfTheFocusedControl) {
    const QStringList fieldMenu = KeyMenu(dialog.Control(DefaultPsn), GetParam().key, GetParam().modifiers);
    ASSERT_GT(fieldMenu.size(), kWindowEntries.size());
    EXPECT_EQ(fieldMenu.back(), kAbout);
    EXPECT_EQ(fieldMenu.count(kAbout), 1) << "one menu, once";
    EXPECT_EQ(KeyMenu(dialog.Control(DefaultServer), GetParam().key, GetParam().modifiers), kWindowEntries);
    EXPECT_EQ(KeyMenu(dialog.Control(Exit), GetParam().key, GetParam().modifiers), kWindowEntries);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest,
                         ::testing::Values(KeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier},
                                           KeyCase{"MenuKey", Qt::Key_Menu, Qt::NoModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box leaves the window manager room for the whole caption in a bold
// face, with its icon and buttons, however short the message.
class MessageBoxWidthTest : public DialogTest {
protected:
    void TearDown() override { QCoreApplication::setApplicationName(savedName); }

    int ShownWidth(ControlId button) {
        int width = 0;
        WhileWindowsOpen([&] { QTest::mouseClick(dialog.Control(button), Qt::LeftButton); },
                         [&](QWidget* window) {
                             width = window->width();
                             window->close();
                         });
        return width;
    }
    // Beside its caption a title bar holds the window's icon and three
    // buttons, each about as wide as the bar is high.
    int TitleBarRoom() const {
        return 4 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    }
    static int BoldCaption() {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        return QFontMetrics(font).horizontalAdvance(QCoreApplication::applicationName());
    }

    QString savedName = QCoreApplication::applicationName();
};

TEST_F(MessageBoxWidthTest, RoomForTheWholeCaption) {
    Type(ApnName, QString(31, QLatin1Char('n')));  // "APN名字太长", a short message
    EXPECT_GE(ShownWidth(Export), BoldCaption() + TitleBarRoom());

    QCoreApplication::setApplicationName(QStringLiteral("一个相当长的程序名称用来看标题栏是否完整显示"));
    const int wide = ShownWidth(Export);
    EXPECT_GE(wide, BoldCaption() + TitleBarRoom());
    EXPECT_GT(BoldCaption(), 200);
}

}  // namespace
}  // namespace quorvel::test
