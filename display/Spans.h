// Pixel spans: the one pixel rule that every region of the display control follows.
//
// A polygon covers the pixel (x, y) when the sample point (x, y) lies inside it under the
// even-odd rule, with points on a left or top edge inside and points on a right or bottom
// edge outside; this is the rule of QRegion(QPolygon, Qt::OddEvenFill). A whole polygon set
// is filled as one shape, so where two polygons of a set overlap the overlap is outside.
// Fills, material clipping, the clip region and the window region all come from these
// spans, so they always cover the same pixels.
#pragma once

#include "Polygons.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// Exported from the library: the control's header and the tests use these.
#pragma GCC visibility push(default)
namespace orvex {

// The pixels x0 <= x < x1 of row y.
struct Span {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
    friend constexpr bool operator==(const Span&, const Span&) = default;
};

// Sorted by row, then by x; the spans of one row neither overlap nor touch.
using SpanList = std::vector<Span>;

// Even-odd fill of n polygons stored back to back (counts[i] vertices each), limited to
// `clip` when one is given; an empty clip (a picture without area) gives nothing. Exact for
// points anywhere in the range of int, so for edges up to 2^32 pixels long. The
// working memory never grows past RowBitsLimit words plus what follows the number of
// edges and the spans produced, whatever the polygons' width or height.
using SpanClip = std::optional<QRect>;
// Where the polygons' bounds within the clip take at most this many 64-bit words at one
// bit per pixel (512 KiB), the fill flips a bit per crossing and reads each row's spans
// from the bits, with no sorting; larger areas are walked row by row on the edges that
// cross each row. Both ways give the same spans.
inline constexpr std::int64_t RowBitsLimit = std::int64_t(1) << 16;
SpanList RasterizePolygons(const QPoint* points, const int* counts, qsizetype n,
                           const SpanClip& clip = std::nullopt);
SpanList RasterizeSet(const PolygonSet& set, const SpanClip& clip = std::nullopt);
SpanList RasterizePolygon(const QPoint* points, int count, const SpanClip& clip = std::nullopt);

// The union of any spans, in canonical order.
SpanList UniteSpans(SpanList spans);
// The union of two lists already in canonical order, in one pass over both.
SpanList MergeSpans(const SpanList& a, const SpanList& b);
// The spans with the pixels of rect taken out; canonical order is kept.
SpanList SpansOutside(const SpanList& spans, const QRect& rect);

// Banded rectangles (rows with the same spans merged into one band), as a region holds
// them.
QList<QRect> SpansToRects(const SpanList& spans);
QRegion SpansToRegion(const SpanList& spans);
QRegion RectsToRegion(const QList<QRect>& rects);

// Calls f(y, x0, x1) for every span, cut to the image.
template <typename F> void ForEachClippedSpan(const QImage& image, const SpanList& spans, F f) {
    const int w = image.width();
    const int h = image.height();
    for (const Span& s : spans) {
        if (s.y < 0 || s.y >= h) continue;
        const int x0 = std::max(s.x0, 0);
        const int x1 = std::min(s.x1, w);
        if (x0 < x1) f(s.y, x0, x1);
    }
}

// Paint a colour into the spans of a 32-bit image, cut at its edges.
void FillSpans(QImage& image, const SpanList& spans, QRgb color);
// Copy the pixels of the spans from src to dst (both 32-bit, same size), cut at the edges.
void CopySpans(QImage& dst, const QImage& src, const SpanList& spans);

} // namespace orvex
#pragma GCC visibility pop
