// Where the controls sit on screen relative to each other: the rows of the
// form from top to bottom, each read from left to right, and every caption
// left of its field.
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>

#include "gui_driver.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// The form's rows, top to bottom; each row's controls left to right.
const std::vector<std::vector<ControlId>> kRows{
    {Model, ModelHelp, Customization},
    {HangzhouPlatformAddress, HangzhouGpsAddress},
    {ShandongPlatformAddress, ShandongGpsAddress},
    {IpDistributionAddress, ServerListHelp},
    {ClusterAddress},
    {CustomPlatformAddress, CustomGpsAddress, CustomGpsPort},
    {DefaultServer, Gps1Server},
    {SecondaryServer, Gps2Server},
    {ServerAutoMode, GpsAutoMode},
    {ApnName, ShowApnMenu, ApnListHelp},
    {Apn1Account, Apn1Password},
    {Apn2Account, Apn2Password},
    {Apn3Account, Apn3Password},
    {Apn4Account, Apn4Password},
    {DefaultApn},
    {TtsText},
    {TtsEncoding},
    {MenuPassword, ResetTextMessages},
    {LcdTime1, LcdTime2, LcdTime3, LcdTime4, LcdTime5},
    {DefaultLcdTime, SystemParamsHelp},
    {AuthType, IndoorVolume, ExplosionProof},
    {PcbLayers, OutdoorVolume},
    {GpsEnabled, TextMessagesEnabled},
    {DefaultPsn},
    {Import, Export, Exit},
};

// Layout tests compare positions in one coordinate space that covers the whole unscrolled form.
class LayoutTest : public DialogTest {
protected:
    // Where a widget sits in the whole form, however far it is scrolled.
    // The buttons below the scrolling form are placed as if the whole form
    // were unrolled above them.
    QRect Place(const QWidget* widget) {
        auto* area = dialog.findChild<QScrollArea*>();
        QWidget* form = area->widget();
        // A widget inside the form is measured from the form's own corner, so its place does not
        // depend on how far the area is scrolled.
        if (form->isAncestorOf(widget)) return {widget->mapTo(form, QPoint(0, 0)), widget->size()};
        const QPoint inWindow = widget->mapTo(&dialog, QPoint(0, 0));
        // The vertical gap between the scroll area's bottom edge and the widget is kept. For
        // example, with a form 1500 high, an area bottom at 400 and a button at 410, the button is
        // placed at 1510.
        const int belowArea = inWindow.y() - area->geometry().bottom();
        return {QPoint(inWindow.x(), form->height() + belowArea), widget->size()};
    }
    QRect Place(ControlId id) { return Place(dialog.Control(id)); }

    QGroupBox* Group(const QString& title) {
        // Finds the group by its exact title. If no group has it, a failure is added and null is
        // returned, which the caller asserts against.
        for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
            if (group->title() == title) return group;
        }
        ADD_FAILURE() << "no group " << title.toStdString();
        return nullptr;
    }
};

bool SameRow(const QRect& a, const QRect& b) {
    // Two rectangles share a row when each one's vertical centre lies within the other's span. For
    // example, tops 10 and 15 with height 20 give centres 19 and 24, each inside the other's span,
    // so the two share a row.
    return a.top() <= b.center().y() && b.center().y() <= a.bottom() && b.top() <= a.center().y() &&
           a.center().y() <= b.bottom();
}

TEST_F(LayoutTest, EachRowReadsLeftToRight) {
    for (const std::vector<ControlId>& row : kRows) {
        for (std::size_t i = 1; i < row.size(); ++i) {
            const QRect left = Place(row[i - 1]);
            const QRect right = Place(row[i]);
            // The comparison is strict, so touching or overlapping neighbours fail.
            EXPECT_LT(left.right(), right.left()) << static_cast<int>(row[i - 1]) << " left of " << static_cast<int>(row[i]);
            EXPECT_TRUE(SameRow(left, right)) << static_cast<int>(row[i - 1]) << " beside " << static_cast<int>(row[i]);
        }
    }
}

TEST_F(LayoutTest, RowsFollowEachOtherDownwards) {
    for (std::size_t i = 1; i < kRows.size(); ++i) {
        for (ControlId above : kRows[i - 1]) {
            for (ControlId below : kRows[i]) {
                // Every control of a row must end above every control of the next row, not just
                // the first ones.
                EXPECT_LT(Place(above).bottom(), Place(below).top())
                    << static_cast<int>(above) << " above " << static_cast<int>(below);
            }
        }
    }
}

TEST_F(LayoutTest, GroupsStandTopToBottomBetweenTheTopRowAndTheButtons) {
    const QStringList titles{QStringLiteral("服务器列表"), QStringLiteral("APN列表"),
                             QStringLiteral("系统参数"), QStringLiteral("其它")};
    // The first group must begin below the model row, and the last one must end above the buttons.
    int previousBottom = Place(Model).bottom();
    for (const QString& title : titles) {
        QGroupBox* group = Group(title);
        ASSERT_NE(group, nullptr);
        EXPECT_LT(previousBottom, Place(group).top()) << title.toStdString();
        previousBottom = Place(group).bottom();
    }
    EXPECT_LT(previousBottom, Place(Export).top());
}

TEST_F(LayoutTest, EveryCaptionStandsLeftOfItsField) {
    int captions = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // Only labels that have a buddy count as captions; other labels are skipped.
        if (label->buddy() == nullptr) continue;
        const QRect caption = Place(label);
        const QRect field = Place(label->buddy());
        // Uses LE, so a caption may touch its field but must not overlap it.
        EXPECT_LE(caption.right(), field.left()) << label->text().toStdString();
        EXPECT_TRUE(SameRow(caption, field)) << label->text().toStdString();
        ++captions;
    }
    // The test fails if fewer than 30 labels have a buddy, instead of passing with nothing
    // checked.
    EXPECT_GE(captions, 30);
}

}  // namespace
}  // namespace quorvel::test
