// The window's first size and its first paint: the whole form in view when
// the screen has room for it, otherwise the screen's height with the form
// scrolling vertically only; and what shows at the first paint is final.
// ctest runs this on several screens and fonts (ScreenFit.*), each telling
// what to expect through QUORVEL_EXPECT_FORM ("whole" or "scrolls").
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "gui_driver.h"

namespace quorvel::test {
namespace {

// What the window shows: its size, its scroll bars, and where each control
// of the form sits in the visible part of it.
struct Sight {
    QSize window;
    bool verticalBar = false;
    bool horizontalBar = false;
    QRect viewport;
    std::vector<std::pair<QString, QRect>> controls;
    bool operator==(const Sight&) const = default;
};

Sight Look(const CQuorvelDlg& window) {
    auto* area = window.findChild<QScrollArea*>();
    Sight sight{window.size(), area->verticalScrollBar()->isVisible(), area->horizontalScrollBar()->isVisible(),
                area->viewport()->rect(), {}};
    // Everything the user can reach with Tab, and every caption.
    for (const QWidget* control : area->widget()->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus && !control->inherits("QLabel")) continue;
        if (!control->isVisibleTo(area->widget())) continue;
        sight.controls.emplace_back(control->objectName() + control->property("text").toString(),
                                    QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size()));
    }
    return sight;
}

// Looks at the window when it first paints anything.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(CQuorvelDlg& window) : window_(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!first && event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == &window_ || window_.isAncestorOf(static_cast<QWidget*>(watched)))) {
            first = Look(window_);
        }
        return false;
    }
    std::optional<Sight> first;

private:
    CQuorvelDlg& window_;
};

TEST(FirstSizeTest, TheWholeFormOrOnlyAVerticalBarFromTheFirstPaintOn) {
    CQuorvelDlg window;
    FirstPaintWatch watch(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.first.has_value(); }));
    QTest::qWait(200);  // whatever the window would still change, it has changed by now
    const Sight settled = Look(window);
    for (std::size_t i = 0; i < settled.controls.size() && i < watch.first->controls.size(); ++i) {
        const auto& [name, place] = settled.controls[i];
        const QRect before = watch.first->controls[i].second;
        EXPECT_EQ(before, place) << name.toStdString() << " moved after the first paint from " << before.x() << ","
                                 << before.y() << " " << before.width() << "x" << before.height();
    }
    EXPECT_TRUE(*watch.first == settled) << "the window changed after its first paint: " << watch.first->window.width()
                                         << "x" << watch.first->window.height() << " bars "
                                         << watch.first->verticalBar << watch.first->horizontalBar << ", then "
                                         << settled.window.width() << "x" << settled.window.height() << " bars "
                                         << settled.verticalBar << settled.horizontalBar;

    const QMargins around = TitleAndFrame(window);
    const QSize available = window.screen()->availableGeometry().size().shrunkBy(around);
    const QString screen = QStringLiteral("window %1x%2 on %3x%4 available, title bar and frame %5+%6 high")
                               .arg(settled.window.width()).arg(settled.window.height())
                               .arg(available.width()).arg(available.height())
                               .arg(around.top()).arg(around.bottom());
    RecordProperty("window", screen.toStdString());
    EXPECT_LE(settled.window.width(), available.width()) << screen.toStdString();
    EXPECT_LE(settled.window.height(), available.height()) << screen.toStdString();
    // Never a horizontal bar where the screen is wider than the form.
    auto* form = window.findChild<QScrollArea*>()->widget();
    if (form->minimumSizeHint().width() + settled.window.width() - settled.viewport.width() <= available.width()) {
        EXPECT_FALSE(settled.horizontalBar) << screen.toStdString();
    }
    for (const auto& [id, place] : settled.controls) {
        EXPECT_TRUE(place.left() >= 0 && place.right() <= settled.viewport.right())
            << id.toStdString() << " cut at the side; " << screen.toStdString();
        // Without a vertical bar nothing may be hidden below the fold.
        if (!settled.verticalBar) {
            EXPECT_TRUE(settled.viewport.contains(place)) << id.toStdString() << " hidden; " << screen.toStdString();
        }
    }
    // A vertical bar only when the screen's height is used: all of it but
    // about one more title bar and frame, room for a window manager whose
    // title bar is taller than the style's.
    if (settled.verticalBar) {
        EXPECT_LT(available.height() - settled.window.height(), 2 * (around.top() + around.bottom()))
            << screen.toStdString();
    }

    const QString expected = qEnvironmentVariable("QUORVEL_EXPECT_FORM");
    if (expected == QLatin1String("whole")) {
        EXPECT_FALSE(settled.verticalBar) << screen.toStdString();
    } else if (expected == QLatin1String("scrolls")) {
        EXPECT_TRUE(settled.verticalBar) << screen.toStdString();
    }
}

}  // namespace
}  // namespace quorvel::test
