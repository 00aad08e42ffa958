#include "record/factory_defaults.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "record/factory_servers.h"

namespace quorvel {
namespace {

// Writes an ASCII text from the field's first byte; the zero bytes already
// in the cleared record terminate it.
void WriteAscii(ConfigRecord& record, Field field, std::string_view text) {
    record.Write(field, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

ConfigRecord FactoryRecord() {
    namespace L = layout;
    ConfigRecord r(kModelQT731x);  // starts all zero

    r.SetU8(L::kModel, kModelQT731x);
    // The greeting 欢迎使用公网对讲机 as UTF-16 code units in hexadecimal,
    // low byte first; "UNICODE" (0) names this form. The tool never decodes it.
    WriteAscii(r, L::kTtsText, "226BCE8F7F4F28756C51517FF95BB28B3A67");
    r.SetU8(L::kTtsEncoding, 0);
    WriteAscii(r, L::kMenuPassword, "580317");
    r.SetU8(L::kResetTextMessages, L::kResetTextMessagesOn);

    constexpr std::array<std::uint16_t, L::kLcdTimeCount> kLcdTimes{10, 30, 60, 300, 0};
    for (std::size_t i = 0; i < kLcdTimes.size(); ++i) {
        r.SetU16(L::kLcdTimes + 2 * i, kLcdTimes[i]);
    }
    r.SetU8(L::kDefaultLcdIndex, 0);
    r.SetU8(L::kAuthType, 0);
    r.SetU8(L::kDefaultServer, static_cast<std::uint8_t>(ServerId::Shandong));

    WriteAscii(r, L::kHangzhouPlatformAddress, factory::kHangzhouPlatformAddress);
    WriteAscii(r, L::kHangzhouGpsAddress, factory::kHangzhouGpsAddress);
    WriteAscii(r, L::kShandongPlatformAddress, factory::kShandongPlatformAddress);
    WriteAscii(r, L::kShandongGpsAddress, factory::kShandongGpsAddress);
    WriteAscii(r, L::kCustomPlatformAddress, factory::kCustomPlatformAddress);
    WriteAscii(r, L::kCustomGpsAddress, factory::kCustomGpsAddress);
    WriteAscii(r, L::kIpDistributionAddress, factory::kIpDistributionAddress);
    WriteAscii(r, L::kClusterAddress, factory::kClusterAddress);

    r.SetU8(L::kDefaultApn, 0);
    r.SetU8(L::kShowApnMenu, 1);
    WriteAscii(r, L::kApnName, "ctnet");
    constexpr std::array<std::array<std::string_view, 2>, L::kApnCount> kApns{{
        {"kelp", "kelp"},
        {"tzk.m2m", "ptel.wave"},
        {"morvo.m2m", "ptel.wave"},
        {"kelp", "kelp"},
    }};
    for (std::size_t i = 0; i < kApns.size(); ++i) {
        WriteAscii(r, L::ApnAccount(i), kApns[i][0]);
        WriteAscii(r, L::ApnPassword(i), kApns[i][1]);
    }

    // The stamp of a record that was never exported; every export rewrites it.
    constexpr std::array<std::uint8_t, 4> kStamp{0x00, 0x00, 0x01, 0x04};
    r.Write(L::kFormatStamp, kStamp);
    r.SetU16(L::kCustomGpsPort, 1395);

    r.SetU8(L::kIndoorVolume, 233);
    r.SetU8(L::kPcbLayers, 4);
    r.SetU8(L::kOutdoorVolume, 240);
    r.SetU8(L::kGpsEnabled, 0);
    r.SetU8(L::kTextMessagesEnabled, 0);
    r.SetI32(L::kDefaultPsn, 1000000000);
    return r;
}

}  // namespace quorvel
