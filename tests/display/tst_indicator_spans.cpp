// The display's pixel rule: its span fill must cover exactly the pixels of a QRegion made
// from the same polygons under the even-odd rule, whole sets included.

#include "Spans.h"

#include <QPolygon>
#include <QRandomGenerator>
#include <QTest>
#include <climits>
#include <span>

using namespace orvex;

namespace {

// The reference: each polygon as Qt builds it, the set's polygons combined by XOR, which
// is what the even-odd rule over the whole set means.
QRegion ReferenceRegion(const PolygonSet& set) {
    QRegion region;
    qsizetype at = 0;
    for (const int n : set.vertex) {
        region ^= QRegion(QPolygon(set.points.mid(at, n)), Qt::OddEvenFill);
        at += n;
    }
    return region;
}

void AddPolygon(PolygonSet& set, std::initializer_list<QPoint> points) {
    set.points.append(Tpoints(points));
    set.vertex.append(int(points.size()));
    ++set.count;
}

PolygonSet RandomSet(QRandomGenerator& random, int polygons, int vertices, int extent) {
    PolygonSet set;
    for (int i = 0; i < polygons; ++i) {
        for (int k = 0; k < vertices; ++k)
            set.points.append(
                QPoint(random.bounded(-extent / 4, extent), random.bounded(-4, extent)));
        set.vertex.append(vertices);
        ++set.count;
    }
    return set;
}

// A six-vertex slanted bar, turned by an angle about a centre: the shapes the display
// fills.
Tpoints TurnedBar(int x, int y, double angle, QPointF centre) {
    const QPointF corners[] = {{0, 3}, {3, 0}, {25, 0}, {28, 3}, {25, 6}, {3, 6}};
    Tpoints out;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (const QPointF& p : corners) {
        const QPointF d = p + QPointF(x, y) - centre;
        out.append(QPoint(qRound(centre.x() + d.x() * c + d.y() * s),
                          qRound(centre.y() - d.x() * s + d.y() * c)));
    }
    return out;
}

// The even-odd rule worked out for each pixel of the clip on its own, in 128-bit integers
// whatever the polygons' size: the pixel (x, y) is inside when an odd number of the edges
// that cross row y (upper end included, lower end not) meet it at or left of x.
SpanList ExactSpans(const PolygonSet& set, const QRect& clip) {
    struct Line {
        QPoint top;
        QPoint bottom;
    };
    std::vector<Line> lines;
    qsizetype at = 0;
    for (const int n : set.vertex) {
        for (int k = 0; k < n; ++k) {
            const QPoint a = set.points[at + k];
            const QPoint b = set.points[at + (k + 1) % n];
            if (a.y() != b.y()) lines.push_back(a.y() < b.y() ? Line{a, b} : Line{b, a});
        }
        at += n;
    }
    SpanList spans;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        bool open = false; // a span has begun, at begin
        int begin = 0;
        for (int x = clip.left(); x <= clip.right() + 1; ++x) {
            bool inside = false;
            for (const Line& l : lines) {
                if (y < l.top.y() || y >= l.bottom.y()) continue;
                const __int128 dy = __int128(l.bottom.y()) - l.top.y();
                const __int128 dx = __int128(l.bottom.x()) - l.top.x();
                // The crossing top.x + (y - top.y) * dx / dy lies at or left of x.
                inside ^=
                    __int128(l.top.x()) * dy + (__int128(y) - l.top.y()) * dx <= __int128(x) * dy;
            }
            inside = inside && x <= clip.right();
            if (inside && !open) begin = x;
            if (!inside && open) spans.push_back({y, begin, x});
            open = inside;
        }
    }
    return spans;
}

// The same set filled both ways, with row bits and by the edge walk, against the rule
// itself, within the clip. A dot far below and to the right makes the set's bounds too
// large for row bits; its rows, cut back to the clip, are the walk's spans.
void CompareBothWaysWithTheRule(PolygonSet set, const QRect& clip) {
    const SpanList exact = ExactSpans(set, clip);
    const SpanList bits = RasterizeSet(set, clip);
    QVERIFY2(bits == exact, "row bits");

    const QPoint far = clip.topLeft() + QPoint(4096, 1100);
    set.points.append(Tpoints{far, far + QPoint(1, 0), far + QPoint(1, 1), far + QPoint(0, 1)});
    set.vertex.append(4);
    ++set.count;
    const QRect walkClip = clip | QRect(far, QSize(1, 1));
    QVERIFY(qint64(walkClip.height()) * (walkClip.width() / 64 + 1) > RowBitsLimit);
    SpanList walked;
    for (Span s : RasterizeSet(set, walkClip)) {
        s.x1 = std::min(s.x1, clip.right() + 1);
        if (s.y <= clip.bottom() && s.x0 < s.x1) walked.push_back(s);
    }
    QVERIFY2(walked == exact, "edge walk");
}

// A point of the segment from a to b, a fraction t of the way, exactly rounded down.
QPoint PointOnEdge(QPoint a, QPoint b, int t, int of) {
    const auto along = [&](int p, int q) {
        const __int128 v = __int128(p) * (of - t) + __int128(q) * t;
        return int(v >= 0 ? v / of : -((-v + of - 1) / of));
    };
    return {along(a.x(), b.x()), along(a.y(), b.y())};
}

} // namespace

class TestIndicatorSpans : public QObject {
    Q_OBJECT

  private slots:
    void matchesQRegion_data();
    void matchesQRegion();
    void randomSetsMatchQRegion();
    void clippedIsTheSameCut();
    void bothWaysAgreeAcrossTheSwitch_data();
    void bothWaysAgreeAcrossTheSwitch();
    void farPolygonsCostOnlyTheClip();
    void longEdgesFollowTheRule_data();
    void longEdgesFollowTheRule();
    void vertexOnTheClipsTopRow_data();
    void vertexOnTheClipsTopRow();
    void overlapWithinSetIsOutside();
    void rectsAreBandedAndCanonical();
    void unionMergesTouchingSpans();
    void fillAndCopyAreCutAtTheEdges();
};

void TestIndicatorSpans::matchesQRegion_data() {
    QTest::addColumn<PolygonSet>("set");
    PolygonSet square;
    AddPolygon(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    QTest::newRow("square: right and bottom edges outside") << square;
    PolygonSet triangle;
    AddPolygon(triangle, {{0, 0}, {17, 5}, {3, 23}});
    QTest::newRow("slanted edges") << triangle;
    PolygonSet steep;
    AddPolygon(steep, {{5, -3}, {6, 40}, {-7, 41}, {-8, 0}});
    QTest::newRow("steep and negative") << steep;
    PolygonSet bowtie;
    AddPolygon(bowtie, {{0, 0}, {20, 20}, {20, 0}, {0, 20}});
    QTest::newRow("self-crossing") << bowtie;
    PolygonSet diamond;
    AddPolygon(diamond, {{86, -12}, {159, 61}, {86, 134}, {13, 61}});
    QTest::newRow("window region at 45 degrees") << diamond;

    // Every angle class of the display: a row of turned bars, as one set.
    for (const int tenths : {0, 150, 300, 449, 450, 900, 1351, 2250, 3151, -450}) {
        PolygonSet bars;
        const double a = tenths * M_PI / 1800;
        for (int i = 0; i < 5; ++i) {
            const Tpoints bar = TurnedBar(7 + 35 * i, 7 + 7 * (i % 3), a, QPointF(96, 32));
            bars.points.append(bar);
            bars.vertex.append(int(bar.size()));
            ++bars.count;
        }
        QTest::addRow("bars turned by %d", tenths) << bars;
    }
}

void TestIndicatorSpans::matchesQRegion() {
    QFETCH(PolygonSet, set);
    const QRegion ours = SpansToRegion(RasterizeSet(set));
    const QRegion theirs = ReferenceRegion(set);
    QVERIFY2((ours ^ theirs).isEmpty(),
             qPrintable(QStringLiteral("differ in %1 rects").arg((ours ^ theirs).rectCount())));
    QCOMPARE(ours.boundingRect(), theirs.boundingRect());
}

void TestIndicatorSpans::randomSetsMatchQRegion() {
    QRandomGenerator random(4242);
    for (int round = 0; round < 300; ++round) {
        const PolygonSet set = RandomSet(random, 1 + round % 4, 3 + round % 5, 12 + round % 60);
        const QRegion ours = SpansToRegion(RasterizeSet(set));
        QVERIFY2((ours ^ ReferenceRegion(set)).isEmpty(), qPrintable(QString::number(round)));
    }
}

void TestIndicatorSpans::clippedIsTheSameCut() {
    // Edges that start above, end below, or lie left or right of the clip still decide
    // the parity inside it.
    QRandomGenerator random(99);
    const QRect clips[] = {QRect(5, 5, 20, 30), QRect(-3, 10, 8, 4), QRect(30, 0, 40, 70),
                           QRect(0, 0, 1, 1)};
    for (int round = 0; round < 200; ++round) {
        const PolygonSet set = RandomSet(random, 1 + round % 4, 3 + round % 5, 12 + round % 60);
        const QRect& clip = clips[round % std::size(clips)];
        const QRegion ours = SpansToRegion(RasterizeSet(set, clip));
        QVERIFY2((ours ^ (ReferenceRegion(set) & clip)).isEmpty(),
                 qPrintable(QString::number(round)));
    }
}

void TestIndicatorSpans::bothWaysAgreeAcrossTheSwitch_data() {
    // Sets up to `extent` pixels wide and high, cut to `clip` unless it is empty; whether
    // their bounds within the clip take more than RowBitsLimit words at a bit per pixel.
    QTest::addColumn<int>("extent");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<bool>("walked");
    QTest::newRow("row bits") << 1000 << QRect() << false;
    QTest::newRow("row bits, clipped") << 4000 << QRect(-40, 300, 1500, 900) << false;
    QTest::newRow("edge walk") << 3000 << QRect() << true;
    QTest::newRow("edge walk, clipped") << 4000 << QRect(-40, 300, 3000, 1900) << true;
}

void TestIndicatorSpans::bothWaysAgreeAcrossTheSwitch() {
    QFETCH(int, extent);
    QFETCH(QRect, clip);
    QFETCH(bool, walked);
    const SpanClip cut = clip.isEmpty() ? SpanClip() : SpanClip(clip);
    // A dot far below the set that makes any set too large for row bits.
    const int far = 1 << 20;
    const QPoint dot[] = {{far, far}, {far + 1, far}, {far + 1, far + 1}, {far, far + 1}};
    QRandomGenerator random(quint32(extent + clip.width()));
    for (int round = 0; round < 8; ++round) {
        PolygonSet set = RandomSet(random, 3 + round % 3, 3 + round % 6, extent);
        QRect bounds = QPolygon(set.points).boundingRect();
        if (cut) bounds &= clip;
        QCOMPARE(qint64(bounds.height()) * (bounds.width() / 64 + 1) > RowBitsLimit, walked);

        const SpanList spans = RasterizeSet(set, cut);
        QRegion reference = ReferenceRegion(set);
        if (cut) reference &= clip;
        QVERIFY2((SpansToRegion(spans) ^ reference).isEmpty(), qPrintable(QString::number(round)));

        // With the dot the set is walked edge by edge; cut back to the clip, its rows
        // give the very same spans.
        set.points.append(Tpoints(std::begin(dot), std::end(dot)));
        set.vertex.append(4);
        ++set.count;
        const SpanList withDot =
            RasterizeSet(set, cut ? SpanClip(clip | QRect(far, far, 1, 1)) : cut);
        QCOMPARE(withDot.back(), (Span{far, far, far + 1}));
        SpanList cutBack;
        for (Span s : std::span(withDot).first(withDot.size() - 1)) {
            if (cut) {
                s.x0 = std::max(s.x0, clip.left());
                s.x1 = std::min(s.x1, clip.right() + 1);
                if (s.y > clip.bottom() || s.x0 >= s.x1) continue;
            }
            cutBack.push_back(s);
        }
        QVERIFY2(cutBack == spans, qPrintable(QString::number(round)));
    }
}

void TestIndicatorSpans::farPolygonsCostOnlyTheClip() {
    // A bevel ring can be millions of pixels wide; only the picture's part is worked out.
    PolygonSet huge;
    AddPolygon(huge, {{-(1 << 26), -(1 << 26)}, {1 << 26, -(1 << 26)}, {0, 1 << 26}});
    const SpanList spans = RasterizeSet(huge, QRect(0, 0, 193, 65));
    QCOMPARE(spans.size(), std::size_t(65));
    for (const Span& s : spans)
        QCOMPARE(s.x1 - s.x0, 193);
}

void TestIndicatorSpans::longEdgesFollowTheRule_data() {
    // Polygons with edges longer than 2^30 pixels, seen through a small clip where an edge
    // crosses it: their steps, remainders and skips no longer fit 32 bits.
    QTest::addColumn<PolygonSet>("set");
    QTest::addColumn<QRect>("clip");
    // Each seen where a fraction t / 7 of its first edge lies.
    const auto row = [](const char* name, std::initializer_list<QPoint> points, int t) {
        PolygonSet set;
        AddPolygon(set, points);
        const QPoint at = PointOnEdge(set.points[0], set.points[1], t, 7);
        QTest::newRow(name) << set << QRect(at - QPoint(20, 20), QSize(40, 40));
    };
    // Room for the clip and the far dot of the edge walk on either side.
    const int lo = INT_MIN + 64;
    const int hi = INT_MAX - 8192;
    row("steep, across every row", {{-3, lo}, {5, hi}, {-900, hi}}, 3);
    row("flat, across every column", {{lo, 0}, {hi, 3}, {hi, 40}, {lo, 40}}, 2);
    row("a whole turn's slope", {{lo, lo}, {hi, hi}, {lo, hi}}, 4);
    // No whole step and a remainder of nearly the height each row: skipping most of the
    // rows at once carries more than 63 bits.
    row("just short of a whole turn's slope", {{lo, lo}, {hi - 9000, hi}, {lo, hi}}, 6);
    row("remainders near the step", {{0, lo}, {(1 << 30) + 7, hi}, {0, hi}}, 5);
    row("far corner", {{hi, lo + 3}, {lo + 5, hi}, {lo, lo}}, 6);

    // Random triangles and quadrilaterals over the whole range, each seen where one of its
    // edges passes.
    QRandomGenerator random(2024);
    for (int round = 0; round < 24; ++round) {
        PolygonSet set;
        const int n = 3 + round % 2;
        for (int k = 0; k < n; ++k)
            // In 64 bits: the int overload cannot take a range wider than an int.
            set.points.append(QPoint(int(random.bounded(qint64(lo), qint64(hi))),
                                     int(random.bounded(qint64(lo), qint64(hi)))));
        set.vertex.append(n);
        set.count = 1;
        const QPoint at = PointOnEdge(set.points[round % n], set.points[(round + 1) % n],
                                      random.bounded(1, 1000), 1000);
        QTest::addRow("random %d", round) << set << QRect(at - QPoint(20, 20), QSize(40, 40));
    }
}

void TestIndicatorSpans::longEdgesFollowTheRule() {
    QFETCH(PolygonSet, set);
    QFETCH(QRect, clip);
    CompareBothWaysWithTheRule(set, clip);
}

void TestIndicatorSpans::vertexOnTheClipsTopRow_data() {
    // The clip's top row is where both ways start: edges that begin on it are taken whole,
    // those that begin above it are stepped down to it, those that end on it are left out.
    // A large picture is walked edge by edge, so a fault there drops or corrupts the top row
    // of a bevel, a segment or the window shape.
    QTest::addColumn<PolygonSet>("set");
    QTest::addColumn<QRect>("clip");
    const auto row = [](const char* name, std::initializer_list<QPoint> points, QRect clip) {
        PolygonSet set;
        AddPolygon(set, points);
        QTest::newRow(name) << set << clip;
    };
    row("bevel face along the top", {{0, 0}, {300, 0}, {298, 2}, {2, 2}}, QRect(0, 0, 300, 150));
    row("short top edge on the top row", {{38, 10}, {43, 10}, {80, 60}, {0, 60}},
        QRect(0, 10, 90, 60));
    row("edges ending on it beside a level edge", {{0, -20}, {40, 10}, {60, 10}, {60, 50}, {0, 50}},
        QRect(-5, 10, 90, 50));
    row("bevel face ending just above it", {{0, 0}, {300, 0}, {298, 2}, {2, 2}},
        QRect(0, 2, 300, 150));
    row("edges passing through it", {{10, -30}, {60, 40}, {10, 40}}, QRect(0, 0, 70, 50));
    row("cut corner on it, clip inside", {{48, 5}, {53, 5}, {95, 47}, {53, 95}, {5, 53}},
        QRect(20, 5, 40, 30));
}

void TestIndicatorSpans::vertexOnTheClipsTopRow() {
    QFETCH(PolygonSet, set);
    QFETCH(QRect, clip);
    CompareBothWaysWithTheRule(set, clip);
}

void TestIndicatorSpans::overlapWithinSetIsOutside() {
    PolygonSet set;
    AddPolygon(set, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    AddPolygon(set, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    const QRegion region = SpansToRegion(RasterizeSet(set));
    QVERIFY(region.contains(QPoint(2, 2)));
    QVERIFY(region.contains(QPoint(12, 12)));
    QVERIFY(!region.contains(QPoint(7, 7)));
    QCOMPARE(region.boundingRect(), QRect(0, 0, 15, 15));
}

void TestIndicatorSpans::rectsAreBandedAndCanonical() {
    // An L shape: two bands, the lower one a single merged row run.
    const SpanList spans{{0, 0, 4}, {0, 6, 8}, {1, 0, 4}, {1, 6, 8}, {2, 0, 8}, {3, 0, 8}};
    const QList<QRect> rects = SpansToRects(spans);
    const QList<QRect> expected{QRect(0, 0, 4, 2), QRect(6, 0, 2, 2), QRect(0, 2, 8, 2)};
    QCOMPARE(rects, expected);
    const QRegion region = RectsToRegion(rects);
    QCOMPARE(region, QRegion(0, 0, 4, 2) + QRegion(6, 0, 2, 2) + QRegion(0, 2, 8, 2));
    QVERIFY(SpansToRects({}).isEmpty());
    QVERIFY(SpansToRegion({}).isEmpty());
}

void TestIndicatorSpans::unionMergesTouchingSpans() {
    const SpanList united = UniteSpans({{3, 5, 9}, {1, 0, 2}, {3, 0, 5}, {3, 7, 12}, {1, 4, 4}});
    const SpanList expected{{1, 0, 2}, {3, 0, 12}};
    QVERIFY(united == expected);
}

void TestIndicatorSpans::fillAndCopyAreCutAtTheEdges() {
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(0xff000000);
    const SpanList spans{{-1, 0, 6}, {0, -5, 2}, {2, 4, 99}, {3, 0, 6}};
    FillSpans(image, spans, 0xffff0000);
    QCOMPARE(image.pixel(0, 0), 0xffff0000u);
    QCOMPARE(image.pixel(1, 0), 0xffff0000u);
    QCOMPARE(image.pixel(2, 0), 0xff000000u);
    QCOMPARE(image.pixel(3, 2), 0xff000000u);
    QCOMPARE(image.pixel(5, 2), 0xffff0000u);
    QCOMPARE(image.pixel(0, 1), 0xff000000u);

    QImage source(6, 3, QImage::Format_RGB32);
    source.fill(0xff00ff00);
    QImage target(6, 3, QImage::Format_RGB32);
    target.fill(0xff000000);
    CopySpans(target, source, spans);
    QCOMPARE(target.pixel(1, 0), 0xff00ff00u);
    QCOMPARE(target.pixel(4, 2), 0xff00ff00u);
    QCOMPARE(target.pixel(3, 1), 0xff000000u);
}

QTEST_APPLESS_MAIN(TestIndicatorSpans)
#include "tst_indicator_spans.moc"
