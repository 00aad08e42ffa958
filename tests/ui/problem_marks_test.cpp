// Fields that 导出 would refuse are marked while the user types, and a
// refused export leads the user to the field.
#include <algorithm>
#include <map>
#include <span>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "gui_driver.h"
#include "problem_cases.h"
#include "ui/problem_marks.h"

namespace quorvel::test {
namespace {

using enum ControlId;

class ProblemMarksTest : public DialogTest {
protected:
    // The headless platform has no window manager to give the window back
    // its activation when the message box closes.
    void ActivateAgain() {
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QWidget* Frame(ControlId id) {
        return dialog.Control(id)->findChild<QWidget*>(QStringLiteral("problemFrame"), Qt::FindDirectChildrenOnly);
    }
    bool Marked(ControlId id) {
        QWidget* frame = Frame(id);
        return frame != nullptr && frame->isVisible();
    }
    QString Tip(ControlId id) { return dialog.Control(id)->toolTip(); }
    // The fields marked now, out of every value-carrying control.
    std::vector<ControlId> MarkedFields() {
        std::vector<ControlId> marked;
        for (auto ids : {std::span<const ControlId>(kTextFields), std::span<const ControlId>(kChoices),
                         std::span<const ControlId>(kCheckBoxes)}) {
            for (ControlId id : ids) {
                if (Marked(id)) marked.push_back(id);
            }
        }
        std::sort(marked.begin(), marked.end());
        return marked;
    }
};

TEST_F(ProblemMarksTest, NothingIsMarkedAtStart) {
    EXPECT_TRUE(MarkedFields().empty());
    EXPECT_TRUE(Tip(HangzhouPlatformAddress).isEmpty());
}

TEST_F(ProblemMarksTest, AnAddressTooLongIsMarkedUntilOneCharacterGoes) {
    Type(HangzhouPlatformAddress, QString(40, QLatin1Char('a')));
    EXPECT_EQ(MarkedFields(), std::vector{HangzhouPlatformAddress});
    EXPECT_EQ(Tip(HangzhouPlatformAddress), QStringLiteral("杭州服PIP太长"));

    QTest::keyClick(Get<QLineEdit>(HangzhouPlatformAddress), Qt::Key_Backspace);
    EXPECT_TRUE(MarkedFields().empty());
    EXPECT_TRUE(Tip(HangzhouPlatformAddress).isEmpty());
}

// Each field a problem names is marked, with the message of the first
// problem that names it as its tooltip; nothing else is marked.
class ProblemCaseMarksTest : public ProblemMarksTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(ProblemCaseMarksTest, MarksEveryFieldAProblemNames) {
    for (const UserStep& step : GetParam().steps) {
        if (step.typed) {
            Type(step.control, QString::fromStdU16String(*step.typed));
        } else {
            ClickCheck(step.control);
        }
    }
    std::vector<ControlId> named;
    std::map<ControlId, QString> tips;
    for (const ExpectedProblem& problem : GetParam().problems) {
        for (ControlId id : problem.controls) {
            named.push_back(id);
            tips.try_emplace(id, QString::fromStdString(problem.message));
        }
    }
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    EXPECT_EQ(MarkedFields(), named);
    for (const auto& [id, tip] : tips) EXPECT_EQ(Tip(id), tip) << static_cast<int>(id);
}

INSTANTIATE_TEST_SUITE_P(Forms, ProblemCaseMarksTest, ::testing::ValuesIn(ProblemCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProblemMarksTest, TickingTextMessagesAgainClearsTheGpsMark) {
    ClickCheck(GpsEnabled);
    ClickCheck(TextMessagesEnabled);
    ASSERT_TRUE(Marked(GpsEnabled));
    ClickCheck(TextMessagesEnabled);
    EXPECT_TRUE(MarkedFields().empty());
}

// QT962x has no PSN: its mark comes and goes with the model.
TEST_F(ProblemMarksTest, ChecksOfQT731xApplyOnlyWhileItIsChosen) {
    Type(DefaultPsn, QStringLiteral("0"));
    ASSERT_TRUE(Marked(DefaultPsn));
    PickWithMouse(Model, 1);
    EXPECT_TRUE(MarkedFields().empty());
    PickWithKeys(Model, Qt::Key_Up);
    EXPECT_EQ(MarkedFields(), std::vector{DefaultPsn});
}

// The frame is drawn in a red that stands out from the field in a light and
// in a dark palette alike.
TEST_F(ProblemMarksTest, TheFrameShowsInLightAndDarkPalettes) {
    auto* edit = Get<QLineEdit>(DefaultPsn);
    Type(DefaultPsn, QStringLiteral("0"));
    for (const QColor& base : {QColor(Qt::white), QColor(0x2B, 0x2B, 0x2B)}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Window, base);
        edit->setPalette(palette);
        const QColor frame = ProblemMarks::FrameColor(palette);
        EXPECT_GE(Contrast(frame, base), 3.0) << base.name().toStdString();
        const QImage picture = edit->grab().toImage();
        const int ratio = static_cast<int>(picture.devicePixelRatio());
        EXPECT_EQ(picture.pixelColor(0, picture.height() / 2).rgb(), frame.rgb()) << base.name().toStdString();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, ratio).rgb(), frame.rgb()) << base.name().toStdString();
    }
}

// The field the message is about gets the focus, comes into view and has
// its text selected; the message itself is the same as ever.
TEST_F(ProblemMarksTest, ARefusedExportLeadsToTheField) {
    dialog.resize(dialog.width(), 300);
    Type(DefaultPsn, QStringLiteral("0"));
    auto* area = dialog.findChild<QScrollArea*>();
    area->verticalScrollBar()->setValue(0);
    auto* psn = Get<QLineEdit>(DefaultPsn);
    ASSERT_FALSE(area->viewport()->rect().contains(psn->mapTo(area->viewport(), psn->rect().center())));

    const std::vector<SeenBox> seen = ClickButton(Export);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("默认PSN值非法 x>0"));
    ActivateAgain();
    EXPECT_EQ(QApplication::focusWidget(), psn);
    EXPECT_EQ(psn->selectedText(), QStringLiteral("0"));
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(psn->mapTo(area->viewport(), QPoint(0, 0)), psn->size())));
}

TEST_F(ProblemMarksTest, GpsRefusalFocusesTheBoxToTick) {
    ClickCheck(GpsEnabled);
    ClickCheck(TextMessagesEnabled);
    const std::vector<SeenBox> seen = ClickButton(Export);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("使能GPS后必须使能部标"));
    ActivateAgain();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control(TextMessagesEnabled));
}

}  // namespace
}  // namespace quorvel::test
