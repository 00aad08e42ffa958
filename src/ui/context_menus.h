// The About entry in the context menu of every part of the window: alone on
// the window's background, lists, boxes and buttons; after a text field's
// own entries. Shift+F10 and the Menu key open the menu of the control with
// the focus, as the right mouse button does.
#pragma once

#include <functional>

#include <QObject>
#include <QPoint>

class QMenu;
class QWidget;

namespace quorvel {

class ContextMenus : public QObject {
    Q_OBJECT

public:
    ContextMenus(QWidget* window, std::function<void()> openAbout);

    // Opens the window's own menu (the About entry alone) at a global point.
    void ShowWindowMenu(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddAbout(QMenu* menu);
    void OpenFromKeyboard();

    QWidget* window_;
    std::function<void()> openAbout_;
};

}  // namespace quorvel
