// The baselines of the start-up figures, built and started like the tool:
// "empty" shows an empty dialog, "text" a dialog with one line of Chinese
// text, the least any window with Chinese text costs (fonts found, loaded
// and shaped).
#include <cstring>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    const bool text = argc == 2 && std::strcmp(argv[1], "text") == 0;
    QApplication app(argc, argv);
    QDialog dialog;
    if (text) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("服务器列表"), &dialog));
    }
    dialog.exec();
    return 0;
}
