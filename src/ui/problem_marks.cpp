#include "ui/problem_marks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace quorvel {

// A frame drawn over the field's own edge; the field stays usable beneath.
class ProblemFrame : public QWidget {
public:
    explicit ProblemFrame(QWidget* field) : QWidget(field) {
        setObjectName(QStringLiteral("problemFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        field->installEventFilter(this);
        setGeometry(field->rect());
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        constexpr int kWidth = 2;
        QPen pen(ProblemMarks::FrameColor(parentWidget()->palette()), kWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    }
};

ProblemMarks::ProblemMarks(const FormState& form, const SelectionMembers& members, ControlLookup control,
                           QObject* parent)
    : QObject(parent), form_(form), members_(members), control_(std::move(control)) {
    for (ControlId id : kTextFields) Watch(control_(id));
    for (ControlId id : kChoices) Watch(control_(id));
    for (ControlId id : kCheckBoxes) Watch(control_(id));
    Refresh();
}

// Connected after the dialog's own handlers, so a change of the model is
// seen once the dialog has taken it over.
void ProblemMarks::Watch(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, &ProblemMarks::Refresh);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        connect(list, &QComboBox::currentIndexChanged, this, &ProblemMarks::Refresh);
        connect(list, &QComboBox::activated, this, &ProblemMarks::Refresh);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        connect(box, &QCheckBox::toggled, this, &ProblemMarks::Refresh);
    }
}

void ProblemMarks::Refresh() {
    problems_ = ListFormProblems(form_, members_);
    // A field in several problems shows the first: that is what 导出 says
    // about it next.
    std::map<ControlId, QString> wanted;
    for (const FormProblem& problem : problems_) {
        for (ControlId id : problem.controls) wanted.try_emplace(id, QString::fromStdString(problem.message));
    }
    for (auto it = frames_.begin(); it != frames_.end();) {
        const ControlId id = (it++)->first;
        if (!wanted.contains(id)) Unmark(id);
    }
    for (const auto& [id, message] : wanted) Mark(id, message);
}

QString ProblemMarks::MessageFor(ControlId id) const {
    for (const FormProblem& problem : problems_) {
        for (ControlId named : problem.controls) {
            if (named == id) return QString::fromStdString(problem.message);
        }
    }
    return {};
}

void ProblemMarks::Mark(ControlId id, const QString& message) {
    QWidget* field = control_(id);
    if (field == nullptr) return;
    ProblemFrame*& frame = frames_[id];
    if (frame == nullptr) {
        frame = new ProblemFrame(field);
        frame->show();
    }
    field->setToolTip(message);
    // A screen reader says what is wrong with the field as well.
    field->setAccessibleDescription(message);
}

void ProblemMarks::Unmark(ControlId id) {
    const auto it = frames_.find(id);
    if (it == frames_.end()) return;
    delete it->second;
    frames_.erase(it);
    if (QWidget* field = control_(id)) {
        field->setToolTip(QString());
        field->setAccessibleDescription(QString());
    }
}

// Against a light background a deep red, against a dark one a light red:
// either keeps a contrast of at least 3:1 with the field.
QColor ProblemMarks::FrameColor(const QPalette& palette) {
    const bool darkBackground = palette.color(QPalette::Base).lightnessF() < 0.5;
    return darkBackground ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xC6, 0x28, 0x28);
}

}  // namespace quorvel
