#include <atomic>
#include <random>
#include <string>

#include "fileio/platform_file.h"

namespace quorvel::platform {

// A hidden name beside the target, so that a temporary file left by a killed
// process is recognisable: ".sys.ini.<random>.tmp".
std::filesystem::path TemporaryNameFor(const std::filesystem::path& name) {
    static std::atomic<unsigned long long> counter{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    thread_local std::mt19937_64 random{std::random_device{}() ^ counter.fetch_add(1)};
    std::string suffix(10, '0');
    for (char& c : suffix) c = kDigits[random() % (sizeof kDigits - 1)];
    std::filesystem::path result(".");
    result += name;
    result += "." + suffix + ".tmp";
    return result;
}

}  // namespace quorvel::platform
