// The Chinese font the program carries, for desktops that have none: a
// subset of WenQuanYi Micro Hei with every text the window shows and the
// 3,755 most common characters (src/ui/resources/fonts/README).
#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel {

// The family name of the carried font.
inline constexpr char kCarriedFontFamily[] = "Quorvel CJK";

// The carried font's bytes, straight from the program's resources (no copy).
QByteArray CarriedFontData();

// Whether an installed font covers Simplified Chinese, as the platform's font
// database (fontconfig on Linux) knows it.
bool InstalledFontCoversChinese();

// Registers the carried font and puts it right after the application font's
// own family, so that every character that family lacks is taken from it
// before any other fallback. Returns false when it cannot be registered.
bool UseCarriedFont();

// The carried font only when no installed font covers Chinese, so that a
// desktop with a Chinese font starts exactly as before. Returns whether it
// is used now.
bool UseCarriedFontWhenNeeded();

}  // namespace quorvel
