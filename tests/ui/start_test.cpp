// The window as it opens: factory values, captions, layout, window frame.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "expected_lists.h"
#include "gui_driver.h"
#include "record/factory_servers.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// One text field and the text it must show right after start, as UTF-8.
struct TextCase {
    ControlId id;
    const char* shown;
};

// What each text field shows right after start.
const TextCase kFactoryTexts[] = {
    {HangzhouPlatformAddress, factory::kHangzhouPlatformAddress.data()},
    {HangzhouGpsAddress, factory::kHangzhouGpsAddress.data()},
    {ShandongPlatformAddress, factory::kShandongPlatformAddress.data()},
    {ShandongGpsAddress, factory::kShandongGpsAddress.data()},
    {IpDistributionAddress, factory::kIpDistributionAddress.data()},
    {ClusterAddress, factory::kClusterAddress.data()},
    // The custom pair starts as a copy of the Shandong pair.
    {CustomPlatformAddress, factory::kShandongPlatformAddress.data()},
    {CustomGpsAddress, factory::kShandongGpsAddress.data()},
    {CustomGpsPort, "1395"},
    {ApnName, "ctnet"},
    {Apn1Account, "kelp"},
    {Apn1Password, "kelp"},
    {Apn2Account, "tzk.m2m"},
    {Apn2Password, "ptel.wave"},
    {Apn3Account, "morvo.m2m"},
    {Apn3Password, "ptel.wave"},
    {Apn4Account, "kelp"},
    {Apn4Password, "kelp"},
    {TtsText, "226BCE8F7F4F28756C51517FF95BB28B3A67"},
    {MenuPassword, "580317"},
    {LcdTime1, "10"},
    {LcdTime2, "30"},
    {LcdTime3, "60"},
    {LcdTime4, "300"},
    {LcdTime5, "0"},
    {DefaultLcdTime, "10"},
    {IndoorVolume, "233"},
    {PcbLayers, "4"},
    {OutdoorVolume, "240"},
    {DefaultPsn, "1000000000"},
};

// One choice and the entry it must show as selected right after start.
struct ChoiceCase {
    ControlId id;
    const char* shown;
};

// Factory selection of every choice; the test below checks that the table has as many entries as
// kChoices, so a new choice without an entry here fails.
const ChoiceCase kFactoryChoices[] = {
    {Model, "QT731x"},        {Customization, "无"},   {DefaultServer, "山东服"},
    {SecondaryServer, "杭州服"}, {Gps1Server, "杭州服"}, {Gps2Server, "杭州服"},
    {DefaultApn, "APN1"},     {TtsEncoding, "UNICODE"}, {AuthType, "无认证"},
    {ExplosionProof, "无"},
};

// One check box and whether it must start ticked.
struct CheckCase {
    ControlId id;
    bool checked;
};

// Factory state of every check box, counted against kCheckBoxes.
const CheckCase kFactoryChecks[] = {
    {ServerAutoMode, false},    {GpsAutoMode, false}, {ShowApnMenu, true},
    {ResetTextMessages, true},  {GpsEnabled, false},  {TextMessagesEnabled, false},
};

using StartTest = DialogTest;

// Compares each field's text with its table entry, then the table's size with kTextFields, so no
// text field goes unchecked.
TEST_F(StartTest, EveryTextFieldShowsTheFactoryValue) {
    for (const TextCase& c : kFactoryTexts) {
        EXPECT_EQ(Get<QLineEdit>(c.id)->text(), QString::fromUtf8(c.shown)) << static_cast<int>(c.id);
    }
    // With 30 entries in the table, kTextFields must hold 30 fields too.
    EXPECT_EQ(std::size(kFactoryTexts), kTextFields.size()) << "a text field has no expectation";
}

// Checks the selected entry of each choice, then every entry of each list in order against the
// expected lists.
TEST_F(StartTest, EveryChoiceShowsItsListAndTheFactorySelection) {
    for (const ChoiceCase& c : kFactoryChoices) {
        auto* list = Get<QComboBox>(c.id);
        EXPECT_EQ(list->currentText(), QString::fromUtf8(c.shown)) << static_cast<int>(c.id);
    }
    EXPECT_EQ(std::size(kFactoryChoices), kChoices.size()) << "a choice has no expectation";
    // The item texts are compared as UTF-16 strings so the Chinese entries match exactly, position
    // by position.
    for (const testing::ExpectedList& expected : testing::ExpectedLists()) {
        auto* list = Get<QComboBox>(expected.choice);
        std::vector<std::u16string> shown;
        for (int i = 0; i < list->count(); ++i) shown.push_back(U16(list->itemText(i)));
        EXPECT_EQ(shown, std::vector<std::u16string>(expected.items.begin(), expected.items.end()))
            << static_cast<int>(expected.choice);
    }
}

// Each check box's state against the table, and the table's size against kCheckBoxes.
TEST_F(StartTest, EveryCheckBoxShowsTheFactoryState) {
    for (const CheckCase& c : kFactoryChecks) {
        EXPECT_EQ(Get<QCheckBox>(c.id)->isChecked(), c.checked) << static_cast<int>(c.id);
    }
    EXPECT_EQ(std::size(kFactoryChecks), kCheckBoxes.size()) << "a check box has no expectation";
}

// Widgets whose object name starts with 'c' are taken as the form's controls; of these only
// ExplosionProof may be disabled, and of the text fields only LcdTime5 may be read-only.
TEST_F(StartTest, OnlyTheExplosionProofChoiceIsDisabledAndOnlyTheFifthTimeIsReadOnly) {
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->objectName().startsWith(u'c')) continue;
        const bool explosionProof = widget == dialog.Control(ExplosionProof);
        EXPECT_EQ(widget->isEnabled(), !explosionProof) << widget->objectName().toStdString();
    }
    for (ControlId id : kTextFields) {
        EXPECT_EQ(Get<QLineEdit>(id)->isReadOnly(), id == LcdTime5) << static_cast<int>(id);
    }
}

// Right after start both remembered selections are index 0, the first model and the first TTS
// encoding.
TEST_F(StartTest, RemembersModelZeroAndTheFirstEncoding) {
    EXPECT_EQ(dialog.Selections().selectedModel, 0);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 0);
}

// The title must carry the build's QUORVEL_VERSION; the window keeps its title bar and close box
// but has neither a minimise nor a maximise box, and it has an icon.
TEST_F(StartTest, WindowHasItsTitleACloseBoxAndNoMinimiseOrMaximiseBox) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvel(" QUORVEL_VERSION ". 2021.06.10)"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(dialog.windowIcon().isNull());
}

// The window's icon is the small picture, pixel for pixel the 48-pixel PNG
// that packages install.
TEST_F(StartTest, WindowIconIsTheSmallPicture) {
    // The icon offers exactly one size, 48 by 48.
    EXPECT_EQ(dialog.windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
    // Both images are converted to ARGB32 first, because QImage equality also compares formats and
    // would fail on pixels that match.
    const QImage shown = dialog.windowIcon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage packaged = QImage(QStringLiteral(QUORVEL_ICON_48_PNG)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_FALSE(packaged.isNull());
    EXPECT_EQ(shown, packaged);
}

// The window must fit inside the screen's available area in both directions.
TEST_F(StartTest, OpensNoTallerThanTheScreen) {
    const QRect available = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.height(), available.height());
    EXPECT_LE(dialog.width(), available.width());
    // The whole width of the form is visible: only vertical scrolling.
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    // The scroll area itself takes no focus, so Tab moves straight between the form's controls.
    EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);
}

// Neither default nor autoDefault may be set on any push button, so Return in a field presses no
// button.
TEST_F(StartTest, NoButtonIsADefaultButton) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }
}

// The group boxes found inside 参数 are listed in the order findChildren returns them, and the test
// expects exactly these four titles in this order.
TEST_F(StartTest, GroupBoxesNestInsideTheParameterBox) {
    auto* parameters = dialog.findChild<QGroupBox*>();
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->title(), QStringLiteral("参数"));
    QStringList inner;
    for (QGroupBox* group : parameters->findChildren<QGroupBox*>()) inner << group->title();
    EXPECT_EQ(inner, (QStringList{QStringLiteral("服务器列表"), QStringLiteral("APN列表"),
                                  QStringLiteral("系统参数"), QStringLiteral("其它")}));
}

// One group box, by its title, and the controls that must lie somewhere inside it.
struct ContainerCase {
    const char16_t* group;
    std::vector<ControlId> controls;
};

// For each title, finds the group box that carries it and checks that it is an ancestor of every
// listed control, however deep the nesting.
TEST_F(StartTest, EachControlSitsInItsGroup) {
    const ContainerCase cases[] = {
        {u"服务器列表",
         {HangzhouPlatformAddress, HangzhouGpsAddress, ShandongPlatformAddress, ShandongGpsAddress,
          IpDistributionAddress, ClusterAddress, CustomPlatformAddress, CustomGpsAddress,
          CustomGpsPort, DefaultServer, SecondaryServer, Gps1Server, Gps2Server, ServerAutoMode,
          GpsAutoMode, ServerListHelp}},
        {u"APN列表",
         {ApnName, ShowApnMenu, Apn1Account, Apn1Password, Apn2Account, Apn2Password,
          Apn3Account, Apn3Password, Apn4Account, Apn4Password, DefaultApn, ApnListHelp}},
        {u"系统参数",
         {TtsText, TtsEncoding, MenuPassword, ResetTextMessages, LcdTime1, LcdTime2, LcdTime3,
          LcdTime4, LcdTime5, DefaultLcdTime, SystemParamsHelp, AuthType, IndoorVolume,
          ExplosionProof, PcbLayers, OutdoorVolume}},
        {u"其它", {GpsEnabled, TextMessagesEnabled, DefaultPsn}},
    };
    for (const ContainerCase& c : cases) {
        QGroupBox* group = nullptr;
        // Scans all group boxes; if two had the same title, the last one found would be used.
        for (QGroupBox* candidate : dialog.findChildren<QGroupBox*>()) {
            if (candidate->title() == QString::fromUtf16(c.group)) group = candidate;
        }
        ASSERT_NE(group, nullptr);
        for (ControlId id : c.controls) {
            EXPECT_TRUE(group->isAncestorOf(dialog.Control(id)))
                << static_cast<int>(id) << " outside " << group->title().toStdString();
        }
    }
}

// Captions as the user reads them beside each control.
struct CaptionCase {
    ControlId id;
    const char16_t* caption;
};

// Each control must have exactly one label whose buddy it is, and that label must read the caption
// given here.
TEST_F(StartTest, CaptionsNameTheirControls) {
    const CaptionCase cases[] = {
        {Model, u"机型"}, {Customization, u"定制"}, {HangzhouPlatformAddress, u"杭州服:"},
        {HangzhouGpsAddress, u"GPS:"}, {ShandongPlatformAddress, u"山东服:"},
        {ShandongGpsAddress, u"GPS:"}, {IpDistributionAddress, u"IP分发:"},
        {ClusterAddress, u"集群服:"}, {CustomPlatformAddress, u"自定义:"},
        {CustomGpsAddress, u"GPS:"}, {DefaultServer, u"默认使用"}, {Gps1Server, u"GPS1"},
        {SecondaryServer, u"次选服"}, {Gps2Server, u"GPS2"}, {ServerAutoMode, u"模式"},
        {GpsAutoMode, u"模式"}, {ApnName, u"接入点:"}, {Apn1Account, u"APN1:"},
        {Apn2Account, u"APN2:"}, {Apn3Account, u"APN3:"}, {Apn4Account, u"APN4:"},
        {DefaultApn, u"默认使用"}, {TtsText, u"开机TTS播放"}, {TtsEncoding, u"开机TTS编码"},
        {MenuPassword, u"服务器菜单密码"}, {LcdTime1, u"LCD屏显示时间(s)"},
        {DefaultLcdTime, u"默认屏显示时间(s)"}, {AuthType, u"认证类型"},
        {IndoorVolume, u"公网室内模式音量"}, {ExplosionProof, u"防爆"}, {PcbLayers, u"PCB层数"},
        {OutdoorVolume, u"公网室外模式音量"}, {DefaultPsn, u"默认PSN"},
    };
    for (const CaptionCase& c : cases) {
        QStringList captions;
        // Every label pointing at the control is collected, so a second caption for the same
        // control also fails the comparison.
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy() == dialog.Control(c.id)) captions << label->text();
        }
        EXPECT_EQ(captions, QStringList{QString::fromUtf16(c.caption)}) << static_cast<int>(c.id);
    }
}

// For buttons and check boxes the caption is the widget's own text, not a separate label.
TEST_F(StartTest, ButtonsAndCheckBoxesCarryTheirTexts) {
    const CaptionCase cases[] = {
        {ModelHelp, u"机型说明"}, {ServerListHelp, u"服务器列表说明"}, {ApnListHelp, u"APN列表说明"},
        {SystemParamsHelp, u"系统参数说明"}, {Import, u"导入"}, {Export, u"导出"}, {Exit, u"退出"},
        {ServerAutoMode, u"自动"}, {GpsAutoMode, u"自动"}, {ShowApnMenu, u"显示APN菜单"},
        {ResetTextMessages, u"复位文本消息"}, {GpsEnabled, u"使能GPS功能，必须使能部标"},
        {TextMessagesEnabled, u"使能文本消息(部标)"},
    };
    for (const CaptionCase& c : cases) {
        EXPECT_EQ(Get<QAbstractButton>(c.id)->text(), QString::fromUtf16(c.caption)) << static_cast<int>(c.id);
    }
}

// Every control is named for screen readers: by its caption or by a name
// of its own, and no two controls share a name.
TEST_F(StartTest, EveryControlHasADistinctAccessibleName) {
    // The name a screen reader would use: an explicit accessible name first, otherwise a button's
    // own text, otherwise the text of the label whose buddy the control is; a control with none of
    // these gets an empty name and fails.
    QStringList names;
    auto nameOf = [this](QWidget* control) {
        if (!control->accessibleName().isEmpty()) return control->accessibleName();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy() == control) return label->text();
        }
        return QString();
    };
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (!control->objectName().startsWith(u'c')) continue;
        const QString name = nameOf(control);
        EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
        // Each name is checked against all earlier ones, so two controls showing the same caption,
        // such as the two GPS: fields, need accessible names of their own.
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
    }
}

// Nothing is cut or overlapping: every control gets at least the room it
// asks for, and no two controls share a pixel.
TEST_F(StartTest, ControlsNeitherOverlapNorGetCut) {
    // Works in the coordinates of the form inside the scroll area, the widget that can be taller
    // than the window.
    QWidget* form = dialog.findChild<QScrollArea*>()->widget();
    std::vector<std::pair<QWidget*, QRect>> placed;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // Labels count as well as 'c'-named controls; hidden widgets are skipped since they take
        // no room.
        const bool control = widget->objectName().startsWith(u'c') || qobject_cast<QLabel*>(widget);
        if (!control || !widget->isVisible()) continue;
        // The widget's rectangle mapped into form coordinates, so widgets in different group boxes
        // can be compared with each other.
        const QRect rect(widget->mapTo(form, QPoint(0, 0)), widget->size());
        EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << widget->objectName().toStdString();
        EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << widget->objectName().toStdString();
        // A rectangle sticking out of the form would be cut off at its edge.
        EXPECT_TRUE(form->rect().contains(rect)) << widget->objectName().toStdString();
        // Compares each widget against every one placed before it, so each pair is checked once.
        for (const auto& [other, otherRect] : placed) {
            EXPECT_FALSE(rect.intersects(otherRect))
                << widget->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
        }
        placed.emplace_back(widget, rect);
    }
    // With 30, 10 and 6 value controls, as the tests above tie the tables to these sizes, more
    // than 46 widgets must have been checked; fewer would mean the scan missed part of the form.
    EXPECT_GT(placed.size(), kTextFields.size() + kChoices.size() + kCheckBoxes.size());
}

}  // namespace
}  // namespace quorvel::test
