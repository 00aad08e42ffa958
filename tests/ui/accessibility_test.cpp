// What a screen reader hears, asked the way it asks: through each control's
// accessibility interface. Every list speaks as Qt's stock drop-down list
// does (its current item, its items, whether it is open, its caption through
// its label); every group by its own title.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui_driver.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// The caption each list is heard with, in the order of kChoices.
const std::vector<std::pair<ControlId, QString>> kListCaptions{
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

QAccessibleInterface* Described(QObject* object) {
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(object);
    if (described == nullptr) ADD_FAILURE() << "no accessibility interface";
    return described;
}

QString Said(QObject* object, QAccessible::Text what) {
    QAccessibleInterface* described = Described(object);
    return described == nullptr ? QString() : described->text(what);
}

// The names of what the list is labelled by: its caption first, then the
// group around it.
QStringList LabelledBy(QComboBox* list) {
    QStringList names;
    for (const auto& [label, relation] : Described(list)->relations(QAccessible::Label)) {
        names << label->text(QAccessible::Name);
    }
    return names;
}

// The names of the items the list offers, as its children tell them.
QStringList HeardItems(QComboBox* list) {
    QStringList items;
    QAccessibleInterface* described = Described(list);
    for (int i = 0; i < described->childCount(); ++i) {
        QAccessibleInterface* child = described->child(i);
        if (child->role() != QAccessible::List) continue;
        for (int j = 0; j < child->childCount(); ++j) items << child->child(j)->text(QAccessible::Name);
    }
    return items;
}

QStringList ShownItems(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// What a list is called where the platform names it: on Linux (AT-SPI) by
// its current item, elsewhere by its caption.
QString ExpectedName(const QComboBox* list, const QString& caption) {
#ifdef Q_OS_UNIX
    Q_UNUSED(caption);
    return list->currentText();
#else
    Q_UNUSED(list);
    return caption;
#endif
}

using AccessibilityTest = DialogTest;

TEST_F(AccessibilityTest, EveryListTellsItsCaptionCurrentItemItemsAndState) {
    ASSERT_EQ(kListCaptions.size(), kChoices.size());
    for (const auto& [id, caption] : kListCaptions) {
        SCOPED_TRACE(caption.toStdString());
        auto* list = Get<QComboBox>(id);
        QAccessibleInterface* described = Described(list);
        EXPECT_EQ(described->role(), QAccessible::ComboBox);
        EXPECT_EQ(described->text(QAccessible::Value), list->currentText());
        EXPECT_FALSE(list->currentText().isEmpty());
        EXPECT_EQ(described->text(QAccessible::Name), ExpectedName(list, caption));
        EXPECT_EQ(LabelledBy(list).value(0), caption);
        EXPECT_EQ(HeardItems(list), ShownItems(list));
        EXPECT_TRUE(described->state().expandable);
        EXPECT_FALSE(described->state().expanded);
    }
}

TEST_F(AccessibilityTest, TheClosedSecondaryServerListOffersItsItemsAtStart) {
    auto* list = Get<QComboBox>(SecondaryServer);
    EXPECT_EQ(Said(list, QAccessible::Value), QStringLiteral("杭州服"));
    EXPECT_EQ(HeardItems(list), (QStringList{QStringLiteral("杭州服"), QStringLiteral("山东服"),
                                             QStringLiteral("IP分发"), QStringLiteral("集群服"),
                                             QStringLiteral("自定义")}));
}

// The two lists share the caption 默认使用 on screen but not in speech.
TEST_F(AccessibilityTest, TheTwoDefaultListsAreToldApart) {
    for (ControlId id : {DefaultServer, DefaultApn}) {
        auto* label = qobject_cast<QLabel*>(
            Described(Get<QComboBox>(id))->relations(QAccessible::Label).value(0).first->object());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("默认使用"));
    }
    EXPECT_NE(LabelledBy(Get<QComboBox>(DefaultServer)).value(0), LabelledBy(Get<QComboBox>(DefaultApn)).value(0));
}

// The explosion-proof list is disabled while QT731x is chosen; its value can
// still be heard.
TEST_F(AccessibilityTest, TheDisabledExplosionProofListTellsItsValue) {
    auto* list = Get<QComboBox>(ExplosionProof);
    ASSERT_FALSE(list->isEnabled());
    QAccessibleInterface* described = Described(list);
    EXPECT_TRUE(described->state().disabled);
    EXPECT_EQ(described->text(QAccessible::Value), QStringLiteral("无"));
    EXPECT_EQ(described->text(QAccessible::Name), ExpectedName(list, QStringLiteral("防爆")));
    EXPECT_EQ(HeardItems(list), ShownItems(list));
}

// Moving a list with the arrow keys changes what it is heard with (Qt tells
// AT-SPI of a list's new name when its value changes).
TEST_F(AccessibilityTest, AnArrowKeyChangesWhatTheListIsHeardWith) {
    auto* list = Get<QComboBox>(DefaultServer);
    const QString before = Said(list, QAccessible::Value);
    PickWithKeys(DefaultServer, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), QStringLiteral("IP分发"));
    EXPECT_NE(before, list->currentText());
    EXPECT_EQ(Said(list, QAccessible::Value), QStringLiteral("IP分发"));
    EXPECT_EQ(Said(list, QAccessible::Name), ExpectedName(list, QStringLiteral("默认使用服务器")));
}

// A screen reader's "open" action drops the list down, and the list then
// says that it is open; closed again, it says so too.
TEST_F(AccessibilityTest, AListOpensThroughItsActionAndTellsThatItIsOpen) {
    auto* list = Get<QComboBox>(AuthType);
    QAccessibleInterface* described = Described(list);
    QAccessibleActionInterface* actions = described->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
    EXPECT_TRUE(described->state().expanded);
    list->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->view()->isVisible(); }));
    EXPECT_FALSE(described->state().expanded);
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
