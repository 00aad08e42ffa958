/*
 * A dialog where a greeting is typed as text, with its TTS hexadecimal form shown read-only above
 * a unit count. Every text change runs Update. Update recomputes the hex, rewrites the count in
 * the normal or problem colour, and enables OK only while the text fits kTtsMaxUnits. The
 * constructor calls Update once, so the first state matches the starting text. Callers read the
 * result through Hex.
 */
#include "ui/greeting_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "form/form_fields.h"
#include "form/tts_hex.h"
#include "ui/problem_marks.h"
#include "ui/utf16_text.h"

namespace quorvel {
namespace {

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text, so the note's characters are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

GreetingDlg::GreetingDlg(const QString& greeting, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("greetingDialog"));
    // The dialog is named after the field it fills.
    setWindowTitle(FromUtf8(FormFieldOf(ControlId::TtsText).caption));

    greeting_ = new QLineEdit(greeting, this);
    greeting_->setObjectName(QStringLiteral("greeting"));
    hex_ = new QLineEdit(this);
    hex_->setObjectName(QStringLiteral("hex"));
    hex_->setReadOnly(true);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
    count_->setTextFormat(Qt::PlainText);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("问候语"), greeting_);
    fields->addRow(QStringLiteral("十六进制"), hex_);
    fields->addRow(QString(), count_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(Note(QStringLiteral("每个字按UTF-16写成四位十六进制数，低字节在前（UNICODE编码）。"
                                          "对讲机的GBK形式没有公开的说明，此处只提供UNICODE形式。"),
                           this));
    column->addWidget(buttons_);

    connect(greeting_, &QLineEdit::textChanged, this, &GreetingDlg::Update);
    // The width follows the dialog's font rather than a fixed pixel count.
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
    Update();
}

QString GreetingDlg::Hex() const {
    return ToQString(EncodeTtsHex(ToU16(greeting_->text())));
}

// A greeting that does not fit is said to be too long and cannot be taken.
void GreetingDlg::Update() {
    hex_->setText(Hex());
    // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual Plane
    // counts as two toward the limit.
    const auto units = static_cast<std::size_t>(greeting_->text().size());
    const bool fits = units <= kTtsMaxUnits;
    const QString limit = QString::number(kTtsMaxUnits);
    count_->setText(fits ? QStringLiteral("%1 / %2 字").arg(units).arg(limit)
                         : QStringLiteral("太长：%1 字，最多 %2 字").arg(units).arg(limit));
    QPalette palette = count_->palette();
    // Only the label's own palette changes, so the count returns to the dialog's text colour as
    // soon as the text fits again.
    palette.setColor(QPalette::WindowText, fits ? this->palette().color(QPalette::WindowText)
                                                : ProblemMarks::FrameColor(this->palette()));
    count_->setPalette(palette);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(fits);
}

}  // namespace quorvel
