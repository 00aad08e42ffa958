// The items of every choice list, in the order whose indexes the record stores.
// Lists are never sorted: an item's index is its value.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "form/control_id.h"

namespace quorvel {

using OptionList = std::span<const std::u16string_view>;

inline constexpr std::array<std::u16string_view, 2> kModelList{u"QT731x", u"QT962x"};
inline constexpr std::array<std::u16string_view, 3> kCustomizationList{u"无", u"zazi", u"ruza"};
// Index i is ServerId i.
inline constexpr std::array<std::u16string_view, 5> kServerList{
    u"杭州服", u"山东服", u"IP分发", u"集群服", u"自定义"};
// Index 0 and 1 are ServerId 0 and 1; index 2 ("自定义") is ServerId 4.
inline constexpr std::array<std::u16string_view, 3> kGpsServerList{u"杭州服", u"山东服", u"自定义"};
inline constexpr std::array<std::u16string_view, 4> kApnList{u"APN1", u"APN2", u"APN3", u"APN4"};
inline constexpr std::array<std::u16string_view, 2> kTtsEncodingList{u"UNICODE", u"GBK"};
inline constexpr std::array<std::u16string_view, 2> kAuthTypeList{u"无认证", u"PAP认证"};
// Index 1 is stored as "F"; every other index as 0.
inline constexpr std::array<std::u16string_view, 2> kExplosionProofList{u"无", u"防爆"};

// The option list that belongs to a choice; empty for any other control.
constexpr OptionList OptionListFor(ControlId id) {
    switch (id) {
    case ControlId::Model: return kModelList;
    case ControlId::Customization: return kCustomizationList;
    case ControlId::DefaultServer:
    case ControlId::SecondaryServer: return kServerList;
    case ControlId::Gps1Server:
    case ControlId::Gps2Server: return kGpsServerList;
    case ControlId::DefaultApn: return kApnList;
    case ControlId::TtsEncoding: return kTtsEncodingList;
    case ControlId::AuthType: return kAuthTypeList;
    case ControlId::ExplosionProof: return kExplosionProofList;
    default: return {};
    }
}

}  // namespace quorvel
