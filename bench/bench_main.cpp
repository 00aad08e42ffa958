// Runs every benchmark and then prints each operation beside its baseline.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    quorvel::bench::RatioReporter reporter({
        {"EncodeFactoryForm", "CopyRecord", 100.0},
        {"LoadFactoryRecord", "CopyRecord", 100.0},
        // Listing every problem must cost no more than encoding, which
        // checks the same rules and builds the record besides.
        {"ListFactoryFormProblems", "EncodeFactoryForm", 1.2},
        {"ListThreeProblems", "EncodeFactoryForm", 0.0},
        {"ListWindowFormProblems", "EncodeWindowForm", 1.2},
        {"ImportRecordFile", "ReadRecordFile", 3.0},
        {"ExportSysIni", "WriteFileDurably", 3.0},
        {"StartUpWindow", "StartUpEmptyDialog", 1.5, 1.3},
        // For information: how far the window is from the least a window
        // with text costs.
        {"StartUpWindow", "StartUpTextDialog", 0.0, 0.0},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
