// How screen readers hear a list. Every list keeps Qt's own description of a
// drop-down list: its current item (which changes as the arrow keys move
// it, and which a disabled list still tells), its items (browsable while
// the list is closed), whether it is open, and the actions that open it.
// On Linux (AT-SPI) such a list is named by its current item and takes its
// caption from the label whose buddy it is ("labelled by"); elsewhere its
// accessible name, or else its label's text, is the caption.
#pragma once

class QWidget;

namespace quorvel {

// A list with an accessible name of its own beyond its caption (two lists
// share the caption "默认使用") has its label speak that name, so that the
// lists stay told apart through "labelled by" too; the label still shows
// its text. Called once every name is given.
void NameCaptionsAfterTheirLists(QWidget* form);

}  // namespace quorvel
