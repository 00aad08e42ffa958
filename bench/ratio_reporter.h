// Prints, after the usual table, each measured operation as a ratio to the
// baseline measured beside it in the same run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace quorvel::bench {

// An operation and the plain work it is compared with.
struct BaselinePair {
    std::string subject;
    std::string baseline;
    // The ratios this operation must stay within: time, and peak memory
    // for a pair that reports it; 0 shows the ratio for information only.
    double timeLimit;
    double memoryLimit = 0.0;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only when the table goes to a terminal.
    explicit RatioReporter(std::vector<BaselinePair> pairs);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Samples {
        std::vector<double> seconds;
        std::map<std::string, std::vector<double>> counters;
    };

    void PrintRatio(const std::string& label, double subject, double baseline, double limit);

    std::vector<BaselinePair> pairs_;
    std::map<std::string, Samples> samples_;
};

}  // namespace quorvel::bench
