// Saves a picture of the main window, whole form unscrolled, as the program
// shows it at start. Usage: quorvel_screenshot <output.png>
#include <QApplication>
#include <QPixmap>
#include <QScrollArea>

#include "ui/quorvel_app.h"
#include "ui/quorvel_dlg.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    quorvel::InstallChineseTranslation(app);
    QApplication::setWindowIcon(quorvel::ApplicationIcon());
    quorvel::CQuorvelDlg dialog;
    // Tall enough for the whole form, whatever the screen.
    const QWidget* form = dialog.findChild<QScrollArea*>()->widget();
    dialog.resize(dialog.width(), form->sizeHint().height());
    dialog.show();
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
