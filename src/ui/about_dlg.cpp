/*
 * Builds the About dialog: a fixed-size grid with the application icon on the left, plain-text
 * labels beside it, and an OK button that accepts the dialog.
 */
#include "ui/about_dlg.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ui/quorvel_app.h"

namespace quorvel {
namespace {

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text keeps the labels from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

// The flags give the window a title bar, a system menu and a close button, without minimize or
// maximize buttons.
CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("关于 Quorvel"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(PlainLabel(QStringLiteral("Quorvel，1.1.3版"), this), 0, 1);
    grid->addWidget(PlainLabel(QStringLiteral("* 添加默认PSN变量"), this), 1, 1);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);
    // The dialog takes the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();
}

}  // namespace quorvel
