// Build-time tool: writes a picture as raw 32-bit pixels after an 8-byte
// header (width, height), so that the program shows it at start without
// decoding it or loading image plug-ins.
//
//   raw_pixels INPUT.png OUTPUT.rgb32
#include <cstdio>

#include <QFile>
#include <QImage>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: raw_pixels INPUT OUTPUT\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "raw_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_RGB32);

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "raw_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    const quint32 size[2] = {quint32(image.width()), quint32(image.height())};
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qint64(image.width()) * 4);
    if (!out.flush() || out.error() != QFile::NoError) {
        std::fprintf(stderr, "raw_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
