// The font of the window's own texts where the system names one it lacks.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The family to draw the window's texts in instead of `asked`, the family
// the system asks for, when the font it is drawn with, `drawnWith`, is
// neither that family nor one of the usual sans-serif families of Windows
// and of the Linux desktops whose fonts Wine offers: the first of those among
// the `installed` families. Empty when the asked-for family serves, or when
// none of the usual ones is installed. (Under Wine the system asks for "MS
// Shell Dlg", a name Wine lists but without Tahoma behind it, and Windows'
// font mapper then draws with whatever family comes first, often a serif.)
QString ReplacementUiFamily(const QString& asked, const QString& drawnWith, const QStringList& installed);

// Makes the application font use that family, if any, in place of the
// one asked for, at its size.
void UseInstalledUiFamily();

}  // namespace quorvel
