// The size a window with a scrolling form opens at: the whole form in view
// whenever the screen has room for it, otherwise the screen's available
// height with the form scrolling vertically only.
#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace quorvel {

// Room the window manager's title bar and frame take from the screen.
inline constexpr QSize kWindowFrameAllowance{8, 48};

// Polishes every widget of `window` and settles its layouts now, so that the
// sizes measured from them are the ones the window shows, and nothing in it
// moves or appears after its first paint.
void SettleLayout(QWidget& window);

// The first size of `window`, whose layout holds `area` (the scrolling
// form) beside other fixed widgets: as large as the whole form and the rest
// (the scroll area's frame counted) and at least `minimumWidth` wide, when
// that fits `available`; otherwise the available height, with room for the
// vertical bar beside the form, and no wider than `available`. Call after
// SettleLayout.
QSize FirstWindowSize(const QWidget& window, const QScrollArea& area, int minimumWidth, QSize available);

// The available area of the screen `window` opens on, less the window frame.
QSize AvailableForWindow(const QWidget& window);

}  // namespace quorvel
