// The handlers behind the user's actions, and the rule that only a user's
// action runs them.
#include <map>
#include <ostream>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "form/load_record.h"
#include "gui_driver.h"
#include "record/factory_defaults.h"
#include "ui/help_texts.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// Every value of the form, read from the widgets.
struct Snapshot {
    std::map<ControlId, QString> texts;
    std::map<ControlId, int> selections;
    std::map<ControlId, bool> checks;
    bool operator==(const Snapshot&) const = default;
};

class HandlersTest : public DialogTest {
protected:
    Snapshot Take() {
        Snapshot shot;
        for (ControlId id : kTextFields) shot.texts[id] = Get<QLineEdit>(id)->text();
        for (ControlId id : kChoices) shot.selections[id] = Get<QComboBox>(id)->currentIndex();
        for (ControlId id : kCheckBoxes) shot.checks[id] = Get<QCheckBox>(id)->isChecked();
        return shot;
    }
    bool ExplosionProofEnabled() { return Get<QComboBox>(ExplosionProof)->isEnabled(); }
};

TEST_F(HandlersTest, ChoosingTheModelWithKeysSwitchesTheExplosionProofChoiceAndKeepsTheForm) {
    Snapshot before = Take();
    PickWithKeys(Model, Qt::Key_Down);
    EXPECT_EQ(dialog.Selections().selectedModel, 1);
    EXPECT_TRUE(ExplosionProofEnabled());
    Snapshot after = Take();
    EXPECT_EQ(after.selections[Model], 1);
    after.selections[Model] = before.selections[Model];
    EXPECT_EQ(after, before);

    PickWithKeys(Model, Qt::Key_Up);
    EXPECT_EQ(dialog.Selections().selectedModel, 0);
    EXPECT_FALSE(ExplosionProofEnabled());
    EXPECT_EQ(Take(), before);
}

TEST_F(HandlersTest, ChoosingTheModelWithTheMouseKeepsTheExplosionProofSelection) {
    PickWithMouse(Model, 1);
    ASSERT_EQ(dialog.Selections().selectedModel, 1);
    ASSERT_TRUE(ExplosionProofEnabled());
    PickWithMouse(ExplosionProof, 1);
    Snapshot chosen = Take();

    PickWithMouse(Model, 0);
    EXPECT_EQ(dialog.Selections().selectedModel, 0);
    EXPECT_FALSE(ExplosionProofEnabled());
    EXPECT_EQ(Get<QComboBox>(ExplosionProof)->currentText(), QStringLiteral("防爆"));
    Snapshot back = Take();
    back.selections[Model] = chosen.selections[Model];
    EXPECT_EQ(back, chosen);
}

TEST_F(HandlersTest, ChoosingTheTtsEncodingIsRemembered) {
    PickWithMouse(TtsEncoding, 1);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 1);
    PickWithKeys(TtsEncoding, Qt::Key_Up);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 0);
}

// How a user toggles a check box: a click on it or Space while it has focus.
struct ToggleCase {
    const char* how;
    void (*toggle)(DialogTest&, QCheckBox*);
};

class GpsCheckTest : public HandlersTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(GpsCheckTest, CheckingGpsChecksTextMessagesAndUncheckingLeavesThem) {
    auto* gps = Get<QCheckBox>(GpsEnabled);
    auto* text = Get<QCheckBox>(TextMessagesEnabled);
    ASSERT_FALSE(gps->isChecked());
    ASSERT_FALSE(text->isChecked());

    GetParam().toggle(*this, gps);
    EXPECT_TRUE(gps->isChecked());
    EXPECT_TRUE(text->isChecked());

    GetParam().toggle(*this, gps);
    EXPECT_FALSE(gps->isChecked());
    EXPECT_TRUE(text->isChecked());

    // The text messages can still be switched off by hand while GPS is on.
    GetParam().toggle(*this, gps);
    GetParam().toggle(*this, text);
    EXPECT_TRUE(gps->isChecked());
    EXPECT_FALSE(text->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    ByMouseAndKey, GpsCheckTest,
    ::testing::Values(
        ToggleCase{"Click",
                   [](DialogTest&, QCheckBox* box) {
                       QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                   }},
        ToggleCase{"Space",
                   [](DialogTest&, QCheckBox* box) {
                       box->setFocus(Qt::TabFocusReason);
                       QTest::keyClick(box, Qt::Key_Space);
                   }}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.how); });

struct HelpCase {
    ControlId button;
    const char* text;
};

class HelpTextTest : public HandlersTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTextTest, ShowsItsTextInAPlainBoxWithOneOkButton) {
    Snapshot before = Take();
    const std::vector<SeenBox> seen = ClickButton(GetParam().button);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QString::fromUtf8(GetParam().text));
    // Captioned with the executable's file name, without folder or ending.
    EXPECT_EQ(seen[0].title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen[0].buttonTexts, QStringList{QStringLiteral("确定")});
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(dialog.isVisible());
}

// The texts as the user reads them, each line ending in CR LF where the
// text has more than one.
INSTANTIATE_TEST_SUITE_P(
    FourButtons, HelpTextTest,
    ::testing::Values(
        HelpCase{ModelHelp, "当前版本支持QT731x及QT96x"},
        HelpCase{ServerListHelp,
                 "为作兼容后续开发，工具直接支持服务器列表菜单的选择操作\r\n有些旧的对讲机软件可能不支持此列表菜单，可能无效\r\n"},
        HelpCase{ApnListHelp, "APN列表，即可菜单上支持切换APN\r\n且APN4支持串口修改功能\r\n"},
        HelpCase{SystemParamsHelp,
                 "服务菜单密码 即上述服务器列表信息是在菜单上显示的，此处为菜单密码\r\n"}),
    [](const ::testing::TestParamInfo<HelpCase>& info) {
        return std::to_string(static_cast<int>(info.param.button));
    });

// Setting a control from code, as loading does, must never run a handler.
// "导出" only reads the form: whether it writes or refuses, every value and
// both remembered selections stay as they were. The focus stays on the button
// after a write and goes to the field that needs mending after a refusal.
struct ExportCase {
    const char* name;
    int ttsLength;  // 80 is one too many
    const char* message;
    ControlId focused;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ExportReadsOnlyTest : public HandlersTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportReadsOnlyTest, LeavesTheFormTheFocusAndTheSelections) {
    const QString expected = QString::fromUtf8(GetParam().message);
    PickWithKeys(Model, Qt::Key_Down);
    PickWithKeys(TtsEncoding, Qt::Key_Down);
    Type(TtsText, QStringLiteral("x").repeated(GetParam().ttsLength));
    Type(DefaultLcdTime, QStringLiteral(" ６０s"));
    const Snapshot before = Take();
    const SelectionMembers members = dialog.Selections();
    QWidget* exportButton = dialog.Control(Export);
    exportButton->setFocus(Qt::TabFocusReason);

    const std::vector<SeenBox> seen =
        AnswerMessageBoxes([exportButton] { QTest::keyClick(exportButton, Qt::Key_Space); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, expected);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(dialog.Selections().selectedModel, members.selectedModel);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, members.selectedTtsEncoding);
    EXPECT_EQ(dialog.focusWidget(), dialog.Control(GetParam().focused));
}

INSTANTIATE_TEST_SUITE_P(WrittenOrRefused, ExportReadsOnlyTest,
                         ::testing::Values(ExportCase{"Written", 79, "文件导出成功", Export},
                                           ExportCase{"Refused", 80, "TTS太长,最多20个字", TtsText}),
                         [](const ::testing::TestParamInfo<ExportCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HandlersTest, SettingControlsFromCodeRunsNoHandler) {
    FormState& form = dialog.Form();
    form.SetSelection(Model, 1);
    form.SetSelection(TtsEncoding, 1);
    form.SetCheck(GpsEnabled, true);
    EXPECT_EQ(dialog.Selections().selectedModel, 0);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 0);
    EXPECT_FALSE(ExplosionProofEnabled());
    EXPECT_FALSE(Get<QCheckBox>(TextMessagesEnabled)->isChecked());
}

TEST_F(HandlersTest, LoadingARecordRunsNoHandler) {
    // A model-0 record with GPS off and the text messages off, loaded while
    // the form shows GPS on and the second model: the load alone decides.
    ClickCheck(GpsEnabled);
    PickWithMouse(Model, 1);
    ConfigRecord record = FactoryRecord();
    record.SetU8(layout::kTtsEncoding, 1);
    SelectionMembers members = dialog.Selections();
    LoadRecord(record, dialog.Form(), members);
    EXPECT_FALSE(Get<QCheckBox>(GpsEnabled)->isChecked());
    EXPECT_FALSE(Get<QCheckBox>(TextMessagesEnabled)->isChecked());
    // The dialog's own members follow only the user's choices.
    EXPECT_EQ(dialog.Selections().selectedModel, 1);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 0);
    EXPECT_EQ(members.selectedTtsEncoding, 1);
}

}  // namespace
}  // namespace quorvel::test
