// Listing the problems of a form, as the window does on every keystroke,
// beside encoding the same form (which checks it too and then builds the
// record).
#include <benchmark/benchmark.h>

#include "form/encode_form.h"
#include "form/form_problems.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "record/factory_defaults.h"

namespace {

using namespace quorvel;

void ListFactoryFormProblems(benchmark::State& state) {
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    for (auto _ : state) {
        std::vector<FormProblem> problems = ListFormProblems(form, members);
        benchmark::DoNotOptimize(problems);
    }
    if (!ListFormProblems(form, members).empty()) state.SkipWithError("the factory form has problems");
}
BENCHMARK(ListFactoryFormProblems);

// Three wrong fields, one of them a rule over six fields.
void ListThreeProblems(benchmark::State& state) {
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    form.SetText(ControlId::HangzhouPlatformAddress, std::u16string(40, u'a'));
    form.SetText(ControlId::DefaultLcdTime, u"11");
    form.SetText(ControlId::DefaultPsn, u"0");
    for (auto _ : state) {
        std::vector<FormProblem> problems = ListFormProblems(form, members);
        benchmark::DoNotOptimize(problems);
    }
    if (ListFormProblems(form, members).size() != 3) state.SkipWithError("expected three problems");
}
BENCHMARK(ListThreeProblems);

}  // namespace
