/*
 * Checks how a form becomes a record. A FactoryForm is set up, FormEdit steps are applied to it in
 * order, and Encode or EncodedBytes is called. The failure cases fix which message appears when
 * one or more fields are wrong, and so fix the order of export's checks. The accept cases fix the
 * bytes written at given offsets just inside each limit. The remaining tests show that the model
 * and the TTS encoding come from the remembered members rather than the lists. They also show that
 * the second model writes its own tail and skips the first model's checks.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "form_fixture.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;
using Bytes = std::vector<std::uint8_t>;

Bytes Slice(const Bytes& b, std::size_t offset, std::size_t count) {
    return {b.begin() + static_cast<std::ptrdiff_t>(offset),
            b.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

TEST(EncodeForm, FactoryFormGivesTheFactoryRecordWithTheExportStamp) {
    FactoryForm f;
    const EncodeResult result = f.Encode();
    ASSERT_TRUE(result.ok()) << result.message;
    const ConfigRecord factory = FactoryRecord();
    Bytes expected(factory.bytes().begin(), factory.bytes().end());
    // Only the stamp byte differs from the factory record.
    expected[761] = 0x05;  // 758-761 become 00 00 01 05 in an exported layout-0 record
    EXPECT_EQ(Slice(expected, 758, 4), (Bytes{0, 0, 1, 5}));
    EXPECT_EQ(f.EncodedBytes(), expected);
}

// The layout follows the model the dialog remembers, not what the model
// list shows; the list is never read.
TEST(EncodeForm, TheRememberedModelDecidesTheLayout) {
    for (const std::int32_t model : {kModelQT731x, kModelQT962x}) {
        FactoryForm f;
        f.members.selectedModel = model;
        // 1 - model selects the other model in the list, so a layout that followed the list would
        // fail this test.
        f.form.SetSelection(ControlId::Model, 1 - model);
        const Bytes bytes = f.EncodedBytes();
        EXPECT_EQ(bytes.size(), model == kModelQT731x ? 826u : 865u) << model;
        ASSERT_GT(bytes.size(), 1u);
        EXPECT_EQ(bytes[1], model);
    }
}

// One form problem (or several) and the message the user must see.
struct FailureCase {
    std::string name;
    std::vector<FormEdit> edits;
    std::string message;
};

// Prints the case name in a failure report instead of the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class EncodeFailure : public ::testing::TestWithParam<FailureCase> {};

// Encode stops at the first failing check, so only that check's message is reported.
TEST_P(EncodeFailure, ReportsTheFirstProblemInStepOrder) {
    FactoryForm f;
    for (const FormEdit& edit : GetParam().edits) edit(f);
    const EncodeResult result = f.Encode();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message, GetParam().message);
}

using C = ControlId;
// Forty characters is one over the 39 accepted for addresses. Thirty-one is one over the 30
// accepted for APN fields.
const std::u16string k40 = Repeat(u'1', 40);
const std::u16string k31 = Repeat(u'a', 31);

// The cases below fix the check order: model; the addresses (Hangzhou, Shandong, custom, IP
// distribution, cluster); GPS port; APN name; APN rows 1 to 4; TTS; password; times; default time;
// indoor volume; PCB; outdoor volume; GPS versus text messages; PSN. Within the times, duplicates
// are checked before the range, which is why two 500s report a duplicate. Parsing accepts
// full-width digits and leading zeros, so "010" repeats the factory 10. A port too large to fit
// still gets the port message.
INSTANTIATE_TEST_SUITE_P(Messages, EncodeFailure, ::testing::Values(
    FailureCase{"model2", {SetModel(2)}, "暂时不支持此机型"},
    FailureCase{"modelMinus1", {SetModel(-1), SetText(C::TtsText, k40 + k40)}, "暂时不支持此机型"},
    FailureCase{"hzPlatform40", {SetText(C::HangzhouPlatformAddress, k40)}, "杭州服PIP太长"},
    FailureCase{"hzGps40", {SetText(C::HangzhouGpsAddress, k40)}, "杭州服GIP太长"},
    FailureCase{"sdPlatform40", {SetText(C::ShandongPlatformAddress, k40)}, "山东服PIP太长"},
    FailureCase{"sdGps40", {SetText(C::ShandongGpsAddress, k40)}, "山东服GIP太长"},
    FailureCase{"customPlatform40", {SetText(C::CustomPlatformAddress, k40)}, "自定义PIP太长"},
    FailureCase{"customGps40", {SetText(C::CustomGpsAddress, k40)}, "自定义GIP太长"},
    FailureCase{"ipDist40", {SetText(C::IpDistributionAddress, k40)}, "IP分发段太长"},
    FailureCase{"cluster40", {SetText(C::ClusterAddress, k40)}, "集群段太长"},
    FailureCase{"chinese40", {SetText(C::ClusterAddress, Repeat(u'中', 40))}, "集群段太长"},
    FailureCase{"port65536", {SetText(C::CustomGpsPort, u"65536")}, "GPS端口不能大于65535"},
    FailureCase{"port65536FullWidth", {SetText(C::CustomGpsPort, u"６５５３６")}, "GPS端口不能大于65535"},
    FailureCase{"portHuge", {SetText(C::CustomGpsPort, u"99999999999")}, "GPS端口不能大于65535"},
    FailureCase{"apnName31", {SetText(C::ApnName, k31)}, "APN名字太长"},
    FailureCase{"apn1Account", {SetText(C::Apn1Account, k31)}, "APN1账号太长"},
    FailureCase{"apn1Password", {SetText(C::Apn1Password, k31)}, "APN1密码太长"},
    FailureCase{"apn2Account", {SetText(C::Apn2Account, k31)}, "APN2账号太长"},
    FailureCase{"apn2Password", {SetText(C::Apn2Password, k31)}, "APN2密码太长"},
    FailureCase{"apn3Account", {SetText(C::Apn3Account, k31)}, "APN3账号太长"},
    FailureCase{"apn3Password", {SetText(C::Apn3Password, k31)}, "APN3密码太长"},
    FailureCase{"apn4Account", {SetText(C::Apn4Account, k31)}, "APN4账号太长"},
    FailureCase{"apn4Password", {SetText(C::Apn4Password, k31)}, "APN4密码太长"},
    FailureCase{"tts80", {SetText(C::TtsText, Repeat(u'x', 80))}, "TTS太长,最多20个字"},
    FailureCase{"password5", {SetText(C::MenuPassword, u"12345")}, "服务器菜单密码不为6"},
    FailureCase{"password7", {SetText(C::MenuPassword, u"1234567")}, "服务器菜单密码不为6"},
    FailureCase{"passwordEmpty", {SetText(C::MenuPassword, u"")}, "服务器菜单密码不为6"},
    FailureCase{"timeDuplicate", {SetText(C::LcdTime4, u"30")}, "屏显值不能重复"},
    FailureCase{"timeDuplicateOutOfRange",
                {SetText(C::LcdTime1, u"500"), SetText(C::LcdTime5, u"500")}, "屏显值不能重复"},
    FailureCase{"timeDuplicateViaParse", {SetText(C::LcdTime2, u"010")}, "屏显值不能重复"},
    // The fifth time is not 0 here, so only "１０" read as 10 can be the duplicate.
    FailureCase{"timeDuplicateFullWidth",
                {SetText(C::LcdTime1, u"10"), SetText(C::LcdTime2, u"１０"), SetText(C::LcdTime5, u"5")},
                "屏显值不能重复"},
    FailureCase{"time301FullWidth", {SetText(C::LcdTime3, u"３０１")}, "屏显值非法 0<x<300"},
    FailureCase{"time301", {SetText(C::LcdTime2, u"301")}, "屏显值非法 0<x<300"},
    FailureCase{"timeMinus1", {SetText(C::LcdTime5, u"-1")}, "屏显值非法 0<x<300"},
    FailureCase{"defaultNotAmongTimes", {SetText(C::DefaultLcdTime, u"20")},
                "所选默认屏显值不属于屏显列表中的值"},
    FailureCase{"defaultOutOfRangeNotAmongTimes", {SetText(C::DefaultLcdTime, u"1000")},
                "所选默认屏显值不属于屏显列表中的值"},
    FailureCase{"indoor256", {SetText(C::IndoorVolume, u"256")}, "公网室内模式音量值非法 0<=x<=255"},
    FailureCase{"indoorMinus1", {SetText(C::IndoorVolume, u"-1")}, "公网室内模式音量值非法 0<=x<=255"},
    FailureCase{"pcb3", {SetText(C::PcbLayers, u"3")}, "PCB层数值非法 x=2 || x=4"},
    FailureCase{"pcb0", {SetText(C::PcbLayers, u"0")}, "PCB层数值非法 x=2 || x=4"},
    FailureCase{"pcbEmpty", {SetText(C::PcbLayers, u"")}, "PCB层数值非法 x=2 || x=4"},
    FailureCase{"outdoor256", {SetText(C::OutdoorVolume, u"256")}, "公网室外模式音量值非法 0<=x<=255"},
    FailureCase{"outdoorMinus1", {SetText(C::OutdoorVolume, u"-1")}, "公网室外模式音量值非法 0<=x<=255"},
    FailureCase{"gpsWithoutTextMessages",
                {SetCheck(C::GpsEnabled, true), SetCheck(C::TextMessagesEnabled, false)},
                "使能GPS后必须使能部标"},
    FailureCase{"psn0", {SetText(C::DefaultPsn, u"0")}, "默认PSN值非法 x>0"},
    FailureCase{"psnEmpty", {SetText(C::DefaultPsn, u"")}, "默认PSN值非法 x>0"},
    FailureCase{"psnNegative", {SetText(C::DefaultPsn, u"-5")}, "默认PSN值非法 x>0"},
    // Several wrong fields: the earliest step wins.
    FailureCase{"apn1PasswordBeforeApn2Account",
                {SetText(C::Apn2Account, k31), SetText(C::Apn1Password, k31)}, "APN1密码太长"},
    FailureCase{"customBeforeIpDistribution",
                {SetText(C::IpDistributionAddress, k40), SetText(C::CustomGpsAddress, k40)},
                "自定义GIP太长"},
    FailureCase{"addressesBeforePort",
                {SetText(C::CustomGpsPort, u"70000"), SetText(C::ClusterAddress, k40)}, "集群段太长"},
    FailureCase{"apnRowsBeforeTts",
                {SetText(C::TtsText, Repeat(u'x', 80)), SetText(C::Apn4Password, k31)}, "APN4密码太长"},
    FailureCase{"defaultTimeBeforeVolumes",
                {SetText(C::IndoorVolume, u"999"), SetText(C::OutdoorVolume, u"999"),
                 SetText(C::DefaultLcdTime, u"20")},
                "所选默认屏显值不属于屏显列表中的值"},
    FailureCase{"portBeforeApnName",
                {SetText(C::ApnName, k31), SetText(C::CustomGpsPort, u"70000")},
                "GPS端口不能大于65535"},
    FailureCase{"ttsBeforePassword",
                {SetText(C::MenuPassword, u"1"), SetText(C::TtsText, Repeat(u'x', 80))},
                "TTS太长,最多20个字"},
    FailureCase{"passwordBeforeTimes",
                {SetText(C::LcdTime1, u"999"), SetText(C::MenuPassword, u"1")}, "服务器菜单密码不为6"},
    FailureCase{"timesBeforeVolume",
                {SetText(C::IndoorVolume, u"999"), SetText(C::LcdTime1, u"999")}, "屏显值非法 0<x<300"},
    FailureCase{"volumeBeforePcb",
                {SetText(C::PcbLayers, u"3"), SetText(C::IndoorVolume, u"999")},
                "公网室内模式音量值非法 0<=x<=255"},
    FailureCase{"pcbBeforeOutdoor",
                {SetText(C::OutdoorVolume, u"999"), SetText(C::PcbLayers, u"3")},
                "PCB层数值非法 x=2 || x=4"},
    FailureCase{"gpsBeforePsn",
                {SetText(C::DefaultPsn, u"0"), SetCheck(C::GpsEnabled, true)}, "使能GPS后必须使能部标"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Values on the accepted side of each limit, and where they land.
struct AcceptCase {
    std::string name;
    std::vector<FormEdit> edits;
    std::size_t offset;
    Bytes bytes;
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }

class EncodeAccepts : public ::testing::TestWithParam<AcceptCase> {};

// The record is compared only at the given offset, over the length of the expected bytes.
TEST_P(EncodeAccepts, StoresTheValue) {
    FactoryForm f;
    for (const FormEdit& edit : GetParam().edits) edit(f);
    const EncodeResult result = f.Encode();
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(Slice(f.EncodedBytes(), GetParam().offset, GetParam().bytes.size()), GetParam().bytes);
}

// Builds n copies of c followed by zeros, for example a 39-character text and its terminator.
Bytes Text(std::size_t n, std::uint8_t c, std::size_t zeros) {
    Bytes b(n, c);
    b.insert(b.end(), zeros, 0);
    return b;
}

// Characters above U+00FF keep only their low byte (中 becomes 0x2D), while U+00E9 and U+00FF are
// stored as they are. A port of -1 wraps to 0xFFFF, and an empty port is 0. A PSN too large
// saturates at 0x7FFFFFFF, and full-width 258 is 0x0102. With nothing selected, a GPS list stores
// 4 and the other lists store 0xFF. " 60s" parses as 60, the third time, so byte 154 becomes 2.
INSTANTIATE_TEST_SUITE_P(Values, EncodeAccepts, ::testing::Values(
    AcceptCase{"address39", {SetText(C::ClusterAddress, Repeat(u'1', 39))}, 437, Text(39, '1', 1)},
    AcceptCase{"emptyAddress", {SetText(C::HangzhouPlatformAddress, u"")}, 157, Text(0, 0, 40)},
    AcceptCase{"chineseLowByte", {SetText(C::ApnName, u"中a")}, 479, Bytes{0x2D, 'a', 0}},
    AcceptCase{"latin1", {SetText(C::Apn4Password, u"\u00E9\u00FF")}, 727, Bytes{0xE9, 0xFF, 0}},
    AcceptCase{"apnAccount30", {SetText(C::Apn3Account, Repeat(u'a', 30))}, 634, Text(30, 'a', 1)},
    AcceptCase{"tts79", {SetText(C::TtsText, Repeat(u'x', 79))}, 52, Text(79, 'x', 1)},
    AcceptCase{"passwordThenR", {SetText(C::MenuPassword, u"123456")}, 133,
               Bytes{'1', '2', '3', '4', '5', '6', 'R'}},
    AcceptCase{"resetOff", {SetCheck(C::ResetTextMessages, false)}, 139, Bytes{'N'}},
    AcceptCase{"port65535", {SetText(C::CustomGpsPort, u"65535")}, 814, Bytes{0xFF, 0xFF}},
    AcceptCase{"portEmpty", {SetText(C::CustomGpsPort, u"")}, 814, Bytes{0, 0}},
    AcceptCase{"portMinus1", {SetText(C::CustomGpsPort, u"-1")}, 814, Bytes{0xFF, 0xFF}},
    AcceptCase{"times", {SetText(C::LcdTime1, u"300"), SetText(C::LcdTime4, u"26"),
                         SetText(C::DefaultLcdTime, u"26")},
               144, Bytes{0x2C, 0x01, 0x1E, 0, 0x3C, 0, 0x1A, 0, 0, 0, 3}},
    AcceptCase{"fullWidthTimeAndDefault",
               {SetText(C::LcdTime1, u"１５"), SetText(C::DefaultLcdTime, u"１５")},
               144, Bytes{0x0F, 0, 0x1E, 0, 0x3C, 0, 0x2C, 0x01, 0, 0, 0}},
    AcceptCase{"defaultFullWidthMatchesAscii", {SetText(C::DefaultLcdTime, u"３００")}, 154, Bytes{3}},
    AcceptCase{"defaultIsTheFifthTime", {SetText(C::DefaultLcdTime, u"0")}, 154, Bytes{4}},
    AcceptCase{"defaultWithSpaces", {SetText(C::DefaultLcdTime, u" 60s")}, 154, Bytes{2}},
    AcceptCase{"volumes", {SetText(C::IndoorVolume, u"255"), SetText(C::OutdoorVolume, u"")},
               817, Bytes{255, 4, 0}},
    AcceptCase{"pcb2", {SetText(C::PcbLayers, u"2")}, 818, Bytes{2}},
    AcceptCase{"textMessagesWithoutGps",
               {SetCheck(C::GpsEnabled, false), SetCheck(C::TextMessagesEnabled, true)}, 820,
               Bytes{0, 1}},
    AcceptCase{"gpsWithTextMessages",
               {SetCheck(C::GpsEnabled, true), SetCheck(C::TextMessagesEnabled, true)}, 820,
               Bytes{1, 1}},
    AcceptCase{"psn1", {SetText(C::DefaultPsn, u"1")}, 822, Bytes{1, 0, 0, 0}},
    AcceptCase{"psnFullWidth", {SetText(C::DefaultPsn, u"２５８")}, 822, Bytes{2, 1, 0, 0}},
    AcceptCase{"psnSaturates", {SetText(C::DefaultPsn, u"99999999999")}, 822,
               Bytes{0xFF, 0xFF, 0xFF, 0x7F}},
    AcceptCase{"checks", {SetCheck(C::ServerAutoMode, true), SetCheck(C::GpsAutoMode, true),
                          SetCheck(C::ShowApnMenu, false)},
               18, Bytes{1, 0, 1}},
    AcceptCase{"lists", {SetSelection(C::SecondaryServer, 3), SetSelection(C::Gps1Server, 1),
                         SetSelection(C::Gps2Server, 2)},
               2, Bytes{3, 1, 4}},
    AcceptCase{"gpsNothingSelectedIsCustom", {SetSelection(C::Gps1Server, -1)}, 3, Bytes{4}},
    AcceptCase{"nothingSelectedIs0xFF",
               {SetSelection(C::DefaultServer, -1), SetSelection(C::AuthType, -1)}, 155,
               Bytes{0xFF, 0xFF}},
    AcceptCase{"customizationNone", {SetSelection(C::Customization, -1)}, 51, Bytes{0xFF}},
    AcceptCase{"apnDefaultNone", {SetSelection(C::DefaultApn, -1)}, 477, Bytes{0xFF, 1}},
    AcceptCase{"customization2", {SetSelection(C::Customization, 2)}, 51, Bytes{2}}),
    [](const ::testing::TestParamInfo<AcceptCase>& info) { return info.param.name; });

// Only the low byte of the remembered value is stored: 0x105 gives 0x05 at byte 132.
TEST(EncodeForm, TtsEncodingComesFromTheRememberedSelection) {
    FactoryForm f;
    f.form.SetSelection(ControlId::TtsEncoding, 1);  // the list is not read
    f.members.selectedTtsEncoding = 0x105;
    EXPECT_EQ(Slice(f.EncodedBytes(), 132, 1), (Bytes{0x05}));
}

// For model 1, the checks that refuse these values in model 0 are skipped. Byte 761 keeps the
// factory 4 instead of the stamp 5. The tail runs from 816 to 864: zeros except 0x05 at 827 and
// six constant bytes at 833 to 838.
TEST(EncodeForm, Model1HasItsOwnTailAndIgnoresModel0Fields) {
    FactoryForm f;
    f.members.selectedModel = kModelQT962x;
    // Values that a model-0 export would refuse.
    f.form.SetText(ControlId::IndoorVolume, u"999");
    f.form.SetText(ControlId::PcbLayers, u"3");
    f.form.SetText(ControlId::OutdoorVolume, u"-1");
    f.form.SetCheck(ControlId::GpsEnabled, true);
    f.form.SetCheck(ControlId::TextMessagesEnabled, false);
    f.form.SetText(ControlId::DefaultPsn, u"0");

    const Bytes proofless = f.EncodedBytes();
    ASSERT_EQ(proofless.size(), 865u);
    EXPECT_EQ(proofless[1], 1);
    EXPECT_EQ(Slice(proofless, 758, 4), (Bytes{0, 0, 1, 4}));
    Bytes tail(49, 0);
    // Index 11 of the tail is offset 827.
    tail[827 - 816] = 0x05;
    const Bytes constants{0x08, 0x03, 0x01, 0x01, 0x01, 0x00};
    std::copy(constants.begin(), constants.end(), tail.begin() + (833 - 816));
    EXPECT_EQ(Slice(proofless, 816, 49), tail);

    f.form.SetSelection(ControlId::ExplosionProof, 1);
    const Bytes proof = f.EncodedBytes();
    // Selecting item 1 of the explosion-proof list writes 'F' in the last byte. Selecting nothing
    // writes 0.
    EXPECT_EQ(proof[864], 'F');
    f.form.SetSelection(ControlId::ExplosionProof, -1);
    EXPECT_EQ(f.EncodedBytes()[864], 0);

    // Apart from the tail, the stamp and the model byte, both layouts agree.
    FactoryForm model0;
    Bytes a = model0.EncodedBytes();
    Bytes b = proof;
    a.resize(758);
    b.resize(758);
    // The model byte is the only difference before offset 758, so it is cleared before comparing.
    a[1] = b[1] = 0;
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace quorvel
