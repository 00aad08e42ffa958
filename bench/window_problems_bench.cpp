// Listing the problems of the window's own form (its real line edits, lists
// and check boxes), as the window does on every keystroke, beside encoding
// that form; and encoding and loading through those widgets, beside the same
// work on the in-memory form.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "form/encode_form.h"
#include "form/form_problems.h"
#include "form/load_record.h"
#include "record/factory_defaults.h"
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

// Loading a record into the window's widgets, with all that the window does
// when its fields change.
void LoadWindowRecord(benchmark::State& state) {
    CQuorvelDlg& dialog = Window();
    const ConfigRecord record = FactoryRecord();
    SelectionMembers members = dialog.Selections();
    for (auto _ : state) {
        LoadRecord(record, dialog.Form(), members);
        benchmark::DoNotOptimize(members);
    }
}
BENCHMARK(LoadWindowRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
