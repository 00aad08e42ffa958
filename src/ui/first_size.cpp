#include "ui/first_size.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace quorvel {

void SettleLayout(QWidget& window) {
    // Everything a first show does to the widgets (polishing, size hints
    // measured from the items, each layout activated at its real width) is
    // done once now, out of sight; done at the real first show, it would
    // post layout requests that reshape the window after its first paint.
    const bool offScreen = window.testAttribute(Qt::WA_DontShowOnScreen);
    window.setAttribute(Qt::WA_DontShowOnScreen, true);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.hide();
    window.setAttribute(Qt::WA_DontShowOnScreen, offScreen);
}

QSize FirstWindowSize(const QWidget& window, const QScrollArea& area, int minimumWidth, QSize available) {
    const QWidget* form = area.widget();
    const QSize formSize = form->sizeHint().expandedTo(form->minimumSizeHint());
    const int frame = 2 * area.frameWidth();
    // What the window's layout gives everything but the scroll area: the
    // widgets below it, margins and spacing.
    const int rest = window.layout() != nullptr
                         ? window.layout()->totalSizeHint().height() - area.sizeHint().height()
                         : 0;
    const QSize whole(std::max({formSize.width() + frame, minimumWidth, window.minimumSizeHint().width()}),
                      formSize.height() + frame + rest);
    if (whole.height() <= available.height() && whole.width() <= available.width()) return whole;
    const int verticalBar = area.verticalScrollBar()->sizeHint().width();
    const int width = whole.height() > available.height() ? whole.width() + verticalBar : whole.width();
    return {std::min(width, available.width()), std::min(whole.height(), available.height())};
}

QSize AvailableForWindow(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size() - kWindowFrameAllowance;
}

}  // namespace quorvel
