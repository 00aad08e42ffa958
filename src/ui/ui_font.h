// The font of the window's own texts where the system names one it lacks.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The family to draw the window's texts in instead of `current`, the
// family the system asks for, when that one is not among the `installed`
// families: the first installed of the usual sans-serif families of Windows
// and of the Linux desktops whose fonts Wine offers. Empty when `current` is
// installed, or when none of those is. (Under Wine the system asks for
// Tahoma, which is rarely there, and Qt's own choice then falls on whatever
// family comes first, often a serif.)
QString ReplacementUiFamily(const QString& current, const QStringList& installed);

// Makes the application font use that family, if any, in place of the
// one asked for, at its size.
void UseInstalledUiFamily();

}  // namespace quorvel
