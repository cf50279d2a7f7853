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

constexpr std::size_t kSegmentCharacters = std::size(glyphs::kSegmentMap);
constexpr std::size_t kFontCharacters = std::size(glyphs::kFont);
constexpr std::size_t kSevenPositions = 7;
constexpr std::size_t kNinePositions = 9;
constexpr int kFontDots = glyphs::kFontRows * glyphs::kFontColumns;

// Position of each ASCII character in a table, -1 where the table does not list it.
template <auto& Table> constexpr std::array<std::int8_t, 128> characterIndex() {
    std::array<std::int8_t, 128> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(Table); ++i)
        index[Table[i].ch] = static_cast<std::int8_t>(i);
    return index;
}
constexpr auto kSegmentIndex = characterIndex<glyphs::kSegmentMap>();
constexpr auto kFontIndex = characterIndex<glyphs::kFont>();

constexpr bool segmentMapIsWellFormed() {
    for (const auto& c : glyphs::kSegmentMap)
        if (c.ch >= 128 || !isPattern(c.pattern, kSevenPositions)) return false;
    return isPattern(glyphs::kNineSegmentColon, kNinePositions) &&
           kSegmentIndex[glyphs::kColonCharacter] < 0;
}
static_assert(segmentMapIsWellFormed());

constexpr bool fontIsWellFormed() {
    for (const auto& c : glyphs::kFont)
        if (c.ch < 0x21 || c.ch > 0x7E || c.ch == u'`' || !isPattern(c.rows, kFontDots))
            return false;
    return true;
}
static_assert(kFontCharacters == 93 && fontIsWellFormed());

// The nine-segment patterns: each seven-segment pattern with both colon dots unlit.
using NinePattern = std::array<char, kNinePositions + 1>;
constexpr auto kNinePatterns = [] {
    std::array<NinePattern, kSegmentCharacters> patterns{};
    for (std::size_t i = 0; i < kSegmentCharacters; ++i) {
        std::ranges::copy_n(glyphs::kSegmentMap[i].pattern, kSevenPositions, patterns[i].begin());
        patterns[i][7] = patterns[i][8] = '0';
    }
    return patterns;
}();

// Lit segment positions 1..7 (bits 0..6) of every ASCII character; the nine-segment masks
// add the colon (bits 7 and 8).
constexpr auto kSevenMasks = [] {
    std::array<std::uint16_t, 128> masks{};
    for (const auto& c : glyphs::kSegmentMap)
        masks[c.ch] = static_cast<std::uint16_t>(patternBits(c.pattern));
    return masks;
}();
constexpr auto kNineMasks = [] {
    auto masks = kSevenMasks;
    masks[glyphs::kColonCharacter] =
        static_cast<std::uint16_t>(patternBits(glyphs::kNineSegmentColon));
    return masks;
}();
constexpr auto kFontMasks = [] {
    std::array<std::uint64_t, 128> masks{};
    for (const auto& c : glyphs::kFont)
        masks[c.ch] = patternBits(c.rows);
    return masks;
}();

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

// Segment polygons relative to the cell's top-left corner. The skeleton leans right by
// u/2 per 3v; verticals are pointed hexagons, the top and bottom bars mitred trapezoids,
// and neighbouring segments keep one pixel apart (bars pulled in at both ends, lower ends
// of verticals raised). A combination the kind does not have yields zero points.
SegmentPolygon segmentPolygon(const SegmentFrame& f, TIndicatorKind kind, int position) {
    const double u = f.u, v = f.v, t = f.t;
    const double ht = t / 2;
    // Skeleton columns and rows, each product formed before its quotient.
    const double x1 = u, x15 = (3 * u) / 2, x2 = 2 * u, x65 = (13 * u) / 2, x6 = 6 * u,
                 x55 = (11 * u) / 2;
    const double y1 = v, y4 = 4 * v, y7 = 7 * v;
    switch (position) {
    case 1:
        return {{{whole(x1), whole(y7 + ht) - 1},
                 {whole(x1 - ht), whole(y7 - ht) - 1},
                 {whole(x15 - ht), whole(y4 + ht)},
                 {whole(x15), whole(y4)},
                 {whole(x15 + ht), whole(y4 + ht)},
                 {whole(x1 + ht), whole(y7 - ht) - 1}}};
    case 2:
        return {{{whole(x15), whole(y4) - 1},
                 {whole(x15 - ht), whole(y4 - ht) - 1},
                 {whole(x2 - ht), whole(y1 + ht)},
                 {whole(x2), whole(y1 - ht)},
                 {whole(x2 + ht), whole(y1 + ht)},
                 {whole(x15 + ht), whole(y4 - ht) - 1}}};
    case 3:
        return {{{whole(x2) + 1, whole(y1 - ht)},
                 {whole(x2 + ht) + 1, whole(y1 - ht)},
                 {whole(x65 - ht) - 1, whole(y1 - ht)},
                 {whole(x65) - 1, whole(y1 - ht)},
                 {whole(x65 - ht) - 1, whole(y1 + ht)},
                 {whole(x2 + ht) + 1, whole(y1 + ht)}}};
    case 4:
        return {{{whole(x65), whole(y1 - ht)},
                 {whole(x65 + ht), whole(y1 + ht)},
                 {whole(x6 + ht), whole(y4 - ht) - 1},
                 {whole(x6), whole(y4) - 1},
                 {whole(x6 - ht), whole(y4 - ht) - 1},
                 {whole(x65 - ht), whole(y1 + ht)}}};
    case 5:
        return {{{whole(x6), whole(y4)},
                 {whole(x6 + ht), whole(y4 + ht)},
                 {whole(x55 + ht), whole(y7 - ht) - 1},
                 {whole(x55), whole(y7 + ht) - 1},
                 {whole(x55 - ht), whole(y7 - ht) - 1},
                 {whole(x6 - ht), whole(y4 + ht)}}};
    case 6:
        return {{{whole(x1) + 1, whole(y7 + ht)},
                 {whole(x1 + ht) + 1, whole(y7 - ht)},
                 {whole(x55 - ht) - 1, whole(y7 - ht)},
                 {whole(x55) - 1, whole(y7 + ht)},
                 {whole(x55 - ht) - 1, whole(y7 + ht)},
                 {whole(x1 + ht) + 1, whole(y7 + ht)}}};
    case 7:
        return {{{whole(x15) + 1, whole(y4)},
                 {whole(x15 + ht) + 1, whole(y4 - ht)},
                 {whole(x6 - ht) - 1, whole(y4 - ht)},
                 {whole(x6) - 1, whole(y4)},
                 {whole(x6 - ht) - 1, whole(y4 + ht)},
                 {whole(x15 + ht) + 1, whole(y4 + ht)}}};
    case 8:
        if (kind == ik9segment) return colonDot(4 * u, (5 * v) / 2, t);
        return kind == ik7segment ? decimalPoint(x55, y7, t) : SegmentPolygon{};
    case 9:
        return kind == ik9segment ? colonDot((7 * u) / 2, (11 * v) / 2, t) : SegmentPolygon{};
    case 10:
        return kind == ik9segment ? decimalPoint(x55, y7, t) : SegmentPolygon{};
    default:
        return {};
    }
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

// Writes one cell's polygons, shifted by offset: the lit ones to litOut, the others to
// unlitOut, each in glyph order; both pointers end past what was written.
void writeGlyph(const GlyphShapes& shapes, QPoint offset, std::uint64_t litMask, QPoint*& litOut,
                QPoint*& unlitOut) {
    const QPoint* in = shapes.points.data();
    for (int i = 0; i < shapes.polygonCount; ++i) {
        QPoint*& out = (litMask >> i) & 1 ? litOut : unlitOut;
        for (int j = 0; j < shapes.vertexCount; ++j)
            *out++ = *in++ + offset;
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
    return segmentPolygon(segmentFrame(cell.width(), cell.height(), settings), settings.kind,
                          position);
}

DotPolygon BuildDot(const TRect& cell, int row, int column, const GlyphSettings& settings) {
    return dotPolygon(dotFrame(cell.width(), cell.height(), settings), row, column);
}

const char* SegmentPattern(TIndicatorKind kind, char16_t ch) {
    if (ch < 128) {
        if (kind == ik9segment && ch == glyphs::kColonCharacter) return glyphs::kNineSegmentColon;
        const int index = kSegmentIndex[ch];
        if (index >= 0 && kind == ik7segment) return glyphs::kSegmentMap[index].pattern;
        if (index >= 0 && kind == ik9segment) return kNinePatterns[index].data();
    }
    return nullptr;
}

const char* DotRows(char16_t ch) {
    if (ch >= 128 || kFontIndex[ch] < 0) return nullptr;
    return glyphs::kFont[kFontIndex[ch]].rows;
}

GlyphShapes MakeGlyphShapes(int w, int h, const GlyphSettings& settings) {
    GlyphShapes shapes;
    shapes.kind = settings.kind;
    shapes.smallDecimalPoint = settings.smallDecimalPoint;
    QPoint* out = shapes.points.data();
    switch (settings.kind) {
    case ik7segment:
    case ik9segment: {
        const SegmentFrame frame = segmentFrame(w, h, settings);
        shapes.polygonCount = settings.kind == ik7segment ? 8 : 10;
        shapes.vertexCount = 6;
        for (int position = 1; position <= shapes.polygonCount; ++position)
            out = std::ranges::copy(segmentPolygon(frame, settings.kind, position), out).out;
        break;
    }
    case ik5x7matrix: {
        const DotFrame frame = dotFrame(w, h, settings);
        shapes.polygonCount = kFontDots;
        shapes.vertexCount = 4;
        for (int row = 1; row <= int{glyphs::kFontRows}; ++row)
            for (int column = 1; column <= int{glyphs::kFontColumns}; ++column)
                out = std::ranges::copy(dotPolygon(frame, row, column), out).out;
        break;
    }
    }
    return shapes;
}

std::uint64_t GlyphMask(TIndicatorKind kind, char16_t ch, bool point) {
    switch (kind) {
    case ik7segment:
    case ik9segment: {
        // The decimal point follows the segments (and the colon dots of the nine-segment
        // kind); a point character shows that point alone.
        const int pointBit = kind == ik7segment ? 7 : 9;
        const std::uint64_t pointMask = std::uint64_t{1} << pointBit;
        if (isPointCharacter(ch)) return pointMask;
        const auto& masks = kind == ik7segment ? kSevenMasks : kNineMasks;
        const std::uint64_t segments = ch < 128 ? masks[ch] : 0;
        return point ? segments | pointMask : segments;
    }
    case ik5x7matrix:
        return ch < 128 ? kFontMasks[ch] : 0;
    }
    return 0;
}

void AppendGlyph(const GlyphShapes& shapes, int dx, int dy, std::uint64_t litMask, PolygonSet& lit,
                 PolygonSet& unlit) {
    if (shapes.polygonCount == 0) return;
    litMask = ownPolygons(shapes, litMask);
    const int litPolygons = std::popcount(litMask);
    QPoint* litOut = growSet(lit, litPolygons, shapes.vertexCount);
    QPoint* unlitOut = growSet(unlit, shapes.polygonCount - litPolygons, shapes.vertexCount);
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
    qsizetype cells = 0;
    qsizetype litPolygons = 0;
    forEachCell(text, layout.signNumber, settings.kind, settings.smallDecimalPoint,
                [&](const DisplayUnit& unit) {
                    ++cells;
                    litPolygons += std::popcount(litMask(unit));
                });
    QPoint* litOut = growSet(lit, litPolygons, shapes.vertexCount);
    QPoint* unlitOut =
        growSet(unlit, cells * shapes.polygonCount - litPolygons, shapes.vertexCount);
    // Cell k (from 0) starts at k·CW in the row, and the row sits inside the frame at (F, F).
    QPoint corner(metrics.frame, metrics.frame);
    forEachCell(text, layout.signNumber, settings.kind, settings.smallDecimalPoint,
                [&](const DisplayUnit& unit) {
                    writeGlyph(shapes, corner, litMask(unit), litOut, unlitOut);
                    corner.rx() += metrics.cellWidth;
                });
}

} // namespace orvex
