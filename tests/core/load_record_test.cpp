/*
 * Tests LoadRecord, which copies a ConfigRecord into a form and its SelectionMembers. Tests start
 * from FactoryForm, whose form already shows the factory record, and either inspect it or patch
 * bytes of FactoryRecord() at fixed offsets and load that over it. A parameterised suite pairs
 * byte patches with a check of the field they show in. Other tests cover a text with no
 * terminator, a TTS encoding beyond its list surviving Encode, and the difference between model-1
 * and model-0 records.
 */
#include <gtest/gtest.h>

#include "expected_lists.h"
#include "form_fixture.h"
#include "record/factory_servers.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;
using C = ControlId;

// Widens each char to one char16_t code unit; it is used here only on the ASCII factory address
// constants.
std::u16string Wide(std::string_view s) { return std::u16string(s.begin(), s.end()); }

TEST(LoadRecord, FactoryRecordShowsTheFactoryForm) {
    FactoryForm f;
    const InMemoryFormState& form = f.form;
    struct Shown { ControlId id; std::u16string text; };
    // The custom platform and GPS addresses expect the Shandong constants, so the factory record's
    // custom fields hold the same text as the Shandong ones.
    const Shown texts[] = {
        {C::HangzhouPlatformAddress, Wide(factory::kHangzhouPlatformAddress)},
        {C::HangzhouGpsAddress, Wide(factory::kHangzhouGpsAddress)},
        {C::ShandongPlatformAddress, Wide(factory::kShandongPlatformAddress)},
        {C::ShandongGpsAddress, Wide(factory::kShandongGpsAddress)},
        {C::CustomPlatformAddress, Wide(factory::kShandongPlatformAddress)},
        {C::CustomGpsAddress, Wide(factory::kShandongGpsAddress)},
        {C::IpDistributionAddress, Wide(factory::kIpDistributionAddress)},
        {C::ClusterAddress, Wide(factory::kClusterAddress)},
        {C::CustomGpsPort, u"1395"},
        {C::ApnName, u"ctnet"},
        {C::Apn1Account, u"kelp"}, {C::Apn1Password, u"kelp"},
        {C::Apn2Account, u"tzk.m2m"}, {C::Apn2Password, u"ptel.wave"},
        {C::Apn3Account, u"morvo.m2m"}, {C::Apn3Password, u"ptel.wave"},
        {C::Apn4Account, u"kelp"}, {C::Apn4Password, u"kelp"},
        {C::TtsText, u"226BCE8F7F4F28756C51517FF95BB28B3A67"},
        {C::MenuPassword, u"580317"},
        {C::LcdTime1, u"10"}, {C::LcdTime2, u"30"}, {C::LcdTime3, u"60"},
        {C::LcdTime4, u"300"}, {C::LcdTime5, u"0"}, {C::DefaultLcdTime, u"10"},
        {C::IndoorVolume, u"233"}, {C::PcbLayers, u"4"}, {C::OutdoorVolume, u"240"},
        {C::DefaultPsn, u"1000000000"},
    };
    // The id is streamed as an int so a failure names which field was wrong.
    for (const Shown& s : texts) {
        EXPECT_EQ(form.GetText(s.id), s.text) << static_cast<int>(s.id);
    }
    struct Selected { ControlId id; int index; };
    // Values are indexes into each choice's option list: DefaultServer shows its second item, and
    // every other choice shows its first.
    const Selected selections[] = {
        {C::Model, 0}, {C::Customization, 0}, {C::DefaultServer, 1}, {C::SecondaryServer, 0},
        {C::Gps1Server, 0}, {C::Gps2Server, 0}, {C::DefaultApn, 0}, {C::TtsEncoding, 0},
        {C::AuthType, 0}, {C::ExplosionProof, 0},
    };
    for (const Selected& s : selections) {
        EXPECT_EQ(form.GetSelection(s.id), s.index) << static_cast<int>(s.id);
    }
    EXPECT_TRUE(form.GetCheck(C::ShowApnMenu));
    EXPECT_TRUE(form.GetCheck(C::ResetTextMessages));
    for (ControlId id : {C::ServerAutoMode, C::GpsAutoMode, C::GpsEnabled, C::TextMessagesEnabled}) {
        EXPECT_FALSE(form.GetCheck(id)) << static_cast<int>(id);
    }
    // The factory record is a model-0 record, and for model 0 the explosion-proof choice stays
    // disabled.
    EXPECT_FALSE(form.IsEnabled(C::ExplosionProof));
    EXPECT_EQ(f.members.selectedModel, 0);
    EXPECT_EQ(f.members.selectedTtsEncoding, 0);
}

// Loading twice must not append items. Each load refills every list from empty, so after the
// second load each list holds exactly its expected items, not two copies.
TEST(LoadRecord, EveryLoadRefillsEveryListFromEmpty) {
    FactoryForm f;
    LoadRecord(FactoryRecord(), f.form, f.members);
    LoadRecord(FactoryRecord(), f.form, f.members);
    for (const ExpectedList& expected : ExpectedLists()) {
        const std::vector<std::u16string> items(expected.items.begin(), expected.items.end());
        EXPECT_EQ(f.form.Items(expected.choice), items) << static_cast<int>(expected.choice);
    }
    EXPECT_EQ(ExpectedLists().size(), kChoices.size()) << "a choice has no expected items";
}

// One record byte (or a few), and what the form then shows.
struct LoadCase {
    std::string name;
    // Pairs of record offset and byte value, written over the factory record in the listed order
    // before loading.
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    std::function<void(const FactoryForm&)> check;
};

// The gtest PrintTo overload makes failure messages show only the case name, not a dump of the
// struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadShows : public ::testing::TestWithParam<LoadCase> {};

// Each case patches the factory record, loads it into a fresh FactoryForm whose GPS and
// text-message boxes are already checked, and then runs the case's own check.
TEST_P(LoadShows, WhatTheRecordHolds) {
    ConfigRecord record = FactoryRecord();
    for (auto [offset, value] : GetParam().bytes) record.SetU8(offset, value);
    FactoryForm f;
    // Start from checks set, so that a load that fails to clear them shows.
    f.form.SetCheck(C::GpsEnabled, true);
    f.form.SetCheck(C::TextMessagesEnabled, true);
    LoadRecord(record, f.form, f.members);
    GetParam().check(f);
}

// Selection, Text and Checks build the check lambdas, capturing the expected values by value so
// the lambdas outlive these calls.
auto Selection(ControlId id, int index) {
    return [id, index](const FactoryForm& f) { EXPECT_EQ(f.form.GetSelection(id), index); };
}
auto Text(ControlId id, std::u16string text) {
    return [id, text](const FactoryForm& f) { EXPECT_EQ(f.form.GetText(id), text); };
}
auto Checks(ControlId id, bool checked, ControlId id2, bool checked2) {
    return [=](const FactoryForm& f) {
        EXPECT_EQ(f.form.GetCheck(id), checked);
        EXPECT_EQ(f.form.GetCheck(id2), checked2);
    };
}

// GPS server bytes 2 and 4 both show Custom at index 2. Indexes beyond a list show -1.
// Default-time byte 2 picks the third time, "60", while 5 is past the five times and shows empty
// text. Two 0xFF bytes read unsigned as 65535, but four read signed as PSN -1. GPS byte 1 shows
// text messages checked even when their byte is 0. A zero at 135 cuts the password at "58".
INSTANTIATE_TEST_SUITE_P(Fields, LoadShows, ::testing::Values(
    LoadCase{"gps1Custom", {{3, 4}}, Selection(C::Gps1Server, 2)},
    LoadCase{"gps1IpDistributionShowsCustom", {{3, 2}}, Selection(C::Gps1Server, 2)},
    LoadCase{"gps2ClusterShowsCustom", {{4, 3}}, Selection(C::Gps2Server, 2)},
    LoadCase{"gps2Shandong", {{4, 1}}, Selection(C::Gps2Server, 1)},
    LoadCase{"defaultServerBeyondList", {{156, 7}}, Selection(C::DefaultServer, -1)},
    LoadCase{"secondaryCluster", {{2, 3}}, Selection(C::SecondaryServer, 3)},
    LoadCase{"customizationBeyondList", {{51, 3}}, Selection(C::Customization, -1)},
    LoadCase{"authTypePap", {{155, 1}}, Selection(C::AuthType, 1)},
    LoadCase{"defaultApnBeyondList", {{477, 4}}, Selection(C::DefaultApn, -1)},
    LoadCase{"defaultTimeIndex2", {{154, 2}}, Text(C::DefaultLcdTime, u"60")},
    LoadCase{"defaultTimeIndex4", {{154, 4}}, Text(C::DefaultLcdTime, u"0")},
    LoadCase{"defaultTimeIndexBeyondFive", {{154, 5}}, Text(C::DefaultLcdTime, u"")},
    LoadCase{"resetZeroUnchecked", {{139, 0}},
             [](const FactoryForm& f) { EXPECT_FALSE(f.form.GetCheck(C::ResetTextMessages)); }},
    LoadCase{"resetNUnchecked", {{139, 'N'}},
             [](const FactoryForm& f) { EXPECT_FALSE(f.form.GetCheck(C::ResetTextMessages)); }},
    LoadCase{"resetLowercaseUnchecked", {{139, 'r'}},
             [](const FactoryForm& f) { EXPECT_FALSE(f.form.GetCheck(C::ResetTextMessages)); }},
    LoadCase{"gpsOnTextOff", {{820, 1}, {821, 0}},
             Checks(C::GpsEnabled, true, C::TextMessagesEnabled, true)},
    LoadCase{"gpsOffTextOff", {{820, 0}, {821, 0}},
             Checks(C::GpsEnabled, false, C::TextMessagesEnabled, false)},
    LoadCase{"gpsOffTextOn", {{820, 0}, {821, 1}},
             Checks(C::GpsEnabled, false, C::TextMessagesEnabled, true)},
    LoadCase{"flagsAnyNonZero", {{18, 0x80}, {20, 2}},
             Checks(C::ServerAutoMode, true, C::GpsAutoMode, true)},
    LoadCase{"psnMinus1", {{822, 0xFF}, {823, 0xFF}, {824, 0xFF}, {825, 0xFF}},
             Text(C::DefaultPsn, u"-1")},
    LoadCase{"port65535", {{814, 0xFF}, {815, 0xFF}}, Text(C::CustomGpsPort, u"65535")},
    LoadCase{"timeUnsigned", {{144, 0xFF}, {145, 0xFF}}, Text(C::LcdTime1, u"65535")},
    LoadCase{"volumeUnsigned", {{817, 0xFF}}, Text(C::IndoorVolume, u"255")},
    LoadCase{"passwordThirdByteZero", {{135, 0}}, Text(C::MenuPassword, u"58")},
    LoadCase{"passwordFirstByteZero", {{133, 0}}, Text(C::MenuPassword, u"")},
    LoadCase{"highBytesAreLatin1", {{479, 0xE9}, {480, 0x2D}}, Text(C::ApnName, u"\u00E9-net")},
    LoadCase{"ttsEncodingBeyondList", {{132, 5}},
             [](const FactoryForm& f) {
                 // The list shows nothing selected, while the member keeps the raw 5; the test at
                 // 343 shows that value written back at offset 132.
                 EXPECT_EQ(f.form.GetSelection(C::TtsEncoding), -1);
                 EXPECT_EQ(f.members.selectedTtsEncoding, 5);
             }}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// Forty 'a' bytes are written at the Hangzhou platform address with no terminator, so they run
// into the next field. The load must still show exactly those 40 characters and stop at the
// field's end.
TEST(LoadRecord, TextWithoutTerminatorIsCutAtItsField) {
    ConfigRecord record = FactoryRecord();
    const std::vector<std::uint8_t> full(40, 'a');
    record.Write(layout::kHangzhouPlatformAddress, full);  // runs into the next field
    FactoryForm f;
    LoadRecord(record, f.form, f.members);
    EXPECT_EQ(f.form.GetText(C::HangzhouPlatformAddress), std::u16string(40, u'a'));
    // The 40-character text is then refused by the next export, not stored cut.
    EXPECT_EQ(f.Encode().message, "杭州服PIP太长");
}

TEST(LoadRecord, TtsEncodingBeyondTheListIsWrittenBack) {
    ConfigRecord record = FactoryRecord();
    record.SetU8(layout::kTtsEncoding, 5);
    FactoryForm f;
    LoadRecord(record, f.form, f.members);
    // Offset 132 is the TTS encoding byte, the same offset patched in the ttsEncodingBeyondList
    // case.
    EXPECT_EQ(f.EncodedBytes().at(132), 5);
}

// A model-1 record is made by encoding a second form and loaded over a model-0 form. Model, APN
// name and the explosion-proof choice follow the record. Volumes, PCB layers, PSN and the GPS and
// text-message boxes keep their model-0 values, even after the indoor-volume byte is patched.
TEST(LoadRecord, Model1ShowsItsTailAndKeepsModel0Fields) {
    FactoryForm f;  // model 0 loaded: volumes, PCB, PSN, GPS boxes on screen
    f.form.SetCheck(C::GpsEnabled, true);
    f.form.SetCheck(C::TextMessagesEnabled, true);

    FactoryForm other;
    other.members.selectedModel = kModelQT962x;
    other.form.SetText(C::ApnName, u"model1");
    other.form.SetSelection(C::ExplosionProof, 1);
    const EncodeResult encoded = other.Encode();
    ASSERT_TRUE(encoded.ok());
    ConfigRecord record1 = *encoded.record;
    // Model-0 fields in the model-1 record's tail must not reach the form.
    record1.SetU8(817, 7);

    LoadRecord(record1, f.form, f.members);
    EXPECT_EQ(f.members.selectedModel, 1);
    EXPECT_EQ(f.form.GetSelection(C::Model), 1);
    EXPECT_EQ(f.form.GetText(C::ApnName), u"model1");
    EXPECT_TRUE(f.form.IsEnabled(C::ExplosionProof));
    EXPECT_EQ(f.form.GetSelection(C::ExplosionProof), 1);
    EXPECT_EQ(f.form.GetText(C::IndoorVolume), u"233");
    EXPECT_EQ(f.form.GetText(C::PcbLayers), u"4");
    EXPECT_EQ(f.form.GetText(C::OutdoorVolume), u"240");
    EXPECT_EQ(f.form.GetText(C::DefaultPsn), u"1000000000");
    EXPECT_TRUE(f.form.GetCheck(C::GpsEnabled));
    EXPECT_TRUE(f.form.GetCheck(C::TextMessagesEnabled));

    // An 'f' at the explosion-proof offset of a model-1 record shows as index 0.
    record1.SetU8(layout::kExplosionProof, 'f');
    LoadRecord(record1, f.form, f.members);
    EXPECT_EQ(f.form.GetSelection(C::ExplosionProof), 0);

    // Loading model 0 again resets the explosion-proof choice and disables it.
    LoadRecord(FactoryRecord(), f.form, f.members);
    // Loading the model-0 factory record after model 1 resets the choice to index 0 and disables
    // it again.
    EXPECT_EQ(f.form.GetSelection(C::ExplosionProof), 0);
    EXPECT_FALSE(f.form.IsEnabled(C::ExplosionProof));
    EXPECT_EQ(f.members.selectedModel, 0);
}

// A factory record whose model byte claims 1 still loads as model 0 with explosion-proof disabled,
// so the model byte alone does not decide the layout.
TEST(LoadRecord, ReadsTheLayoutOfTheRecordNotItsModelByte) {
    ConfigRecord record = FactoryRecord();
    record.SetU8(layout::kModel, 1);  // claims model 1, but it is a model-0 record
    FactoryForm f;
    LoadRecord(record, f.form, f.members);
    EXPECT_EQ(f.members.selectedModel, 0);
    EXPECT_FALSE(f.form.IsEnabled(C::ExplosionProof));
}

}  // namespace
}  // namespace quorvel
