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
        // Through the window's real widgets, beside the in-memory form.
        {"EncodeWindowForm", "EncodeFactoryForm", 0.0},
        {"LoadWindowRecord", "LoadFactoryRecord", 0.0},
        // Beside a raw open, read and close of the same file.
        {"ImportRecordFile", "ReadRecordFile", 3.0},
        // The export beside a plain write, fdatasync, rename and folder sync
        // of the same bytes: ExportBesideDurableWrite measures the two
        // alternately and reports their ratio itself (disk syncs vary too
        // much from one second to the next for separate runs).
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
