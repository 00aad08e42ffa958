/*
 * Copies each labelled combo box's own accessible name onto its label, skipping lists with no such
 * name and labels whose text already says it.
 */
#include "ui/accessible_lists.h"

#include <QComboBox>
#include <QLabel>

namespace quorvel {

void NameCaptionsAfterTheirLists(QWidget* form) {
    for (QLabel* caption : form->findChildren<QLabel*>()) {
        auto* list = qobject_cast<QComboBox*>(caption->buddy());
        if (list == nullptr || list->accessibleName().isEmpty()) continue;
        if (list->accessibleName() != caption->text()) caption->setAccessibleName(list->accessibleName());
    }
}

}  // namespace quorvel
