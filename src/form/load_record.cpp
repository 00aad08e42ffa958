/*
 * Copies a configuration record into the form, control by control. LoadRecord sets the model
 * choice and the remembered model first; a Loader then fills the part every layout shares, and
 * afterwards the tail of either layout 0 or layout 1. Each choice is refilled from its option list
 * before a stored index is selected, numbers become decimal text, and text fields become one
 * character per byte. The TTS encoding byte is also kept in the remembered selections.
 */
#include "form/load_record.h"

#include <algorithm>
#include <array>

#include "form/number_text.h"
#include "form/text_fields.h"

namespace quorvel {
namespace {

namespace L = layout;

class Loader {
public:
    Loader(const ConfigRecord& record, FormState& form) : record_(record), form_(form) {}

    // Only the TTS encoding of members is written here; LoadRecord sets the model.
    void LoadCommonPart(SelectionMembers& members) {
        SelectFromList(ControlId::Customization, record_.U8(L::kCustomization));
        LoadFlag(ControlId::ServerAutoMode, L::kServerAutoMode);
        LoadFlag(ControlId::GpsAutoMode, L::kGpsAutoMode);
        for (const RecordTextField& t : kServerAddressFields) LoadText(t.control, t.field);
        form_.SetText(ControlId::CustomGpsPort, NumberText(record_.U16(L::kCustomGpsPort)));
        SelectFromList(ControlId::DefaultServer, record_.U8(L::kDefaultServer));
        SelectFromList(ControlId::SecondaryServer, record_.U8(L::kSecondaryServer));
        LoadGpsList(ControlId::Gps1Server, L::kGps1Server);
        LoadGpsList(ControlId::Gps2Server, L::kGps2Server);
        LoadFlag(ControlId::ShowApnMenu, L::kShowApnMenu);
        LoadText(kApnNameField.control, kApnNameField.field);
        for (std::size_t i = 0; i < kApnRows.size(); ++i) {
            LoadText(kApnRows[i][0], L::ApnAccount(i));
            LoadText(kApnRows[i][1], L::ApnPassword(i));
        }
        SelectFromList(ControlId::DefaultApn, record_.U8(L::kDefaultApn));
        LoadText(kTtsTextField.control, kTtsTextField.field);
        const std::uint8_t ttsEncoding = record_.U8(L::kTtsEncoding);
        SelectFromList(ControlId::TtsEncoding, ttsEncoding);
        members.selectedTtsEncoding = ttsEncoding;  // kept even beyond the list
        // Six bytes with no terminator of their own: a zero byte among them
        // ends the text early, and RecordText stops at the field's end.
        LoadText(ControlId::MenuPassword, L::kMenuPassword);
        LoadScreenTimes();
        form_.SetCheck(ControlId::ResetTextMessages,
                       record_.U8(L::kResetTextMessages) == L::kResetTextMessagesOn);
        SelectFromList(ControlId::AuthType, record_.U8(L::kAuthType));
    }

    void LoadModel0Tail() {
        LoadByteNumber(ControlId::IndoorVolume, L::kIndoorVolume);
        LoadByteNumber(ControlId::PcbLayers, L::kPcbLayers);
        LoadByteNumber(ControlId::OutdoorVolume, L::kOutdoorVolume);
        // Nothing is read from the record for the explosion-proof choice here: it shows its first
        // item, 无, and is disabled.
        SelectFromList(ControlId::ExplosionProof, 0);
        form_.SetEnabled(ControlId::ExplosionProof, false);
        // GPS needs the ministry-standard text messages, so a set GPS flag
        // shows the text messages checked as well.
        LoadFlag(ControlId::TextMessagesEnabled, L::kTextMessagesEnabled);
        const bool gps = record_.U8(L::kGpsEnabled) != 0;
        form_.SetCheck(ControlId::GpsEnabled, gps);
        if (gps) form_.SetCheck(ControlId::TextMessagesEnabled, true);
        // The PSN is read as a signed 32-bit value, so a negative one is shown with its minus
        // sign.
        form_.SetText(ControlId::DefaultPsn, NumberText(record_.I32(L::kDefaultPsn)));
    }

    void LoadModel1Tail() {
        // The choice is refilled and enabled again, because an earlier layout-0 load may have
        // disabled it; any byte other than kExplosionProofOn selects 0.
        form_.FillList(ControlId::ExplosionProof, OptionListFor(ControlId::ExplosionProof));
        form_.SetEnabled(ControlId::ExplosionProof, true);
        const bool proof = record_.U8(L::kExplosionProof) == L::kExplosionProofOn;
        form_.SetSelection(ControlId::ExplosionProof, proof ? 1 : 0);
    }

private:
    // FillList clears the selection, so it must come first. An index beyond the list, such as 5
    // for the three-item customization list, leaves nothing selected.
    void SelectFromList(ControlId control, int index) {
        form_.FillList(control, OptionListFor(control));
        form_.SetSelection(control, index);
    }

    // The GPS lists have no "IP分发" or "集群服": any server above 1 shows
    // as "自定义", their third item.
    void LoadGpsList(ControlId control, std::size_t offset) {
        const std::uint8_t server = record_.U8(offset);
        // A stored 4 (自定义 in the server list) becomes 2, while 0 and 1 keep their index.
        SelectFromList(control, server > 1 ? 2 : server);
    }

    void LoadFlag(ControlId control, std::size_t offset) {
        form_.SetCheck(control, record_.U8(offset) != 0);
    }

    void LoadText(ControlId control, Field field) {
        form_.SetText(control, RecordText(record_.Slice(field)));
    }

    void LoadByteNumber(ControlId control, std::size_t offset) {
        form_.SetText(control, NumberText(record_.U8(offset)));
    }

    void LoadScreenTimes() {
        std::array<std::uint16_t, L::kLcdTimeCount> times{};
        for (std::size_t i = 0; i < times.size(); ++i) {
            // Each time takes two bytes, so time i starts at kLcdTimes + 2·i; time 3, for example,
            // starts at kLcdTimes + 6.
            times[i] = record_.U16(L::kLcdTimes + 2 * i);
            form_.SetText(kLcdTimeFields[i], NumberText(times[i]));
        }
        // The record keeps the default's position; the form shows its time.
        // A position beyond the five (only a foreign file has one) names no
        // time, and the box is left empty.
        const std::uint8_t index = record_.U8(L::kDefaultLcdIndex);
        form_.SetText(ControlId::DefaultLcdTime,
                      index < times.size() ? NumberText(times[index]) : std::u16string());
    }

    const ConfigRecord& record_;
    FormState& form_;
};

}  // namespace

std::u16string RecordText(std::span<const std::uint8_t> field) {
    // A field with no zero byte yields all of its bytes. Each byte widens to a code unit of the
    // same value, so 0x2D becomes u'-'.
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::u16string(field.begin(), end);
}

void LoadRecord(const ConfigRecord& record, FormState& form, SelectionMembers& members) {
    // The model choice is filled and selected before any other control, and the remembered model
    // is set to the same index.
    const ModelIndex model = record.model();
    members.selectedModel = model;
    form.FillList(ControlId::Model, kModelList);
    form.SetSelection(ControlId::Model, model);

    Loader loader(record, form);
    loader.LoadCommonPart(members);
    // Any model other than QT731x loads the layout-1 tail, which leaves the QT731x-only fields as
    // they were.
    if (model == kModelQT731x) {
        loader.LoadModel0Tail();
    } else {
        loader.LoadModel1Tail();
    }
}

}  // namespace quorvel
