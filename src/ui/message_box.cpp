#include "ui/message_box.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QStyle>

namespace quorvel {
namespace {

// A title bar holds, beside the caption, the window's icon and its buttons;
// window managers draw the caption in a bold face. Room for all of it keeps
// the caption from being cut to "...".
int CaptionRoom(const QWidget& box) {
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int caption = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle());
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return caption + std::max(3 * titleBar, kMessageBoxTitleBarAllowance);
}

}  // namespace

void ShowMessage(QWidget* parent, std::string_view utf8Text) {
    const QString text = QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    // Texts such as "0<x<300" must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    MakeRoomForCaption(box);
    box.exec();
}

// The box sizes itself from its layout, so the room goes in as a spacer.
void MakeRoomForCaption(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(CaptionRoom(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

}  // namespace quorvel
