// Records written out by hand, for tests that compare what the program
// writes or shows with what it must.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "record/config_record.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace quorvel::test {

// The factory record as an export of the factory form writes it: unchanged
// but for the format stamp of layout 0, 00 00 01 05.
inline ConfigRecord FactoryExportRecord() {
    ConfigRecord record = FactoryRecord();
    constexpr std::array<std::uint8_t, 4> kStamp{0x00, 0x00, 0x01, 0x05};
    record.Write(layout::kFormatStamp, kStamp);
    return record;
}

// The factory record with another access point name (ASCII).
inline ConfigRecord FactoryRecordWithApn(std::string_view apn) {
    ConfigRecord record = FactoryRecord();
    std::vector<std::uint8_t> text(layout::kApnName.size, 0);
    std::copy(apn.begin(), apn.end(), text.begin());
    record.Write(layout::kApnName, text);
    return record;
}

}  // namespace quorvel::test
