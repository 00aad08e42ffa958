/*
 * Loads the bundled font into the font database and appends its family to the application font's
 * family list, after the families already there, unless the database reports a Simplified Chinese
 * family. The font bytes are wrapped straight from the resource, not copied, so a compressed
 * resource cannot be used.
 */
#include "ui/carried_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace quorvel {

QByteArray CarriedFontData() {
    const QResource resource(QStringLiteral(":/quorvel/fonts/QuorvelCJK-Regular.ttf"));
    // Stored uncompressed (quorvel.qrc), so the resource's own bytes serve.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

bool InstalledFontCoversChinese() {
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

bool UseCarriedFont() {
    if (QFontDatabase::addApplicationFontFromData(CarriedFontData()) < 0) return false;
    QFont font = QGuiApplication::font();
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    // A second call finds the family already listed and leaves the application font as it is.
    if (families.contains(QLatin1String(kCarriedFontFamily))) return true;
    families << QLatin1String(kCarriedFontFamily);
    font.setFamilies(families);
    QGuiApplication::setFont(font);
    return true;
}

bool UseCarriedFontWhenNeeded() { return !InstalledFontCoversChinese() && UseCarriedFont(); }

}  // namespace quorvel
