// The text fields that map one-to-one onto a text field of the record, with
// the longest text each may hold and the message when it is longer. Listed
// in the order encoding checks them.
#pragma once

#include <array>
#include <string_view>

#include "form/control_id.h"
#include "record/record_layout.h"

namespace quorvel {

struct RecordTextField {
    ControlId control;
    Field field;
    std::size_t maxLength;  // always below field.size, so a zero byte follows
    std::string_view tooLong;
};

inline constexpr std::array<RecordTextField, 8> kServerAddressFields{{
    {ControlId::HangzhouPlatformAddress, layout::kHangzhouPlatformAddress, 39, "杭州服PIP太长"},
    {ControlId::HangzhouGpsAddress, layout::kHangzhouGpsAddress, 39, "杭州服GIP太长"},
    {ControlId::ShandongPlatformAddress, layout::kShandongPlatformAddress, 39, "山东服PIP太长"},
    {ControlId::ShandongGpsAddress, layout::kShandongGpsAddress, 39, "山东服GIP太长"},
    {ControlId::CustomPlatformAddress, layout::kCustomPlatformAddress, 39, "自定义PIP太长"},
    {ControlId::CustomGpsAddress, layout::kCustomGpsAddress, 39, "自定义GIP太长"},
    {ControlId::IpDistributionAddress, layout::kIpDistributionAddress, 39, "IP分发段太长"},
    {ControlId::ClusterAddress, layout::kClusterAddress, 39, "集群段太长"},
}};

inline constexpr RecordTextField kApnNameField{ControlId::ApnName, layout::kApnName, 30, "APN名字太长"};
inline constexpr RecordTextField kTtsTextField{ControlId::TtsText, layout::kTtsText, 79,
                                             "TTS太长,最多20个字"};

// The four APN rows: account box, then password box. Their
// messages carry the row number ("APN3账号太长"), so they are built in code.
inline constexpr std::size_t kApnTextMax = 30;
inline constexpr std::array<std::array<ControlId, 2>, layout::kApnCount> kApnRows{{
    {ControlId::Apn1Account, ControlId::Apn1Password},
    {ControlId::Apn2Account, ControlId::Apn2Password},
    {ControlId::Apn3Account, ControlId::Apn3Password},
    {ControlId::Apn4Account, ControlId::Apn4Password},
}};

}  // namespace quorvel
