// The baselines of the start-up figures, built and started like the tool:
// "empty" shows an empty dialog, "text" a dialog with one line of Chinese
// text (the least any window with Chinese text costs: fonts found, loaded and
// shaped), "form" the tool's whole form in the same widgets with no logic.
#include <cstring>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "baseline_form.h"

int main(int argc, char** argv) {
    const char* kind = argc == 2 ? argv[1] : "empty";
    QApplication app(argc, argv);
    QDialog dialog;
    if (std::strcmp(kind, "text") == 0) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("服务器列表"), &dialog));
    } else if (std::strcmp(kind, "form") == 0) {
        quorvel::bench::BuildFormBaseline(dialog);
    }
    dialog.exec();
    return 0;
}
