// Writes the seed inputs of both fuzz targets into a directory:
//   make_seeds <dir>   creates <dir>/import and <dir>/encode.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "form/encode_form.h"
#include "fuzz/fuzz_checks.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace {

using namespace quorvel;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Copy(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

Bytes EncodedFactoryForm(ModelIndex model) {
    const EncodeResult result = fuzz::EncodeFactoryForm(model);
    QUORVEL_REQUIRE(result.ok());
    return Copy(result.record->bytes());
}

void WriteSeed(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    QUORVEL_REQUIRE(out.good());
}

void WriteImportSeeds(const fs::path& dir) {
    const Bytes factory = Copy(FactoryRecord().bytes());
    const Bytes model0 = EncodedFactoryForm(kModelQT731x);
    const Bytes model1 = EncodedFactoryForm(kModelQT962x);

    Bytes tooShort(factory.begin(), factory.end() - 1);
    Bytes unknownModel = factory;
    unknownModel[layout::kModel] = 2;
    Bytes model1WithoutTail(model1.begin(), model1.begin() + 850);
    Bytes trailingBytes = factory;
    trailingBytes.resize(1000, 0x5A);

    WriteSeed(dir / "factory-model0.ini", factory);
    WriteSeed(dir / "exported-model0.ini", model0);
    WriteSeed(dir / "exported-model1.ini", model1);
    WriteSeed(dir / "short-825.ini", tooShort);
    WriteSeed(dir / "model-byte-2.ini", unknownModel);
    WriteSeed(dir / "model1-850.ini", model1WithoutTail);
    WriteSeed(dir / "model0-1000.ini", trailingBytes);
}

// The encode target reads its choices from the end of the input: first
// whether to start from the factory form, then the model kind (below 120 is
// the first model, below 240 the second), then four bytes of TTS encoding.
// Bytes before those change one control each.
void WriteEncodeSeeds(const fs::path& dir) {
    WriteSeed(dir / "factory-model0", Bytes{0, 0, 0, 0, 0, 1});
    WriteSeed(dir / "factory-model1", Bytes{0, 0, 0, 0, 200, 1});
    WriteSeed(dir / "empty-form-model0", Bytes{0, 0, 0, 0, 0, 0});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const fs::path root(argv[1]);
    fs::create_directories(root / "import");
    fs::create_directories(root / "encode");
    WriteImportSeeds(root / "import");
    WriteEncodeSeeds(root / "encode");
    return 0;
}
