/*
 * Keeps field marks in step with ListByteWarnings. Each change to a watched text reruns Refresh,
 * which compares the wanted warnings with warnings_ and adds, updates or removes marks. A mark is
 * a FieldFrame kept in frames_ plus a note set on the field; both are keyed by control and removed
 * together by Unmark.
 */
#include "ui/byte_warnings.h"

#include <QLineEdit>
#include <QPalette>

#include "form/form_fields.h"
#include "ui/field_marks.h"

namespace quorvel {

namespace {

// Inside the two pixels of the refusal's frame, so both show at once.
constexpr int kMarkInset = 2;

}  // namespace

ByteWarnings::ByteWarnings(const FormState& form, ControlLookup control, QObject* parent)
    : QObject(parent), form_(form), control_(std::move(control)) {
    for (const FormField& field : FormFields()) {
        if (field.kind != FieldKind::Text || field.greeting) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control_(field.control))) {
            connect(edit, &QLineEdit::textChanged, this, &ByteWarnings::Refresh);
        }
    }
    // Marks the texts that are already present before any edit.
    Refresh();
}

void ByteWarnings::Refresh() {
    std::map<ControlId, QString> wanted;
    for (const ByteWarning& warning : ListByteWarnings(form_)) {
        wanted.emplace(warning.control, QString::fromStdString(warning.message));
    }
    for (auto it = warnings_.begin(); it != warnings_.end();) {
        // The iterator moves on before Unmark runs, because Unmark erases this entry from
        // warnings_.
        const ControlId id = (it++)->first;
        if (!wanted.contains(id)) Unmark(id);
    }
    for (const auto& [id, warning] : wanted) {
        if (WarningFor(id) != warning) Mark(id, warning);
    }
}

QString ByteWarnings::WarningFor(ControlId id) const {
    const auto it = warnings_.find(id);
    return it == warnings_.end() ? QString() : it->second;
}

void ByteWarnings::Mark(ControlId id, const QString& warning) {
    QWidget* field = control_(id);
    // A control that cannot be found gets no mark and is not recorded.
    if (field == nullptr) return;
    warnings_[id] = warning;
    FieldFrame*& frame = frames_[id];
    if (frame == nullptr) {
        // Created once per control; later warnings only change the note.
        frame = new FieldFrame(field, QStringLiteral("byteWarningFrame"), kMarkInset, &ByteWarnings::MarkColor);
        frame->show();
    }
    SetFieldNote(field, FieldNote::ByteWarning, warning);
}

void ByteWarnings::Unmark(ControlId id) {
    warnings_.erase(id);
    const auto it = frames_.find(id);
    if (it != frames_.end()) {
        delete it->second;
        frames_.erase(it);
    }
    if (QWidget* field = control_(id)) SetFieldNote(field, FieldNote::ByteWarning, QString());
}

// A dark amber on a light background, a bright one on a dark background.
QColor ByteWarnings::MarkColor(const QPalette& palette) {
    // A base colour with lightness under 0.5 counts as a dark background.
    const bool darkBackground = palette.color(QPalette::Base).lightnessF() < 0.5;
    return darkBackground ? QColor(0xFF, 0xB3, 0x00) : QColor(0xA3, 0x52, 0x00);
}

}  // namespace quorvel
