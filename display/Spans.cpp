#include "Spans.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

namespace orvex {

namespace {

// One non-horizontal edge, walked from its upper end: it crosses the rows ytop to ybot - 1.
// On row y its exact x is x + rem / dy; the crossing is the ceiling of that, so a sample
// point exactly on the edge counts as right of it. Points take the whole range of int, so
// an edge can be up to 2^32 - 1 pixels long each way: its height and remainders take 32
// bits unsigned and its whole step 64, a skip over many rows multiplies in 128, while x
// itself, which never leaves the edge's ends, stays an int. The edge walk sorts edges by
// the million, so they are kept small.
struct Edge {
    std::int64_t q; // floor(dx / dy): whole pixels per row
    int ytop;
    int ybot;
    int x;               // whole part of the x on the current row
    std::uint32_t rem;   // 0 <= rem < dy
    std::uint32_t rstep; // dx - q * dy: remainder per row, 0 <= rstep < dy
    std::uint32_t dy;    // > 0
    int crossing = 0;    // on the current row, held to the window

    std::int64_t Crossing() const { return std::int64_t(x) + (rem > 0); }
    void Step() {
        const std::uint64_t r = std::uint64_t(rem) + rstep;
        const bool carry = r >= dy;
        rem = std::uint32_t(carry ? r - dy : r);
        x = int(x + q + carry);
    }
    // Walks k rows down at once.
    void Skip(std::int64_t k) {
        const __int128 carried = rem + __int128(k) * rstep;
        x = int(x + __int128(k) * q + carried / dy);
        rem = std::uint32_t(carried % dy);
    }
};

// floor(dx / dy) for dy > 0. Most edges of the display are steep, so the division is
// rarely needed.
inline std::int64_t FloorSteps(std::int64_t dx, std::int64_t dy) {
    if (dx >= 0) return dx < dy ? 0 : dx / dy;
    return -dx <= dy ? -1 : -((-dx + dy - 1) / dy);
}

Edge MakeEdge(QPoint top, QPoint bottom) {
    const std::int64_t dy = std::int64_t(bottom.y()) - top.y();
    const std::int64_t dx = std::int64_t(bottom.x()) - top.x();
    const std::int64_t q = FloorSteps(dx, dy);
    return {q, top.y(), bottom.y(), top.x(), 0, std::uint32_t(dx - q * dy), std::uint32_t(dy), 0};
}

// Step 1: the polygons' non-horizontal edges.
void CollectEdges(const QPoint* points, const int* counts, qsizetype n, std::vector<Edge>& edges) {
    const QPoint* p = points;
    for (qsizetype i = 0; i < n; ++i) {
        const int count = counts[i];
        for (int k = 0; k < count; ++k) {
            const QPoint a = p[k];
            const QPoint b = p[k + 1 < count ? k + 1 : 0];
            if (a.y() != b.y()) edges.push_back(a.y() < b.y() ? MakeEdge(a, b) : MakeEdge(b, a));
        }
        p += count;
    }
}

// The rows and columns that can hold a pixel: rows first to last - 1, crossings held to
// left..right. Crossings left of the clip still count for the parity: they land on its
// first column. Those right of it land just past its last, where every row closes.
struct Window {
    int first;
    int last;
    int left;
    int right;
};

// Step 2: the bounds of the edges, cut to the clip; nothing when they miss it.
std::optional<Window> BoundsWithin(const std::vector<Edge>& edges, const SpanClip& clip) {
    if (edges.empty() || (clip && clip->isEmpty())) return std::nullopt;
    Window w{edges.front().ytop, edges.front().ybot, edges.front().x, edges.front().x};
    for (const Edge& e : edges) {
        // q * dy + rstep is the edge's dx.
        const int xtop = e.x;
        const int xbot = int(e.x + e.q * e.dy + e.rstep);
        w.first = std::min(w.first, e.ytop);
        w.last = std::max(w.last, e.ybot);
        w.left = std::min({w.left, xtop, xbot});
        w.right = std::max({w.right, xtop, xbot});
    }
    if (clip) {
        w.first = std::max(w.first, clip->top());
        w.last = std::min(w.last, clip->bottom() + 1);
        w.left = std::max(w.left, clip->left());
        w.right = std::min(w.right, clip->right() + 1);
        if (w.first >= w.last || w.left > w.right) return std::nullopt;
    }
    return w;
}

// The edge walk, for windows too large for row bits. Step 3: the crossings of row y with
// the active edges, sorted; each edge then steps to the next row. The active edges
// themselves are kept in the order of their crossings: from one row to the next it hardly
// changes, so the insertion sort has little to do. Where it has much to do (many edges
// piled on one another, as in cells without width) it hands over to a full sort as soon
// as it has moved more edges than there are.
void RowCrossings(std::vector<Edge>& active, const Window& w, std::vector<int>& crossings) {
    for (Edge& e : active)
        e.crossing = int(std::clamp<std::int64_t>(e.Crossing(), w.left, w.right));
    std::size_t moves = 0;
    for (std::size_t i = 1; i < active.size(); ++i) {
        if (active[i - 1].crossing <= active[i].crossing) continue;
        const Edge e = active[i];
        std::size_t j = i;
        for (; j > 0 && active[j - 1].crossing > e.crossing; --j)
            active[j] = active[j - 1];
        active[j] = e;
        moves += i - j;
        if (moves > active.size()) {
            std::sort(active.begin(), active.end(),
                      [](const Edge& a, const Edge& b) { return a.crossing < b.crossing; });
            break;
        }
    }
    crossings.clear();
    for (Edge& e : active) {
        crossings.push_back(e.crossing);
        e.Step();
    }
}

// Step 4: the spans of one row under the even-odd rule: between the first and second
// crossing, the third and fourth, and so on; empty ones dropped, touching ones joined.
void AppendRowSpans(int y, const std::vector<int>& crossings, SpanList& out) {
    const std::size_t rowStart = out.size();
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const int x0 = crossings[i];
        const int x1 = crossings[i + 1];
        if (x0 == x1) continue;
        if (out.size() > rowStart && out.back().x1 == x0)
            out.back().x1 = x1;
        else
            out.push_back({y, x0, x1});
    }
}

// Working storage kept between calls (a display composes many times a second). The edge
// lists grow with the number of edges; the row bits never past RowBitsLimit words.
struct Scratch {
    std::vector<Edge> edges;
    std::vector<Edge> active;
    std::vector<int> crossings;
    std::vector<std::uint64_t> bits;
};

void WalkEdges(Scratch& s, const Window& w, SpanList& out) {
    std::vector<Edge>& edges = s.edges;
    std::vector<Edge>& active = s.active;
    active.clear();
    // Edges that start on the same row may come in any order: each row's crossings are
    // sorted anyway.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.ytop < b.ytop; });
    // Rows are walked from the first one with an edge inside the window; rows without
    // any active edge are skipped at once.
    std::size_t next = 0;     // first edge not yet active
    int nearestEnd = INT_MAX; // the first row past an active edge
    int y = w.first;
    while (y < w.last) {
        if (active.empty()) {
            if (next == edges.size()) break;
            y = std::max(y, edges[next].ytop);
            if (y >= w.last) break;
        }
        for (; next < edges.size() && edges[next].ytop <= y; ++next) {
            if (edges[next].ybot <= y) continue;
            Edge e = edges[next];
            if (e.ytop < y) e.Skip(std::int64_t(y) - e.ytop);
            active.push_back(e);
            nearestEnd = std::min(nearestEnd, e.ybot);
        }
        RowCrossings(active, w, s.crossings);
        AppendRowSpans(y, s.crossings, out);
        ++y;
        if (y >= nearestEnd) {
            std::erase_if(active, [y](const Edge& e) { return e.ybot <= y; });
            nearestEnd = INT_MAX;
            for (const Edge& e : active)
                nearestEnd = std::min(nearestEnd, e.ybot);
        }
    }
}

// Row bits, for windows of at most RowBitsLimit words: each row of the window is a string
// of bits, one per column, and every crossing flips the bit of its column. A pixel is
// inside when an odd number of crossings lie at or left of it, so the spans are the runs
// of ones in each row's running parity. No sorting, and each edge is walked once.
std::int64_t RowWords(const Window& w) {
    return (std::int64_t(w.right) - w.left) / 64 + 1;
}

bool FitsRowBits(const Window& w) {
    return (std::int64_t(w.last) - w.first) * RowWords(w) <= RowBitsLimit;
}

// Returns the number of crossings flipped.
std::size_t FlipCrossings(Scratch& s, const Window& w) {
    const int words = int(RowWords(w));
    s.bits.assign(std::size_t(w.last - w.first) * std::size_t(words), 0);
    std::uint64_t* const bits = s.bits.data();
    std::size_t flips = 0;
    const auto flip = [&](std::uint64_t* row, std::int64_t c) {
        // A crossing at or past the window's right end changes no pixel of it.
        if (c >= w.right) return;
        const int column = c > w.left ? int(c - w.left) : 0;
        row[column >> 6] ^= std::uint64_t(1) << (column & 63);
        ++flips;
    };
    for (Edge e : s.edges) {
        const int y0 = std::max(e.ytop, w.first);
        const int y1 = std::min(e.ybot, w.last);
        if (y0 >= y1) continue;
        std::uint64_t* row = bits + std::size_t(y0 - w.first) * std::size_t(words);
        if (e.q == 0 && e.rstep == 0) { // upright: the same column on every row
            for (int y = y0; y < y1; ++y, row += words)
                flip(row, e.x);
            continue;
        }
        if (e.ytop < y0) e.Skip(std::int64_t(y0) - e.ytop);
        for (int y = y0; y < y1; ++y, row += words, e.Step())
            flip(row, e.Crossing());
    }
    return flips;
}

// Bit i of the result: the parity of bits 0 to i of v.
inline std::uint64_t RunningParity(std::uint64_t v) {
    v ^= v << 1;
    v ^= v << 2;
    v ^= v << 4;
    v ^= v << 8;
    v ^= v << 16;
    v ^= v << 32;
    return v;
}

void CollectRuns(const Scratch& s, const Window& w, SpanList& out) {
    const int words = int(RowWords(w));
    const int columns = w.right - w.left;
    const std::uint64_t* row = s.bits.data();
    for (int y = w.first; y < w.last; ++y, row += words) {
        std::uint64_t carry = 0; // all ones while the parity is odd
        int open = -1;           // the column where the current run began
        for (int k = 0; k < words; ++k) {
            // No crossing in a word short of the last: no run starts or ends in it.
            if (row[k] == 0 && k + 1 < words) continue;
            std::uint64_t inside = RunningParity(row[k]) ^ carry;
            carry = std::uint64_t(0) - (inside >> 63);
            const int base = k * 64;
            if (base + 64 > columns) // the last word: past the window all is outside, so
                                     // every run ends by then
                inside &= (std::uint64_t(1) << (columns - base)) - 1;
            // Each change between outside and inside starts or ends a run.
            std::uint64_t edges = inside ^ ((inside << 1) | (open >= 0 ? 1 : 0));
            while (edges) {
                const int column = base + std::countr_zero(edges);
                edges &= edges - 1;
                if (open < 0) {
                    open = column;
                } else {
                    out.push_back({y, w.left + open, w.left + column});
                    open = -1;
                }
            }
        }
    }
}

} // namespace

SpanList RasterizePolygons(const QPoint* points, const int* counts, qsizetype n,
                           const SpanClip& clip) {
    thread_local Scratch scratch;
    Scratch& s = scratch; // looked up once: each thread-local access costs a call
    s.edges.clear();
    CollectEdges(points, counts, n, s.edges);
    SpanList out;
    const std::optional<Window> window = BoundsWithin(s.edges, clip);
    if (!window) return out;
    if (FitsRowBits(*window)) {
        // Every span starts at a crossing, and all but those cut by the window end at one.
        out.reserve(FlipCrossings(s, *window) / 2 + 1);
        CollectRuns(s, *window, out);
    } else {
        WalkEdges(s, *window, out);
    }
    return out;
}

SpanList RasterizeSet(const PolygonSet& set, const SpanClip& clip) {
    return RasterizePolygons(set.points.constData(), set.vertex.constData(), set.vertex.size(),
                             clip);
}

SpanList RasterizePolygon(const QPoint* points, int count, const SpanClip& clip) {
    return RasterizePolygons(points, &count, 1, clip);
}

SpanList UniteSpans(SpanList spans) {
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    SpanList out;
    out.reserve(spans.size());
    for (const Span& s : spans) {
        if (s.x0 >= s.x1) continue;
        if (!out.empty() && out.back().y == s.y && s.x0 <= out.back().x1)
            out.back().x1 = std::max(out.back().x1, s.x1);
        else
            out.push_back(s);
    }
    return out;
}

SpanList MergeSpans(const SpanList& a, const SpanList& b) {
    SpanList out;
    out.reserve(a.size() + b.size());
    const auto before = [](const Span& s, const Span& t) {
        return s.y != t.y ? s.y < t.y : s.x0 < t.x0;
    };
    const auto add = [&out](const Span& s) {
        if (!out.empty() && out.back().y == s.y && s.x0 <= out.back().x1)
            out.back().x1 = std::max(out.back().x1, s.x1);
        else
            out.push_back(s);
    };
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() || j != b.end())
        add(j == b.end() || (i != a.end() && before(*i, *j)) ? *i++ : *j++);
    return out;
}

SpanList SpansOutside(const SpanList& spans, const QRect& rect) {
    SpanList out;
    out.reserve(spans.size() + 1);
    const int left = rect.left();
    const int right = rect.left() + rect.width(); // exclusive, without overflow at the edge
    for (const Span& s : spans) {
        if (rect.isEmpty() || s.y < rect.top() || s.y > rect.bottom() || s.x1 <= left ||
            s.x0 >= right) {
            out.push_back(s);
            continue;
        }
        if (s.x0 < left) out.push_back({s.y, s.x0, left});
        if (s.x1 > right) out.push_back({s.y, right, s.x1});
    }
    return out;
}

QList<QRect> SpansToRects(const SpanList& spans) {
    QList<QRect> rects;
    std::size_t bandBegin = 0; // first span of the band's first row
    std::size_t bandEnd = 0;
    qsizetype bandRects = 0; // index in rects of the band's first rectangle
    std::size_t i = 0;
    while (i < spans.size()) {
        std::size_t j = i;
        while (j < spans.size() && spans[j].y == spans[i].y)
            ++j;
        const bool sameAsBand =
            bandEnd > bandBegin && j - i == bandEnd - bandBegin &&
            spans[i].y == rects[bandRects].bottom() + 1 &&
            std::equal(spans.begin() + std::ptrdiff_t(i), spans.begin() + std::ptrdiff_t(j),
                       spans.begin() + std::ptrdiff_t(bandBegin),
                       [](const Span& a, const Span& b) { return a.x0 == b.x0 && a.x1 == b.x1; });
        if (sameAsBand) {
            for (qsizetype k = bandRects; k < rects.size(); ++k)
                rects[k].setBottom(spans[i].y);
        } else {
            bandBegin = i;
            bandEnd = j;
            bandRects = rects.size();
            for (std::size_t k = i; k < j; ++k)
                rects.append(QRect(spans[k].x0, spans[k].y, spans[k].x1 - spans[k].x0, 1));
        }
        i = j;
    }
    return rects;
}

QRegion RectsToRegion(const QList<QRect>& rects) {
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

QRegion SpansToRegion(const SpanList& spans) {
    return RectsToRegion(SpansToRects(spans));
}

void FillSpans(QImage& image, const SpanList& spans, QRgb color) {
    if (spans.empty()) return;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    ForEachClippedSpan(image, spans, [&](int y, int x0, int x1) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + x0, row + x1, color);
    });
}

void CopySpans(QImage& dst, const QImage& src, const SpanList& spans) {
    if (spans.empty()) return;
    uchar* bits = dst.bits();
    const uchar* from = src.constBits();
    const qsizetype stride = dst.bytesPerLine();
    const qsizetype fromStride = src.bytesPerLine();
    ForEachClippedSpan(dst, spans, [&](int y, int x0, int x1) {
        std::memcpy(bits + y * stride + x0 * 4, from + y * fromStride + x0 * 4,
                    std::size_t(x1 - x0) * 4);
    });
}

} // namespace orvex
