// The one kind of message box the tool shows.
#pragma once

#include <string_view>

class QMessageBox;
class QWidget;

namespace quorvel {

// Room a title bar needs beside its caption, at the least, for the window's
// icon and buttons.
inline constexpr int kMessageBoxTitleBarAllowance = 120;

// A modal box owned by `parent` with the text, no icon and only an OK
// button, captioned with the application's name (the executable's file name
// without extension, as Qt derives it). It is at least as wide as its
// caption in a bold face and the room above, so that no window manager has
// to shorten the caption.
void ShowMessage(QWidget* parent, std::string_view utf8Text);

// Gives a box built elsewhere the same room for its caption.
void MakeRoomForCaption(QMessageBox& box);

}  // namespace quorvel
