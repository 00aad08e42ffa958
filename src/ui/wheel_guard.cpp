#include "ui/wheel_guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace quorvel {

WheelGuard::WheelGuard(QScrollArea* form, QObject* parent) : QObject(parent), form_(form) {}

void WheelGuard::Guard(QComboBox* list) {
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(this);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list == nullptr || list->hasFocus()) return false;
    // The scroll bar scrolls by the wheel's own steps, wherever the pointer is.
    QCoreApplication::sendEvent(form_->verticalScrollBar(), event);
    return true;
}

}  // namespace quorvel
