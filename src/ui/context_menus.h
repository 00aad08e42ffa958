// The window's entries (导出到..., setting the export folder back to the
// default, and About) in the context menu of every part of the window: alone
// on the window's background, lists, boxes and buttons; after a text field's
// own entries. Shift+F10 and the Menu key open the menu of the control with
// the focus, as the right mouse button does.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace quorvel {

class ContextMenus : public QObject {
    Q_OBJECT

public:
    // `entries` are the window's own, in their order; they stay the window's.
    ContextMenus(QWidget* window, QList<QAction*> entries);

    // Opens the window's own menu (its entries alone) at a global point.
    void ShowWindowMenu(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenFromKeyboard();

    QWidget* window_;
    QList<QAction*> entries_;
};

}  // namespace quorvel
