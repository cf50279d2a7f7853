// Glyph geometry and cell layout of the segment display: pure functions from numbers to
// integer polygons, with no widget state.
#pragma once

#include "Polygons.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

// Exported from the library for orvex-render and the tests; not an installed header.
#pragma GCC visibility push(default)
namespace orvex {

// --- Glyphs.
// The control settings a glyph depends on.
struct GlyphSettings {
    TIndicatorKind kind = ik7segment;
    TIndicatorStyle style = isNormal;
    TMouseAction mouseAction = maNone;
    bool moused = false;
    // A '.' or ',' after a character lights that cell's decimal point (segment kinds); when
    // false, every point takes a cell of its own.
    bool smallDecimalPoint = true;
    // Strokes and dots take their hover sizes.
    constexpr bool hovered() const {
        return moused && (mouseAction == maWidth || mouseAction == maBoth);
    }
};

using SegmentPolygon = std::array<QPoint, 6>;
using DotPolygon = std::array<QPoint, 4>;

// Stroke thickness t of the segment kinds for a W x H cell.
double StrokeThickness(int w, int h, const GlyphSettings& settings);

// --- Per-composition glyph shapes. Every cell of a composition has the same size, so the
// polygons of one cell are worked out once, relative to the cell's top-left corner, and
// each cell only shifts and sorts them into the lit and unlit sets.
struct GlyphShapes {
    TIndicatorKind kind = ik7segment;
    bool smallDecimalPoint = true; // as in the settings the shapes were made for
    // 10 (seven-segment, colon dots included), 10 (nine-segment), 17 (fourteen-segment), 35
    // (5x7); 0 for no glyphs.
    int polygonCount = 0;
    int vertexCount = 0; // 6 per segment, 4 per dot
    // The polygons every cell shows, lit or unlit; the others (the colon dots of the seven-
    // and fourteen-segment kinds) show only where they are lit, and where they are, the
    // polygons they lie on (the fourteen-segment kind's centre verticals) are left out.
    std::uint64_t always = 0;
    std::uint64_t underOptional = 0;
    std::array<QPoint, 35 * 4> points{}; // polygon after polygon, in glyph order
};
GlyphShapes MakeGlyphShapes(int w, int h, const GlyphSettings& settings);

// Which polygons of a cell are lit: bit i stands for segment position i + 1, or for the dot
// at row i / 5 + 1, column i % 5 + 1 of the 5x7 kind.
std::uint64_t GlyphMask(TIndicatorKind kind, char16_t ch, bool point);

// Which polygons a cell with that lit mask shows, lit or unlit.
std::uint64_t ShownPolygons(const GlyphShapes& shapes, std::uint64_t litMask);

// Appends one cell's polygons, shifted by (dx, dy), to the two sets (not emptied first).
void AppendGlyph(const GlyphShapes& shapes, int dx, int dy, std::uint64_t litMask, PolygonSet& lit,
                 PolygonSet& unlit);

// --- Cell layout.
struct IndicatorLayout {
    int signNumber = 10;
    int indicatorWidth = 172;
    int indicatorHeight = 36;
    int indicatorGap = 2;
    TBevelKind outerBevel = bkUP;
    TBevelKind innerBevel = bkDown;
    int outerBevelWidth = 2;
    int innerBevelWidth = 2;
};

struct CellMetrics {
    int frame = 0;      // F
    int cellHeight = 0; // CH
    int cellWidth = 0;  // CW
    friend constexpr bool operator==(const CellMetrics&, const CellMetrics&) = default;
};
CellMetrics ComputeCellMetrics(const IndicatorLayout& layout);

struct DisplayUnit {
    char16_t ch = u' ';
    bool point = false;
    friend constexpr bool operator==(const DisplayUnit&, const DisplayUnit&) = default;
};

// Appends every cell's lit and unlit polygons to the two sets, in indicator coordinates
// (the row already shifted inside the frame). The sets are not emptied first.
void LayoutCells(const IndicatorLayout& layout, QStringView text, const GlyphSettings& settings,
                 PolygonSet& lit, PolygonSet& unlit);

// What each of the signNumber cells lights, in cell order: the mask of AppendGlyph for the
// cell's unit, limited to the polygons the shapes have. Cell k's polygons lie at
// (F + k * CW, F) in indicator coordinates, as LayoutCells places them.
void CellMasks(QStringView text, int signNumber, const GlyphShapes& shapes,
               std::vector<std::uint64_t>& masks);

// --- Step-by-step reference routines. The composition uses the fast paths above; these
// build the same polygons as the glyphs are defined, one cell, one segment, one dot at a time, and
// only the tests and the fuzzer call them, to hold the fast paths to them.

// Segment position 1..10 (1..17 in the fourteen-segment kind) of a cell, relative to the
// cell's top-left corner.
SegmentPolygon BuildSegment(const TRect& cell, int position, const GlyphSettings& settings);
// Dot at row 1..7, column 1..5 of a 5x7 cell, relative to the cell's top-left corner.
DotPolygon BuildDot(const TRect& cell, int row, int column, const GlyphSettings& settings);

// Segment pattern of a character as its kind's character map lists it ("0"/"1" per position
// 1..7, which the nine-segment kind shares, or 1..14), or nullptr where the map does not
// list it. The colon and the points are shown by their own rules, in no map.
const char* SegmentPattern(TIndicatorKind kind, char16_t ch);
// The seven row strings (5 characters each, back to back: 35 characters) of the 5x7
// font, or nullptr for a blank character.
const char* DotRows(char16_t ch);

void AppendPolygonSet(PolygonSet& target, const PolygonSet& source);

// The lit and unlit polygons of one cell, in absolute coordinates. Both sets are emptied
// first.
void BuildGlyph(const TRect& cell, char16_t ch, bool point, const GlyphSettings& settings,
                PolygonSet& lit, PolygonSet& unlit);

// Exactly signNumber units: what each cell shows.
QList<DisplayUnit> CellUnits(QStringView text, int signNumber, TIndicatorKind kind,
                             bool smallDecimalPoint = true);
// How many cells the text takes when none is dropped.
int CellsTaken(QStringView text, TIndicatorKind kind, bool smallDecimalPoint);

} // namespace orvex
#pragma GCC visibility pop
