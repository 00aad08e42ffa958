// The line under the form that says where the last file went or came from.
#pragma once

#include <QLabel>
#include <QString>

namespace quorvel {

class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    // "已导出：" and the full path of the written file, and a note where
    // there is more to say.
    void ShowExported(const QString& path, const QString& note = {});
    // "已导入：", the full path of the file and the model it holds.
    void ShowImported(const QString& path, const QString& model);
    // A refused export or import: its message, the path it concerned and,
    // where there is one, why.
    void ShowRefused(const QString& message, const QString& path, const QString& note = {});
    // "导出文件夹：" and the folder 导出 writes into, when it is not the
    // default one; until the line says something else.
    void ShowExportFolder(const QString& folder);
    bool ShowsExportFolder() const { return showsExportFolder_; }

    // The whole line; the label shows it shortened in the middle when the
    // window is too narrow for it.
    QString FullText() const { return fullText_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetFullText(const QString& text);
    void Elide();

    QString fullText_;
    bool showsExportFolder_ = false;
};

}  // namespace quorvel
