#include "form/encode_form.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "form/form_problems.h"
#include "form/number_text.h"
#include "form/text_fields.h"

namespace quorvel {
namespace {

namespace L = layout;

// Builds the record of a form that has no problem (form_problems.h): every
// value is stored as read.
class Encoder {
public:
    Encoder(const FormState& form, const SelectionMembers& members, ModelIndex model)
        : form_(form), members_(members), record_(model) {}

    ConfigRecord Run() {
        EncodeCommonPart();
        if (record_.model() == kModelQT731x) {
            EncodeModel0Tail();
        } else {
            EncodeModel1Tail();
        }
        return record_;
    }

private:
    void EncodeCommonPart() {
        StoreList(L::kCustomization, ControlId::Customization);
        StoreCheck(L::kServerAutoMode, ControlId::ServerAutoMode);
        StoreCheck(L::kGpsAutoMode, ControlId::GpsAutoMode);
        record_.SetU8(L::kReserved0, 0);
        record_.SetU8(L::kModel, static_cast<std::uint8_t>(record_.model()));
        for (const RecordTextField& step : kServerAddressFields) StoreText(step.control, step.field);
        StoreList(L::kDefaultServer, ControlId::DefaultServer);
        StoreList(L::kSecondaryServer, ControlId::SecondaryServer);
        StoreGpsList(L::kGps1Server, ControlId::Gps1Server);
        StoreGpsList(L::kGps2Server, ControlId::Gps2Server);
        // A negative port is stored as its low 16 bits.
        record_.SetU16(L::kCustomGpsPort, static_cast<std::uint16_t>(Number(ControlId::CustomGpsPort)));
        StoreText(kApnNameField.control, kApnNameField.field);
        for (std::size_t i = 0; i < kApnRows.size(); ++i) {
            StoreText(kApnRows[i][0], L::ApnAccount(i));
            StoreText(kApnRows[i][1], L::ApnPassword(i));
        }
        StoreList(L::kDefaultApn, ControlId::DefaultApn);
        StoreCheck(L::kShowApnMenu, ControlId::ShowApnMenu);
        StoreText(kTtsTextField.control, kTtsTextField.field);
        record_.SetU8(L::kTtsEncoding, LowByte(members_.selectedTtsEncoding));
        record_.SetU8(L::kResetTextMessages, form_.GetCheck(ControlId::ResetTextMessages)
                                                 ? L::kResetTextMessagesOn
                                                 : L::kResetTextMessagesOff);
        StoreText(ControlId::MenuPassword, L::kMenuPassword);
        StoreScreenTimes();
        StoreList(L::kAuthType, ControlId::AuthType);
    }

    void EncodeModel0Tail() {
        record_.SetU8(L::kIndoorVolume, LowByte(Number(ControlId::IndoorVolume)));
        record_.SetU8(L::kPcbLayers, LowByte(Number(ControlId::PcbLayers)));
        record_.SetU8(L::kOutdoorVolume, LowByte(Number(ControlId::OutdoorVolume)));
        StoreCheck(L::kGpsEnabled, ControlId::GpsEnabled);
        StoreCheck(L::kTextMessagesEnabled, ControlId::TextMessagesEnabled);
        record_.SetI32(L::kDefaultPsn, Number(ControlId::DefaultPsn));
        constexpr std::array<std::uint8_t, 4> kStamp{0x00, 0x00, 0x01, 0x05};
        record_.Write(L::kFormatStamp, kStamp);
    }

    // Layout 1 has no volume, PCB, GPS or PSN fields: those boxes are not read.
    void EncodeModel1Tail() {
        constexpr std::array<std::uint8_t, 4> kStamp{0x00, 0x00, 0x01, 0x04};
        record_.Write(L::kFormatStamp, kStamp);
        record_.SetU8(L::kModel1Constant827, 0x05);
        constexpr std::array<std::uint8_t, 6> kConstants{0x08, 0x03, 0x01, 0x01, 0x01, 0x00};
        record_.Write(L::kModel1Constants833, kConstants);
        const bool explosionProof = form_.GetSelection(ControlId::ExplosionProof) == 1;
        record_.SetU8(L::kExplosionProof, explosionProof ? L::kExplosionProofOn : 0);
    }

    // The five times, and the position of the default time among them (the
    // times are distinct, so at most one matches).
    void StoreScreenTimes() {
        const std::int32_t defaultTime = Number(ControlId::DefaultLcdTime);
        for (std::size_t i = 0; i < kLcdTimeFields.size(); ++i) {
            const std::int32_t time = Number(kLcdTimeFields[i]);
            record_.SetU16(L::kLcdTimes + 2 * i, static_cast<std::uint16_t>(time));
            if (time == defaultTime) record_.SetU8(L::kDefaultLcdIndex, static_cast<std::uint8_t>(i));
        }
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
    // code unit. The cleared bytes behind it terminate it; a text never runs
    // past its field.
    void StoreText(ControlId control, Field field) {
        const std::u16string text = form_.GetText(control);
        std::array<std::uint8_t, L::kTtsText.size> bytes{};
        const std::size_t length = std::min({text.size(), field.size, bytes.size()});
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
        record_.Write(field, std::span(bytes.data(), length));
    }

    std::int32_t Number(ControlId control) const { return ReadNumber(form_.GetText(control)); }

    static std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

    const FormState& form_;
    const SelectionMembers& members_;
    ConfigRecord record_;
};

}  // namespace

EncodeResult EncodeForm(const FormState& form, const SelectionMembers& members) {
    if (std::optional<FormProblem> problem = FirstFormProblem(form, members)) {
        return {std::move(problem->message), std::nullopt, std::move(problem->controls)};
    }
    return {std::string(), Encoder(form, members, static_cast<ModelIndex>(members.selectedModel)).Run(), {}};
}

}  // namespace quorvel
