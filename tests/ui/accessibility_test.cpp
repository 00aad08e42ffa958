// What a screen reader hears: every list by its caption, with its current
// item as the value; every group by its own title.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "gui_driver.h"

namespace quorvel::test {
namespace {

using enum ControlId;

class AccessibilityTest : public DialogTest {
protected:
    static QString Said(QObject* object, QAccessible::Text what) {
        QAccessibleInterface* described = QAccessible::queryAccessibleInterface(object);
        return described == nullptr ? QString() : described->text(what);
    }
};

TEST_F(AccessibilityTest, ListsAreAnnouncedByTheirCaption) {
    const std::vector<std::pair<ControlId, QString>> captions{
        {Model, QStringLiteral("机型")},
        {Customization, QStringLiteral("定制")},
        {DefaultServer, QStringLiteral("默认使用服务器")},
        {SecondaryServer, QStringLiteral("次选服")},
        {Gps1Server, QStringLiteral("GPS1")},
        {Gps2Server, QStringLiteral("GPS2")},
        {DefaultApn, QStringLiteral("默认使用APN")},
        {TtsEncoding, QStringLiteral("开机TTS编码")},
        {AuthType, QStringLiteral("认证类型")},
        {ExplosionProof, QStringLiteral("防爆")},
    };
    ASSERT_EQ(captions.size(), kChoices.size());
    for (const auto& [id, caption] : captions) {
        auto* list = Get<QComboBox>(id);
        EXPECT_EQ(Said(list, QAccessible::Name), caption) << static_cast<int>(id);
        EXPECT_EQ(Said(list, QAccessible::Value), list->currentText()) << static_cast<int>(id);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->role(), QAccessible::ComboBox);
    }
    // The value follows the list.
    PickWithKeys(DefaultServer, Qt::Key_Down);
    EXPECT_EQ(Said(Get<QComboBox>(DefaultServer), QAccessible::Value), QStringLiteral("IP分发"));
    EXPECT_EQ(Said(Get<QComboBox>(DefaultServer), QAccessible::Name), QStringLiteral("默认使用服务器"));
}

// A screen reader's "open" action drops the list down.
TEST_F(AccessibilityTest, AListOpensThroughItsAction) {
    auto* list = Get<QComboBox>(AuthType);
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(list)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(list->view()->isVisible());
    list->hidePopup();
}

// Boxes whose caption is shared, or that have none, are announced by a name
// that tells them apart.
TEST_F(AccessibilityTest, FieldsWithoutACaptionOfTheirOwnHaveANameThatTellsThemApart) {
    const std::vector<std::pair<ControlId, QString>> names{
        {HangzhouGpsAddress, QStringLiteral("杭州服GPS")},
        {ShandongGpsAddress, QStringLiteral("山东服GPS")},
        {CustomGpsAddress, QStringLiteral("自定义GPS")},
        {CustomGpsPort, QStringLiteral("自定义GPS端口")},
        {ServerAutoMode, QStringLiteral("服务器模式自动")},
        {GpsAutoMode, QStringLiteral("GPS模式自动")},
        {Apn1Password, QStringLiteral("APN1密码")},
        {Apn4Password, QStringLiteral("APN4密码")},
        {LcdTime1, QStringLiteral("LCD屏显示时间1")},
        {LcdTime5, QStringLiteral("LCD屏显示时间5")},
    };
    for (const auto& [id, name] : names) EXPECT_EQ(Said(dialog.Control(id), QAccessible::Name), name) << static_cast<int>(id);
    EXPECT_EQ(Said(dialog.findChild<QPushButton*>(QStringLiteral("greetingButton")), QAccessible::Name),
              QStringLiteral("按文字输入开机TTS播放"));
}

TEST_F(AccessibilityTest, GroupsAreAnnouncedByTheirOwnTitle) {
    QStringList said;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        EXPECT_EQ(Said(group, QAccessible::Name), group->title());
        said << Said(group, QAccessible::Name);
    }
    said.sort();
    EXPECT_EQ(said, (QStringList{QStringLiteral("APN列表"), QStringLiteral("其它"), QStringLiteral("参数"),
                                 QStringLiteral("服务器列表"), QStringLiteral("系统参数")}));
}

}  // namespace
}  // namespace quorvel::test
