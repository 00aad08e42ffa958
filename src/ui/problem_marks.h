// Marks, while the user types, every field whose value 导出 would refuse: a
// red frame around the field and the message 导出 would show as its tooltip.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QColor>
#include <QObject>
#include <QString>

#include "form/form_problems.h"

class QPalette;
class QWidget;

namespace quorvel {

class FieldFrame;

class ProblemMarks : public QObject {
    Q_OBJECT

public:
    using ControlLookup = std::function<QWidget*(ControlId)>;

    // Watches every value-carrying control that `control` finds and checks
    // the form again whenever one of them changes.
    ProblemMarks(const FormState& form, const SelectionMembers& members, ControlLookup control,
                 QObject* parent = nullptr);

    // Checks the form again and moves the marks to what is wrong now.
    void Refresh();

    // The message of the first problem that names the control; empty when
    // nothing is wrong with it.
    QString MessageFor(ControlId id) const;
    const std::vector<FormProblem>& Problems() const { return problems_; }

    // The colour of the frame: a red that stands out against the field's
    // own background, light or dark.
    static QColor FrameColor(const QPalette& palette);

private:
    void Watch(QWidget* widget);
    void Mark(ControlId id, const QString& message);
    void Unmark(ControlId id);

    const FormState& form_;
    const SelectionMembers& members_;
    ControlLookup control_;
    std::vector<FormProblem> problems_;
    std::map<ControlId, FieldFrame*> frames_;
};

}  // namespace quorvel
