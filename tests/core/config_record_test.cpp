/*
 * Checks three things about ConfigRecord: its length for each model, its little-endian integer
 * accessors and their bounds, and the factory record's bytes at fixed offsets. Bytes copies a raw
 * range, and Text reads a field as zero-terminated text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "record/config_record.h"
#include "record/factory_defaults.h"
#include "record/factory_servers.h"

namespace quorvel {
namespace {

// There is no bounds check here, so callers keep offset plus count within the record's size.
std::vector<std::uint8_t> Bytes(const ConfigRecord& r, std::size_t offset, std::size_t count) {
    const auto all = r.bytes();
    return {all.begin() + static_cast<std::ptrdiff_t>(offset),
            all.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

// Reading stops at the first zero or at the field's end, so a field filled completely reads in
// full.
std::string Text(const ConfigRecord& r, Field f) {
    const auto s = r.Slice(f);
    std::string out;
    for (auto b : s) {
        if (b == 0) break;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

TEST(ConfigRecord, LengthsFollowTheModel) {
    // Model 1's layout is 39 bytes longer; both layouts share the first 816 bytes.
    EXPECT_EQ(ConfigRecord(kModelQT731x).size(), 826u);
    EXPECT_EQ(ConfigRecord(kModelQT962x).size(), 865u);
    // Only indexes 0 and 1 name a model.
    EXPECT_THROW(ConfigRecord(static_cast<ModelIndex>(2)), std::invalid_argument);
}

TEST(ConfigRecord, IntegersAreLittleEndianAndUnaligned) {
    ConfigRecord r(kModelQT962x);
    // 1395 is 0x0573, so the low byte 0x73 is stored first.
    r.SetU16(814, 1395);
    EXPECT_EQ(Bytes(r, 814, 2), (std::vector<std::uint8_t>{0x73, 0x05}));
    r.SetU16(147, 0xABCD);  // odd offset
    EXPECT_EQ(Bytes(r, 147, 2), (std::vector<std::uint8_t>{0xCD, 0xAB}));
    EXPECT_EQ(r.U16(147), 0xABCD);
    // -2 is stored in two's complement.
    r.SetI32(822, -2);
    EXPECT_EQ(Bytes(r, 822, 4), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(r.I32(822), -2);
    // Bytes 146 and 149 border the pair written at 147 and 148.
    EXPECT_EQ(r.U8(146), 0) << "a write must touch only its own bytes";
    EXPECT_EQ(r.U8(149), 0);
}

TEST(ConfigRecord, AccessOutsideTheLayoutIsRefused) {
    ConfigRecord r0(kModelQT731x);
    // Offset 826 is one past the end of layout 0.
    EXPECT_THROW(r0.U8(826), std::out_of_range);
    EXPECT_THROW(r0.SetU8(864, 1), std::out_of_range) << "the model-1 tail is not part of layout 0";
    // A 32-bit read at 823 would need byte 826. A read at 822 ends exactly at byte 825.
    EXPECT_THROW(r0.I32(823), std::out_of_range);
    EXPECT_NO_THROW(r0.I32(822));
    ConfigRecord r1(kModelQT962x);
    EXPECT_NO_THROW(r1.SetU8(864, 'F'));
    const std::vector<std::uint8_t> tooLong(7, 'x');
    // The menu password field takes 6 bytes, so 7 are refused.
    EXPECT_THROW(r1.Write(layout::kMenuPassword, tooLong), std::out_of_range);
    // Assign requires the model's own length, and 826 bytes do not fit an 865-byte record.
    EXPECT_THROW(r1.Assign(std::vector<std::uint8_t>(826)), std::invalid_argument);
}

TEST(FactoryRecord, HoldsTheFactoryValuesAtTheirOffsets) {
    const ConfigRecord r = FactoryRecord();
    ASSERT_EQ(r.size(), 826u);
    EXPECT_EQ(r.U8(1), 0);
    EXPECT_EQ(Text(r, {52, 80}), "226BCE8F7F4F28756C51517FF95BB28B3A67");
    EXPECT_EQ(r.U8(52 + 36), 0);
    // The password fills bytes 133-138 and "R" follows with no zero between.
    EXPECT_EQ(Bytes(r, 133, 7), (std::vector<std::uint8_t>{'5', '8', '0', '3', '1', '7', 'R'}));
    // As little-endian 16-bit values, the five times are 10, 30, 60, 300 and 0. Byte 154, the
    // default's position among them, is 0.
    EXPECT_EQ(Bytes(r, 144, 11),
              (std::vector<std::uint8_t>{0x0A, 0, 0x1E, 0, 0x3C, 0, 0x2C, 0x01, 0, 0, 0}));
    EXPECT_EQ(r.U8(156), 1) << "default server is 山东服";
    EXPECT_EQ(r.U8(477), 0);
    EXPECT_EQ(r.U8(478), 1);
    EXPECT_EQ(Text(r, {479, 31}), "ctnet");
    EXPECT_EQ(Text(r, {510, 31}), "kelp");
    EXPECT_EQ(Text(r, {541, 31}), "kelp");
    EXPECT_EQ(Text(r, {572, 31}), "tzk.m2m");
    EXPECT_EQ(Text(r, {603, 31}), "ptel.wave");
    EXPECT_EQ(Text(r, {634, 31}), "morvo.m2m");
    EXPECT_EQ(Text(r, {665, 31}), "ptel.wave");
    EXPECT_EQ(Text(r, {696, 31}), "kelp");
    EXPECT_EQ(Text(r, {727, 31}), "kelp");
    // The factory record has 4 in byte 761. An exported layout-0 record has 5 there.
    EXPECT_EQ(Bytes(r, 758, 4), (std::vector<std::uint8_t>{0, 0, 1, 4}));
    EXPECT_EQ(Bytes(r, 814, 2), (std::vector<std::uint8_t>{0x73, 0x05}));
    EXPECT_EQ(Bytes(r, 816, 10),
              (std::vector<std::uint8_t>{0, 233, 4, 240, 0, 0, 0x00, 0xCA, 0x9A, 0x3B}));
}

TEST(FactoryRecord, ServerAddressesAreTheDeploymentValues) {
    const ConfigRecord r = FactoryRecord();
    EXPECT_EQ(Text(r, layout::kHangzhouPlatformAddress), factory::kHangzhouPlatformAddress);
    EXPECT_EQ(Text(r, layout::kHangzhouGpsAddress), factory::kHangzhouGpsAddress);
    EXPECT_EQ(Text(r, layout::kShandongPlatformAddress), factory::kShandongPlatformAddress);
    EXPECT_EQ(Text(r, layout::kShandongGpsAddress), factory::kShandongGpsAddress);
    EXPECT_EQ(Text(r, layout::kIpDistributionAddress), factory::kIpDistributionAddress);
    EXPECT_EQ(Text(r, layout::kClusterAddress), factory::kClusterAddress);
    // The custom pair repeats the Shandong pair.
    EXPECT_EQ(Text(r, layout::kCustomPlatformAddress), Text(r, layout::kShandongPlatformAddress));
    EXPECT_EQ(Text(r, layout::kCustomGpsAddress), Text(r, layout::kShandongGpsAddress));
    for (Field f : {layout::kHangzhouPlatformAddress, layout::kShandongGpsAddress,
                    layout::kIpDistributionAddress, layout::kClusterAddress}) {
        EXPECT_FALSE(Text(r, f).empty());
        // Each text is shorter than its field, which leaves at least one terminating zero.
        EXPECT_LT(Text(r, f).size(), f.size);
    }
}

TEST(FactoryRecord, UnnamedBytesAreZero) {
    const ConfigRecord r = FactoryRecord();
    // Reserved ranges of the common part and the reserved byte of the tail.
    for (std::size_t i = 5; i < 18; ++i) EXPECT_EQ(r.U8(i), 0) << i;
    EXPECT_EQ(r.U8(19), 0);
    for (std::size_t i = 21; i < 51; ++i) EXPECT_EQ(r.U8(i), 0) << i;
    for (std::size_t i = 140; i < 144; ++i) EXPECT_EQ(r.U8(i), 0) << i;
    for (std::size_t i = 762; i < 814; ++i) EXPECT_EQ(r.U8(i), 0) << i;
    EXPECT_EQ(r.U8(816), 0);
}

}  // namespace
}  // namespace quorvel
