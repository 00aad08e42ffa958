#include "ui/ui_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace quorvel {

QString ReplacementUiFamily(const QString& asked, const QString& drawnWith, const QStringList& installed) {
    static const QStringList kUsualFamilies{
        QStringLiteral("Segoe UI"),    QStringLiteral("Tahoma"),          QStringLiteral("Microsoft YaHei UI"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),       QStringLiteral("Liberation Sans"),
        QStringLiteral("Arial"),       QStringLiteral("WenQuanYi Micro Hei"),
    };
    const bool drawnAsAsked = drawnWith.compare(asked, Qt::CaseInsensitive) == 0;
    if (drawnAsAsked || kUsualFamilies.contains(drawnWith, Qt::CaseInsensitive)) return {};
    for (const QString& family : kUsualFamilies) {
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return {};
}

namespace {

// The widget classes Qt gives fonts of their own from the system's settings
// (message boxes, menus, the status bar, tool tips, ...), each asking for the
// family the application font asks for.
const char* const kClassesWithSystemFonts[] = {
    "QMessageBoxLabel", "QMenu", "QMenuBar", "QComboMenuItem", "QStatusBar", "QTipLabel",
    "QHeaderView", "QAbstractItemView", "QDockWidgetTitle", "QMdiSubWindowTitleBar",
};

// `font` in `family` instead of the family it asks for first, at its size.
QFont InFamily(QFont font, const QString& family) {
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    families.front() = family;
    font.setFamilies(families);
    return font;
}

}  // namespace

void UseInstalledUiFamily() {
    const QFont font = QApplication::font();
    const QString family = ReplacementUiFamily(font.family(), QFontInfo(font).family(), QFontDatabase::families());
    if (family.isEmpty()) return;
    QApplication::setFont(InFamily(font, family));
    // A class the system gave no font of its own now follows the new
    // application font; one that still asks for the old family was given one.
    for (const char* className : kClassesWithSystemFonts) {
        const QFont classFont = QApplication::font(className);
        if (classFont.family() == font.family()) QApplication::setFont(InFamily(classFont, family), className);
    }
}

}  // namespace quorvel
