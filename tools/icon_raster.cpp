// Build tool: renders the program's SVG icon at one size into raw premultiplied ARGB32 pixels, as
// Qt's SVG icon engine would, so that the window starts without the SVG plugin or any decoding.
// Usage: icon_raster SVG SIZE OUTPUT
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: icon_raster SVG SIZE OUTPUT\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    bool is_number = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&is_number);
    if (!svg.isValid() || !is_number || size < 1 || size > 1024) {
        std::fprintf(stderr, "icon_raster: cannot render %s at %s px\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    QFile out(QString::fromLocal8Bit(argv[3]));
    const auto* pixels = reinterpret_cast<const char*>(image.constBits());
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(pixels, image.sizeInBytes()) != image.sizeInBytes()) {
        std::fprintf(stderr, "icon_raster: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
