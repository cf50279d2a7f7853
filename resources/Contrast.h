#pragma once

// Colour contrast as the web's accessibility guidelines (WCAG 2) measure it: how well one
// colour reads on another. The links and the button glyphs were drawn for a light button
// face; these measures tell when a desktop theme's colours would make them unreadable.

#include <QColor>

namespace kettora {

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double RelativeLuminance(const QColor& color);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), whichever of
// the two is the lighter.
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast at which normal text reads (level AA).
inline constexpr double TextContrast = 4.5;
// The least contrast at which the shapes of a graphical object read (level AA).
inline constexpr double GraphicContrast = 3.0;

// True where white reads better on the colour than black does: a dark background.
bool IsDark(const QColor& color);

} // namespace kettora
