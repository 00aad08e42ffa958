// Import of a record file and export of "sys.ini", each beside plain file
// work of the same size and the same durability.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>
#include <cstdint>
#include <span>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "fileio/record_file.h"
#include "ui/file_paths.h"
#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace {

using namespace quorvel;

// The largest record: the factory form exported as the second model.
ConfigRecord Model1Record() {
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    members.selectedModel = kModelQT962x;
    return *EncodeForm(form, members).record;
}

bool WriteBytes(QFile& file, std::span<const std::uint8_t> bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

// A scratch directory on the same file system as the user's temporary files,
// so that syncing costs what it costs there, holding one record file.
struct Scratch {
    QTemporaryDir dir;
    ConfigRecord record = Model1Record();
    QString recordPath = dir.filePath(QStringLiteral("record.ini"));
    bool written = false;

    Scratch() {
        QFile file(recordPath);
        written = dir.isValid() && WriteBytes(file, record.bytes());
    }
    bool ok() const { return written; }
};

void ImportRecordFile(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok()) return state.SkipWithError("no scratch directory");
    for (auto _ : state) {
        ImportResult result = ImportFile(ToPath(scratch.recordPath));
        benchmark::DoNotOptimize(result);
    }
    if (!ImportFile(ToPath(scratch.recordPath)).ok()) state.SkipWithError("the record file was refused");
}
BENCHMARK(ImportRecordFile);

// The least an import can do: open, read the largest record, close, with
// the system's own calls.
void ReadRecordFile(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok()) return state.SkipWithError("no scratch directory");
    const QByteArray path = QFile::encodeName(scratch.recordPath);
    std::array<char, layout::kMaxLength> buffer{};
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return state.SkipWithError("cannot open");
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ReadRecordFile);


// What a durable replacement of a file needs at the least: write a new file
// beside the target, flush its data to the disk (fdatasync), rename it over
// the target, then flush the directory so that the rename survives too.
bool WriteDurably(const QByteArray& directory, std::span<const std::uint8_t> bytes) {
    const QByteArray temporary = directory + "/sys.ini.new";
    const QByteArray target = directory + "/sys.ini";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                         ::fdatasync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), target.constData()) != 0) return false;
    const int dir = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    return ::close(dir) == 0 && synced;
}


double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The export and the plain durable write of the same bytes into the same
// folder, one after the other in every iteration, so that the disk's busy
// moments fall on both alike. Counters: the median of each, in microseconds,
// and the median of the iterations' ratios.
void ExportBesideDurableWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scratch scratch;
    if (!scratch.ok()) return state.SkipWithError("no scratch directory");
    const QByteArray directory = QFile::encodeName(scratch.dir.path());
    std::vector<double> exports;
    std::vector<double> plains;
    std::vector<double> ratios;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!ExportFile(ToPath(scratch.dir.path()), scratch.record.bytes()).ok()) {
            return state.SkipWithError("the export failed");
        }
        const Clock::time_point exported = Clock::now();
        if (!WriteDurably(directory, scratch.record.bytes())) return state.SkipWithError("write failed");
        const Clock::time_point written = Clock::now();
        exports.push_back(std::chrono::duration<double, std::micro>(exported - start).count());
        plains.push_back(std::chrono::duration<double, std::micro>(written - exported).count());
        ratios.push_back(exports.back() / plains.back());
    }
    state.counters["export_us"] = Median(exports);
    state.counters["plain_us"] = Median(plains);
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(ExportBesideDurableWrite)->Iterations(200)->Unit(benchmark::kMillisecond);

// A file of 4 GiB that holds a model-0 record in its first bytes and holes
// behind it: the import must read the record and nothing more.
void ImportSparse4GiB(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok()) return state.SkipWithError("no scratch directory");
    const QString path = scratch.dir.filePath(QStringLiteral("huge.ini"));
    QFile file(path);
    constexpr qint64 kFourGiB = qint64{4} << 30;
    if (!WriteBytes(file, FactoryRecord().bytes()) || !file.resize(kFourGiB)) {
        return state.SkipWithError("cannot make a sparse file");
    }
    file.close();
    for (auto _ : state) {
        ImportResult result = ImportFile(ToPath(path));
        benchmark::DoNotOptimize(result);
    }
    if (!ImportFile(ToPath(path)).ok()) state.SkipWithError("the sparse file was refused");
}
BENCHMARK(ImportSparse4GiB)->Unit(benchmark::kMicrosecond);

}  // namespace
