// The keyboard: tab order, Enter, Escape, and what the fields accept.
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "gui_driver.h"
#include "ui/help_texts.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// A control's widget is named "c" followed by its number, so "c12" gives 12. A null widget, a name
// without the leading "c" (such as the added "greetingButton") or a "c" not followed by a number
// all give ControlId{0}, because toInt returns 0 when it cannot parse.
ControlId IdOf(const QWidget* widget) {
    if (widget == nullptr || !widget->objectName().startsWith(u'c')) return ControlId{0};
    return static_cast<ControlId>(widget->objectName().mid(1).toInt());
}

// The order Tab follows from "退出" under the second model. TabOrderUnder drops ExplosionProof from
// it for the first model, where that choice is disabled.
const std::vector<ControlId> kExpectedTabOrder{
    Exit, Model, HangzhouPlatformAddress, HangzhouGpsAddress, ShandongPlatformAddress,
    ShandongGpsAddress, IpDistributionAddress, ClusterAddress, CustomPlatformAddress,
    CustomGpsAddress, ShowApnMenu, Apn1Account, Apn1Password, Apn2Account, Apn2Password,
    Apn3Account, Apn3Password, Apn4Account, Apn4Password, TtsText, MenuPassword, LcdTime1,
    LcdTime2, LcdTime3, LcdTime4, LcdTime5, DefaultLcdTime, ResetTextMessages, ModelHelp,
    ServerListHelp, ApnListHelp, SystemParamsHelp, Export, Import, DefaultServer, DefaultApn,
    TtsEncoding, AuthType, ApnName, IndoorVolume, PcbLayers, OutdoorVolume, ExplosionProof,
    CustomGpsPort, SecondaryServer, Gps1Server, Gps2Server, Customization, ServerAutoMode,
    GpsAutoMode, GpsEnabled, TextMessagesEnabled, DefaultPsn,
};

// What the window adds to the form comes after all of the above.
const QStringList kAddedStops{QStringLiteral("greetingButton"), QStringLiteral("exportToButton")};

// Joins the ids into one string, so that a failed comparison prints both whole sequences side by
// side. For example, ids 3 and 7 give "3 7 ".
std::string Listed(const std::vector<ControlId>& ids) {
    std::string text;
    for (ControlId id : ids) text += std::to_string(static_cast<int>(id)) + " ";
    return text;
}

// Keyboard tests send keys to whatever widget holds the focus and identify the result by IdOf.
class KeyboardTest : public DialogTest {
protected:
    // The focused control after pressing `key` on the focused widget.
    ControlId Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // The key goes to the current focus widget, so repeated presses walk on from wherever the
        // last one left the focus.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return IdOf(QApplication::focusWidget());
    }
    // Within the scrolled part of the form, or below it with the buttons,
    // which never scroll.
    bool VisibleInScrollArea(QWidget* widget) {
        // Takes the first scroll area the dialog holds; the form's fields scroll inside its
        // viewport.
        QWidget* viewport = dialog.findChild<QScrollArea*>()->viewport();
        // A field inside the viewport is checked against the viewport's rectangle. Anything else,
        // such as the fixed buttons, is checked against the whole dialog.
        QWidget* frame = viewport->isAncestorOf(widget) ? viewport : &dialog;
        // contains needs the whole rectangle inside the frame, so a field only half scrolled into
        // view fails.
        const QRect rect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
        return frame->rect().contains(rect);
    }
};

TEST_F(KeyboardTest, ExitHoldsTheFocusWhenTheWindowOpens) {
    // Only SetUp has run at this point, so this is the focus the window gives itself when it is
    // shown.
    EXPECT_EQ(IdOf(QApplication::focusWidget()), Exit);
}

// The order Tab follows under a model: the explosion-proof choice takes
// part only while it is enabled, that is under the second model.
std::vector<ControlId> TabOrderUnder(int model) {
    // Under model 0 the list comes out one entry shorter than kExpectedTabOrder.
    std::vector<ControlId> order;
    for (ControlId id : kExpectedTabOrder) {
        if (id != ExplosionProof || model == 1) order.push_back(id);
    }
    return order;
}

class TabOrderTest : public KeyboardTest, public ::testing::WithParamInterface<int> {
protected:
    // PickWithKeys leaves the focus on the model choice, so the focus is put back on "退出"
    // afterwards; both tab walks start from there.
    void SetUp() override {
        KeyboardTest::SetUp();
        if (GetParam() == 1) PickWithKeys(Model, Qt::Key_Down);
        ASSERT_EQ(dialog.Selections().selectedModel, GetParam());
        dialog.Control(Exit)->setFocus(Qt::TabFocusReason);
    }
};

// Tab walks every enabled control once in the dialog's order, scrolling
// each into view, and comes back to "退出".
TEST_P(TabOrderTest, TabVisitsEveryControlInOrderAndScrollsItIntoView) {
    const std::vector<ControlId> expected = TabOrderUnder(GetParam());
    std::vector<ControlId> visited{IdOf(QApplication::focusWidget())};
    // Starts at 1 because "退出" is already recorded as the first visited control; each Tab adds the
    // next one.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        visited.push_back(Press(Qt::Key_Tab));
        EXPECT_TRUE(VisibleInScrollArea(QApplication::focusWidget())) << static_cast<int>(visited.back());
    }
    EXPECT_EQ(Listed(visited), Listed(expected));
    // The added stops have no control number, so they are recognised by object name. One more Tab
    // must then wrap round to "退出".
    for (const QString& added : kAddedStops) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), added);
    }
    EXPECT_EQ(Press(Qt::Key_Tab), Exit);
}

TEST_P(TabOrderTest, ShiftTabWalksBackwards) {
    const std::vector<ControlId> expected = TabOrderUnder(GetParam());
    // Shift+Tab from "退出" first reaches the added stops in reverse order and then the form's
    // controls from last to first.
    for (auto added = kAddedStops.crbegin(); added != kAddedStops.crend(); ++added) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), *added);
    }
    std::vector<ControlId> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Inserting at the front rebuilds the forward order. The last of the expected.size()
        // presses lands on "退出" itself, which therefore becomes the first entry.
        visited.insert(visited.begin(), Press(Qt::Key_Backtab, Qt::ShiftModifier));
        EXPECT_TRUE(VisibleInScrollArea(QApplication::focusWidget())) << static_cast<int>(visited.front());
    }
    EXPECT_EQ(Listed(visited), Listed(expected));
}

INSTANTIATE_TEST_SUITE_P(BothModels, TabOrderTest, ::testing::Values(0, 1));

struct EnterCase {
    ControlId field;
    Qt::Key key;
};

class EnterInFieldTest : public KeyboardTest, public ::testing::WithParamInterface<EnterCase> {};

// Enter or Return in a field must not act like a default button: no message box, the window stays
// open with result 0, and the focus stays put.
TEST_P(EnterInFieldTest, LeavesTheWindowOpenAndTheFormAsItWas) {
    QWidget* field = dialog.Control(GetParam().field);
    field->setFocus(Qt::TabFocusReason);
    const std::vector<SeenBox> seen = AnswerMessageBoxes([&] { QTest::keyClick(field, GetParam().key); });
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// Mixes the main Return key with Key_Enter, so that both keys are covered over different kinds of
// control.
INSTANTIATE_TEST_SUITE_P(
    EditsListsAndChecks, EnterInFieldTest,
    ::testing::Values(EnterCase{HangzhouPlatformAddress, Qt::Key_Return},
                      EnterCase{TtsText, Qt::Key_Enter}, EnterCase{DefaultPsn, Qt::Key_Return},
                      EnterCase{LcdTime5, Qt::Key_Return}, EnterCase{DefaultServer, Qt::Key_Return},
                      EnterCase{GpsAutoMode, Qt::Key_Enter}));

class KeyOnButtonTest : public KeyboardTest, public ::testing::WithParamInterface<Qt::Key> {};

// Enter, Return and Space on a focused push button each press it, which here opens the model help
// box.
TEST_P(KeyOnButtonTest, PressesTheFocusedButton) {
    auto* button = Get<QPushButton>(ModelHelp);
    button->setFocus(Qt::TabFocusReason);
    const std::vector<SeenBox> seen = AnswerMessageBoxes([&] { QTest::keyClick(button, GetParam()); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QString::fromUtf8(help::kModel));
    EXPECT_TRUE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EnterReturnSpace, KeyOnButtonTest,
                         ::testing::Values(Qt::Key_Enter, Qt::Key_Return, Qt::Key_Space));

// The ways a user ends the window; with the form as it started, each ends
// it without a question.
struct CloseCase {
    const char* how;
    // The DialogTest parameter lets a way of closing reach the fixture; none of the three cases
    // uses it.
    void (*close)(DialogTest&, CQuorvelDlg&);
};

class CloseTest : public KeyboardTest, public ::testing::WithParamInterface<CloseCase> {};

// Each way of closing must hide the window with QDialog::Rejected and ask nothing, because the
// form is unchanged since the window started.
TEST_P(CloseTest, EndsTheWindowAsCancel) {
    const std::vector<SeenBox> seen = AnswerMessageBoxes([&] { GetParam().close(*this, dialog); });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeWays, CloseTest,
    ::testing::Values(
        CloseCase{"Escape",
                  [](DialogTest&, CQuorvelDlg& dialog) {
                      // The focus sits in a text field, so Escape has to pass from the field up to
                      // the dialog.
                      dialog.Control(ControlId::TtsText)->setFocus(Qt::TabFocusReason);
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                  }},
        CloseCase{"ExitButton",
                  [](DialogTest&, CQuorvelDlg& dialog) {
                      QTest::mouseClick(dialog.Control(ControlId::Exit), Qt::LeftButton);
                  }},
        CloseCase{"CloseBox", [](DialogTest&, CQuorvelDlg& dialog) { dialog.close(); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.how); });

class DigitFieldTest : public KeyboardTest, public ::testing::WithParamInterface<ControlId> {};

TEST_P(DigitFieldTest, TakesOnlyDigitsFromTheKeyboard) {
    // Letters, the minus sign, the space, the dot and the full-width digit (which Type sends as
    // input-method text) are all dropped, so "1a2-3 b4.５" leaves "1234".
    Type(GetParam(), QStringLiteral("1a2-3 b4.５"));
    EXPECT_EQ(Get<QLineEdit>(GetParam())->text(), QStringLiteral("1234"));
}

TEST_P(DigitFieldTest, RefusesAPasteWithAnythingButDigits) {
    auto* edit = Get<QLineEdit>(GetParam());
    // Type leaves the cursor at the end, so an accepted paste is appended: "345" after "12" gives
    // "12345".
    Type(GetParam(), QStringLiteral("12"));
    // Pasted one after the other: the text after each paste.
    const std::pair<QString, QString> pastes[] = {
        {QStringLiteral("3x4"), QStringLiteral("12")},
        {QStringLiteral("-5"), QStringLiteral("12")},
        {QStringLiteral("３"), QStringLiteral("12")},
        {QStringLiteral("345"), QStringLiteral("12345")},
    };
    // A paste holding any character other than an ASCII digit is refused as a whole, so the text
    // stays "12"; it is not filtered down to its digits.
    for (const auto& [pasted, after] : pastes) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), after) << "after pasting " << pasted.toStdString();
    }
}

// Each digit-only field becomes its own test, named by its control number.
INSTANTIATE_TEST_SUITE_P(EachDigitField, DigitFieldTest, ::testing::ValuesIn(kDigitOnlyFields),
                         [](const ::testing::TestParamInfo<ControlId>& info) {
                             return std::to_string(static_cast<int>(info.param));
                         });

TEST_F(KeyboardTest, OtherFieldsTakeAnyText) {
    // A field outside kDigitOnlyFields keeps letters, signs, spaces and non-ASCII text exactly as
    // typed.
    Type(CustomGpsAddress, QStringLiteral("a-1.b 中"));
    EXPECT_EQ(Get<QLineEdit>(CustomGpsAddress)->text(), QStringLiteral("a-1.b 中"));
}

TEST_F(KeyboardTest, TheFifthScreenTimeCannotBeTypedInto) {
    auto* edit = Get<QLineEdit>(LcdTime5);
    edit->setFocus(Qt::TabFocusReason);
    // A typed digit, a Backspace and a paste must all leave the field at its starting "0".
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace quorvel::test
