// The one kind of message box the tool shows.
#pragma once

#include <string_view>

class QWidget;

namespace quorvel {

// A modal box owned by `parent` with the text, no icon and only an OK
// button, captioned with the application's name (the executable's file name
// without extension, as Qt derives it).
void ShowMessage(QWidget* parent, std::string_view utf8Text);

}  // namespace quorvel
