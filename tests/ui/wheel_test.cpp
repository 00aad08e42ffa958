// The mouse wheel over a list the user is not working in scrolls the form
// and leaves the list alone.
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "gui_driver.h"

namespace quorvel::test {
namespace {

using enum ControlId;

class WheelTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog.resize(dialog.width(), 300);
        QApplication::processEvents();
        Bar()->setValue(0);
    }
    QScrollBar* Bar() { return dialog.findChild<QScrollArea*>()->verticalScrollBar(); }
    // One notch of the wheel turned towards the user, with the pointer in
    // the middle of `widget`.
    void WheelDown(QWidget* widget) {
        const QPointF at = QRectF(widget->rect()).center();
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
};

TEST_F(WheelTest, OverAnUnfocusedListItScrollsTheForm) {
    auto* list = Get<QComboBox>(DefaultServer);
    ASSERT_EQ(list->currentText(), QStringLiteral("山东服"));
    ASSERT_GT(Bar()->maximum(), 0);
    for (int i = 0; i < 3; ++i) WheelDown(list);
    EXPECT_EQ(list->currentText(), QStringLiteral("山东服"));
    EXPECT_GT(Bar()->value(), 0);
    EXPECT_NE(QApplication::focusWidget(), list);
}

TEST_F(WheelTest, AFocusedListStillTakesTheWheel) {
    auto* list = Get<QComboBox>(DefaultServer);
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    const int position = Bar()->value();
    WheelDown(list);
    EXPECT_EQ(list->currentText(), QStringLiteral("IP分发"));
    EXPECT_EQ(Bar()->value(), position);
}

// The wheel never gives a list the focus, so it can never change one by
// passing over it; Tab and a click still do.
TEST_F(WheelTest, NoListTakesTheFocusFromTheWheel) {
    for (ControlId id : kChoices) {
        const Qt::FocusPolicy policy = Get<QComboBox>(id)->focusPolicy();
        EXPECT_NE(policy & Qt::WheelFocus, Qt::WheelFocus) << static_cast<int>(id);
        EXPECT_EQ(policy & Qt::StrongFocus, Qt::StrongFocus) << static_cast<int>(id);
    }
}

}  // namespace
}  // namespace quorvel::test
