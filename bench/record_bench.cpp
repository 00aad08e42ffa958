// Encoding the factory form and loading the factory record, beside a plain
// copy of a record's bytes.
#include <array>
#include <cstring>

#include <benchmark/benchmark.h>

#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace {

using namespace quorvel;

void CopyRecord(benchmark::State& state) {
    const ConfigRecord source = FactoryRecord();
    std::array<std::uint8_t, layout::kMaxLength> target{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.bytes().data());
        std::memcpy(target.data(), source.bytes().data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyRecord);

void EncodeFactoryForm(benchmark::State& state) {
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    for (auto _ : state) {
        EncodeResult result = EncodeForm(form, members);
        benchmark::DoNotOptimize(result);
    }
    if (!EncodeForm(form, members).ok()) state.SkipWithError("the factory form was refused");
}
BENCHMARK(EncodeFactoryForm);

// The window loads into the same form again and again, so does this.
void LoadFactoryRecord(benchmark::State& state) {
    const ConfigRecord record = FactoryRecord();
    InMemoryFormState form;
    SelectionMembers members;
    for (auto _ : state) {
        LoadRecord(record, form, members);
        benchmark::DoNotOptimize(members);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LoadFactoryRecord);

}  // namespace
