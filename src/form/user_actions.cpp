/*
 * Gives a user's picks and clicks their side effects. ChooseItem and ClickCheckTo change a control
 * through FormState, then call the matching After reaction, which reads the new value back from
 * the form and updates SelectionMembers or other controls. EnterGreetingHex sets the TTS text
 * first and then picks the UNICODE encoding through ChooseItem, so the remembered encoding follows
 * too.
 */
#include "form/user_actions.h"

#include <algorithm>

#include "form/tts_hex.h"
#include "record/record_layout.h"

namespace quorvel {

void AfterModelChosen(FormState& form, SelectionMembers& members) {
    members.selectedModel = form.GetSelection(ControlId::Model);
    // A model other than these two leaves the explosion-proof choice as it was.
    if (members.selectedModel == kModelQT731x) form.SetEnabled(ControlId::ExplosionProof, false);
    if (members.selectedModel == kModelQT962x) form.SetEnabled(ControlId::ExplosionProof, true);
}

void AfterTtsEncodingChosen(const FormState& form, SelectionMembers& members) {
    members.selectedTtsEncoding = form.GetSelection(ControlId::TtsEncoding);
}

void AfterGpsEnableClicked(FormState& form) {
    if (form.GetCheck(ControlId::GpsEnabled)) form.SetCheck(ControlId::TextMessagesEnabled, true);
}

void EnterGreetingHex(FormState& form, SelectionMembers& members, std::u16string_view hex) {
    form.SetText(ControlId::TtsText, hex);
    const auto unicode = std::find(kTtsEncodingList.begin(), kTtsEncodingList.end(), u"UNICODE");
    ChooseItem(form, members, ControlId::TtsEncoding, static_cast<int>(unicode - kTtsEncodingList.begin()));
}

bool TextSpellsGreeting(std::u16string_view text, std::u16string_view greeting) {
    const std::optional<std::u16string> spelled = DecodeTtsHex(text);
    // Text that does not decode gives false, so it never matches any greeting.
    return spelled && *spelled == greeting;
}

void ChooseItem(FormState& form, SelectionMembers& members, ControlId id, int index) {
    form.SetSelection(id, index);
    if (id == ControlId::Model) AfterModelChosen(form, members);
    if (id == ControlId::TtsEncoding) AfterTtsEncodingChosen(form, members);
}

void ClickCheckTo(FormState& form, ControlId id, bool checked) {
    // Returning when nothing changes means a click on an already checked GPS box does not rerun
    // its reaction.
    if (form.GetCheck(id) == checked) return;
    form.SetCheck(id, checked);
    if (id == ControlId::GpsEnabled) AfterGpsEnableClicked(form);
}

}  // namespace quorvel
