/*
 * Converts between UTF-8 command-line text and filesystem paths: on Windows through char8_t
 * strings, so the native wide form comes from UTF-8; elsewhere bytes pass unchanged.
 */
#include "cli/utf8_path.h"

namespace quorvel::cli {

#ifdef _WIN32

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#else

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

std::string PathToUtf8(const std::filesystem::path& path) { return path.string(); }

#endif

}  // namespace quorvel::cli
