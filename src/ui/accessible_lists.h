// Screen readers announce a list by its caption. Qt's own description of a
// drop-down list gives its current item as the name on Linux (AT-SPI), so
// the lists of this program carry their caption in their accessible name
// and are described by the interface below.
#pragma once

class QComboBox;
class QString;

namespace quorvel {

// Lets screen readers see the list's accessible name as its name, the
// current item as its value. Called when the list is made, before anything
// asks how to describe it.
void DescribeListByName(QComboBox* list);

}  // namespace quorvel
