// The program's compiled-in files by name: the icon in every size, the button glyphs, the sound.
#include "Resources.h"

#include <QImageReader>

#include <array>
#include <string_view>

namespace kettora {

namespace {

// Every size the icon is drawn at, from resources/CMakeLists.txt, which installs the same set.
constexpr std::array kIconSizes{KETTORA_ICON_SIZES};

struct GlyphFile {
    Glyph glyph;
    std::string_view name; // :/glyphs/<name>.png and <name>@2x.png
    int size;              // pixels at 1x
};

constexpr std::array<GlyphFile, 5> kGlyphFiles{{
    {Glyph::Plus, "plus", 14},
    {Glyph::Minus, "minus", 14},
    {Glyph::Stopwatch, "stopwatch", 16},
    {Glyph::Stop, "stop", 16},
    {Glyph::Check, "check", 18},
}};

constexpr std::string_view kSoundPath = "/sound/gong.wav";

} // namespace

// Every file here is a PNG, and is read as one. A reader left to find out the format asks
// every image plugin installed (loading each, with the libraries it needs) before it tries
// its own PNG reader: that cost more at start than everything else the program adds.
static QPixmap ReadPng(const QString& file) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

static QString AppIconFile(int size) {
    return QStringLiteral(":/icons/kettora-%1.png").arg(size);
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : kIconSizes)
        icon.addPixmap(ReadPng(AppIconFile(size)));
    return icon;
}

QPixmap AppIconPixmap(int size) {
    return ReadPng(AppIconFile(size));
}

QIcon GlyphIcon(Glyph glyph) {
    QIcon icon;
    for (const GlyphFile& file : kGlyphFiles) {
        if (file.glyph != glyph) continue;
        const QString base = QStringLiteral(":/glyphs/") + QLatin1String(file.name);
        icon.addPixmap(ReadPng(base + QStringLiteral(".png")));
        icon.addPixmap(ReadPng(base + QStringLiteral("@2x.png")));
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
