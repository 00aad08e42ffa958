// Scales the application icon to another size for the icon theme, smoothly.
// Usage: quorvel_scale_icon <input.png> <output.png> <pixels>
#include <QImage>
#include <QString>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const int pixels = QString::fromLocal8Bit(argv[3]).toInt();
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull() || pixels <= 0) return 1;
    const QImage scaled = source.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return scaled.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
