#include "ui/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

namespace quorvel {

void ShowMessage(QWidget* parent, std::string_view utf8Text) {
    const QString text = QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    // Texts such as "0<x<300" must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace quorvel
