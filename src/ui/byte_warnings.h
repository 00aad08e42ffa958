// Marks, while the user types, every text field holding characters that the
// record cannot keep as they are (it stores one byte per UTF-16 code unit):
// an amber frame just inside the field's edge, where the red frame of a
// refusal does not cover it, and a tooltip and accessible description that
// name the characters and the bytes they will be stored as. Nothing is
// refused: 导出 writes the same bytes with the mark as without it.
#pragma once

#include <functional>
#include <map>

#include <QColor>
#include <QObject>
#include <QString>

#include "form/form_problems.h"

class QPalette;
class QWidget;

namespace quorvel {

class FieldFrame;

class ByteWarnings : public QObject {
    Q_OBJECT

public:
    using ControlLookup = std::function<QWidget*(ControlId)>;

    // Watches every text field that `control` finds.
    ByteWarnings(const FormState& form, ControlLookup control, QObject* parent = nullptr);

    // Looks at the texts again and moves the marks to where they apply now.
    void Refresh();

    // The warning about the field; empty when the record keeps its text.
    QString WarningFor(ControlId id) const;

    // An amber that keeps a contrast of at least 3:1 with the field's own
    // background, light or dark, and does not pass for the refusal's red.
    static QColor MarkColor(const QPalette& palette);

private:
    void Mark(ControlId id, const QString& warning);
    void Unmark(ControlId id);

    const FormState& form_;
    ControlLookup control_;
    std::map<ControlId, QString> warnings_;
    std::map<ControlId, FieldFrame*> frames_;
};

}  // namespace quorvel
