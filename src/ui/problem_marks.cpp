#include "ui/problem_marks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "ui/field_marks.h"

namespace quorvel {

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
    FieldFrame*& frame = frames_[id];
    if (frame == nullptr) {
        // Over the field's own edge.
        frame = new FieldFrame(field, QStringLiteral("problemFrame"), 0, &ProblemMarks::FrameColor);
        frame->show();
    }
    SetFieldNote(field, FieldNote::Problem, message);
}

void ProblemMarks::Unmark(ControlId id) {
    const auto it = frames_.find(id);
    if (it == frames_.end()) return;
    delete it->second;
    frames_.erase(it);
    if (QWidget* field = control_(id)) SetFieldNote(field, FieldNote::Problem, QString());
}

// Against a light background a deep red, against a dark one a light red:
// either keeps a contrast of at least 3:1 with the field.
QColor ProblemMarks::FrameColor(const QPalette& palette) {
    const bool darkBackground = palette.color(QPalette::Base).lightnessF() < 0.5;
    return darkBackground ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xC6, 0x28, 0x28);
}

}  // namespace quorvel
