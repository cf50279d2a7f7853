// The program's compiled-in files by name: the window icon, the button glyphs, the sound.
#include "Resources.h"

#include "Contrast.h"
#include "PixelFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QResource>

#include <algorithm>
#include <array>
#include <string_view>

namespace kettora {

namespace {

// The sizes of the window icon, from resources/CMakeLists.txt, which says why these.
constexpr std::array kWindowIconSizes{KETTORA_WINDOW_ICON_SIZES};

// Each image carries its own size: 14, 16 or 18 pixels at 1x, twice that at 2x.
struct GlyphFile {
    Glyph glyph;
    std::string_view name; // :/glyphs/<name>.rgba and <name>@2x.rgba
};

constexpr std::array<GlyphFile, 5> kGlyphFiles{{
    {Glyph::Plus, "plus"},
    {Glyph::Minus, "minus"},
    {Glyph::Stopwatch, "stopwatch"},
    {Glyph::Stop, "stop"},
    {Glyph::Check, "check"},
}};

constexpr std::string_view kSoundPath = "/sound/gong.wav";

} // namespace

// Every image here is a pixel file made from its PNG at build time. Decoding the PNGs at
// start (inflating and unfiltering every row of each) cost more than anything else the
// program adds to a plain window; a pixel file only needs copying.
static QPixmap ReadPixels(const QString& file) {
    return QPixmap::fromImage(pixel_file::Decode(QResource(file).uncompressedData()));
}

static QString AppIconFile(int size) {
    return QStringLiteral(":/icons/kettora-%1.rgba").arg(size);
}

QIcon WindowIcon() {
    QIcon icon;
    for (int size : kWindowIconSizes)
        icon.addPixmap(ReadPixels(AppIconFile(size)));
    return icon;
}

QPixmap AppIconPixmap(int size) {
    return ReadPixels(AppIconFile(size));
}

QImage OutlinedGlyph(const QImage& glyph, int radius, const QColor& outline) {
    // Pixel for pixel, whatever device pixel ratio the file's name gave it.
    QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    source.setDevicePixelRatio(1);
    const int w = source.width();
    const int h = source.height();
    // The outline is the glyph's own coverage grown by the radius, in one colour, under it.
    QImage result(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int alpha = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (dx * dx + dy * dy > radius * radius + 1 || sx < 0 || sy < 0 || sx >= w ||
                        sy >= h)
                        continue;
                    alpha = std::max(alpha, qAlpha(source.pixel(sx, sy)));
                }
            line[x] = qRgba(outline.red(), outline.green(), outline.blue(), alpha);
        }
    }
    QPainter painter(&result);
    painter.drawImage(0, 0, source);
    painter.end();
    return result;
}

QIcon GlyphIcon(Glyph glyph) {
    // The glyphs are drawn for a light button face, where their dark parts read; on a dark
    // face (a dark desktop theme) they get an outline in the button's text colour.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    const bool outlined = qGuiApp && IsDark(palette.color(QPalette::Button));
    QIcon icon;
    for (const GlyphFile& file : kGlyphFiles) {
        if (file.glyph != glyph) continue;
        const QString base = QStringLiteral(":/glyphs/") + QLatin1String(file.name);
        for (int scale : {1, 2}) {
            const QPixmap pixmap = ReadPixels(
                base + (scale == 1 ? QStringLiteral(".rgba") : QStringLiteral("@2x.rgba")));
            if (outlined)
                icon.addPixmap(QPixmap::fromImage(
                    OutlinedGlyph(pixmap.toImage(), scale, palette.color(QPalette::ButtonText))));
            else
                icon.addPixmap(pixmap);
        }
    }
    return icon;
}

QString SoundResourcePath() {
    return QLatin1Char(':') + QLatin1String(kSoundPath);
}

QUrl SoundUrl() {
    return QUrl(QStringLiteral("qrc:") + QLatin1String(kSoundPath));
}

} // namespace kettora
