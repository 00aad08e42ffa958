// The item texts every choice must offer, written out here once so that a
// misspelt item in the program fails the tests that use this table.
#pragma once

#include <string_view>
#include <vector>

#include "form/control_id.h"

namespace quorvel::testing {

struct ExpectedList {
    ControlId choice;
    std::vector<std::u16string_view> items;
};

inline const std::vector<ExpectedList>& ExpectedLists() {
    static const std::vector<ExpectedList> lists{
        {ControlId::Model, {u"QT731x", u"QT962x"}},
        {ControlId::Customization, {u"无", u"zazi", u"ruza"}},
        {ControlId::DefaultServer, {u"杭州服", u"山东服", u"IP分发", u"集群服", u"自定义"}},
        {ControlId::SecondaryServer, {u"杭州服", u"山东服", u"IP分发", u"集群服", u"自定义"}},
        {ControlId::Gps1Server, {u"杭州服", u"山东服", u"自定义"}},
        {ControlId::Gps2Server, {u"杭州服", u"山东服", u"自定义"}},
        {ControlId::DefaultApn, {u"APN1", u"APN2", u"APN3", u"APN4"}},
        {ControlId::TtsEncoding, {u"UNICODE", u"GBK"}},
        {ControlId::AuthType, {u"无认证", u"PAP认证"}},
        {ControlId::ExplosionProof, {u"无", u"防爆"}},
    };
    return lists;
}

}  // namespace quorvel::testing
