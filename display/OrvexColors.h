// Colours, colour schemes and bitmap materials of the segment display.
#pragma once

#include "OrvexTypes.h"
#include "Spans.h"

#include <QImage>
#include <QRgb>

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
// 255; the alignment bytes at the end of each row are left alone.
void DarkenBitmap(QImage& bitmap, int amount);
void LightenBitmap(QImage& bitmap, int amount);

// The three 24-bit shades made from a back material: dark and light for the bevel faces,
// and the shade for unlit segments, which the shadow mode chooses. An empty material gives
// three empty shades.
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
// tiled unscaled from its top-left corner. A material without width or height paints
// nothing. Given spans, only their pixels are painted, each as it would be with the
// material laid over the whole canvas; nothing the size of the canvas is allocated.
void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode);
void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode,
                  const SpanList& spans);

} // namespace orvex
#pragma GCC visibility pop
