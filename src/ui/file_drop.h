// A record file dragged onto the window, fields included, is imported: the
// same checks and messages as 导入 with that file chosen.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QWidget;

namespace quorvel {

class FileDrop : public QObject {
    Q_OBJECT

public:
    using Import = std::function<void(const QString& path)>;

    // Takes drops on `window` and on every text field in it.
    FileDrop(QWidget* window, Import import);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Import import_;
};

}  // namespace quorvel
