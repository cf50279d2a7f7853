// Polygon sets and cell rectangles: the integer shapes that the glyph geometry hands to the
// composition of the segment display.
#pragma once

#include "OrvexTypes.h"

namespace orvex {

// Polygons stored back to back: points holds every vertex, vertex the count of each
// polygon, count the number of polygons (always vertex.size()).
struct PolygonSet {
    Tpoints points;
    Tintegers vertex;
    int count = 0;

    void clear() {
        points.clear();
        vertex.clear();
        count = 0;
    }
    bool isEmpty() const { return points.isEmpty(); }
};

// A cell rectangle with exclusive right and bottom edges: width = Right - Left.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr int width() const { return Right - Left; }
    constexpr int height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

} // namespace orvex
