// Random forms for tests that must hold on many forms, not a few chosen ones.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "form/number_text.h"
#include "form/text_fields.h"

namespace quorvel {

// Builds random forms that pass every check.
class RandomValidForm {
    using C = ControlId;

public:
    // The generator is seeded, so the same seed always builds the same form.
    explicit RandomValidForm(unsigned seed) : rng_(seed) {}

    // Order matters: each list is filled before its selection is set. Selections range from -1
    // (nothing) to the last item. The model is only 0 or 1. The TTS encoding may be any value in
    // -1000..1000, since a value outside the list is kept and written back. A checked GPS box
    // forces the text-message box on, because GPS without text messages is refused.
    void Fill(InMemoryFormState& form, SelectionMembers& members) {
        members.selectedModel = Pick(0, 1);
        members.selectedTtsEncoding = Pick(-1000, 1000);
        for (ControlId id : kChoices) {
            form.FillList(id, OptionListFor(id));
            form.SetSelection(id, Pick(-1, static_cast<int>(OptionListFor(id).size()) - 1));
        }
        for (ControlId id : kCheckBoxes) form.SetCheck(id, Pick(0, 1) == 1);
        if (form.GetCheck(C::GpsEnabled)) form.SetCheck(C::TextMessagesEnabled, true);

        for (ControlId id : {C::HangzhouPlatformAddress, C::HangzhouGpsAddress,
                             C::ShandongPlatformAddress, C::ShandongGpsAddress,
                             C::IpDistributionAddress, C::ClusterAddress,
                             C::CustomPlatformAddress, C::CustomGpsAddress}) {
            form.SetText(id, Text(39));
        }
        for (ControlId id : {C::ApnName, C::Apn1Account, C::Apn1Password, C::Apn2Account,
                             C::Apn2Password, C::Apn3Account, C::Apn3Password, C::Apn4Account,
                             C::Apn4Password}) {
            form.SetText(id, Text(30));
        }
        form.SetText(C::TtsText, Text(79));
        form.SetText(C::MenuPassword, TextOfLength(6));
        // Negative ports are allowed here; the breaker's port problem is only values above 65535.
        form.SetText(C::CustomGpsPort, NumberText(Pick(-70000, 65535)));

        // Shuffling 0..300 and taking the first entries gives distinct times within 0..300, so the
        // times never repeat and never leave their range.
        std::vector<int> times(301);
        std::iota(times.begin(), times.end(), 0);
        std::shuffle(times.begin(), times.end(), rng_);
        for (std::size_t i = 0; i < kLcdTimeFields.size(); ++i) {
            form.SetText(kLcdTimeFields[i], NumberText(times[i]));
        }
        // The default is one of the first five times just written, so it is always a listed value.
        form.SetText(C::DefaultLcdTime, NumberText(times[static_cast<std::size_t>(Pick(0, 4))]));

        form.SetText(C::IndoorVolume, NumberText(Pick(0, 255)));
        // PCB layers are only ever 2 or 4, the only values the PCB check accepts.
        form.SetText(C::PcbLayers, Pick(0, 1) ? u"2" : u"4");
        form.SetText(C::OutdoorVolume, NumberText(Pick(0, 255)));
        // PSN starts at 1, since 0 and negative values are refused.
        form.SetText(C::DefaultPsn, NumberText(Pick(1, 2147483647)));
    }

private:
    // uniform_int_distribution includes both ends, so Pick(0, 1) gives 0 or 1.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Any code unit whose low byte is not zero: ASCII, Latin-1 and a few CJK.
    char16_t Character() {
        // Case 1 starts at 0x01, and case 2 sets bit 0, so 0x4E00 becomes 0x4E01. Either way the
        // low byte is never zero.
        switch (Pick(0, 2)) {
        case 0: return static_cast<char16_t>(Pick(0x20, 0x7E));
        case 1: return static_cast<char16_t>(Pick(0x01, 0xFF));
        default: return static_cast<char16_t>(Pick(0x4E00, 0x9FFF) | 0x01);
        }
    }

    std::u16string TextOfLength(int n) {
        std::u16string s;
        for (int i = 0; i < n; ++i) s.push_back(Character());
        return s;
    }
    // The length is drawn from 0..max inclusive, so an empty text is possible.
    std::u16string Text(int max) { return TextOfLength(Pick(0, max)); }

    std::mt19937 rng_;
};

// A random form that passes every check, with its remembered selections;
// `auto [form, members] = RandomForm(seed);` names both.
struct RandomForm {
    // Uses a temporary generator; form and members are default-built before Fill runs.
    explicit RandomForm(unsigned seed) { RandomValidForm(seed).Fill(form, members); }
    InMemoryFormState form;
    SelectionMembers members;
};

// Breaks a valid form in one random way and says what 导出 must then say
// about which field.
class RandomFormBreaker {
    using C = ControlId;

public:
    struct Breakage {
        std::string message;
        ControlId control;     // among the fields the problem names
        bool qt731xOnly = false;  // a check of the QT731x tail
    };

    explicit RandomFormBreaker(unsigned seed) : rng_(seed) {}

    // Pick(0, 12) selects one of thirteen breakages. Each changes one field or member of a valid
    // form and returns the message and one field the problem names. For example, in case 6 with i
    // = 4 and an offset of 3, j = (4 + 3) % 5 = 2, so the third time copies the fifth.
    Breakage Break(InMemoryFormState& form, SelectionMembers& members) {
        switch (Pick(0, 12)) {
        case 0: {
            const RecordTextField& f = kServerAddressFields[static_cast<std::size_t>(Pick(0, 7))];
            return TooLong(form, f.control, f.maxLength, std::string(f.tooLong));
        }
        case 1: return TooLong(form, kApnNameField.control, kApnNameField.maxLength, std::string(kApnNameField.tooLong));
        case 2: return TooLong(form, kTtsTextField.control, kTtsTextField.maxLength, std::string(kTtsTextField.tooLong));
        case 3: {
            const auto row = static_cast<std::size_t>(Pick(0, 3));
            const auto column = static_cast<std::size_t>(Pick(0, 1));
            const std::string what = column == 0 ? "账号太长" : "密码太长";
            return TooLong(form, kApnRows[row][column], kApnTextMax, "APN" + std::to_string(row + 1) + what);
        }
        case 4:
            // The length is drawn from 0..5 or 7..12, so it is never the required 6.
            form.SetText(C::MenuPassword, std::u16string(static_cast<std::size_t>(Pick(0, 1) ? Pick(0, 5) : Pick(7, 12)), u'1'));
            return {"服务器菜单密码不为6", C::MenuPassword};
        case 5:
            form.SetText(C::CustomGpsPort, NumberText(Pick(65536, 2147483647)));
            return {"GPS端口不能大于65535", C::CustomGpsPort};
        case 6: {
            const auto i = static_cast<std::size_t>(Pick(0, 4));
            // An offset of 1..4 keeps j different from i, so the duplicate lands in another field.
            const auto j = (i + static_cast<std::size_t>(Pick(1, 4))) % kLcdTimeFields.size();
            form.SetText(kLcdTimeFields[j], form.GetText(kLcdTimeFields[i]));
            return {"屏显值不能重复", kLcdTimeFields[j]};
        }
        case 7: {
            const ControlId time = kLcdTimeFields[static_cast<std::size_t>(Pick(0, 4))];
            form.SetText(time, NumberText(Pick(0, 1) ? Pick(-100000, -1) : Pick(301, 100000)));
            return {"屏显值非法 0<x<300", time};
        }
        case 8: {
            std::int32_t value = 0;
            // Redraws until the value matches none of the times, so the default surely is not
            // listed. Five times cannot cover all of -50..400, so the loop ends.
            do {
                value = Pick(-50, 400);
            } while (IsScreenTime(form, value));
            form.SetText(C::DefaultLcdTime, NumberText(value));
            return {"所选默认屏显值不属于屏显列表中的值", C::DefaultLcdTime};
        }
        case 9: {
            const bool indoor = Pick(0, 1) == 1;
            form.SetText(indoor ? C::IndoorVolume : C::OutdoorVolume,
                         NumberText(Pick(0, 1) ? Pick(256, 100000) : Pick(-100000, -1)));
            return {indoor ? "公网室内模式音量值非法 0<=x<=255" : "公网室外模式音量值非法 0<=x<=255",
                    indoor ? C::IndoorVolume : C::OutdoorVolume, true};
        }
        case 10: {
            // Starting at 2 forces at least one draw, and the loop redraws until the value is
            // neither 2 nor 4.
            int layers = 2;
            while (layers == 2 || layers == 4) layers = Pick(-10, 300);
            form.SetText(C::PcbLayers, NumberText(layers));
            return {"PCB层数值非法 x=2 || x=4", C::PcbLayers, true};
        }
        case 11:
            form.SetCheck(C::GpsEnabled, true);
            form.SetCheck(C::TextMessagesEnabled, false);
            return {"使能GPS后必须使能部标", C::GpsEnabled, true};
        default:
            // One draw in four of this branch breaks the model member instead, putting it outside
            // 0..1.
            if (Pick(0, 3) == 0) {
                members.selectedModel = Pick(0, 1) ? Pick(2, 1000) : Pick(-1000, -1);
                return {"暂时不支持此机型", C::Model};
            }
            form.SetText(C::DefaultPsn, Pick(0, 1) ? u"0" : NumberText(Pick(-2147483647, -1)));
            return {"默认PSN值非法 x>0", C::DefaultPsn, true};
        }
    }

private:
    // The text is 1 to 10 characters longer than maxLength, using only 'x'.
    Breakage TooLong(InMemoryFormState& form, ControlId id, std::size_t maxLength, std::string message) {
        form.SetText(id, std::u16string(maxLength + static_cast<std::size_t>(Pick(1, 10)), u'x'));
        return {std::move(message), id};
    }

    // Compares numeric readings, so a time typed as "007" counts as 7.
    static bool IsScreenTime(const InMemoryFormState& form, std::int32_t value) {
        for (ControlId id : kLcdTimeFields) {
            if (ReadNumber(form.GetText(id)) == value) return true;
        }
        return false;
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::mt19937 rng_;
};

}  // namespace quorvel
