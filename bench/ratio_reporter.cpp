/*
 * Collects each benchmark run's time per iteration and its counters under the benchmark's plain
 * name, then passes the runs on to the console table. After the table, Finalize prints, for each
 * configured pair with samples on both sides, the ratio of the two medians of time, then one ratio
 * for each counter that both sides report. Pairs with a missing side are passed over without a
 * line.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace quorvel::bench {
namespace {

// The median is robust against the odd slow repetition on a busy machine.
double Median(std::vector<double> values) {
    // With an even count the middle two are averaged: {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The name without the "/repeats:", "/iterations:" and "/manual_time" parts.
std::string PlainName(const benchmark::BenchmarkReporter::Run& run) {
    // With no '/' in the name, find returns npos and the whole name is kept.
    const std::string name = run.benchmark_name();
    return name.substr(0, name.find('/'));
}

}  // namespace

RatioReporter::RatioReporter(std::vector<BaselinePair> pairs)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      pairs_(std::move(pairs)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregate rows, failed or skipped runs and runs without iterations are left out; the
        // last check also keeps the division below from dividing by zero.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
            continue;
        }
        // Repetitions of the same benchmark all land in one entry, one sample each.
        Samples& samples = samples_[PlainName(run)];
        samples.seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        for (const auto& [name, counter] : run.counters) {
            samples.counters[name].push_back(counter.value);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::PrintRatio(const std::string& label, double subject, double baseline,
                               double limit) {
    const double ratio = subject / baseline;
    // A limit of 0 or less prints the ratio alone, for information.
    if (limit <= 0.0) {
        std::printf("%-58s %8.2f\n", label.c_str(), ratio);
        return;
    }
    // A ratio above the limit is marked, for example 1.35 against a limit of 1.2.
    std::printf("%-58s %8.2f  (limit %g)%s\n", label.c_str(), ratio, limit,
                ratio <= limit ? "" : "  OVER THE LIMIT");
}

void RatioReporter::Finalize() {
    // The base table is finished first, so the ratios follow it.
    ConsoleReporter::Finalize();
    std::printf("\nRatio to baseline (median of the repetitions):\n");
    for (const BaselinePair& pair : pairs_) {
        const auto subject = samples_.find(pair.subject);
        const auto baseline = samples_.find(pair.baseline);
        if (subject == samples_.end() || baseline == samples_.end()) continue;
        PrintRatio(pair.subject + " / " + pair.baseline, Median(subject->second.seconds),
                   Median(baseline->second.seconds), pair.timeLimit);
    }
    // Counters that both sides of a pair report (peak memory of the start-up).
    for (const BaselinePair& pair : pairs_) {
        const auto subject = samples_.find(pair.subject);
        const auto baseline = samples_.find(pair.baseline);
        if (subject == samples_.end() || baseline == samples_.end()) continue;
        // Only counters that the baseline also reports are compared, and they are held to the
        // memory limit.
        for (const auto& [name, values] : subject->second.counters) {
            const auto other = baseline->second.counters.find(name);
            if (other == baseline->second.counters.end()) continue;
            PrintRatio(pair.subject + " / " + pair.baseline + " (" + name + ")", Median(values),
                       Median(other->second), pair.memoryLimit);
        }
    }
    // Flushes the ratio lines after everything else written to stdout.
    std::fflush(stdout);
}

}  // namespace quorvel::bench
