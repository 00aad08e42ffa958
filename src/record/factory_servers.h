// The server addresses that a fresh start of the tool offers.
//
// These are deployment values: change them here, and only here, to ship the
// tool for another network. The shipped values are addresses and host names
// reserved for documentation, so a radio configured by accident reaches
// nobody. Each must stay shorter than its 40-byte record field.
#pragma once

#include <string_view>

namespace quorvel::factory {

inline constexpr std::string_view kHangzhouPlatformAddress = "192.0.2.10";
inline constexpr std::string_view kHangzhouGpsAddress = "192.0.2.11";
inline constexpr std::string_view kShandongPlatformAddress = "198.51.100.20";
inline constexpr std::string_view kShandongGpsAddress = "198.51.100.21";
// The "自定义" (custom) pair starts out as a copy of the "山东服" pair.
inline constexpr std::string_view kCustomPlatformAddress = kShandongPlatformAddress;
inline constexpr std::string_view kCustomGpsAddress = kShandongGpsAddress;
inline constexpr std::string_view kIpDistributionAddress = "dispatch.ptt.example";
inline constexpr std::string_view kClusterAddress = "cluster.ptt.example";

}  // namespace quorvel::factory
