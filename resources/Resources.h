#pragma once

// The program's compiled-in files: the program icon, the button glyphs and the
// completion sound.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QUrl>

namespace kettora {

// The program icon (a dark tea bowl with green tea) as its windows carry it: the sizes
// KETTORA_WINDOW_ICON_SIZES (16 to 64 pixels; resources/CMakeLists.txt says why) of the
// sizes KETTORA_ICON_SIZES it is drawn at. The larger ones are icon theme files only.
QIcon WindowIcon();
// One size of the window icon (one of KETTORA_WINDOW_ICON_SIZES), without the others; a
// null pixmap for any other size.
QPixmap AppIconPixmap(int size);

enum class Glyph {
    Plus,      // step up, green, 14 px
    Minus,     // step down, red, 14 px
    Stopwatch, // Start, 16 px
    Stop,      // Stop, a red prohibition sign, 16 px
    Check,     // OK, a green check mark, 18 px
};

// A button glyph with images at 1x and 2x, so that the sharp one is used at either
// device pixel ratio. The disabled look comes from QIcon's disabled mode. Where the
// application's button face is dark, every image has an outline in the button text colour.
QIcon GlyphIcon(Glyph glyph);

// The glyph image with an outline `radius` pixels wide in `outline` behind it.
QImage OutlinedGlyph(const QImage& glyph, int radius, const QColor& outline);

// The completion sound, a RIFF WAVE: ":/sound/gong.wav".
QString SoundResourcePath();

// The same sound as a URL for media classes: "qrc:/sound/gong.wav".
QUrl SoundUrl();

} // namespace kettora
