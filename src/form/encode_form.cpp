#include "form/encode_form.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "form/number_text.h"
#include "form/text_fields.h"
#include "form/value_limits.h"

namespace quorvel {
namespace {

namespace L = layout;
using Failure = std::optional<std::string>;

// Builds one record from the form. Each step stores what it read, or names
// the first problem.
class Encoder {
public:
    Encoder(const FormState& form, const SelectionMembers& members, ModelIndex model)
        : form_(form), members_(members), record_(model) {}

    EncodeResult Run() {
        Failure failure = EncodeCommonPart();
        if (!failure) {
            failure = record_.model() == kModelQT731x ? EncodeModel0Tail() : EncodeModel1Tail();
        }
        if (failure) return {std::move(*failure), std::nullopt};
        return {std::string(), record_};
    }

private:
    Failure EncodeCommonPart() {
        StoreList(L::kCustomization, ControlId::Customization);
        StoreCheck(L::kServerAutoMode, ControlId::ServerAutoMode);
        StoreCheck(L::kGpsAutoMode, ControlId::GpsAutoMode);
        record_.SetU8(L::kReserved0, 0);
        record_.SetU8(L::kModel, static_cast<std::uint8_t>(record_.model()));
        for (const RecordTextField& step : kServerAddressFields) {
            if (Failure f = StoreText(step)) return f;
        }
        StoreList(L::kDefaultServer, ControlId::DefaultServer);
        StoreList(L::kSecondaryServer, ControlId::SecondaryServer);
        StoreGpsList(L::kGps1Server, ControlId::Gps1Server);
        StoreGpsList(L::kGps2Server, ControlId::Gps2Server);
        if (Failure f = StorePort()) return f;
        if (Failure f = StoreText(kApnNameField)) return f;
        if (Failure f = StoreApnRows()) return f;
        if (Failure f = StoreText(kTtsTextField)) return f;
        record_.SetU8(L::kTtsEncoding, LowByte(members_.selectedTtsEncoding));
        record_.SetU8(L::kResetTextMessages, form_.GetCheck(ControlId::ResetTextMessages)
                                                 ? L::kResetTextMessagesOn
                                                 : L::kResetTextMessagesOff);
        if (Failure f = StoreMenuPassword()) return f;
        if (Failure f = StoreScreenTimes()) return f;
        StoreList(L::kAuthType, ControlId::AuthType);
        return std::nullopt;
    }

    Failure EncodeModel0Tail() {
        if (Failure f = StoreVolume(L::kIndoorVolume, ControlId::IndoorVolume,
                                    "公网室内模式音量值非法 0<=x<=255")) {
            return f;
        }
        const std::int32_t layers = Number(ControlId::PcbLayers);
        if (layers != kPcbLayerCounts[0] && layers != kPcbLayerCounts[1]) return "PCB层数值非法 x=2 || x=4";
        record_.SetU8(L::kPcbLayers, LowByte(layers));
        if (Failure f = StoreVolume(L::kOutdoorVolume, ControlId::OutdoorVolume,
                                    "公网室外模式音量值非法 0<=x<=255")) {
            return f;
        }
        // GPS reports over the ministry-standard text messages, so it needs them.
        if (form_.GetCheck(ControlId::GpsEnabled) &&
            !form_.GetCheck(ControlId::TextMessagesEnabled)) {
            return "使能GPS后必须使能部标";
        }
        StoreCheck(L::kGpsEnabled, ControlId::GpsEnabled);
        StoreCheck(L::kTextMessagesEnabled, ControlId::TextMessagesEnabled);
        const std::int32_t psn = Number(ControlId::DefaultPsn);
        if (psn < kPsnMin) return "默认PSN值非法 x>0";
        record_.SetI32(L::kDefaultPsn, psn);
        constexpr std::array<std::uint8_t, 4> kStamp{0x00, 0x00, 0x01, 0x05};
        record_.Write(L::kFormatStamp, kStamp);
        return std::nullopt;
    }

    // Layout 1 has no volume, PCB, GPS or PSN fields: those boxes are not read.
    Failure EncodeModel1Tail() {
        constexpr std::array<std::uint8_t, 4> kStamp{0x00, 0x00, 0x01, 0x04};
        record_.Write(L::kFormatStamp, kStamp);
        record_.SetU8(L::kModel1Constant827, 0x05);
        constexpr std::array<std::uint8_t, 6> kConstants{0x08, 0x03, 0x01, 0x01, 0x01, 0x00};
        record_.Write(L::kModel1Constants833, kConstants);
        const bool explosionProof = form_.GetSelection(ControlId::ExplosionProof) == 1;
        record_.SetU8(L::kExplosionProof, explosionProof ? L::kExplosionProofOn : 0);
        return std::nullopt;
    }

    Failure StoreText(const RecordTextField& step) {
        const std::u16string text = form_.GetText(step.control);
        if (text.size() > step.maxLength) return std::string(step.tooLong);
        WriteLowBytes(step.field, text);
        return std::nullopt;
    }

    Failure StoreApnRows() {
        for (std::size_t i = 0; i < kApnRows.size(); ++i) {
            const std::string row = "APN" + std::to_string(i + 1);
            const RecordTextField account{kApnRows[i][0], L::ApnAccount(i), kApnTextMax, {}};
            if (StoreText(account)) return row + "账号太长";
            const RecordTextField password{kApnRows[i][1], L::ApnPassword(i), kApnTextMax, {}};
            if (StoreText(password)) return row + "密码太长";
        }
        StoreList(L::kDefaultApn, ControlId::DefaultApn);
        StoreCheck(L::kShowApnMenu, ControlId::ShowApnMenu);
        return std::nullopt;
    }

    Failure StorePort() {
        // Compared as signed with no lower bound: a negative port is stored
        // as its low 16 bits.
        const std::int32_t port = Number(ControlId::CustomGpsPort);
        if (port > kPortMax) return "GPS端口不能大于65535";
        record_.SetU16(L::kCustomGpsPort, static_cast<std::uint16_t>(port));
        return std::nullopt;
    }

    Failure StoreMenuPassword() {
        const std::u16string password = form_.GetText(ControlId::MenuPassword);
        if (password.size() != kMenuPasswordLength) return "服务器菜单密码不为6";
        WriteLowBytes(L::kMenuPassword, password);
        return std::nullopt;
    }

    // Duplicates are reported before a bad range, out-of-range values included.
    Failure StoreScreenTimes() {
        std::array<std::int32_t, L::kLcdTimeCount> times{};
        for (std::size_t i = 0; i < times.size(); ++i) times[i] = Number(kLcdTimeFields[i]);
        for (std::size_t i = 0; i < times.size(); ++i) {
            for (std::size_t j = i + 1; j < times.size(); ++j) {
                if (times[i] == times[j]) return "屏显值不能重复";
            }
        }
        for (std::int32_t t : times) {
            if (t < kLcdTimeMin || t > kLcdTimeMax) return "屏显值非法 0<x<300";
        }
        for (std::size_t i = 0; i < times.size(); ++i) {
            record_.SetU16(L::kLcdTimes + 2 * i, static_cast<std::uint16_t>(times[i]));
        }
        // The box shows a time; the record keeps that time's position.
        const std::int32_t defaultTime = Number(ControlId::DefaultLcdTime);
        for (std::size_t k = 0; k < times.size(); ++k) {
            if (times[k] == defaultTime) {
                record_.SetU8(L::kDefaultLcdIndex, static_cast<std::uint8_t>(k));
                return std::nullopt;
            }
        }
        return "所选默认屏显值不属于屏显列表中的值";
    }

    Failure StoreVolume(std::size_t offset, ControlId control, std::string_view message) {
        const std::int32_t volume = Number(control);
        // Compared as unsigned, so a negative volume is out of range too.
        if (static_cast<std::uint32_t>(volume) > kVolumeMax) return std::string(message);
        record_.SetU8(offset, LowByte(volume));
        return std::nullopt;
    }

    void StoreList(std::size_t offset, ControlId control) {
        record_.SetU8(offset, LowByte(form_.GetSelection(control)));
    }

    // The GPS lists offer "杭州服", "山东服" and "自定义"; their third item, and
    // any byte above 1, is the custom server.
    void StoreGpsList(std::size_t offset, ControlId control) {
        const std::uint8_t index = LowByte(form_.GetSelection(control));
        record_.SetU8(offset, index > 1 ? static_cast<std::uint8_t>(ServerId::Custom) : index);
    }

    void StoreCheck(std::size_t offset, ControlId control) {
        record_.SetU8(offset, form_.GetCheck(control) ? 1 : 0);
    }

    // The record keeps one byte per character: the low 8 bits of its UTF-16
    // code unit. The cleared bytes behind it terminate it.
    void WriteLowBytes(Field field, std::u16string_view text) {
        std::array<std::uint8_t, L::kTtsText.size> bytes{};
        for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
        record_.Write(field, std::span(bytes.data(), text.size()));
    }

    std::int32_t Number(ControlId control) const { return ReadNumber(form_.GetText(control)); }

    static std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

    const FormState& form_;
    const SelectionMembers& members_;
    ConfigRecord record_;
};

}  // namespace

EncodeResult EncodeForm(const FormState& form, const SelectionMembers& members) {
    const std::int32_t model = members.selectedModel;
    if (model != kModelQT731x && model != kModelQT962x) return {"暂时不支持此机型", std::nullopt};
    return Encoder(form, members, static_cast<ModelIndex>(model)).Run();
}

}  // namespace quorvel
