#include "Spans.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace orvex {

namespace {

// One non-horizontal edge, walked from its upper end: it crosses the rows ytop to ybot - 1.
struct Edge {
    int ytop;
    int ybot;
    int xtop;
    int dx;
    int dy; // > 0
};

void CollectEdges(const QPoint* points, const int* counts, qsizetype n, std::vector<Edge>& edges) {
    const QPoint* p = points;
    for (qsizetype i = 0; i < n; ++i) {
        const int count = counts[i];
        for (int k = 0; k < count; ++k) {
            const QPoint a = p[k];
            const QPoint b = p[k + 1 < count ? k + 1 : 0];
            if (a.y() == b.y()) continue;
            if (a.y() < b.y())
                edges.push_back({a.y(), b.y(), a.x(), b.x() - a.x(), b.y() - a.y()});
            else
                edges.push_back({b.y(), a.y(), b.x(), a.x() - b.x(), a.y() - b.y()});
        }
        p += count;
    }
}

// floor(dx / dy) for dy > 0. Most edges of the display are steep, so the division is
// rarely needed.
inline int FloorSteps(int dx, int dy) {
    if (dx >= 0) return dx < dy ? 0 : dx / dy;
    return -dx <= dy ? -1 : -((-dx + dy - 1) / dy);
}

} // namespace

SpanList RasterizePolygons(const QPoint* points, const int* counts, qsizetype n,
                           const SpanClip& clip) {
    // Working storage kept between calls: a display composes many times a second.
    thread_local std::vector<Edge> edges;
    thread_local std::vector<std::uint64_t> toggles;
    edges.clear();
    CollectEdges(points, counts, n, edges);
    SpanList out;
    if (edges.empty() || (clip && clip->isEmpty())) return out;

    int ymin = edges.front().ytop;
    int ymax = edges.front().ybot;
    int xmin = edges.front().xtop;
    int xmax = xmin;
    std::size_t crossings = 0;
    for (const Edge& e : edges) {
        ymin = std::min(ymin, e.ytop);
        ymax = std::max(ymax, e.ybot);
        xmin = std::min({xmin, e.xtop, e.xtop + e.dx});
        xmax = std::max({xmax, e.xtop, e.xtop + e.dx});
    }
    if (clip) {
        ymin = std::max(ymin, clip->top());
        ymax = std::min(ymax, clip->bottom() + 1);
        // Crossings left of the clip still count for the parity: they land on its first
        // column. Those right of it land just past its last, where every row closes.
        xmin = std::max(xmin, clip->left());
        xmax = std::min(xmax, clip->right() + 1);
        if (ymin >= ymax || xmin > xmax) return out;
    }
    const int rows = ymax - ymin;
    const int words = (xmax - xmin) / 64 + 1;
    const int lastColumn = xmax - xmin;

    // One bit per pixel of the bounding box, flipped at every crossing of an edge with
    // the row; a pixel is inside when an odd number of crossings lie at or left of it.
    // Crossings need no sorting that way, in whatever order the polygons come, and
    // overlapping polygons cancel out.
    toggles.assign(std::size_t(rows) * std::size_t(words), 0);
    for (const Edge& e : edges) {
        // The edge's exact x on row y is xi + rem / dy; the crossing is its ceiling, so a
        // sample point exactly on the edge counts as right of it.
        const int dy = e.dy;
        const int q = FloorSteps(e.dx, dy);
        const int rstep = e.dx - q * dy;
        const int first = std::max(e.ytop, ymin);
        const int last = std::min(e.ybot, ymax);
        if (first >= last) continue;
        crossings += std::size_t(last - first);
        // Start the walk at the first row inside: k rows down, the edge has moved
        // k * q + (k * rstep) / dy pixels, with the remainder carried.
        const std::int64_t k0 = first - e.ytop;
        const std::int64_t carried = k0 * rstep;
        int xi = int(e.xtop - xmin + k0 * q + carried / dy);
        int rem = int(carried % dy);
        std::uint64_t* row = toggles.data() + std::size_t(first - ymin) * std::size_t(words);
        for (int k = first; k < last; ++k, row += words) {
            const int c = std::clamp(xi + (rem > 0 ? 1 : 0), 0, lastColumn);
            row[c >> 6] ^= std::uint64_t(1) << (c & 63);
            xi += q;
            rem += rstep;
            if (rem >= dy) {
                rem -= dy;
                ++xi;
            }
        }
    }

    out.reserve(crossings / 2);
    for (int r = 0; r < rows; ++r) {
        const std::uint64_t* row = toggles.data() + std::size_t(r) * std::size_t(words);
        const int y = ymin + r;
        std::uint64_t parity = 0; // inside at the last pixel of the previous word
        bool open = false;        // every row starts and ends outside
        int start = 0;
        for (int w = 0; w < words; ++w) {
            if (row[w] == 0 && !open) continue;
            // Running parity along the word: bit i tells whether pixel i is inside.
            std::uint64_t inside = row[w];
            inside ^= inside << 1;
            inside ^= inside << 2;
            inside ^= inside << 4;
            inside ^= inside << 8;
            inside ^= inside << 16;
            inside ^= inside << 32;
            if (parity) inside = ~inside;
            // The pixels where a span starts or ends, alternately.
            std::uint64_t changes = inside ^ ((inside << 1) | parity);
            parity = inside >> 63;
            const int base = xmin + w * 64;
            while (changes) {
                const int x = base + std::countr_zero(changes);
                changes &= changes - 1;
                if (open)
                    out.push_back({y, start, x});
                else
                    start = x;
                open = !open;
            }
        }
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

namespace {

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

} // namespace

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
