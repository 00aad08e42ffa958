#include "ui/context_menus.h"

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

namespace quorvel {

ContextMenus::ContextMenus(QWidget* window, QList<QAction*> entries)
    : QObject(window), window_(window), entries_(std::move(entries)) {
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this, [this, field](QPoint pos) {
            std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
            menu->setObjectName(QStringLiteral("contextMenu"));
            menu->addSeparator();
            menu->addActions(entries_);
            menu->exec(field->mapToGlobal(pos));
        });
    }
    // A list takes a context menu for itself and shows none; it gets the
    // window's.
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](QPoint pos) { ShowWindowMenu(list->mapToGlobal(pos)); });
    }
    for (const QKeySequence& key : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* shortcut = new QShortcut(key, window);
        connect(shortcut, &QShortcut::activated, this, &ContextMenus::OpenFromKeyboard);
    }
    // Some platforms turn these keys into a menu request of their own; the
    // shortcuts above already answer them, and one menu is enough.
    qApp->installEventFilter(this);
}

bool ContextMenus::eventFilter(QObject* watched, QEvent* event) {
    // The shortcuts' own requests are sent, not spontaneous.
    if (event->type() != QEvent::ContextMenu || !event->spontaneous()) return false;
    if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && (widget == window_ || window_->isAncestorOf(widget));
}

void ContextMenus::ShowWindowMenu(QPoint globalPos) {
    QMenu menu(window_);
    menu.setObjectName(QStringLiteral("contextMenu"));
    menu.addActions(entries_);
    menu.exec(globalPos);
}

// The menu of the control with the focus, as if it had been right-clicked
// in its middle; a control without a menu of its own passes it on to the
// window.
void ContextMenus::OpenFromKeyboard() {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || !window_->isAncestorOf(target)) target = window_;
    const QPoint pos = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
}

}  // namespace quorvel
