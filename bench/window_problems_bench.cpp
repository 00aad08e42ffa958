// Listing the problems of the window's own form (its real line edits, lists
// and check boxes), as the window does on every keystroke, beside encoding
// that form.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "form/encode_form.h"
#include "form/form_problems.h"
#include "ui/quorvel_dlg.h"

namespace {

using namespace quorvel;

// One application and one window for all rounds; nothing is shown.
CQuorvelDlg& Window() {
    static int argc = 1;
    static char name[] = "quorvel_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static CQuorvelDlg dialog;
    return dialog;
}

void ListWindowFormProblems(benchmark::State& state) {
    CQuorvelDlg& dialog = Window();
    for (auto _ : state) {
        std::vector<FormProblem> problems = ListFormProblems(dialog.Form(), dialog.Selections());
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(ListWindowFormProblems)->Unit(benchmark::kMicrosecond);

void EncodeWindowForm(benchmark::State& state) {
    CQuorvelDlg& dialog = Window();
    for (auto _ : state) {
        EncodeResult result = EncodeForm(dialog.Form(), dialog.Selections());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(EncodeWindowForm)->Unit(benchmark::kMicrosecond);

}  // namespace
