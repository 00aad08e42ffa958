#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "fileio/platform_file.h"

namespace quorvel::platform {

namespace {

// A hidden name beside the target, so that a temporary file left by a killed
// process is recognisable: ".sys.ini.<random>.tmp".
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kRandomLength = 10;
constexpr std::u8string_view kEnding = u8".tmp";

// UTF-8 on every platform, so that any name in the folder can be compared.
std::u8string PrefixFor(const std::filesystem::path& name) { return u8"." + name.u8string() + u8"."; }

}  // namespace

std::filesystem::path TemporaryNameFor(const std::filesystem::path& name) {
    static std::atomic<unsigned long long> counter{std::random_device{}()};
    thread_local std::mt19937_64 random{std::random_device{}() ^ counter.fetch_add(1)};
    std::u8string suffix(kRandomLength, u8'0');
    for (char8_t& c : suffix) c = static_cast<char8_t>(kDigits[random() % kDigits.size()]);
    std::u8string result = PrefixFor(name) + suffix;
    result += kEnding;
    return std::filesystem::path(result);
}

bool IsTemporaryNameFor(const std::filesystem::path& candidate, const std::filesystem::path& name) {
    const std::u8string prefix = PrefixFor(name);
    const std::u8string text = candidate.u8string();
    if (text.size() != prefix.size() + kRandomLength + kEnding.size()) return false;
    const std::u8string_view view(text);
    const std::u8string_view random = view.substr(prefix.size(), kRandomLength);
    return view.starts_with(prefix) && view.ends_with(kEnding) &&
           std::all_of(random.begin(), random.end(),
                       [](char8_t c) { return kDigits.find(static_cast<char>(c)) != kDigits.npos; });
}

// A folder that cannot be listed has nothing removed.
void RemoveLeftoverTemporaries(const std::filesystem::path& directory, const std::filesystem::path& name) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (IsTemporaryNameFor(it->path().filename(), name)) RemoveIfAbandoned(it->path());
    }
}

}  // namespace quorvel::platform
