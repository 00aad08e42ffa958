/*
 * Holds the property checks shared by the fuzz targets, with CheckEncodeResult as their entry
 * point. A refusal must carry one of the listed encode messages, and the unsupported-model message
 * must appear exactly when the model is unknown. An accepted record must match its model and
 * length, have zero in every byte that NamedBytes leaves unmarked, end each terminated text with
 * zero, and hold its fixed constants. NamedBytes and the termination check both draw on
 * TerminatedTextFields, so the two cannot drift apart. Every broken property goes through
 * PropertyFailed, which aborts.
 */
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "record/factory_defaults.h"

namespace quorvel::fuzz {
namespace {

namespace L = layout;

// IsEncodeMessage accepts exactly these strings. The first entry is also kept as
// kUnsupportedModel, which CheckEncodeResult compares on its own.
constexpr std::string_view kEncodeMessages[] = {
    "暂时不支持此机型",
    "杭州服PIP太长",
    "杭州服GIP太长",
    "山东服PIP太长",
    "山东服GIP太长",
    "自定义PIP太长",
    "自定义GIP太长",
    "IP分发段太长",
    "集群段太长",
    "GPS端口不能大于65535",
    "APN名字太长",
    "APN1账号太长",
    "APN1密码太长",
    "APN2账号太长",
    "APN2密码太长",
    "APN3账号太长",
    "APN3密码太长",
    "APN4账号太长",
    "APN4密码太长",
    "TTS太长,最多20个字",
    "服务器菜单密码不为6",
    "屏显值不能重复",
    "屏显值非法 0<x<300",
    "所选默认屏显值不属于屏显列表中的值",
    "公网室内模式音量值非法 0<=x<=255",
    "PCB层数值非法 x=2 || x=4",
    "公网室外模式音量值非法 0<=x<=255",
    "使能GPS后必须使能部标",
    "默认PSN值非法 x>0",
};

constexpr std::string_view kUnsupportedModel = "暂时不支持此机型";


bool Contains(std::span<const std::string_view> list, std::string_view message) {
    // An empty message never counts as listed, so a refusal without text fails the check.
    return !message.empty() && std::find(list.begin(), list.end(), message) != list.end();
}

// The text fields that are always followed by at least one zero byte: every
// text except the six-character menu password.
std::vector<Field> TerminatedTextFields() {
    std::vector<Field> fields{
        L::kHangzhouPlatformAddress, L::kHangzhouGpsAddress, L::kShandongPlatformAddress,
        L::kShandongGpsAddress,      L::kCustomPlatformAddress, L::kCustomGpsAddress,
        L::kIpDistributionAddress,   L::kClusterAddress,      L::kApnName,
        L::kTtsText,
    };
    // Each APN adds both its account and its password field.
    for (std::size_t i = 0; i < L::kApnCount; ++i) {
        fields.push_back(L::ApnAccount(i));
        fields.push_back(L::ApnPassword(i));
    }
    return fields;
}

void Mark(ByteMask& mask, Field field) {
    // Marks field.size bytes starting at field.offset.
    std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(field.offset), field.size, true);
}

void Mark(ByteMask& mask, std::size_t offset) { mask[offset] = true; }

void CheckUnnamedBytesAreZero(const ConfigRecord& record) {
    // The mask spans kMaxLength, but the loop walks only the record's own length, so a shorter
    // model leaves the rest of the mask unread.
    const ByteMask named = NamedBytes(record.model());
    const auto bytes = record.bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!named[i]) QUORVEL_REQUIRE(bytes[i] == 0);
    }
}

void CheckTextsAreTerminated(const ConfigRecord& record) {
    for (const Field& field : TerminatedTextFields()) {
        // The last byte of each field must be zero, so a text can fill at most size - 1 bytes.
        QUORVEL_REQUIRE(record.U8(field.offset + field.size - 1) == 0);
    }
}

void CheckConstants(const ConfigRecord& record) {
    QUORVEL_REQUIRE(record.U8(L::kModel) == record.model());
    const auto stamp = record.Slice(L::kFormatStamp);
    // The stamp's fourth byte is the only one that depends on the model.
    const std::uint8_t lastStampByte = record.model() == kModelQT731x ? 0x05 : 0x04;
    QUORVEL_REQUIRE(stamp[0] == 0x00 && stamp[1] == 0x00 && stamp[2] == 0x01 &&
                    stamp[3] == lastStampByte);
    QUORVEL_REQUIRE(record.U8(L::kResetTextMessages) == L::kResetTextMessagesOn ||
                    record.U8(L::kResetTextMessages) == L::kResetTextMessagesOff);
    // The default index must point inside the list of LCD times.
    QUORVEL_REQUIRE(record.U8(L::kDefaultLcdIndex) < L::kLcdTimeCount);
    for (std::size_t i = 0; i < L::kLcdTimeCount; ++i) {
        // Each LCD time is a 16-bit value stored two bytes apart.
        QUORVEL_REQUIRE(record.U16(L::kLcdTimes + 2 * i) <= 300);
    }
    const std::uint8_t gps1 = record.U8(L::kGps1Server);
    const std::uint8_t gps2 = record.U8(L::kGps2Server);
    // A GPS server byte may be 0, 1 or the Custom id, and nothing else.
    QUORVEL_REQUIRE(gps1 <= 1 || gps1 == static_cast<std::uint8_t>(ServerId::Custom));
    QUORVEL_REQUIRE(gps2 <= 1 || gps2 == static_cast<std::uint8_t>(ServerId::Custom));
    // Records arrive here only for a known model, so the else branch always means QT731x.
    if (record.model() == kModelQT962x) {
        QUORVEL_REQUIRE(record.U8(L::kModel1Constant827) == 0x05);
        constexpr std::array<std::uint8_t, 6> kTail{0x08, 0x03, 0x01, 0x01, 0x01, 0x00};
        const auto tail = record.Slice(L::kModel1Constants833);
        QUORVEL_REQUIRE(std::equal(tail.begin(), tail.end(), kTail.begin(), kTail.end()));
        const std::uint8_t proof = record.U8(L::kExplosionProof);
        QUORVEL_REQUIRE(proof == 0 || proof == L::kExplosionProofOn);
    } else {
        // The PSN is read as a signed 32-bit value, so a value with the top bit set reads as
        // negative and fails.
        QUORVEL_REQUIRE(record.I32(L::kDefaultPsn) > 0);
        const std::uint8_t layers = record.U8(L::kPcbLayers);
        QUORVEL_REQUIRE(layers == 2 || layers == 4);
        QUORVEL_REQUIRE(record.U8(L::kGpsEnabled) <= 1 && record.U8(L::kTextMessagesEnabled) <= 1);
        // GPS reports over the text messages, so a record never has one without the other.
        QUORVEL_REQUIRE(record.U8(L::kGpsEnabled) == 0 || record.U8(L::kTextMessagesEnabled) == 1);
    }
}

}  // namespace

// Aborting instead of returning lets the fuzzer keep the input as a crash.
void PropertyFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "property broken: %s at %s:%d\n", what, file, line);
    std::abort();
}

bool IsEncodeMessage(std::string_view message) { return Contains(kEncodeMessages, message); }

ByteMask NamedBytes(ModelIndex model) {
    ByteMask mask{};
    for (std::size_t offset : {L::kModel, L::kSecondaryServer, L::kGps1Server, L::kGps2Server,
                               L::kServerAutoMode, L::kGpsAutoMode, L::kCustomization,
                               L::kTtsEncoding, L::kResetTextMessages, L::kDefaultLcdIndex,
                               L::kAuthType, L::kDefaultServer, L::kDefaultApn,
                               L::kShowApnMenu}) {
        Mark(mask, offset);
    }
    for (const Field& field : TerminatedTextFields()) Mark(mask, field);
    Mark(mask, L::kMenuPassword);
    // Marks the same two bytes per entry that the LCD time check reads.
    Mark(mask, Field{L::kLcdTimes, 2 * L::kLcdTimeCount});
    Mark(mask, L::kFormatStamp);
    Mark(mask, Field{L::kCustomGpsPort, 2});
    // Any model other than QT731x gets the QT962x fields.
    if (model == kModelQT731x) {
        for (std::size_t offset : {L::kIndoorVolume, L::kPcbLayers, L::kOutdoorVolume,
                                   L::kGpsEnabled, L::kTextMessagesEnabled}) {
            Mark(mask, offset);
        }
        Mark(mask, Field{L::kDefaultPsn, 4});
    } else {
        Mark(mask, L::kModel1Constant827);
        Mark(mask, L::kModel1Constants833);
        Mark(mask, L::kExplosionProof);
    }
    return mask;
}

void CheckEncodeResult(const EncodeResult& result, std::int32_t model) {
    // The model is a raw int32 because the fuzzer can pass any value, for example 7.
    const bool known = model == kModelQT731x || model == kModelQT962x;
    if (!result.ok()) {
        QUORVEL_REQUIRE(IsEncodeMessage(result.message));
        // With model 7 the refusal must be the unsupported-model message; a known model refused
        // with that message fails.
        QUORVEL_REQUIRE((result.message == kUnsupportedModel) == !known);
        return;
    }
    QUORVEL_REQUIRE(known);
    QUORVEL_REQUIRE(result.message.empty());
    const ConfigRecord& record = *result.record;
    QUORVEL_REQUIRE(record.model() == model);
    QUORVEL_REQUIRE(record.bytes().size() == RecordLength(model));
    CheckUnnamedBytesAreZero(record);
    CheckTextsAreTerminated(record);
    CheckConstants(record);
}

void LoadFactoryForm(FormState& form, SelectionMembers& members) {
    LoadRecord(FactoryRecord(), form, members);
}

EncodeResult EncodeFactoryForm(std::int32_t model) {
    InMemoryFormState form;
    SelectionMembers members;
    LoadFactoryForm(form, members);
    // The model is set after loading, so the same factory values get encoded as whichever model is
    // asked for.
    members.selectedModel = model;
    return EncodeForm(form, members);
}

}  // namespace quorvel::fuzz
