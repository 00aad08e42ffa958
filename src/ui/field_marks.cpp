/*
 * Draws a frame as a child widget laid over its field. An event filter keeps it the field's size,
 * and it takes no mouse input or focus, so the field beneath stays usable. The colour is asked of
 * the callback on every paint. SetFieldNote keeps each note kind in its own property and rebuilds
 * the tooltip from both.
 */
#include "ui/field_marks.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QVariant>

namespace quorvel {

FieldFrame::FieldFrame(QWidget* field, const QString& name, int inset, ColorForPalette color)
    : QWidget(field), inset_(inset), color_(std::move(color)) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    field->installEventFilter(this);
    setGeometry(field->rect());
    raise();
}

bool FieldFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

void FieldFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    constexpr int kWidth = 2;
    QPen pen(color_(parentWidget()->palette()), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The pen is centred on the path, so adding half its width keeps the whole stroke inset_
    // pixels inside. With inset 1, edge is 2, and the 2-pixel line covers pixels 1 to 3 from the
    // border.
    const qreal edge = inset_ + kWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(edge, edge, -edge, -edge));
}

namespace {

// Each kind of note is kept on the field apart, so that one can go while
// the other stays.
const char* PropertyOf(FieldNote kind) {
    return kind == FieldNote::Problem ? "quorvelProblemNote" : "quorvelByteWarningNote";
}

}  // namespace

void SetFieldNote(QWidget* field, FieldNote kind, const QString& text) {
    field->setProperty(PropertyOf(kind), text);
    QStringList notes;
    for (FieldNote each : {FieldNote::Problem, FieldNote::ByteWarning}) {
        const QString note = field->property(PropertyOf(each)).toString();
        if (!note.isEmpty()) notes << note;
    }
    // Problem comes before ByteWarning, one per line. When both notes are empty, the tooltip and
    // description are cleared.
    const QString told = notes.join(QLatin1Char('\n'));
    field->setToolTip(told);
    // A screen reader says the same.
    field->setAccessibleDescription(told);
}

}  // namespace quorvel
