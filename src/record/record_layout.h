// Byte layout of the configuration record ("sys.ini").
//
// This header is the one place that knows where each setting lives. Every
// other part of the program reads and writes fields through these names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel {

// The radio model; it also names the record layout and is stored in byte 1.
enum ModelIndex : std::int32_t {
    kModelQT731x = 0,  // 826-byte layout
    kModelQT962x = 1,  // 865-byte layout
};

// A server entry as stored in a record byte.
enum class ServerId : std::uint8_t {
    Hangzhou = 0,
    Shandong = 1,
    IpDistribution = 2,
    Cluster = 3,
    Custom = 4,
};

// A fixed-width region of the record.
struct Field {
    std::size_t offset;
    std::size_t size;
};

namespace layout {

inline constexpr std::size_t kModel0Length = 826;
inline constexpr std::size_t kModel1Length = 865;
inline constexpr std::size_t kMaxLength = kModel1Length;
// Both layouts agree on every byte before this offset.
inline constexpr std::size_t kCommonLength = 816;

// Common part, both layouts.
inline constexpr std::size_t kReserved0 = 0;
inline constexpr std::size_t kModel = 1;
inline constexpr std::size_t kSecondaryServer = 2;
inline constexpr std::size_t kGps1Server = 3;
inline constexpr std::size_t kGps2Server = 4;
inline constexpr std::size_t kServerAutoMode = 18;
inline constexpr std::size_t kGpsAutoMode = 20;
inline constexpr std::size_t kCustomization = 51;
inline constexpr Field kTtsText{52, 80};
inline constexpr std::size_t kTtsEncoding = 132;
inline constexpr Field kMenuPassword{133, 6};  // exactly six bytes, no terminator
inline constexpr std::size_t kResetTextMessages = 139;
inline constexpr std::size_t kLcdTimes = 144;  // five u16 values
inline constexpr std::size_t kLcdTimeCount = 5;
inline constexpr std::size_t kDefaultLcdIndex = 154;
inline constexpr std::size_t kAuthType = 155;
inline constexpr std::size_t kDefaultServer = 156;
// The eight server addresses, in record order (not the form's row order).
inline constexpr Field kHangzhouPlatformAddress{157, 40};
inline constexpr Field kHangzhouGpsAddress{197, 40};
inline constexpr Field kShandongPlatformAddress{237, 40};
inline constexpr Field kShandongGpsAddress{277, 40};
inline constexpr Field kCustomPlatformAddress{317, 40};
inline constexpr Field kCustomGpsAddress{357, 40};
inline constexpr Field kIpDistributionAddress{397, 40};
inline constexpr Field kClusterAddress{437, 40};
inline constexpr std::size_t kDefaultApn = 477;
inline constexpr std::size_t kShowApnMenu = 478;
inline constexpr Field kApnName{479, 31};
inline constexpr std::size_t kApnCount = 4;
inline constexpr std::size_t kApnTextSize = 31;
inline constexpr Field ApnAccount(std::size_t i) { return {510 + 62 * i, kApnTextSize}; }
inline constexpr Field ApnPassword(std::size_t i) { return {541 + 62 * i, kApnTextSize}; }
inline constexpr Field kFormatStamp{758, 4};
inline constexpr std::size_t kCustomGpsPort = 814;  // u16

// Tail of layout 0 ("QT731x").
inline constexpr std::size_t kIndoorVolume = 817;
inline constexpr std::size_t kPcbLayers = 818;
inline constexpr std::size_t kOutdoorVolume = 819;
inline constexpr std::size_t kGpsEnabled = 820;
inline constexpr std::size_t kTextMessagesEnabled = 821;
inline constexpr std::size_t kDefaultPsn = 822;  // i32

// Tail of layout 1 ("QT962x"): constants the radio expects, then one flag.
inline constexpr std::size_t kModel1Constant827 = 827;
inline constexpr Field kModel1Constants833{833, 6};
inline constexpr std::size_t kExplosionProof = 864;

// Byte values with a meaning of their own.
inline constexpr std::uint8_t kResetTextMessagesOn = 'R';
inline constexpr std::uint8_t kResetTextMessagesOff = 'N';
inline constexpr std::uint8_t kExplosionProofOn = 'F';

}  // namespace layout

// Length of the record of a model; 0 for a value that names no model.
constexpr std::size_t RecordLength(std::int32_t model) {
    switch (model) {
    case kModelQT731x: return layout::kModel0Length;
    case kModelQT962x: return layout::kModel1Length;
    default: return 0;
    }
}

}  // namespace quorvel
