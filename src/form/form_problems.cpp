#include "form/form_problems.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "form/form_fields.h"
#include "form/number_text.h"
#include "form/text_fields.h"
#include "form/utf_text.h"
#include "form/value_limits.h"

namespace quorvel {
namespace {

using C = ControlId;

// Walks the rules in encoding's order and collects what fails, up to a
// limit: one problem for encoding, all of them for the window.
class ProblemFinder {
public:
    ProblemFinder(const FormState& form, const SelectionMembers& members, std::size_t limit)
        : form_(form), members_(members), limit_(limit) {}

    std::vector<FormProblem> Run() {
        const std::int32_t model = members_.selectedModel;
        const bool encodable = model == kModelQT731x || model == kModelQT962x;
        // Each step returns false once the limit is reached.
        if (!encodable && !Report("暂时不支持此机型", {C::Model})) return std::move(problems_);
        if (CheckCommonPart() && model == kModelQT731x) CheckModel0Tail();
        return std::move(problems_);
    }

private:
    bool CheckCommonPart() {
        for (const RecordTextField& field : kServerAddressFields) {
            if (!CheckLength(field.control, field.maxLength, field.tooLong)) return false;
        }
        // Compared as signed with no lower bound.
        if (Number(C::CustomGpsPort) > kPortMax && !Report("GPS端口不能大于65535", {C::CustomGpsPort})) {
            return false;
        }
        if (!CheckLength(kApnNameField.control, kApnNameField.maxLength, kApnNameField.tooLong)) return false;
        for (std::size_t i = 0; i < kApnRows.size(); ++i) {
            const std::string row = "APN" + std::to_string(i + 1);
            if (!CheckLength(kApnRows[i][0], kApnTextMax, row + "账号太长")) return false;
            if (!CheckLength(kApnRows[i][1], kApnTextMax, row + "密码太长")) return false;
        }
        if (!CheckLength(kTtsTextField.control, kTtsTextField.maxLength, kTtsTextField.tooLong)) return false;
        if (form_.GetText(C::MenuPassword).size() != kMenuPasswordLength &&
            !Report("服务器菜单密码不为6", {C::MenuPassword})) {
            return false;
        }
        return CheckScreenTimes();
    }

    // Duplicates come before a bad range, out-of-range values included; the
    // default time must be one of the five, whatever their range.
    bool CheckScreenTimes() {
        std::array<std::int32_t, kLcdTimeFields.size()> times{};
        for (std::size_t i = 0; i < times.size(); ++i) times[i] = Number(kLcdTimeFields[i]);
        std::vector<ControlId> repeated;
        std::vector<ControlId> outOfRange;
        bool defaultListed = false;
        const std::int32_t defaultTime = Number(C::DefaultLcdTime);
        for (std::size_t i = 0; i < times.size(); ++i) {
            for (std::size_t j = 0; j < times.size(); ++j) {
                if (i != j && times[i] == times[j]) {
                    repeated.push_back(kLcdTimeFields[i]);
                    break;
                }
            }
            if (times[i] < kLcdTimeMin || times[i] > kLcdTimeMax) outOfRange.push_back(kLcdTimeFields[i]);
            defaultListed = defaultListed || times[i] == defaultTime;
        }
        if (!repeated.empty() && !Report("屏显值不能重复", std::move(repeated))) return false;
        if (!outOfRange.empty() && !Report("屏显值非法 0<x<300", std::move(outOfRange))) return false;
        if (!defaultListed) {
            std::vector<ControlId> involved{C::DefaultLcdTime};
            involved.insert(involved.end(), kLcdTimeFields.begin(), kLcdTimeFields.end());
            return Report("所选默认屏显值不属于屏显列表中的值", std::move(involved));
        }
        return true;
    }

    // Only QT731x has volumes, PCB layers, GPS and the PSN.
    bool CheckModel0Tail() {
        if (!CheckVolume(C::IndoorVolume, "公网室内模式音量值非法 0<=x<=255")) return false;
        const std::int32_t layers = Number(C::PcbLayers);
        const bool layersAccepted = layers == kPcbLayerCounts[0] || layers == kPcbLayerCounts[1];
        if (!layersAccepted && !Report("PCB层数值非法 x=2 || x=4", {C::PcbLayers})) return false;
        if (!CheckVolume(C::OutdoorVolume, "公网室外模式音量值非法 0<=x<=255")) return false;
        // GPS reports over the ministry-standard text messages, so it needs
        // them; the box to tick is the one that is missing.
        if (form_.GetCheck(C::GpsEnabled) && !form_.GetCheck(C::TextMessagesEnabled) &&
            !Report("使能GPS后必须使能部标", {C::TextMessagesEnabled, C::GpsEnabled})) {
            return false;
        }
        return Number(C::DefaultPsn) >= kPsnMin || Report("默认PSN值非法 x>0", {C::DefaultPsn});
    }

    bool CheckLength(ControlId control, std::size_t maxLength, std::string_view message) {
        return form_.GetText(control).size() <= maxLength || Report(std::string(message), {control});
    }

    // Compared as unsigned, so a negative volume is out of range too.
    bool CheckVolume(ControlId control, std::string_view message) {
        return static_cast<std::uint32_t>(Number(control)) <= kVolumeMax ||
               Report(std::string(message), {control});
    }

    // Keeps the problem; false when no more are wanted.
    bool Report(std::string message, std::vector<ControlId> controls) {
        problems_.push_back({std::move(message), std::move(controls)});
        return problems_.size() < limit_;
    }

    std::int32_t Number(ControlId control) const { return ReadNumber(form_.GetText(control)); }

    const FormState& form_;
    const SelectionMembers& members_;
    const std::size_t limit_;
    std::vector<FormProblem> problems_;
};

}  // namespace

std::vector<FormProblem> ListFormProblems(const FormState& form, const SelectionMembers& members) {
    return ProblemFinder(form, members, std::numeric_limits<std::size_t>::max()).Run();
}

std::optional<FormProblem> FirstFormProblem(const FormState& form, const SelectionMembers& members) {
    std::vector<FormProblem> first = ProblemFinder(form, members, 1).Run();
    if (first.empty()) return std::nullopt;
    return std::move(first.front());
}

namespace {

constexpr char16_t kLastKeptUnit = 0xFF;

// The length of the character at the start of `text`: a surrogate pair is
// one character.
std::size_t CharacterLength(std::u16string_view text) {
    const bool pair = text.size() > 1 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 &&
                      text[1] <= 0xDFFF;
    return pair ? 2 : 1;
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace

std::optional<ByteWarning> FindByteWarning(ControlId control, std::u16string_view text) {
    ByteWarning warning{control, {}, {}, {}};
    std::vector<std::u16string_view> named;
    for (std::size_t i = 0; i < text.size();) {
        const std::u16string_view character = text.substr(i, CharacterLength(text.substr(i)));
        i += character.size();
        // A surrogate is above 0xFF too, so the first unit decides.
        if (character[0] <= kLastKeptUnit) continue;
        if (std::find(named.begin(), named.end(), character) != named.end()) continue;
        named.push_back(character);
        warning.characters += character;
        for (char16_t unit : character) warning.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    }
    if (named.empty()) return std::nullopt;
    warning.message = "字符“" + Utf16ToUtf8(warning.characters) + "”无法原样保存，将存为其他字节：" +
                      HexBytes(warning.bytes);
    return warning;
}

std::vector<ByteWarning> ListByteWarnings(const FormState& form) {
    std::vector<ByteWarning> warnings;
    for (const FormField& field : FormFields()) {
        // The greeting is the TTS text itself, read another way.
        if (field.kind != FieldKind::Text || field.greeting) continue;
        if (auto warning = FindByteWarning(field.control, form.GetText(field.control))) {
            warnings.push_back(std::move(*warning));
        }
    }
    return warnings;
}

}  // namespace quorvel
