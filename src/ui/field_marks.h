// What the marks on a field share: a frame drawn over the field, and the
// field's tooltip and accessible description, which say everything the
// window has to say about it.
#pragma once

#include <functional>

#include <QColor>
#include <QString>
#include <QWidget>

class QPalette;

namespace quorvel {

// A frame drawn over a field, `inset` pixels inside its edge, in the colour
// that `color` picks for the field's palette; the field stays usable beneath.
class FieldFrame : public QWidget {
public:
    using ColorForPalette = std::function<QColor(const QPalette&)>;

    FieldFrame(QWidget* field, const QString& name, int inset, ColorForPalette color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int inset_;
    ColorForPalette color_;
};

// The kinds of note a field can carry at once, in the order they are told.
enum class FieldNote { Problem, ByteWarning };

// Gives the field a note of that kind (an empty text takes it away). The
// tooltip and the accessible description carry every note the field has,
// one a line: what 导出 would refuse first, then how its text is stored.
void SetFieldNote(QWidget* field, FieldNote kind, const QString& text);

}  // namespace quorvel
