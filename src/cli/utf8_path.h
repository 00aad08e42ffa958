// File names as the command line receives and prints them: UTF-8 text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvel::cli {

// The path that UTF-8 text names. On Windows the text becomes the wide
// native form; elsewhere a name is a byte string and is taken as given.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// A path as UTF-8 text for printing.
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace quorvel::cli
