// Colours, colour schemes and bitmap materials of the segment display.
#pragma once

#include "OrvexTypes.h"
#include "Spans.h"

#include <QImage>
#include <QRgb>
#include <utility>
#include <vector>

// Exported from the library for orvex-render and the tests; not an installed header.
#pragma GCC visibility push(default)
namespace orvex {

// An explicit colour comes back unchanged; a system colour (top byte set) becomes the
// current value of the matching role of the application palette.
TColor ColorToRGB(TColor color);
// The colour 32 steps lighter / darker in each of red, green and blue, capped at 255 / 0.
TColor LighterColor(TColor color);
TColor DarkerColor(TColor color);
// The resolved colour as an opaque Qt pixel value.
QRgb ColorToQRgb(TColor color);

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
// nothing the size of the canvas is allocated.
void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode);
void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode,
                  const SpanList& spans);

// Materials as they lie over pictures of one size. Stretched over a picture of far fewer
// pixels, a material is read only where the picture's pixels fall, scattered over all of
// it, and those reads cost more than the painting: the pixels a picture of that size
// shows are picked out once, the material stretched to it, and every later drawing at that
// size reads them in order. The same pixels come out either way.
class LaidMaterials {
  public:
    // What to draw over canvas in mode in place of material: its pixels picked out for the
    // canvas's size, or else the material itself. Valid until the next call.
    const QImage& Over(const QImage& material, const QImage& canvas, TMaterialMode mode);

  private:
    QSize FSize;                                  // the pictures' size
    std::vector<std::pair<qint64, QImage>> FLaid; // by the material's cache key
};

} // namespace orvex
#pragma GCC visibility pop
