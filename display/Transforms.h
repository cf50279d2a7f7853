// The point transforms of the segment display: in-place shifts and turns of point arrays,
// used by the glyph builders, the composition and the window shape.
#pragma once

#include "OrvexTypes.h"

// Exported from the library for orvex-render and the tests; not an installed header.
#pragma GCC visibility push(default)
namespace orvex {

// Angles are tenths of a degree, positive counter-clockwise on screen; turned points are
// rounded to whole pixels, halves to even. An empty array is left as it is.

// Adds (dx, dy) to every point.
void OffsetPoints(QPoint* points, qsizetype n, int dx, int dy);
// Turns every point about (cx, cy): the composition and the window shape turn the whole
// indicator about its centre with it.
void RotatePointsAbout(QPoint* points, qsizetype n, int cx, int cy, int angle);
// Turns every point about the origin: a step-by-step reference routine. The display only
// turns about a centre; the tests hold RotatePointsAbout against this, and nothing else
// calls it.
void RotatePoints(QPoint* points, qsizetype n, int angle);

inline void OffsetPoints(Tpoints& p, int dx, int dy) {
    OffsetPoints(p.data(), p.size(), dx, dy);
}
inline void RotatePointsAbout(Tpoints& p, int cx, int cy, int angle) {
    RotatePointsAbout(p.data(), p.size(), cx, cy, angle);
}
inline void RotatePoints(Tpoints& p, int angle) {
    RotatePoints(p.data(), p.size(), angle);
}

} // namespace orvex
#pragma GCC visibility pop
