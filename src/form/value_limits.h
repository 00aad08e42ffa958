// The bounds that export puts on the numbers and the password of the form.
// Encoding checks them; the field table tells them to the user.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvel {

inline constexpr std::size_t kMenuPasswordLength = 6;
// The port is compared as signed with no lower bound.
inline constexpr std::int32_t kPortMax = 65535;
inline constexpr std::int32_t kLcdTimeMin = 0;
inline constexpr std::int32_t kLcdTimeMax = 300;
// Compared as unsigned, so a negative volume is refused as well.
inline constexpr std::uint32_t kVolumeMax = 255;
inline constexpr std::array<std::int32_t, 2> kPcbLayerCounts{2, 4};
inline constexpr std::int32_t kPsnMin = 1;
inline constexpr std::int32_t kPsnMax = 2147483647;

}  // namespace quorvel
