// The power-on greeting typed as plain text: the dialog shows, while the
// user types, the hexadecimal form that 开机TTS播放 will hold and how many
// characters still fit.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace quorvel {

class GreetingDlg : public QDialog {
    Q_OBJECT

public:
    // `greeting`: the text to start from (what the field says now, if it
    // is such hexadecimal).
    explicit GreetingDlg(const QString& greeting, QWidget* parent = nullptr);

    // The hexadecimal form of the greeting as typed.
    QString Hex() const;

private:
    void Update();

    QLineEdit* greeting_ = nullptr;
    QLineEdit* hex_ = nullptr;
    QLabel* count_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace quorvel
