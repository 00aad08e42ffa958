// What the window does when the user, not the program, changes a control:
// loading sets controls without any of this, a user's pick or click runs it.
// The window's handlers and the command line both use these, so a value
// given on the command line has the effect it has when chosen in the window.
#pragma once

#include <string_view>

#include "form/form_state.h"

namespace quorvel {

// After the user picked a model: it decides the layout of the next export
// and whether the explosion-proof choice applies. Nothing is reloaded.
void AfterModelChosen(FormState& form, SelectionMembers& members);

// After the user picked a TTS encoding: export stores the remembered one.
void AfterTtsEncodingChosen(const FormState& form, SelectionMembers& members);

// After the user clicked the GPS check box: GPS needs the text messages of
// the ministry standard, so switching it on switches them on too; switching
// it off leaves them alone.
void AfterGpsEnableClicked(FormState& form);

// The user fills 开机TTS播放 with a greeting in its hexadecimal form, which
// is the UNICODE form, so "UNICODE" is picked as well.
void EnterGreetingHex(FormState& form, SelectionMembers& members, std::u16string_view hex);

// Whether the TTS text `text` spells `greeting` in hexadecimal UTF-16. A
// greeting given together with a text says nothing new when it agrees, and
// contradicts the text when it does not.
bool TextSpellsGreeting(std::u16string_view text, std::u16string_view greeting);

// The user picks item `index` of a choice, then the window reacts as above.
void ChooseItem(FormState& form, SelectionMembers& members, ControlId id, int index);

// The user clicks a check box when it does not already show `checked`.
void ClickCheckTo(FormState& form, ControlId id, bool checked);

}  // namespace quorvel
