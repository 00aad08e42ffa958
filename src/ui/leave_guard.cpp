#include "ui/leave_guard.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "ui/message_box.h"

namespace quorvel {

LeaveGuard::LeaveGuard(const FormState& form, const SelectionMembers& members, std::function<bool()> exportNow,
                       QWidget* window)
    : QObject(window),
      form_(form),
      members_(members),
      exportNow_(std::move(exportNow)),
      window_(window),
      baseline_(FormSnapshot::Take(form, members)) {}

void LeaveGuard::TakeBaseline() { baseline_ = FormSnapshot::Take(form_, members_); }

bool LeaveGuard::FormChanged() const { return FormSnapshot::Take(form_, members_) != baseline_; }

bool LeaveGuard::MayLeave() {
    if (!FormChanged()) return true;
    // Captioned and plain like every other box of the tool; the standard
    // buttons keep their roles (and their places on each desktop), with
    // texts that say what they do. Enter and Escape both keep the form.
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromUtf16(kQuestion),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    box.setObjectName(QStringLiteral("leaveQuestion"));
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Save)->setText(QString::fromUtf16(kExportAndLeave));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf16(kLeave));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf16(kStay));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    MakeRoomForCaption(box);
    switch (box.exec()) {
    case QMessageBox::Discard: return true;
    case QMessageBox::Save: return exportNow_();
    default: return false;
    }
}

}  // namespace quorvel
