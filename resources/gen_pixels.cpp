// Writes the pixel files (PixelFile.h) that the program compiles in, from the committed PNGs.
//
//   gen_pixels INPUT.png OUTPUT.rgba [INPUT.png OUTPUT.rgba ...]
//
// The build runs this; the PNGs stay the images' one source, as drawn by make-pngs.sh and
// installed for the desktop.

#include "PixelFile.h"

#include <QFile>
#include <QImageReader>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3 || argc % 2 != 1) {
        std::fputs("usage: gen_pixels INPUT.png OUTPUT.rgba [INPUT.png OUTPUT.rgba ...]\n", stderr);
        return 2;
    }
    for (int i = 1; i < argc; i += 2) {
        QImageReader reader(QString::fromLocal8Bit(argv[i]), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "gen_pixels: %s: %s\n", argv[i], qPrintable(reader.errorString()));
            return 1;
        }
        QFile out(QString::fromLocal8Bit(argv[i + 1]));
        const QByteArray bytes = kettora::pixel_file::Encode(image);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            std::fprintf(stderr, "gen_pixels: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
