#include "ui/file_drop.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace quorvel {
namespace {

// One local file, nothing else; a text dragged into a field stays a text.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

FileDrop::FileDrop(QWidget* window, Import import) : QObject(window), import_(std::move(import)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // A text field would take the file's name as text.
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) field->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (DroppedFile(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // Imported once the drag is over: the source must not wait on the
        // message box an import may show.
        QTimer::singleShot(0, this, [this, path] { import_(path); });
        return true;
    }
    default:
        return false;
    }
}

}  // namespace quorvel
