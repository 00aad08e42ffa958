// Keeps the mouse wheel from changing a list the user is not working in: a
// setting would change without anyone seeing it. Over such a list the wheel
// scrolls the form instead; a list with the focus still takes the wheel.
#pragma once

#include <QObject>

class QComboBox;
class QScrollArea;

namespace quorvel {

class WheelGuard : public QObject {
    Q_OBJECT

public:
    WheelGuard(QScrollArea* form, QObject* parent = nullptr);

    // The wheel no longer gives the list the focus, nor changes it without.
    void Guard(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* form_;
};

}  // namespace quorvel
