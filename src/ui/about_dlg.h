// The About box: the program's name, version and the note of this release.
#pragma once

#include <QDialog>

namespace quorvel {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace quorvel
