// Random forms for tests that must hold on many forms, not a few chosen ones.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "form/number_text.h"

namespace quorvel {

// Builds random forms that pass every check.
class RandomValidForm {
    using C = ControlId;

public:
    explicit RandomValidForm(unsigned seed) : rng_(seed) {}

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
        form.SetText(C::CustomGpsPort, NumberText(Pick(-70000, 65535)));

        std::vector<int> times(301);
        std::iota(times.begin(), times.end(), 0);
        std::shuffle(times.begin(), times.end(), rng_);
        for (std::size_t i = 0; i < kLcdTimeFields.size(); ++i) {
            form.SetText(kLcdTimeFields[i], NumberText(times[i]));
        }
        form.SetText(C::DefaultLcdTime, NumberText(times[static_cast<std::size_t>(Pick(0, 4))]));

        form.SetText(C::IndoorVolume, NumberText(Pick(0, 255)));
        form.SetText(C::PcbLayers, Pick(0, 1) ? u"2" : u"4");
        form.SetText(C::OutdoorVolume, NumberText(Pick(0, 255)));
        form.SetText(C::DefaultPsn, NumberText(Pick(1, 2147483647)));
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Any code unit whose low byte is not zero: ASCII, Latin-1 and a few CJK.
    char16_t Character() {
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
    std::u16string Text(int max) { return TextOfLength(Pick(0, max)); }

    std::mt19937 rng_;
};

}  // namespace quorvel
