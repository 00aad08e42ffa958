/*
 * Copies every listed text, selection and check of the form, plus the two remembered selections,
 * into the snapshot's arrays, index by index in the order of kTextFields, kChoices and
 * kCheckBoxes.
 */
#include "form/form_snapshot.h"

namespace quorvel {

FormSnapshot FormSnapshot::Take(const FormState& form, const SelectionMembers& members) {
    FormSnapshot snapshot;
    for (std::size_t i = 0; i < kTextFields.size(); ++i) snapshot.texts_[i] = form.GetText(kTextFields[i]);
    for (std::size_t i = 0; i < kChoices.size(); ++i) snapshot.selections_[i] = form.GetSelection(kChoices[i]);
    for (std::size_t i = 0; i < kCheckBoxes.size(); ++i) snapshot.checks_[i] = form.GetCheck(kCheckBoxes[i]);
    snapshot.members_ = members;
    return snapshot;
}

}  // namespace quorvel
