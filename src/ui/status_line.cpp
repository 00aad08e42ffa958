#include "ui/status_line.h"

#include <QDir>
#include <QResizeEvent>

namespace quorvel {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("statusLine"));
    setTextFormat(Qt::PlainText);
    // A long path must not widen the window; it is shortened instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

namespace {

QString WithNote(const QString& text, const QString& note) {
    return note.isEmpty() ? text : text + QStringLiteral("（") + note + QStringLiteral("）");
}

}  // namespace

void StatusLine::ShowExported(const QString& path, const QString& note) {
    SetFullText(WithNote(QStringLiteral("已导出：") + QDir::toNativeSeparators(path), note));
}

void StatusLine::ShowImported(const QString& path, const QString& model) {
    SetFullText(QStringLiteral("已导入：%1（%2）").arg(QDir::toNativeSeparators(path), model));
}

void StatusLine::ShowRefused(const QString& message, const QString& path, const QString& note) {
    SetFullText(WithNote(path.isEmpty() ? message : message + QStringLiteral("：") + QDir::toNativeSeparators(path), note));
}

void StatusLine::ShowExportFolder(const QString& folder) {
    SetFullText(QStringLiteral("导出文件夹：") + QDir::toNativeSeparators(folder));
    showsExportFolder_ = true;
}

// One line high even while empty, so that the buttons never jump.
QSize StatusLine::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void StatusLine::SetFullText(const QString& text) {
    fullText_ = text;
    showsExportFolder_ = false;
    setToolTip(text);
    // A screen reader reads the whole line, not its shortened form.
    setAccessibleName(text);
    Elide();
}

// The middle of a path is what can go: the drive and the file name stay.
void StatusLine::Elide() {
    setText(fontMetrics().elidedText(fullText_, Qt::ElideMiddle, contentsRect().width()));
}

}  // namespace quorvel
