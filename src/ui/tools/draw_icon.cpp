// Draws the application icon: a two-way radio with its antenna and a signal
// arc, in the program's blue. One drawing gives both pictures: the 256-pixel
// one that packages install, and the 48-pixel one the window carries.
// Usage: quorvel_draw_icon <folder>  (writes quorvel.png and quorvel-48.png)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The drawing's own size; smaller pictures scale it down.
constexpr int kDrawingSize = 256;

struct Picture {
    int size;
    const char* fileName;
};
constexpr Picture kPictures[] = {{256, "quorvel.png"}, {48, "quorvel-48.png"}};

void DrawBody(QPainter& painter) {
    QLinearGradient shade(0, 60, 0, 240);
    shade.setColorAt(0, QColor(0x2f, 0x6f, 0xd6));
    shade.setColorAt(1, QColor(0x17, 0x3f, 0x8c));
    painter.setPen(QPen(QColor(0x0e, 0x2a, 0x5e), 6));
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(64, 70, 116, 170), 22, 22);
    // The antenna, left of the body's top.
    painter.setBrush(QColor(0x26, 0x26, 0x2e));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(82, 14, 18, 64), 8, 8);
}

void DrawFace(QPainter& painter) {
    // Display.
    painter.setBrush(QColor(0xcf, 0xf3, 0xe4));
    painter.setPen(QPen(QColor(0x0e, 0x2a, 0x5e), 3));
    painter.drawRoundedRect(QRectF(84, 92, 76, 44), 8, 8);
    // Speaker grille.
    painter.setPen(QPen(QColor(0xe8, 0xee, 0xf8), 7, Qt::SolidLine, Qt::RoundCap));
    for (int y = 160; y <= 214; y += 18) painter.drawLine(QLineF(92, y, 152, y));
}

void DrawSignal(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xf5, 0xa6, 0x23), 12, Qt::SolidLine, Qt::RoundCap));
    for (int radius : {34, 62}) {
        const QRectF arc(168 - radius, 70 - radius, 2 * radius, 2 * radius);
        painter.drawArc(arc, -20 * 16, 90 * 16);
    }
}

QImage Draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size) / kDrawingSize, double(size) / kDrawingSize);
    DrawBody(painter);
    DrawFace(painter);
    DrawSignal(painter);
    painter.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const Picture& picture : kPictures) {
        if (!Draw(picture.size).save(folder.filePath(QString::fromLatin1(picture.fileName)))) return 1;
    }
    return 0;
}
