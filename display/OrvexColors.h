// Colours, colour schemes and bitmap materials of the segment display.
#pragma once

#include "OrvexTypes.h"
#include "Spans.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRgb>
#include <utility>
#include <vector>

// Exported from the library for orvex-render and the tests; not an installed header.
#pragma GCC visibility push(default)
namespace orvex {

// An explicit colour comes back unchanged; a system colour (top byte set) becomes the
// value of the matching role in a group of a palette: the application palette's active
// colours unless given.
TColor ColorToRGB(TColor color);
TColor ColorToRGB(TColor color, const QPalette& palette, QPalette::ColorGroup group);
// The colour 32 steps lighter / darker in each of red, green and blue, capped at 255 / 0.
TColor LighterColor(TColor color);
TColor DarkerColor(TColor color);
// The resolved colour as an opaque Qt pixel value.
QRgb ColorToQRgb(TColor color);
QRgb ColorToQRgb(TColor color, const QPalette& palette, QPalette::ColorGroup group);
// Halfway from one colour to another: how a disabled display shows its lit segments when
// their colour is its own, not the palette's.
QRgb MixHalfway(QRgb from, QRgb to);
// A Qt colour as the display paints it: opaque, as $00BBGGRR (its alpha is dropped).
TColor QColorToColor(const QColor& color);

// The five colours a scheme sets.
struct SchemeColors {
    TColor backColor;
    TColor bevelColor;
    TColor numberBackColor;
    TColor numberForeColor;
    TColor numberForeColor1;
};
SchemeColors ColorsOfScheme(TColorScheme scheme);

// --- Materials. A material is present when its width is not 0.
inline bool MaterialPresent(const QImage& material) {
    return material.width() != 0;
}

// Whether two materials show the same picture, pixel for pixel, the way QImage's own
// comparison tells, but without reading outside either image: a palette picture whose
// pixels point past its colour table (a file's palette can be short) is compared as it
// is drawn, such pixels standing in the colour the conversion to 32 bits gives them.
bool SameMaterial(const QImage& a, const QImage& b);

// Darken / lighten every colour byte of a 24-bit image by amount (0..255), stopping at 0 /
// 255; the alignment bytes at the end of each row are left alone. Of a 32-bit image, the
// red, green and blue of each pixel are changed alike, its fourth byte not.
void DarkenBitmap(QImage& bitmap, int amount);
void LightenBitmap(QImage& bitmap, int amount);

// The three shades made from a back material: dark and light for the bevel faces, and the
// shade for unlit segments, which the shadow mode chooses. They are kept as the control
// keeps its materials (OpaqueMaterial), the format it paints from, so that drawing them
// converts nothing however often and however large they are. An empty material gives three
// empty shades.
struct MaterialShades {
    QImage dark;
    QImage light;
    QImage unlit;
};
MaterialShades MakeMaterialShades(const QImage& material, TMaterialShadowMode mode);

// The picture as the control keeps a material: opaque (each pixel as it shows over black),
// 32 bits per pixel and unscaled (device-pixel ratio 1), so that drawing it gives the same
// pixels whatever the canvas held before. An empty picture stays empty.
QImage OpaqueMaterial(const QImage& picture);

// Lays a material over the whole canvas (32 bits per pixel): stretched to its size, or
// tiled from its top-left corner, each material pixel one pixel of the control whatever
// the canvas's device pixel ratio (unscaled at ratio 1). A material without width or height
// paints nothing; one in another format than OpaqueMaterial's is converted first. Given spans, only
// their pixels are painted, each as it would be with the material laid over the whole canvas;
// nothing the size of the canvas is allocated. Given a shade other than 0, each pixel is
// drawn with its red, green and blue made that much lighter (above 0) or darker (below 0),
// as LightenBitmap and DarkenBitmap make them, so that no shaded copy of it is needed.
void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode);
void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode, const SpanList& spans,
                  int shade = 0);

// The shades of the back material as DrawMaterial takes them (MakeMaterialShades's three).
inline constexpr int DarkShade = -64;
inline constexpr int LightShade = 64;
int UnlitShade(TMaterialShadowMode mode);

// Materials as they lie over pictures of one size, made from the pictures as handed over,
// in whatever format and however large. Only what a picture of that size can show is
// converted: stretched over a picture of fewer pixels, the material pixels under the
// picture's pixels are picked out, the material stretched to it, and every later drawing
// at that size reads them in order; tiled, only the part of the tile the picture reaches.
// So the work and the memory follow the picture's size, never the material's, and the
// same pixels come out as from the whole material made opaque (OpaqueMaterial).
class LaidMaterials {
  public:
    // What to draw over canvas in mode in place of material: opaque, 32 bits per pixel;
    // null for a material without pixels. Valid until the next call.
    const QImage& Over(const QImage& material, const QImage& canvas, TMaterialMode mode);

  private:
    struct Laid {
        qint64 key; // the material's cache key
        TMaterialMode mode;
        QSize size;  // the picture's
        qreal ratio; // the picture's device pixel ratio
        QImage image;
    };
    std::vector<Laid> FLaid; // the most recently laid last
};

} // namespace orvex
#pragma GCC visibility pop
