// Glyph geometry and cell layout of the segment display: the polygons of every segment and
// dot, the glyphs of a composition, and the cutting of a text into cells.
#include "Geometry.h"

#include "GlyphTables.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <new>
#include <optional>

namespace orvex {

namespace {

// --- Lookups derived from the glyph tables at compile time.

constexpr bool isPattern(const char* p, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (p[i] != '0' && p[i] != '1') return false;
    return p[length] == '\0';
}

// Bit i set where character i of a "0"/"1" pattern is "1".
constexpr std::uint64_t patternBits(const char* p) {
    std::uint64_t bits = 0;
    for (int i = 0; p[i] != '\0'; ++i)
        if (p[i] == '1') bits |= std::uint64_t{1} << i;
    return bits;
}

constexpr std::size_t kSevenPositions = 7;
constexpr std::size_t kFourteenPositions = 14;
constexpr int kFontDots = glyphs::kFontRows * glyphs::kFontColumns;
// Every character a table lists lies below this (the last is ё, U+0451), so each lookup is
// one index into an array of this length.
constexpr char16_t kLookupEnd = 0x460;

// Position of each character below kLookupEnd in a table, -1 where the table does not list
// it; not a constant expression where a character is out of range or listed twice.
template <auto& Table> constexpr std::array<std::int16_t, kLookupEnd> characterIndex() {
    std::array<std::int16_t, kLookupEnd> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        if (Table[i].ch >= kLookupEnd || index[Table[i].ch] >= 0) throw "character out of place";
        index[Table[i].ch] = static_cast<std::int16_t>(i);
    }
    return index;
}
constexpr auto kSegmentIndex = characterIndex<glyphs::kSegmentMap>();
constexpr auto kFourteenIndex = characterIndex<glyphs::kFourteenSegmentMap>();
constexpr auto kFontIndex = characterIndex<glyphs::kFont>();
constexpr auto kFontBeyondIndex = characterIndex<glyphs::kFontBeyondAscii>();

template <auto& Table> constexpr bool patternsAreWellFormed(std::size_t positions) {
    for (const auto& c : Table)
        if (!isPattern(c.pattern, positions)) return false;
    return true;
}
static_assert(patternsAreWellFormed<glyphs::kSegmentMap>(kSevenPositions) &&
              patternsAreWellFormed<glyphs::kFourteenSegmentMap>(kFourteenPositions));
// The colon is shown by its own rule in every segment kind.
static_assert(kSegmentIndex[glyphs::kColonCharacter] < 0 &&
              kFourteenIndex[glyphs::kColonCharacter] < 0);

constexpr bool fontIsWellFormed() {
    for (const auto& c : glyphs::kFont)
        if (c.ch < 0x21 || c.ch > 0x7E || c.ch == u'`' || !isPattern(c.rows, kFontDots))
            return false;
    for (const auto& c : glyphs::kFontBeyondAscii)
        if (c.ch < 0xA0 || kFontIndex[c.ch] >= 0 || !isPattern(c.rows, kFontDots) ||
            patternBits(c.rows) == 0)
            return false;
    return true;
}
static_assert(std::size(glyphs::kFont) == 93 && fontIsWellFormed());

// Lit positions of every character below kLookupEnd: the seven-segment positions 1..7 (bits
// 0..6), which the nine-segment kind shares, and the fourteen-segment positions 1..14.
template <auto& Table> constexpr auto segmentMasks() {
    std::array<std::uint16_t, kLookupEnd> masks{};
    for (const auto& c : Table)
        masks[c.ch] = static_cast<std::uint16_t>(patternBits(c.pattern));
    return masks;
}
constexpr auto kSevenMasks = segmentMasks<glyphs::kSegmentMap>();
constexpr auto kFourteenMasks = segmentMasks<glyphs::kFourteenSegmentMap>();
constexpr auto kFontMasks = [] {
    std::array<std::uint64_t, kLookupEnd> masks{};
    for (const auto& c : glyphs::kFont)
        masks[c.ch] = patternBits(c.rows);
    for (const auto& c : glyphs::kFontBeyondAscii)
        masks[c.ch] = patternBits(c.rows);
    return masks;
}();

constexpr std::uint64_t bit(int i) {
    return std::uint64_t{1} << i;
}

// How a segment kind numbers its polygons (bit i is position i + 1) and which of them every
// cell shows. The seven- and fourteen-segment kinds have colon dots only where a colon is
// lit; there the fourteen-segment kind leaves out the centre verticals the dots lie on and
// the diagonals beside them, which a thick or hovered stroke brings over the dots.
struct SegmentKind {
    int polygons;
    std::uint64_t always;
    int pointBit;
    std::uint64_t colon;
    std::uint64_t underColon;
    const std::array<std::uint16_t, kLookupEnd>& masks;
};
constexpr SegmentKind kSevenSegment{10, bit(8) - 1, 7, bit(8) | bit(9), 0, kSevenMasks};
constexpr SegmentKind kNineSegment{10, bit(10) - 1, 9, bit(7) | bit(8), 0, kSevenMasks};
constexpr SegmentKind kFourteenSegment{17,
                                       bit(15) - 1,
                                       14,
                                       bit(15) | bit(16),
                                       bit(8) | bit(9) | bit(10) | bit(11) | bit(12) | bit(13),
                                       kFourteenMasks};

const SegmentKind* segmentKind(TIndicatorKind kind) {
    switch (kind) {
    case ik7segment:
        return &kSevenSegment;
    case ik9segment:
        return &kNineSegment;
    case ik14segment:
        return &kFourteenSegment;
    case ik5x7matrix:
        break;
    }
    return nullptr;
}

constexpr bool isPointCharacter(char16_t ch) {
    return ch == u'.' || ch == u',';
}

// --- Geometry in double precision, truncated toward zero.

int whole(double x) {
    return static_cast<int>(x);
}

// The numbers every segment of one cell size is built from.
struct SegmentFrame {
    double u; // W / 8
    double v; // H / 8
    double t; // stroke thickness
};

SegmentFrame segmentFrame(int w, int h, const GlyphSettings& settings) {
    return {w / 8.0, h / 8.0, StrokeThickness(w, h, settings)};
}

// A colon dot: a hexagon 4t/3 wide and high about (cx, cy).
SegmentPolygon colonDot(double cx, double cy, double t) {
    const double t3 = t / 3;
    const double t23 = (2 * t) / 3;
    return {{{whole(cx - t3), whole(cy + t23)},
             {whole(cx - t23), whole(cy)},
             {whole(cx - t3), whole(cy - t23)},
             {whole(cx + t3), whole(cy - t23)},
             {whole(cx + t23), whole(cy)},
             {whole(cx + t3), whole(cy + t23)}}};
}

// The decimal point: a flat hexagon 5t/4 wide and t high right of the lower right
// vertical's foot (x55, y7), one pixel clear of it.
SegmentPolygon decimalPoint(double x55, double y7, double t) {
    const double ht = t / 2;
    return {{{whole(x55 + t / 4) + 1, whole(y7)},
             {whole(x55 + ht) + 1, whole(y7 - ht)},
             {whole(x55 + (5 * t) / 4), whole(y7 - ht)},
             {whole(x55 + (3 * t) / 2), whole(y7)},
             {whole(x55 + (5 * t) / 4), whole(y7 + ht)},
             {whole(x55 + ht) + 1, whole(y7 + ht)}}};
}

// Where a segment glyph's strokes run: its corners at the top, middle and bottom rows (each
// row half a grid column left of the one above, so that the glyph leans right) and half the
// stroke thickness.
struct Skeleton {
    double xTopLeft, xTopRight, xMiddleLeft, xMiddleRight, xBottomLeft, xBottomRight;
    double y1, y4, y7;
    double ht;
};

// The outer segments. Verticals are pointed hexagons, the top and bottom bars mitred
// trapezoids, and neighbouring segments keep one pixel apart: bars pulled in at both ends,
// lower ends of verticals raised.
SegmentPolygon lowerLeft(const Skeleton& s) {
    const double x1 = s.xBottomLeft, x15 = s.xMiddleLeft, y4 = s.y4, y7 = s.y7, ht = s.ht;
    return {{{whole(x1), whole(y7 + ht) - 1},
             {whole(x1 - ht), whole(y7 - ht) - 1},
             {whole(x15 - ht), whole(y4 + ht)},
             {whole(x15), whole(y4)},
             {whole(x15 + ht), whole(y4 + ht)},
             {whole(x1 + ht), whole(y7 - ht) - 1}}};
}

SegmentPolygon upperLeft(const Skeleton& s) {
    const double x15 = s.xMiddleLeft, x2 = s.xTopLeft, y1 = s.y1, y4 = s.y4, ht = s.ht;
    return {{{whole(x15), whole(y4) - 1},
             {whole(x15 - ht), whole(y4 - ht) - 1},
             {whole(x2 - ht), whole(y1 + ht)},
             {whole(x2), whole(y1 - ht)},
             {whole(x2 + ht), whole(y1 + ht)},
             {whole(x15 + ht), whole(y4 - ht) - 1}}};
}

SegmentPolygon topBar(const Skeleton& s) {
    const double x2 = s.xTopLeft, x65 = s.xTopRight, y1 = s.y1, ht = s.ht;
    return {{{whole(x2) + 1, whole(y1 - ht)},
             {whole(x2 + ht) + 1, whole(y1 - ht)},
             {whole(x65 - ht) - 1, whole(y1 - ht)},
             {whole(x65) - 1, whole(y1 - ht)},
             {whole(x65 - ht) - 1, whole(y1 + ht)},
             {whole(x2 + ht) + 1, whole(y1 + ht)}}};
}

SegmentPolygon upperRight(const Skeleton& s) {
    const double x65 = s.xTopRight, x6 = s.xMiddleRight, y1 = s.y1, y4 = s.y4, ht = s.ht;
    return {{{whole(x65), whole(y1 - ht)},
             {whole(x65 + ht), whole(y1 + ht)},
             {whole(x6 + ht), whole(y4 - ht) - 1},
             {whole(x6), whole(y4) - 1},
             {whole(x6 - ht), whole(y4 - ht) - 1},
             {whole(x65 - ht), whole(y1 + ht)}}};
}

SegmentPolygon lowerRight(const Skeleton& s) {
    const double x6 = s.xMiddleRight, x55 = s.xBottomRight, y4 = s.y4, y7 = s.y7, ht = s.ht;
    return {{{whole(x6), whole(y4)},
             {whole(x6 + ht), whole(y4 + ht)},
             {whole(x55 + ht), whole(y7 - ht) - 1},
             {whole(x55), whole(y7 + ht) - 1},
             {whole(x55 - ht), whole(y7 - ht) - 1},
             {whole(x6 - ht), whole(y4 + ht)}}};
}

SegmentPolygon bottomBar(const Skeleton& s) {
    const double x1 = s.xBottomLeft, x55 = s.xBottomRight, y7 = s.y7, ht = s.ht;
    return {{{whole(x1) + 1, whole(y7 + ht)},
             {whole(x1 + ht) + 1, whole(y7 - ht)},
             {whole(x55 - ht) - 1, whole(y7 - ht)},
             {whole(x55) - 1, whole(y7 + ht)},
             {whole(x55 - ht) - 1, whole(y7 + ht)},
             {whole(x1 + ht) + 1, whole(y7 + ht)}}};
}

// A bar of the middle row from x15 to x6, pointed at both ends.
SegmentPolygon middleBar(double x15, double x6, const Skeleton& s) {
    const double y4 = s.y4, ht = s.ht;
    return {{{whole(x15) + 1, whole(y4)},
             {whole(x15 + ht) + 1, whole(y4 - ht)},
             {whole(x6 - ht) - 1, whole(y4 - ht)},
             {whole(x6) - 1, whole(y4)},
             {whole(x6 - ht) - 1, whole(y4 + ht)},
             {whole(x15 + ht) + 1, whole(y4 + ht)}}};
}

// The six outer segments every segment kind has, positions 1 to 6; none for another
// position.
std::optional<SegmentPolygon> outerSegment(int position, const Skeleton& s) {
    switch (position) {
    case 1:
        return lowerLeft(s);
    case 2:
        return upperLeft(s);
    case 3:
        return topBar(s);
    case 4:
        return upperRight(s);
    case 5:
        return lowerRight(s);
    case 6:
        return bottomBar(s);
    default:
        return std::nullopt;
    }
}

// Segment polygons of the seven- and nine-segment kinds, relative to the cell's top-left
// corner, on a skeleton that leans right by u/2 per 3v. A combination the kind does not have
// yields zero points.
SegmentPolygon segmentPolygon(const SegmentFrame& f, TIndicatorKind kind, int position) {
    const double u = f.u, v = f.v, t = f.t;
    // Skeleton columns and rows, each product formed before its quotient.
    const Skeleton s{2 * u, (13 * u) / 2, (3 * u) / 2, 6 * u, u, (11 * u) / 2,
                     v,     4 * v,        7 * v,       t / 2};
    // The colon dots, on the skeleton's slanted axis.
    const auto colon = [&](int dot) {
        return dot == 1 ? colonDot(4 * u, (5 * v) / 2, t) : colonDot((7 * u) / 2, (11 * v) / 2, t);
    };
    if (const std::optional<SegmentPolygon> outer = outerSegment(position, s)) return *outer;
    switch (position) {
    case 7:
        return middleBar(s.xMiddleLeft, s.xMiddleRight, s);
    case 8:
        if (kind == ik9segment) return colon(1);
        return kind == ik7segment ? decimalPoint(s.xBottomRight, s.y7, t) : SegmentPolygon{};
    case 9:
    case 10:
        // The nine-segment kind's colon dots and point; the seven-segment kind's colon dots.
        if (kind == ik7segment) return colon(position - 8);
        if (kind != ik9segment) return {};
        return position == 9 ? colon(2) : decimalPoint(s.xBottomRight, s.y7, t);
    default:
        return {};
    }
}

// A centre vertical of the fourteen-segment kind from (xTop, yTop) down to (xBottom,
// yBottom), pointed at both ends, its vertices in the order of the outer verticals'.
SegmentPolygon centreVertical(double xTop, int yTop, double xBottom, int yBottom, double ht) {
    const int h = whole(ht);
    return {{{whole(xBottom), yBottom},
             {whole(xBottom - ht), yBottom - h},
             {whole(xTop - ht), yTop + h},
             {whole(xTop), yTop},
             {whole(xTop + ht), yTop + h},
             {whole(xBottom + ht), yBottom - h}}};
}

// The long edge of a vertical segment, from its vertex a to its vertex b, as a diagonal keeps
// clear of it: one pixel to its right where the vertical lies left of the diagonal, one to its
// left where it lies right. Under the pixel rule (a pixel is covered where its corner point is
// inside, left edges in, right edges out) both ends of the diagonal's side then lie clear of
// the vertical, so the whole side does.
struct VerticalEdge {
    QPoint a, b;
    bool verticalOnLeft;
    int clearAt(int y) const {
        const double x =
            a.y() == b.y() ? a.x() : a.x() + double(y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        return verticalOnLeft ? int(std::ceil(x)) + 1 : int(std::ceil(x)) - 1;
    }
};

// A diagonal of the fourteen-segment kind along the corner-to-corner line of its quarter of
// the glyph, from the corner at row `top` to the corner at row `bottom` (each one pixel clear
// of the bar above or below it and of the vertical beside it): a band 2·ht wide that fills
// both corners, so that each end follows the bar and the vertical that meet there.
SegmentPolygon diagonal(int top, const VerticalEdge& topEdge, int bottom,
                        const VerticalEdge& bottomEdge, double ht) {
    const QPoint p(topEdge.clearAt(top), top);
    const QPoint q(bottomEdge.clearAt(bottom), bottom);
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    // How far from its corner a side of the band meets the bar and the vertical, never past
    // the other corner.
    const double across = dy > 0 ? std::min(ht * length / dy, std::abs(dx)) : 0;
    const double down = dx != 0 ? std::min(ht * length / std::abs(dx), dy) : 0;
    const double toward = dx < 0 ? -1 : 1;
    const int belowTop = whole(p.y() + down);
    const int aboveBottom = whole(q.y() - down);
    return {{p,
             {whole(p.x() + toward * across), p.y()},
             {bottomEdge.clearAt(aboveBottom), aboveBottom},
             q,
             {whole(q.x() - toward * across), q.y()},
             {topEdge.clearAt(belowTop), belowTop}}};
}

// Segment polygons of the fourteen-segment kind, relative to the cell's top-left corner.
// The outer segments are the seven-segment kind's on a skeleton half a grid column wider on
// the left, drawn with strokes 3/5 as thick, so that the centre verticals and diagonals find
// room between them; the decimal point is where the other kinds have it, in that stroke. The
// colon dots stand on the centre verticals, which a colon's cell leaves out.
SegmentPolygon fourteenSegmentPolygon(const SegmentFrame& f, int position) {
    const double u = f.u, v = f.v;
    const double stroke = (3 * f.t) / 5;
    const Skeleton s{(3 * u) / 2, (13 * u) / 2, u,     6 * u,     u / 2, (11 * u) / 2,
                     v,           4 * v,        7 * v, stroke / 2};
    const double ht = s.ht;
    const double xTopCentre = 4 * u, xMiddleCentre = (7 * u) / 2, xBottomCentre = 3 * u;
    // The rows of the diagonals' corners, one pixel clear of the bars.
    const int belowTop = whole(s.y1 + ht) + 1;
    const int aboveMiddle = whole(s.y4 - ht) - 1;
    const int belowMiddle = whole(s.y4 + ht) + 1;
    const int aboveBottom = whole(s.y7 - ht) - 1;
    const auto upperCentre = [&] {
        return centreVertical(xTopCentre, belowTop, xMiddleCentre, whole(s.y4) - 1, ht);
    };
    const auto lowerCentre = [&] {
        return centreVertical(xMiddleCentre, whole(s.y4), xBottomCentre, aboveBottom, ht);
    };
    // The long edges of the verticals, vertex to vertex: the right edge of a vertical on the
    // left of a diagonal, the left edge of one on its right.
    const auto rightEdge = [](const SegmentPolygon& p, int a, int b) {
        return VerticalEdge{p[a], p[b], true};
    };
    const auto leftEdge = [](const SegmentPolygon& p, int a, int b) {
        return VerticalEdge{p[a], p[b], false};
    };
    if (const std::optional<SegmentPolygon> outer = outerSegment(position, s)) return *outer;
    switch (position) {
    case 7:
        return middleBar(s.xMiddleLeft, xMiddleCentre, s);
    case 8:
        return middleBar(xMiddleCentre, s.xMiddleRight, s);
    case 9:
        return diagonal(belowTop, rightEdge(upperLeft(s), 4, 5), aboveMiddle,
                        leftEdge(upperCentre(), 2, 1), ht);
    case 10:
        return upperCentre();
    case 11:
        return diagonal(belowTop, leftEdge(upperRight(s), 5, 4), aboveMiddle,
                        rightEdge(upperCentre(), 4, 5), ht);
    case 12:
        return diagonal(belowMiddle, leftEdge(lowerCentre(), 2, 1), aboveBottom,
                        rightEdge(lowerLeft(s), 4, 5), ht);
    case 13:
        return lowerCentre();
    case 14:
        return diagonal(belowMiddle, rightEdge(lowerCentre(), 4, 5), aboveBottom,
                        leftEdge(lowerRight(s), 5, 4), ht);
    case 15:
        return decimalPoint(s.xBottomRight, s.y7, stroke);
    case 16:
    case 17: {
        // As wide as a stroke (a colon dot is 4t/3 wide), on the centre verticals' axis.
        const double dot = (3 * stroke) / 4;
        return position == 16 ? colonDot((15 * u) / 4, (5 * v) / 2, dot)
                              : colonDot((13 * u) / 4, (11 * v) / 2, dot);
    }
    default:
        return {};
    }
}

SegmentPolygon anySegmentPolygon(const SegmentFrame& f, TIndicatorKind kind, int position) {
    return kind == ik14segment ? fourteenSegmentPolygon(f, position)
                               : segmentPolygon(f, kind, position);
}

// The numbers every dot of one cell size is built from.
struct DotFrame {
    int margin;    // m, free on the left and on the right
    double pitchX; // px
    double pitchY; // py
    int w;         // dot width
    int h;         // dot height
};

// Dot size along one axis from its pitch; hovering draws the dots one step smaller.
double dotSize(double p, TIndicatorStyle style, bool hovered) {
    double size = 0;
    double limit = 0;
    switch (style) {
    case isThin:
        size = hovered ? p / 2 - 1 : (2 * p) / 3 - 1;
        limit = 1.5;
        break;
    case isNormal:
        size = hovered ? (2 * p) / 3 - 1 : (3 * p) / 4 - 1;
        limit = 2.5;
        break;
    case isThick:
        size = hovered ? (3 * p) / 4 - 1 : p - 1;
        limit = 3.5;
        break;
    }
    return size < limit ? limit : size;
}

DotFrame dotFrame(int w, int h, const GlyphSettings& settings) {
    DotFrame f{};
    f.margin = whole((w / 8.0) / 2) + 1;
    f.pitchX = (w - 2 * f.margin) / 5.0;
    f.pitchY = h / 7.0;
    f.w = whole(dotSize(f.pitchX, settings.style, settings.hovered()));
    f.h = whole(dotSize(f.pitchY, settings.style, settings.hovered()));
    return f;
}

// The dot in the top-left corner of its pitch box; row and column count from 1.
DotPolygon dotPolygon(const DotFrame& f, int row, int column) {
    const int x0 = whole((column - 1) * f.pitchX + f.margin);
    const int y0 = whole((row - 1) * f.pitchY);
    return {{{x0, y0}, {x0 + f.w, y0}, {x0 + f.w, y0 + f.h}, {x0, y0 + f.h}}};
}

// Grows a set by `polygons` polygons of `vertices` points each and returns where their
// points go.
// A set of more polygons than its count can hold cannot be held at all.
QPoint* growSet(PolygonSet& set, qsizetype polygons, int vertices) {
    const qsizetype old = set.points.size();
    if (polygons == 0) return nullptr;
    if (polygons > INT_MAX - set.count) throw std::bad_alloc();
    set.points.resize(old + polygons * vertices);
    set.vertex.insert(set.vertex.size(), polygons, vertices);
    set.count += static_cast<int>(polygons);
    return set.points.data() + old;
}

// The lit mask limited to the polygons the shapes have.
std::uint64_t ownPolygons(const GlyphShapes& shapes, std::uint64_t litMask) {
    return litMask & ((std::uint64_t{1} << shapes.polygonCount) - 1);
}

// Writes the polygons a cell shows, shifted by offset: the lit ones to litOut, the others to
// unlitOut, each in glyph order; both pointers end past what was written.
void writeGlyph(const GlyphShapes& shapes, QPoint offset, std::uint64_t litMask, QPoint*& litOut,
                QPoint*& unlitOut) {
    const std::uint64_t shown = ShownPolygons(shapes, litMask);
    const QPoint* in = shapes.points.data();
    for (int i = 0; i < shapes.polygonCount; ++i, in += shapes.vertexCount) {
        if (!((shown >> i) & 1)) continue;
        QPoint*& out = (litMask >> i) & 1 ? litOut : unlitOut;
        for (int j = 0; j < shapes.vertexCount; ++j)
            *out++ = in[j] + offset;
    }
}

} // namespace

// --- Glyphs.

double StrokeThickness(int w, int h, const GlyphSettings& settings) {
    const bool hovered = settings.hovered();
    double divisor = 6;
    double limit = 3;
    switch (settings.style) {
    case isThin:
        divisor = hovered ? 6 : 8;
        limit = 2;
        break;
    case isNormal:
        divisor = hovered ? 5 : 6;
        limit = 3;
        break;
    case isThick:
        divisor = hovered ? 4.5 : 5;
        limit = 4;
        break;
    }
    const double t = std::min(w / divisor, h / divisor);
    return t < limit ? limit : t;
}

SegmentPolygon BuildSegment(const TRect& cell, int position, const GlyphSettings& settings) {
    return anySegmentPolygon(segmentFrame(cell.width(), cell.height(), settings), settings.kind,
                             position);
}

DotPolygon BuildDot(const TRect& cell, int row, int column, const GlyphSettings& settings) {
    return dotPolygon(dotFrame(cell.width(), cell.height(), settings), row, column);
}

const char* SegmentPattern(TIndicatorKind kind, char16_t ch) {
    if (ch >= kLookupEnd) return nullptr;
    if (kind == ik7segment || kind == ik9segment)
        return kSegmentIndex[ch] < 0 ? nullptr : glyphs::kSegmentMap[kSegmentIndex[ch]].pattern;
    if (kind == ik14segment)
        return kFourteenIndex[ch] < 0 ? nullptr
                                      : glyphs::kFourteenSegmentMap[kFourteenIndex[ch]].pattern;
    return nullptr;
}

const char* DotRows(char16_t ch) {
    if (ch >= kLookupEnd) return nullptr;
    if (kFontIndex[ch] >= 0) return glyphs::kFont[kFontIndex[ch]].rows;
    if (kFontBeyondIndex[ch] >= 0) return glyphs::kFontBeyondAscii[kFontBeyondIndex[ch]].rows;
    return nullptr;
}

GlyphShapes MakeGlyphShapes(int w, int h, const GlyphSettings& settings) {
    GlyphShapes shapes;
    shapes.kind = settings.kind;
    shapes.smallDecimalPoint = settings.smallDecimalPoint;
    QPoint* out = shapes.points.data();
    switch (settings.kind) {
    case ik7segment:
    case ik9segment:
    case ik14segment: {
        const SegmentFrame frame = segmentFrame(w, h, settings);
        const SegmentKind& kind = *segmentKind(settings.kind);
        shapes.polygonCount = kind.polygons;
        shapes.vertexCount = 6;
        shapes.always = kind.always;
        shapes.underOptional = kind.underColon;
        for (int position = 1; position <= shapes.polygonCount; ++position)
            out = std::ranges::copy(anySegmentPolygon(frame, settings.kind, position), out).out;
        break;
    }
    case ik5x7matrix: {
        const DotFrame frame = dotFrame(w, h, settings);
        shapes.polygonCount = kFontDots;
        shapes.vertexCount = 4;
        shapes.always = bit(kFontDots) - 1;
        for (int row = 1; row <= int{glyphs::kFontRows}; ++row)
            for (int column = 1; column <= int{glyphs::kFontColumns}; ++column)
                out = std::ranges::copy(dotPolygon(frame, row, column), out).out;
        break;
    }
    }
    return shapes;
}

std::uint64_t GlyphMask(TIndicatorKind kind, char16_t ch, bool point) {
    if (kind == ik5x7matrix) return ch < kLookupEnd ? kFontMasks[ch] : 0;
    const SegmentKind* segments = segmentKind(kind);
    if (!segments) return 0;
    // A point character shows the decimal point alone.
    const std::uint64_t pointMask = bit(segments->pointBit);
    if (isPointCharacter(ch)) return pointMask;
    std::uint64_t mask = ch < kLookupEnd ? segments->masks[ch] : 0;
    if (ch == glyphs::kColonCharacter) mask |= segments->colon;
    return point ? mask | pointMask : mask;
}

std::uint64_t ShownPolygons(const GlyphShapes& shapes, std::uint64_t litMask) {
    litMask = ownPolygons(shapes, litMask);
    const bool optionalLit = (litMask & ~shapes.always) != 0;
    return (optionalLit ? shapes.always & ~shapes.underOptional : shapes.always) | litMask;
}

void AppendGlyph(const GlyphShapes& shapes, int dx, int dy, std::uint64_t litMask, PolygonSet& lit,
                 PolygonSet& unlit) {
    if (shapes.polygonCount == 0) return;
    litMask = ownPolygons(shapes, litMask);
    const int litPolygons = std::popcount(litMask);
    const int unlitPolygons = std::popcount(ShownPolygons(shapes, litMask) & ~litMask);
    QPoint* litOut = growSet(lit, litPolygons, shapes.vertexCount);
    QPoint* unlitOut = growSet(unlit, unlitPolygons, shapes.vertexCount);
    writeGlyph(shapes, QPoint(dx, dy), litMask, litOut, unlitOut);
}

void AppendPolygonSet(PolygonSet& target, const PolygonSet& source) {
    target.points.append(source.points);
    target.vertex.append(source.vertex);
    target.count += source.count;
}

void BuildGlyph(const TRect& cell, char16_t ch, bool point, const GlyphSettings& settings,
                PolygonSet& lit, PolygonSet& unlit) {
    lit.clear();
    unlit.clear();
    AppendGlyph(MakeGlyphShapes(cell.width(), cell.height(), settings), cell.Left, cell.Top,
                GlyphMask(settings.kind, ch, point), lit, unlit);
}

// --- Cell layout.

CellMetrics ComputeCellMetrics(const IndicatorLayout& layout) {
    // The gap takes any value. Summed in 64 bits the frame cannot overflow, and a frame
    // far beyond any screen is held where cell positions and their turn stay in range.
    constexpr std::int64_t farthest = std::int64_t{1} << 28;
    std::int64_t frame = layout.indicatorGap;
    if (layout.outerBevel != bkNone) frame += layout.outerBevelWidth;
    if (layout.innerBevel != bkNone) frame += layout.innerBevelWidth;
    const std::int64_t height = layout.indicatorHeight - 2 * frame;
    const std::int64_t width = (layout.indicatorWidth - 2 * frame) / layout.signNumber;
    const int widest = layout.indicatorWidth / layout.signNumber;
    CellMetrics m;
    m.frame = static_cast<int>(std::clamp(frame, -farthest, farthest));
    m.cellHeight = height <= 0 || height > layout.indicatorHeight ? layout.indicatorHeight
                                                                  : static_cast<int>(height);
    m.cellWidth = width <= 0 || width > widest ? widest : static_cast<int>(width);
    return m;
}

namespace {

// Cuts the text into display units, left to right, handing each to take until take returns
// false. In the segment kinds a point after an ordinary character lights that character's
// point; a leading point is a blank with its point lit; any other point shows by itself.
// An ordinary character's unit is complete only when the next character is known.
template <class Take>
void cutUnits(QStringView text, TIndicatorKind kind, bool smallDecimalPoint, Take take) {
    if (kind == ik5x7matrix) {
        for (const QChar c : text)
            if (!take(DisplayUnit{c.unicode(), false})) return;
        return;
    }
    DisplayUnit pending;
    bool hasPending = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (!isPointCharacter(ch) || !smallDecimalPoint) {
            // Without small points a point is a character of its own, drawn as the
            // decimal point alone.
            if (hasPending && !take(pending)) return;
            pending = DisplayUnit{ch, false};
            hasPending = true;
        } else if (hasPending) {
            pending.point = true;
            hasPending = false;
            if (!take(pending)) return;
        } else if (!take(i == 0 ? DisplayUnit{u' ', true} : DisplayUnit{ch, false})) {
            return;
        }
    }
    if (hasPending) take(pending);
}

// Hands exactly signNumber units to cell, in cell order: blanks in front of a short text,
// the first signNumber units of a long one.
template <class Cell>
void forEachCell(QStringView text, int signNumber, TIndicatorKind kind, bool smallDecimalPoint,
                 Cell cell) {
    if (signNumber < 1) return;
    int units = 0;
    cutUnits(text, kind, smallDecimalPoint,
             [&](const DisplayUnit&) { return ++units < signNumber; });
    int cells = 0;
    for (; cells < signNumber - units; ++cells)
        cell(DisplayUnit{});
    cutUnits(text, kind, smallDecimalPoint, [&](const DisplayUnit& unit) {
        cell(unit);
        return ++cells < signNumber;
    });
}

} // namespace

QList<DisplayUnit> CellUnits(QStringView text, int signNumber, TIndicatorKind kind,
                             bool smallDecimalPoint) {
    QList<DisplayUnit> units;
    units.reserve(std::max(signNumber, 0));
    forEachCell(text, signNumber, kind, smallDecimalPoint,
                [&](const DisplayUnit& unit) { units.append(unit); });
    return units;
}

int CellsTaken(QStringView text, TIndicatorKind kind, bool smallDecimalPoint) {
    int units = 0;
    cutUnits(text, kind, smallDecimalPoint, [&](const DisplayUnit&) { return ++units > 0; });
    return units;
}

void CellMasks(QStringView text, int signNumber, const GlyphShapes& shapes,
               std::vector<std::uint64_t>& masks) {
    masks.clear();
    masks.reserve(std::size_t(std::max(signNumber, 0)));
    forEachCell(
        text, signNumber, shapes.kind, shapes.smallDecimalPoint, [&](const DisplayUnit& unit) {
            masks.push_back(ownPolygons(shapes, GlyphMask(shapes.kind, unit.ch, unit.point)));
        });
}

void LayoutCells(const IndicatorLayout& layout, QStringView text, const GlyphSettings& settings,
                 PolygonSet& lit, PolygonSet& unlit) {
    const CellMetrics metrics = ComputeCellMetrics(layout);
    const GlyphShapes shapes = MakeGlyphShapes(metrics.cellWidth, metrics.cellHeight, settings);
    if (shapes.polygonCount == 0) return;
    // What each cell lights tells how far each set grows, so both grow once: a first pass
    // counts, a second writes, and nothing is kept per cell however many cells there are.
    const auto litMask = [&](const DisplayUnit& unit) {
        return ownPolygons(shapes, GlyphMask(settings.kind, unit.ch, unit.point));
    };
    qsizetype litPolygons = 0;
    qsizetype unlitPolygons = 0;
    forEachCell(text, layout.signNumber, settings.kind, settings.smallDecimalPoint,
                [&](const DisplayUnit& unit) {
                    const std::uint64_t mask = litMask(unit);
                    litPolygons += std::popcount(mask);
                    unlitPolygons += std::popcount(ShownPolygons(shapes, mask) & ~mask);
                });
    QPoint* litOut = growSet(lit, litPolygons, shapes.vertexCount);
    QPoint* unlitOut = growSet(unlit, unlitPolygons, shapes.vertexCount);
    // Cell k (from 0) starts at k·CW in the row, and the row sits inside the frame at (F, F).
    QPoint corner(metrics.frame, metrics.frame);
    forEachCell(text, layout.signNumber, settings.kind, settings.smallDecimalPoint,
                [&](const DisplayUnit& unit) {
                    writeGlyph(shapes, corner, litMask(unit), litOut, unlitOut);
                    corner.rx() += metrics.cellWidth;
                });
}

} // namespace orvex
