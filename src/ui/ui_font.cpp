#include "ui/ui_font.h"

#include <QApplication>
#include <QFontDatabase>

namespace quorvel {

QString ReplacementUiFamily(const QString& current, const QStringList& installed) {
    if (installed.contains(current, Qt::CaseInsensitive)) return {};
    static const QStringList kUsualFamilies{
        QStringLiteral("Segoe UI"),    QStringLiteral("Tahoma"),          QStringLiteral("Microsoft YaHei UI"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),       QStringLiteral("Liberation Sans"),
        QStringLiteral("Arial"),       QStringLiteral("WenQuanYi Micro Hei"),
    };
    for (const QString& family : kUsualFamilies) {
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return {};
}

void UseInstalledUiFamily() {
    QFont font = QApplication::font();
    const QString family = ReplacementUiFamily(font.family(), QFontDatabase::families());
    if (family.isEmpty()) return;
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    families.front() = family;
    font.setFamilies(families);
    QApplication::setFont(font);
}

}  // namespace quorvel
