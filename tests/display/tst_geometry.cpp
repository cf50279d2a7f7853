// Glyph geometry, cell layout and point transforms of the segment display.
#include "Geometry.h"
#include "Languages.h"
#include "Spans.h"
#include "Transforms.h"

#include <QTest>
#include <cmath>
#include <numbers>
#include <set>

using namespace orvex;

namespace {

using Points = QList<QPoint>;

// Turns the fixed-size arrays that BuildSegment (six vertices) and BuildDot (four) return into a
// QList, so that they can be compared with the expected lists and joined to a PolygonSet. N is
// deduced from the argument, so one helper serves both sizes.
template <std::size_t N> Points toPoints(const std::array<QPoint, N>& polygon) {
    return Points(polygon.begin(), polygon.end());
}

// Takes the list by value, so the caller's expected points stay where they are and can be shifted
// again for another cell. The move itself is done by OffsetPoints, which offsetAndEmptyArrays
// checks through this same helper.
Points shifted(Points points, int dx, int dy) {
    OffsetPoints(points, dx, dy);
    return points;
}

// Polygon i (from 0) of a set whose polygons all have n vertices.
Points polygonAt(const PolygonSet& set, int i, int n) {
    // The points of all polygons lie in one flat list, so with n = 6 polygon 2 is points 12 to 17.
    // Past the end, mid gives a shorter or empty list, so a missing polygon fails the comparison
    // instead of reading out of range.
    return set.points.mid(i * n, n);
}

// Keeps the three members in step: the flat point list, one vertex count for each polygon, and the
// number of polygons. A two-point polygon adds two points, one entry of 2 and one to the count; a
// set built without one of these steps would fail compareSets.
void appendPolygon(PolygonSet& set, const Points& polygon) {
    set.points.append(polygon);
    set.vertex.append(int(polygon.size()));
    ++set.count;
}

// Points, vertex counts and polygon count alike.
void compareSets(const PolygonSet& actual, const PolygonSet& expected) {
    // A failing QCOMPARE returns from this helper alone. The test is marked as failed, but its
    // caller goes on with its next statement, so nothing after a call may rely on the sets being
    // equal.
    QCOMPARE(actual.points, expected.points);
    QCOMPARE(actual.vertex, expected.vertex);
    QCOMPARE(actual.count, expected.count);
}

// The defaults describe a normal stroke with no hover effect, so a test names just the settings it
// depends on.
GlyphSettings settingsOf(TIndicatorKind kind, TIndicatorStyle style = isNormal,
                         TMouseAction action = maNone, bool moused = false) {
    return {kind, style, action, moused};
}

// The cells as written in the notes: [c] for a character, [c.] with its point lit.
QString cellsText(const QList<DisplayUnit>& units) {
    // A blank whose point is lit comes out as "[ .]" and a separator in a cell of its own as
    // "[.]". The space tells the two apart, so the expected strings must keep it.
    QStringList cells;
    for (const DisplayUnit& unit : units)
        cells << QStringLiteral("[%1%2]").arg(QChar(unit.ch), unit.point ? "." : "");
    return cells.join(' ');
}

// The turn as the display defines it: the point's polar angle in a y-up frame (its own
// branches on the vertical axis) plus the angle, and the distance kept. -Y is an integer,
// so on the negative x-axis the angle is pi, not -pi.
QPoint referenceRotate(QPoint p, int angle) {
    // Angles are in tenths of a degree: 1800 is pi, and 900 a quarter turn.
    const double theta = angle * std::numbers::pi / 1800;
    // The products are taken in 64 bits because the square of a coordinate past 46340 no longer
    // fits an int.
    const double r = std::sqrt(double(qint64(p.x()) * p.x() + qint64(p.y()) * p.y()));
    // With integer coordinates the distance rounds to 0 at the origin alone, since the next
    // nearest points lie at distance 1. The origin has no polar angle and is returned as it is.
    if (std::nearbyint(r) == 0) return p;
    double phi;
    if (p.x() != 0)
        phi = std::atan2(double(-qint64(p.y())) / 1000, p.x() / 1000.0) + theta;
    else if (p.y() > 0)
        phi = theta - std::numbers::pi / 2;
    else
        phi = theta + std::numbers::pi / 2;
    // nearbyint sends halves to the even neighbour in the default rounding mode. The sign of y is
    // flipped back to the y-down frame after rounding. (10, 0) by 450 has phi = pi / 4, both
    // products are 7.07, and the result is (7, -7).
    return QPoint(int(std::nearbyint(r * std::cos(phi))), -int(std::nearbyint(r * std::sin(phi))));
}

// In order: number of cells, width, height, gap, outer and inner bevel kind, outer and inner bevel
// width. The frame is 4 + 1 + 2 = 7 pixels on each side, which leaves cells 51 high and (193 - 14)
// / 5 = 35 wide.
const IndicatorLayout kMainWindow{5, 193, 65, 4, bkUP, bkDown, 1, 2};

// Short names for the test rows. A value that is none of the enumerators falls out of the switch
// and gives "?", so a row name can still be built.
const char* kindName(TIndicatorKind kind) {
    switch (kind) {
    case ik7segment:
        return "7";
    case ik9segment:
        return "9";
    case ik14segment:
        return "14";
    case ik5x7matrix:
        return "5x7";
    }
    return "?";
}

// The names of a segment kind's positions, position 1 first: the segments as segment
// displays name them (a top, b and c right, d bottom, e and f left, g middle; in fourteen
// segments g1 and g2 the middle's halves, h i j the upper diagonals and centre, k l m the
// lower ones), dp the decimal point, col a colon dot.
QStringList positionNames(TIndicatorKind kind) {
    // The index in the list plus 1 is the position number that BuildSegment takes, so the order
    // here is part of the expectation. The kinds differ at the end: the decimal point is position
    // 8 in seven segments, 10 in nine and 15 in fourteen, with the colon dots after, before and
    // after it.
    switch (kind) {
    case ik7segment:
        return {"e", "f", "a", "b", "c", "d", "g", "dp", "col", "col"};
    case ik9segment:
        return {"e", "f", "a", "b", "c", "d", "g", "col", "col", "dp"};
    case ik14segment:
        return {"e", "f", "a", "b", "c", "d",  "g1",  "g2", "h",
                "i", "j", "k", "l", "m", "dp", "col", "col"};
    // The dot matrix has no named segments; its dots are addressed by row and column through
    // BuildDot, so it gets an empty list.
    case ik5x7matrix:
        break;
    }
    return {};
}

} // namespace

// These types are used as columns of test data, which keep their values by meta type. The
// declarations stand outside the anonymous namespace because the macro specialises a Qt template
// and must be used at global scope, and ahead of the functions that add such columns.
Q_DECLARE_METATYPE(TIndicatorKind)
Q_DECLARE_METATYPE(TIndicatorStyle)
Q_DECLARE_METATYPE(TMouseAction)
Q_DECLARE_METATYPE(IndicatorLayout)
Q_DECLARE_METATYPE(CellMetrics)

class TestGeometry : public QObject {
    Q_OBJECT

  private slots:
    // --- Point transforms.
    void rotatePoints_data();
    // Qt Test runs each private slot as a test and first calls the slot of the same name with
    // _data added to fill its table. Renaming one of such a pair without the other leaves the test
    // with no rows to fetch from.
    void rotatePoints();
    // Slots without a _data partner run once and bring their own inputs.
    void rotateMatchesPolarFormula();
    void rotatePointsAbout_data();
    void rotatePointsAbout();
    void offsetAndEmptyArrays();

    // --- Segment glyphs.
    void strokeThickness_data();
    void strokeThickness();
    void segmentVertices_data();
    void segmentVertices();
    void absentSegmentPositions();
    void segmentsKeepApart_data();
    void segmentsKeepApart();
    void tableLookups();
    void segmentPatterns_data();
    void segmentPatterns();

    // --- Dot-matrix glyphs.
    void dotVertices_data();
    void dotVertices();
    void font_data();
    void font();
    void fontHasEveryLetterOfTheLanguages();

    void glyphCounts_data();
    void glyphCounts();

    // --- Cell layout.
    void cellMetrics_data();
    void cellMetrics();
    void cellUnits_data();
    void cellUnits();
    void layoutCells_data();
    void layoutCells();
    void layoutCellsAppends();
};

// Pins the sense of the turn: y grows downwards, and a positive angle turns anticlockwise as seen
// on the screen. So (10, 0) by 900 goes up to (0, -10), and by -900 down to (0, 10).
void TestGeometry::rotatePoints_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("quarter left") << QPoint(10, 0) << 900 << QPoint(0, -10);
    QTest::newRow("quarter right") << QPoint(10, 0) << -900 << QPoint(0, 10);
    QTest::newRow("eighth") << QPoint(10, 0) << 450 << QPoint(7, -7);
    QTest::newRow("half turn") << QPoint(3, 4) << 1800 << QPoint(-3, -4);
    // Points with x = 0 take the separate branches of the polar angle. (0, 5) stands at -pi / 2,
    // so a quarter turn brings it to angle 0, which is (5, 0); (0, -5) stands at pi / 2 and ends
    // at pi, which is (-5, 0).
    QTest::newRow("below the origin") << QPoint(0, 5) << 900 << QPoint(5, 0);
    QTest::newRow("above the origin") << QPoint(0, -5) << 900 << QPoint(-5, 0);
    QTest::newRow("origin") << QPoint(0, 0) << 450 << QPoint(0, 0);
    // Neither no turn nor a full one may move a point by a pixel, although the result has gone
    // through a sine and a cosine and been rounded again.
    QTest::newRow("angle 0") << QPoint(-37, 1234) << 0 << QPoint(-37, 1234);
    QTest::newRow("full turn") << QPoint(-37, 1234) << 3600 << QPoint(-37, 1234);
    // The polar formula lands exactly on -0.5 and -2.5 here; halves go to the even side.
    QTest::newRow("half to even") << QPoint(0, 1) << -3000 << QPoint(1, 0);
    // From straight down, -90 degrees, a turn by -300 ends at -390, the same as -30. 5 * cos gives
    // 4.33, so x is 4; 5 * sin gives -2.5, which rounds to -2 and becomes y = 2 when the sign is
    // flipped back.
    QTest::newRow("two and a half to even") << QPoint(0, 5) << -3000 << QPoint(4, 2);
    // On the negative x-axis the polar angle is pi; from -pi the same tie rounds the
    // other way, to (-149, 259).
    QTest::newRow("tie on the negative x-axis") << QPoint(-299, 0) << -35400 << QPoint(-150, 259);
}

void TestGeometry::rotatePoints() {
    QFETCH(QPoint, point);
    QFETCH(int, angle);
    QFETCH(QPoint, expected);
    // The same point twice shows that the turn reaches past the first element and that no state
    // from one point leaks into the next.
    Points points{point, point};
    RotatePoints(points, angle);
    QCOMPARE(points, Points({expected, expected}));
}

// The turn takes sin and cos of the angle once per call; every point must still round
// exactly as the polar formula does, ties included.
void TestGeometry::rotateMatchesPolarFormula() {
    // Two grids share the loops: the 625 points within 12 pixels of the origin, where many
    // distances are whole and ties are common, and the same points stretched by 97 and 89, whose
    // longer radii make small errors in the angle visible.
    Points points;
    for (int x = -12; x <= 12; ++x)
        for (int y = -12; y <= 12; ++y)
            points << QPoint(x, y) << QPoint(x * 97, y * 89);
    // 46000 squared is 2,116,000,000, just under the largest int, so the first of these points
    // tries the distance near that limit. The last two lie on the negative x-axis, where the sign
    // of a zero decides between pi and -pi.
    points << QPoint(46000, -17) << QPoint(-1, 40000) << QPoint(-299, 0) << QPoint(-837, 0);
    // Angles far beyond one turn must still be reduced as the formula does it: -36,000,450 is ten
    // thousand full turns and 45 degrees backwards, and -35400 ends where a turn by +600 does.
    QList<int> angles{INT_MAX, INT_MIN + 1, 1'000'000'007, -36'000'450, -35400, -1200};
    for (int angle = -3600; angle <= 3600; angle += 3)
        angles << angle;
    // At these angles the sine or the cosine is plus or minus one half, so points on an axis at an
    // odd distance land on a half pixel, where the smallest difference in the calculation changes
    // the rounding.
    for (int angle : {600, 1200, 300, 1500, 2100, 3300})
        angles << angle << -angle;
    for (int angle : angles) {
        // Each angle turns a fresh copy. Turning the result of the turn before would add up
        // rounding errors, and it could no longer be compared with the formula applied once.
        Points turned = points;
        RotatePoints(turned, angle);
        // The comparison goes point by point and stops at the first mismatch, so that the message
        // can name the point, the angle and the wrong result; comparing whole lists would report
        // an index without the angle.
        for (qsizetype i = 0; i < points.size(); ++i)
            if (turned[i] != referenceRotate(points[i], angle))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) by %3: got (%4, %5)")
                                     .arg(points[i].x())
                                     .arg(points[i].y())
                                     .arg(angle)
                                     .arg(turned[i].x())
                                     .arg(turned[i].y())));
    }
}

void TestGeometry::rotatePointsAbout_data() {
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("expected");
    // (60, 20) is 10 pixels right of the centre; a quarter turn puts it 10 pixels above, at (50,
    // 10).
    QTest::newRow("quarter") << QPoint(50, 20) << 900 << QPoint(60, 20) << QPoint(50, 10);
    // Seen from the centre the corner (0, 0) is 96 left and 32 up. Turned by 15 degrees it is 101
    // left and 6 up, each rounded, which is (-5, 26).
    QTest::newRow("display centre") << QPoint(96, 32) << 150 << QPoint(0, 0) << QPoint(-5, 26);
    // The centre must come back exactly at any angle. Angles such as 1 and 1234 turn its
    // coordinates into fractions, so this holds only if the rounding of the turn and of the
    // correction for the centre cancel out.
    for (int angle : {1, 150, 450, 900, 1234, 1800, -2700, 3599})
        QTest::addRow("centre stays, %d", angle)
            << QPoint(50, 20) << angle << QPoint(50, 20) << QPoint(50, 20);
    // A centre with x = 0 has its own polar angle on the vertical axis. The point 10 pixels below
    // it goes 10 pixels to its right.
    QTest::newRow("centre on the axis") << QPoint(0, 40) << 900 << QPoint(0, 50) << QPoint(10, 40);
    QTest::newRow("origin centre") << QPoint(0, 0) << 450 << QPoint(10, 0) << QPoint(7, -7);
    // The centre's own angle is pi on the negative x-axis: its correction ties the same
    // way as the points' turn.
    QTest::newRow("centre on the negative x-axis")
        << QPoint(-837, 0) << -1200 << QPoint(-107, 121) << QPoint(-1307, 572);
}

void TestGeometry::rotatePointsAbout() {
    QFETCH(QPoint, centre);
    QFETCH(int, angle);
    QFETCH(QPoint, point);
    QFETCH(QPoint, expected);
    Points points{point};
    RotatePointsAbout(points, centre.x(), centre.y(), angle);
    QCOMPARE(points, Points{expected});

    // About the origin the turn is RotatePoints itself.
    Points aboutOrigin{point, {-13, 7}, {0, -9}};
    Points plain = aboutOrigin;
    RotatePointsAbout(aboutOrigin, 0, 0, angle);
    RotatePoints(plain, angle);
    QCOMPARE(aboutOrigin, plain);
}

// The first check moves points by two different amounts, so swapped dx and dy would show: (3, 0)
// becomes (103, 10).
void TestGeometry::offsetAndEmptyArrays() {
    QCOMPARE(shifted({{3, 0}, {-4, -5}}, 100, 10), Points({{103, 10}, {96, 5}}));
    // An empty set of polygons is normal, for example the lit set of a blank cell, so all three
    // transforms must accept a list without elements and leave it empty.
    Points empty;
    OffsetPoints(empty, 5, 5);
    RotatePoints(empty, 450);
    RotatePointsAbout(empty, 10, 10, 450);
    QVERIFY(empty.isEmpty());
}

// The expected values follow one rule: the smaller side of the cell divided by 8 for thin, 6 for
// normal and 5 for thick strokes, and not less than 2, 3 or 4 pixels. 48 / 6 gives the 8.0 of the
// normal row.
void TestGeometry::strokeThickness_data() {
    QTest::addColumn<TIndicatorStyle>("style");
    QTest::addColumn<TMouseAction>("action");
    QTest::addColumn<bool>("moused");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("expected");
    QTest::newRow("thin") << isThin << maNone << false << 48 << 96 << 6.0;
    QTest::newRow("normal") << isNormal << maNone << false << 48 << 96 << 8.0;
    QTest::newRow("thick") << isThick << maNone << false << 48 << 96 << 9.6;
    // Hovering makes the stroke one step thicker if the action is maWidth or maBoth: thin takes
    // the divisor of normal, normal that of thick, and thick goes to 4.5.
    QTest::newRow("thin hovered") << isThin << maWidth << true << 48 << 96 << 8.0;
    QTest::newRow("normal hovered") << isNormal << maBoth << true << 48 << 96 << 9.6;
    QTest::newRow("thick hovered") << isThick << maWidth << true << 48 << 96 << 48 / 4.5;
    // The next three rows each lack one condition for the thicker stroke, an action that concerns
    // the width or the mouse over the control, and so keep 48 / 6 = 8.
    QTest::newRow("colour hover") << isNormal << maColor << true << 48 << 96 << 8.0;
    QTest::newRow("no hover action") << isNormal << maNone << true << 48 << 96 << 8.0;
    QTest::newRow("width action, not moused") << isNormal << maBoth << false << 48 << 96 << 8.0;
    // The height is the smaller side here: 30 / 6 = 5.
    QTest::newRow("height smaller") << isNormal << maNone << false << 96 << 30 << 5.0;
    // An 8 x 8 cell gives 1, 1.33 and 1.78 pixels by division, so the lower limits apply. The
    // thick row is hovered and shows that the limit stays at 4 then.
    QTest::newRow("thin limit") << isThin << maNone << false << 8 << 8 << 2.0;
    QTest::newRow("normal limit") << isNormal << maNone << false << 8 << 8 << 3.0;
    QTest::newRow("thick limit") << isThick << maBoth << true << 8 << 8 << 4.0;
    QTest::newRow("empty cell") << isThin << maNone << false << 0 << 50 << 2.0;
}

// QCOMPARE compares doubles with a relative tolerance, which values such as 9.6 and 48 / 4.5 need,
// as they have no exact binary form.
void TestGeometry::strokeThickness() {
    QFETCH(TIndicatorStyle, style);
    QFETCH(TMouseAction, action);
    QFETCH(bool, moused);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(double, expected);
    QCOMPARE(StrokeThickness(w, h, settingsOf(ik7segment, style, action, moused)), expected);
}

// Vertices worked out from the vertex table, for cells whose u, v and t are whole, have
// fractions, or are so small that t takes its lower limit.
void TestGeometry::segmentVertices_data() {
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TIndicatorStyle>("style");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("position");
    QTest::addColumn<Points>("expected");
    // Names each row after its kind, size and position. Style and hover are not part of the name,
    // so two rows that differ in those alone would look the same in the output.
    const auto add = [](TIndicatorKind kind, int w, int h, TIndicatorStyle style, bool hovered,
                        int position, Points expected) {
        QTest::addRow("%s %dx%d %d", kindName(kind), w, h, position)
            << kind << QSize(w, h) << style << hovered << position << expected;
    };
    // t = 8, u = 6, v = 12.
    add(ik7segment, 48, 96, isNormal, false, 1,
        {{6, 87}, {2, 79}, {5, 52}, {9, 48}, {13, 52}, {10, 79}});
    // Ends at row 47 where the segment below it begins at row 48, so neighbouring segments meet
    // without sharing a vertex.
    add(ik7segment, 48, 96, isNormal, false, 2,
        {{9, 47}, {5, 43}, {8, 16}, {12, 8}, {16, 16}, {13, 43}});
    add(ik7segment, 48, 96, isNormal, false, 3,
        {{13, 8}, {17, 8}, {34, 8}, {38, 8}, {34, 16}, {17, 16}});
    add(ik7segment, 48, 96, isNormal, false, 4,
        {{39, 8}, {43, 16}, {40, 43}, {36, 47}, {32, 43}, {35, 16}});
    add(ik7segment, 48, 96, isNormal, false, 5,
        {{36, 48}, {40, 52}, {37, 79}, {33, 87}, {29, 79}, {32, 52}});
    add(ik7segment, 48, 96, isNormal, false, 6,
        {{7, 88}, {11, 80}, {28, 80}, {32, 88}, {28, 88}, {11, 88}});
    // The middle bar is centred on half the height: with t = 8 it runs from 48 - 4 to 48 + 4.
    add(ik7segment, 48, 96, isNormal, false, 7,
        {{10, 48}, {14, 44}, {31, 44}, {35, 48}, {31, 52}, {14, 52}});
    add(ik9segment, 48, 96, isNormal, false, 7,
        {{10, 48}, {14, 44}, {31, 44}, {35, 48}, {31, 52}, {14, 52}});
    // Position 8 means different things: here it is the decimal point, while in the nine-segment
    // kind it is the upper colon dot and the decimal point is position 10. The two decimal points
    // have the same vertices.
    add(ik7segment, 48, 96, isNormal, false, 8,
        {{36, 84}, {38, 80}, {43, 80}, {45, 84}, {43, 88}, {38, 88}});
    add(ik9segment, 48, 96, isNormal, false, 8,
        {{21, 35}, {18, 30}, {21, 24}, {26, 24}, {29, 30}, {26, 35}});
    // The lower colon dot is the upper one moved 36 down and 3 to the left, which follows the
    // slant of the digits.
    add(ik9segment, 48, 96, isNormal, false, 9,
        {{18, 71}, {15, 66}, {18, 60}, {23, 60}, {26, 66}, {23, 71}});
    add(ik9segment, 48, 96, isNormal, false, 10,
        {{36, 84}, {38, 80}, {43, 80}, {45, 84}, {43, 88}, {38, 88}});
    // Fourteen segments: strokes 3t/5 = 4.8 thick on corners u/2 further left; the
    // diagonals fill the corners of their quarter, one pixel clear of the bars there and
    // following the verticals' edges one pixel away.
    add(ik14segment, 48, 96, isNormal, false, 1,
        {{3, 85}, {0, 80}, {3, 50}, {6, 48}, {8, 50}, {5, 80}});
    add(ik14segment, 48, 96, isNormal, false, 8,
        {{22, 48}, {24, 45}, {32, 45}, {35, 48}, {32, 50}, {24, 50}});
    add(ik14segment, 48, 96, isNormal, false, 9,
        {{12, 15}, {14, 15}, {19, 32}, {18, 44}, {15, 44}, {11, 26}});
    add(ik14segment, 48, 96, isNormal, false, 10,
        {{21, 47}, {18, 45}, {21, 17}, {24, 15}, {26, 17}, {23, 45}});
    add(ik14segment, 48, 96, isNormal, false, 11,
        {{35, 15}, {32, 15}, {25, 36}, {25, 44}, {27, 44}, {35, 22}});
    // The lower centre vertical is the upper one, position 10, moved 33 down and 3 to the left
    // along the slant.
    add(ik14segment, 48, 96, isNormal, false, 13,
        {{18, 80}, {15, 78}, {18, 50}, {21, 48}, {23, 50}, {20, 78}});
    add(ik14segment, 48, 96, isNormal, false, 14,
        {{24, 51}, {26, 51}, {31, 65}, {29, 80}, {26, 80}, {23, 65}});
    add(ik14segment, 48, 96, isNormal, false, 15,
        {{35, 84}, {36, 81}, {39, 81}, {40, 84}, {39, 86}, {36, 86}});
    // t = 61 / 4.5, u = 4.625, v = 7.625.
    add(ik7segment, 37, 61, isThick, true, 1,
        {{4, 56}, {0, 48}, {2, 34}, {6, 30}, {11, 34}, {8, 48}});
    add(ik7segment, 37, 61, isThick, true, 2,
        {{6, 29}, {2, 25}, {5, 11}, {9, 3}, {13, 11}, {11, 25}});
    // The stroke comes from the smaller side, as in strokeThickness: 37 / 4.5 is 8.2, so the bar
    // spans the 8 rows from 3 to 11.
    add(ik7segment, 37, 61, isThick, true, 3,
        {{10, 3}, {14, 3}, {24, 3}, {29, 3}, {24, 11}, {14, 11}});
    add(ik7segment, 37, 61, isThick, true, 4,
        {{30, 3}, {34, 11}, {31, 25}, {27, 29}, {23, 25}, {25, 11}});
    add(ik7segment, 37, 61, isThick, true, 5,
        {{27, 30}, {31, 34}, {29, 48}, {25, 56}, {21, 48}, {23, 34}});
    add(ik7segment, 37, 61, isThick, true, 6,
        {{5, 57}, {9, 49}, {20, 49}, {24, 57}, {20, 57}, {9, 57}});
    add(ik7segment, 37, 61, isThick, true, 7,
        {{7, 30}, {12, 26}, {22, 26}, {26, 30}, {22, 34}, {12, 34}});
    add(ik7segment, 37, 61, isThick, true, 8,
        {{28, 53}, {30, 49}, {35, 49}, {37, 53}, {35, 57}, {30, 57}});
    add(ik9segment, 37, 61, isThick, true, 8,
        {{15, 24}, {13, 19}, {15, 13}, {21, 13}, {23, 19}, {21, 24}});
    add(ik9segment, 37, 61, isThick, true, 9,
        {{13, 47}, {10, 41}, {13, 36}, {18, 36}, {21, 41}, {18, 47}});
    add(ik9segment, 37, 61, isThick, true, 10,
        {{28, 53}, {30, 49}, {35, 49}, {37, 53}, {35, 57}, {30, 57}});
    // u = v = 1 with t at its lower limit 2: vertices may leave the cell.
    add(ik7segment, 8, 8, isThin, false, 1, {{1, 7}, {0, 5}, {0, 5}, {1, 4}, {2, 5}, {2, 5}});
    // In a cell this small several corners fall on the same pixel. They are still listed, because
    // a segment has six vertices in all cases and code that steps through a set by sixes depends
    // on it.
    add(ik7segment, 8, 8, isThin, false, 6, {{2, 8}, {3, 6}, {3, 6}, {4, 8}, {3, 8}, {3, 8}});
    add(ik7segment, 8, 8, isThin, false, 8, {{7, 7}, {7, 6}, {8, 6}, {8, 7}, {8, 8}, {7, 8}});
    add(ik9segment, 8, 8, isThin, false, 9, {{2, 6}, {2, 5}, {2, 4}, {4, 4}, {4, 5}, {4, 6}});
}

// BuildSegment gives the polygon relative to the cell; BuildGlyph places it at the cell.
void TestGeometry::segmentVertices() {
    QFETCH(TIndicatorKind, kind);
    QFETCH(QSize, size);
    QFETCH(TIndicatorStyle, style);
    QFETCH(bool, hovered);
    QFETCH(int, position);
    QFETCH(Points, expected);
    // The rows say just hovered or not; here this becomes the action maWidth together with the
    // mouse flag, since both are needed for the thicker stroke.
    const GlyphSettings settings = settingsOf(kind, style, hovered ? maWidth : maNone, hovered);
    // The cell stands away from the origin, with different offsets in x and y, so that coordinates
    // relative to the cell cannot be mistaken for placed ones.
    const TRect cell{100, 10, 100 + size.width(), 10 + size.height()};
    QCOMPARE(toPoints(BuildSegment(cell, position, settings)), expected);

    // A blank leaves every segment unlit, in position order.
    PolygonSet lit, unlit;
    // Since nothing is lit, polygon position - 1 of the unlit set is the wanted segment. This
    // works for positions that a blank cell shows, so a row for a seven-segment colon dot,
    // position 9 or 10, would find no polygon here.
    BuildGlyph(cell, u' ', false, settings, lit, unlit);
    QCOMPARE(polygonAt(unlit, position - 1, 6), shifted(expected, 100, 10));
}

// Positions a kind does not have give no coordinates; the seven-segment kind's colon dots
// (positions 9 and 10) are the nine-segment kind's.
void TestGeometry::absentSegmentPositions() {
    const TRect cell{0, 0, 48, 96};
    // Absent positions give six zero points rather than a shorter list, because the result has a
    // fixed size. A caller cannot tell from the size that the position does not exist.
    const Points none(6, QPoint(0, 0));
    // The numbers tried lie just outside each range: seven and nine segments have positions 1 to
    // 10, fourteen segments 1 to 17.
    QCOMPARE(toPoints(BuildSegment(cell, 11, settingsOf(ik7segment))), none);
    QCOMPARE(toPoints(BuildSegment(cell, 8, settingsOf(ik5x7matrix))), none);
    QCOMPARE(toPoints(BuildSegment(cell, 0, settingsOf(ik9segment))), none);
    QCOMPARE(toPoints(BuildSegment(cell, 11, settingsOf(ik9segment))), none);
    QCOMPARE(toPoints(BuildSegment(cell, 0, settingsOf(ik14segment))), none);
    QCOMPARE(toPoints(BuildSegment(cell, 18, settingsOf(ik14segment))), none);
    for (const int dot : {0, 1})
        QCOMPARE(toPoints(BuildSegment(cell, 9 + dot, settingsOf(ik7segment))),
                 toPoints(BuildSegment(cell, 8 + dot, settingsOf(ik9segment))));
}

void TestGeometry::segmentsKeepApart_data() {
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::addColumn<QSize>("size");
    for (const TIndicatorKind kind : {ik7segment, ik9segment, ik14segment})
        for (const QSize size : {QSize(20, 34), QSize(35, 51), QSize(48, 96), QSize(64, 100)})
            QTest::addRow("%s %dx%d", kindName(kind), size.width(), size.height()) << kind << size;
    // Cells where a thick or hovered fourteen-segment diagonal reaches a colon dot.
    for (const QSize size : {QSize(40, 41), QSize(44, 55), QSize(51, 70), QSize(66, 96)})
        QTest::addRow("%s %dx%d", kindName(ik14segment), size.width(), size.height())
            << ik14segment << size;
}

// No two polygons that one cell shows share a pixel, in any style, hovered or not, in a cell
// that shows all its segments and in a colon's cell: otherwise an unlit segment would paint
// over part of a lit one, and two lit ones would cancel where they overlap.
void TestGeometry::segmentsKeepApart() {
    QFETCH(TIndicatorKind, kind);
    QFETCH(QSize, size);
    for (const TIndicatorStyle style : {isThin, isNormal, isThick})
        for (const bool hovered : {false, true})
            for (const char16_t ch : {u'8', u':'}) {
                // Fresh sets for each combination of style, hover and character, since the unlit
                // polygons are appended to the lit ones below.
                PolygonSet lit, unlit;
                // The point is lit so that the decimal point counts as a neighbour too. The action
                // is maWidth throughout, but it thickens the strokes just in the runs where
                // hovered is true.
                BuildGlyph({0, 0, size.width(), size.height()}, ch, true,
                           settingsOf(kind, style, maWidth, hovered), lit, unlit);
                // Lit and unlit polygons go into one set, because an overlap matters between any
                // two of them, not only within the same set.
                AppendPolygonSet(lit, unlit);
                // Collects the pixels painted so far. insert reports false in second when the
                // pixel is already there, which means that two spans share it.
                std::set<std::pair<int, int>> covered;
                // Polygon i starts at point 6 * i, as all segment polygons have six vertices. A
                // span covers x0 up to but not including x1, so two spans that merely touch do not
                // count as an overlap.
                for (int i = 0; i < lit.count; ++i)
                    for (const Span& span : RasterizePolygon(lit.points.data() + 6 * i, 6))
                        for (int x = span.x0; x < span.x1; ++x)
                            QVERIFY2(covered.insert({x, span.y}).second,
                                     qPrintable(QStringLiteral("%1 style %2 hovered %3: (%4, %5)")
                                                    .arg(QChar(ch))
                                                    .arg(int(style))
                                                    .arg(hovered)
                                                    .arg(x)
                                                    .arg(span.y)));
            }
}

void TestGeometry::tableLookups() {
    // Character n of a pattern tells whether position n is lit. "1011011" lights 1, 3, 4, 6 and 7,
    // which are e, a, b, d and g in positionNames.
    QCOMPARE(SegmentPattern(ik7segment, u'2'), "1011011");
    QCOMPARE(SegmentPattern(ik9segment, u'2'), "1011011");
    QCOMPARE(SegmentPattern(ik9segment, u'u'), "1000110");
    // Fourteen characters, for positions 1 to 14: here 1, 2, 7, 11 and 14, or e, f, g1, j and m.
    // The decimal point and the colon dots are not part of any pattern.
    QCOMPARE(SegmentPattern(ik14segment, u'K'), "11000010001001");
    // The colon has no pattern although its cell lights two dots, so null does not mean that the
    // cell stays dark; BuildGlyph must deal with the colon apart from the table.
    QCOMPARE(SegmentPattern(ik9segment, u':'), nullptr);
    QCOMPARE(SegmentPattern(ik7segment, u'K'), nullptr);
    QCOMPARE(SegmentPattern(ik14segment, u'é'), nullptr);
    QCOMPARE(SegmentPattern(ik5x7matrix, u'2'), nullptr);
    // 35 characters, five for each row from the top: 01110, 10001, 10001, 11111 and three times
    // 10001.
    QCOMPARE(DotRows(u'A'), "01110100011000111111100011000110001");
    QCOMPARE(DotRows(u'~'), "01010101000000000000000000000000000");
    QCOMPARE(DotRows(u'Ж'), "00000101011010101110011101010110101");
    QCOMPARE(DotRows(u'`'), nullptr);
    // A space has no entry, just as an unknown character has none. Callers must test for null
    // before they read the rows, and then treat the cell as blank.
    QCOMPARE(DotRows(u' '), nullptr);
    QCOMPARE(DotRows(0x00A0), nullptr); // no-break space
    QCOMPARE(DotRows(0x0141), nullptr); // Ł, of no language of the program
    QCOMPARE(DotRows(0x0452), nullptr); // past ё
}

void TestGeometry::segmentPatterns_data() {
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<bool>("point");
    QTest::addColumn<QString>("litNames"); // of the lit positions (positionNames)
    // One row per character of `characters`, each with the same lit positions.
    const auto add = [](TIndicatorKind kind, const QString& characters, const char* lit,
                        bool point = false) {
        // Each character becomes a row of its own, so a failure names the one character that is
        // drawn wrongly. An empty `lit` stands for a cell with nothing lit.
        for (const QChar ch : characters)
            QTest::addRow("%s: %s%s", kindName(kind), qPrintable(QString(ch)),
                          point ? " with point" : "")
                << kind << ch << point << QString::fromLatin1(lit);
    };
    // Seven segments: the characters shown before, drawn as they were...
    add(ik7segment, "0O", "a b c d e f");
    add(ik7segment, "1", "b c");
    add(ik7segment, "2", "a b g e d");
    add(ik7segment, "3", "a b g c d");
    add(ik7segment, "4", "f g b c");
    add(ik7segment, "5", "a f g c d");
    add(ik7segment, "6", "a f g e d c");
    add(ik7segment, "7", "a b c");
    add(ik7segment, "8", "a b c d e f g");
    add(ik7segment, "8", "a b c d e f g dp", true);
    add(ik7segment, "9", "a b c d f g");
    add(ik7segment, "A", "a b c e f g");
    add(ik7segment, "C", "a f e d");
    add(ik7segment, "E", "a f g e d");
    add(ik7segment, "F", "a f g e");
    add(ik7segment, "G", "a f e d c");
    add(ik7segment, "H", "f e b c g");
    add(ik7segment, "J", "b c d e");
    add(ik7segment, "L", "f e d");
    add(ik7segment, "P", "a b f e g");
    add(ik7segment, "U", "f e d c b");
    add(ik7segment, "Y", "f b g c d");
    add(ik7segment, "b", "f e d c g");
    add(ik7segment, "c", "g e d");
    add(ik7segment, "d", "b c d e g");
    add(ik7segment, "h", "f e c g");
    add(ik7segment, "i", "e");
    add(ik7segment, "j", "c d");
    add(ik7segment, "l", "f e");
    add(ik7segment, "n", "e g c");
    add(ik7segment, "o", "e g c d");
    add(ik7segment, "r", "e g");
    add(ik7segment, "t", "f e d g");
    add(ik7segment, "u", "e d c");
    add(ik7segment, "-", "g");
    add(ik7segment, "_", "d");
    // ... and those added: a letter whose other case has no form of its own in that form,
    // S as 5, g as 9, the degree sign (' too) and the colon of nine segments.
    add(ik7segment, "a", "a b c e f g");
    add(ik7segment, "B", "f e d c g");
    add(ik7segment, "D", "b c d e g");
    add(ik7segment, "e", "a f g e d");
    add(ik7segment, "f", "a f g e");
    add(ik7segment, "Ss", "a f g c d");
    add(ik7segment, "g", "a b c d f g");
    add(ik7segment, "N", "e g c");
    add(ik7segment, "p", "a b f e g");
    add(ik7segment, "R", "e g");
    add(ik7segment, "T", "f e d g");
    add(ik7segment, "y", "f b g c d");
    add(ik7segment, "=", "g d");
    add(ik7segment, u"°'"_qs, "a b f g");
    add(ik7segment, "\"", "f b");
    add(ik7segment, "[", "a f e d");
    add(ik7segment, "]", "a b c d");
    add(ik7segment, "?", "a b g e");
    add(ik7segment, ":", "col col");
    add(ik7segment, ":", "col col dp", true);
    // Blank: a character seven segments cannot draw legibly, beyond ASCII, and 0x0138,
    // whose low byte is '8'.
    add(ik7segment, u"IKkMmWwXxZz!`é\u0138"_qs, "");
    // The decimal point does not depend on the character: a blank and an undrawable K both show it
    // when the flag is set.
    add(ik7segment, " K", "dp", true);
    // A separator in a cell of its own is drawn as the decimal point without the flag. With the
    // flag set as well, as in the comma's row, the point must still appear once.
    add(ik7segment, ".", "dp");
    add(ik7segment, ",", "dp", true);
    // Nine segments: the seven-segment characters, and the colon dots in every cell.
    add(ik9segment, "2", "a b g e d dp", true);
    add(ik9segment, "0", "a b c d e f");
    add(ik9segment, "S", "a f g c d");
    add(ik9segment, u"°"_qs, "a b f g");
    add(ik9segment, ":", "col col");
    add(ik9segment, ":", "col col dp", true);
    add(ik9segment, ".", "dp");
    add(ik9segment, ",", "dp", true);
    add(ik9segment, "K", "");
    // Fourteen segments.
    add(ik14segment, "0", "a b c d e f j k");
    add(ik14segment, "1", "b c");
    add(ik14segment, "2", "a b g1 g2 e d");
    // A 3 has just the right half of the middle bar, whereas 8 and 9 use both halves, so g1 and g2
    // must be listed separately.
    add(ik14segment, "3", "a b g2 c d");
    add(ik14segment, "4", "f g1 g2 b c");
    add(ik14segment, "5", "a f g1 g2 c d");
    add(ik14segment, "6", "a f g1 g2 e d c");
    add(ik14segment, "7", "a b c");
    add(ik14segment, "8", "a b c d e f g1 g2");
    add(ik14segment, "8", "a b c d e f g1 g2 dp", true);
    add(ik14segment, "9", "a b c d f g1 g2");
    add(ik14segment, "Aa", "e f a b c g1 g2");
    add(ik14segment, "B", "a b c d g2 i l");
    add(ik14segment, "C[", "a f e d");
    add(ik14segment, "D", "a b c d i l");
    add(ik14segment, "E", "a f e d g1");
    add(ik14segment, "Ff", "a f e g1");
    add(ik14segment, "Gg", "a f e d c g2");
    add(ik14segment, "H", "f e b c g1 g2");
    add(ik14segment, "I", "a d i l");
    add(ik14segment, "Jj", "b c d e");
    add(ik14segment, "K", "f e g1 j m");
    add(ik14segment, "L", "f e d");
    add(ik14segment, "M", "f e b c h j");
    add(ik14segment, "N", "f e b c h m");
    // Unlike the digit 0, which has the stroke j k through it, the letter O stays open. Seven
    // segments cannot tell them apart and share one form.
    add(ik14segment, "O", "a b c d e f");
    add(ik14segment, "Pp", "a b f e g1 g2");
    add(ik14segment, "Q", "a b c d e f m");
    add(ik14segment, "R", "a b f e g1 g2 m");
    add(ik14segment, "Ss", "a h g2 c d");
    add(ik14segment, "T", "a i l");
    add(ik14segment, "U", "f e d c b");
    add(ik14segment, "V", "f e k j");
    add(ik14segment, "W", "f e c b k m");
    add(ik14segment, "Xx", "h j k m");
    add(ik14segment, "*", "g1 g2 h i j k l m");
    add(ik14segment, "Y", "h j l");
    add(ik14segment, "Z", "a j k d");
    add(ik14segment, "b", "f e d c g1 g2");
    add(ik14segment, "c", "g1 g2 e d");
    add(ik14segment, "d", "b c d e g1 g2");
    add(ik14segment, "e", "a b f g1 g2 e d");
    add(ik14segment, "h", "f e g1 g2 c");
    add(ik14segment, "i", "l");
    add(ik14segment, "k", "i l j m");
    add(ik14segment, "l", "f e");
    add(ik14segment, "m", "e g1 g2 c l");
    add(ik14segment, "n", "e g1 g2 c");
    add(ik14segment, "o", "e d c g1 g2");
    add(ik14segment, "q", "a b c f g1 g2");
    add(ik14segment, "r", "e g1");
    add(ik14segment, "t", "f e g1 d");
    add(ik14segment, "u", "e d c");
    add(ik14segment, "v", "e k");
    add(ik14segment, "w", "e c k m");
    add(ik14segment, "y", "f b g1 g2 c d");
    add(ik14segment, "z", "g1 g2 k d");
    add(ik14segment, "-", "g1 g2");
    add(ik14segment, "_", "d");
    add(ik14segment, "+", "g1 g2 i l");
    add(ik14segment, "/", "j k");
    add(ik14segment, "\\", "h m");
    add(ik14segment, "|", "i l");
    add(ik14segment, "<(", "j m");
    add(ik14segment, ">)", "h k");
    add(ik14segment, "]", "a b c d");
    add(ik14segment, "=", "g1 g2 d");
    add(ik14segment, "\"", "f i");
    add(ik14segment, "'", "i");
    add(ik14segment, "?", "a b g2 l");
    add(ik14segment, "$", "a f g1 g2 c d i l");
    add(ik14segment, "%", "f c j k");
    add(ik14segment, u"°"_qs, "a b f g1 g2");
    add(ik14segment, ":", "col col");
    add(ik14segment, ":", "col col dp", true);
    add(ik14segment, ".", "dp");
    add(ik14segment, ",", "dp", true);
    add(ik14segment, u"&`éЖ"_qs, "");
}

// Every position the cell shows yields its polygon once: the lit positions in order into the
// lit set, the others into the unlit set. The colon dots show only where a colon is, but in
// the nine-segment kind, which has them in every cell; where they show in fourteen segments,
// the centre verticals they stand on and the diagonals beside them are left out.
void TestGeometry::segmentPatterns() {
    QFETCH(TIndicatorKind, kind);
    QFETCH(QChar, ch);
    QFETCH(bool, point);
    QFETCH(QString, litNames);
    const QStringList names = positionNames(kind);
    // Empty parts are skipped so that an empty text gives an empty list. Otherwise it would give
    // one empty name, which the check below would reject.
    const QStringList lit = litNames.split(u' ', Qt::SkipEmptyParts);
    // Catches a mistyped name in the table. Without this check the name would match no position,
    // and the failure would look like a wrong glyph.
    for (const QString& name : lit)
        QVERIFY2(names.contains(name), qPrintable(name));
    // Whether the cell is a colon's is read from the expected names, not from the character, so
    // that the expectation does not depend on the code under test.
    const bool colon = lit.contains(u"col");
    const GlyphSettings settings = settingsOf(kind);
    const TRect cell{20, 5, 60, 77};
    PolygonSet expectedLit, expectedUnlit;
    // Builds the expected sets position by position, in the order BuildGlyph must keep. For a
    // fourteen-segment colon six of the 17 positions are skipped and 11 remain; for other
    // characters the two colon dots are skipped and 15 remain.
    for (int i = 0; i < names.size(); ++i) {
        if (names[i] == u"col" && kind != ik9segment && !colon) continue;
        if (kind == ik14segment && colon &&
            QStringList{"h", "i", "j", "k", "l", "m"}.contains(names[i]))
            continue;
        // BuildSegment gives points relative to the cell, so they are moved to its corner at (20,
        // 5). Both colon dots carry the name "col" and are therefore lit or unlit together.
        appendPolygon(lit.contains(names[i]) ? expectedLit : expectedUnlit,
                      shifted(toPoints(BuildSegment(cell, i + 1, settings)), 20, 5));
    }
    PolygonSet litSet, unlitSet;
    BuildGlyph(cell, ch.unicode(), point, settings, litSet, unlitSet);
    compareSets(litSet, expectedLit);
    compareSets(unlitSet, expectedUnlit);
}

void TestGeometry::dotVertices_data() {
    QTest::addColumn<TIndicatorStyle>("style");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("rowColumn");
    QTest::addColumn<Points>("expected");
    // m = 3, px = 6.8, py = 10: w = 4, h = 6.
    QTest::newRow("top left") << isNormal << false << QSize(40, 70) << QPoint(1, 1)
                              << Points{{3, 0}, {7, 0}, {7, 6}, {3, 6}};
    QTest::newRow("middle") << isNormal << false << QSize(40, 70) << QPoint(4, 3)
                            << Points{{16, 30}, {20, 30}, {20, 36}, {16, 36}};
    QTest::newRow("bottom right") << isNormal << false << QSize(40, 70) << QPoint(7, 5)
                                  << Points{{30, 60}, {34, 60}, {34, 66}, {30, 66}};
    // Hovering changes dots as well: with the same row height of 10 a hovered thin dot is 4 pixels
    // tall, while the thin dot that is not hovered, in a later row, is 5.
    QTest::newRow("thin hovered") << isThin << true << QSize(40, 70) << QPoint(1, 1)
                                  << Points{{3, 0}, {5, 0}, {5, 4}, {3, 4}};
    QTest::newRow("thick") << isThick << false << QSize(40, 70) << QPoint(2, 2)
                           << Points{{9, 10}, {14, 10}, {14, 19}, {9, 19}};
    // W = 5: m = 1, px = 0.6; the width takes the lower limit 1.5, 2.5 or 3.5.
    QTest::newRow("narrow thin") << isThin << false << QSize(5, 70) << QPoint(1, 1)
                                 << Points{{1, 0}, {2, 0}, {2, 5}, {1, 5}};
    QTest::newRow("narrow normal") << isNormal << false << QSize(5, 70) << QPoint(1, 1)
                                   << Points{{1, 0}, {3, 0}, {3, 6}, {1, 6}};
    QTest::newRow("narrow thick") << isThick << false << QSize(5, 70) << QPoint(1, 1)
                                  << Points{{1, 0}, {4, 0}, {4, 9}, {1, 9}};
    // W = 0: px = -0.4, so column 5 starts at [-0.6], truncated toward zero.
    QTest::newRow("empty cell") << isNormal << false << QSize(0, 70) << QPoint(1, 5)
                                << Points{{0, 0}, {2, 0}, {2, 6}, {0, 6}};
}

void TestGeometry::dotVertices() {
    QFETCH(TIndicatorStyle, style);
    QFETCH(bool, hovered);
    QFETCH(QSize, size);
    QFETCH(QPoint, rowColumn);
    QFETCH(Points, expected);
    // The rows that are not hovered use maColor, and for thick dots the mouse flag is set as well.
    // They show that hovering with a colour action leaves the size of a dot alone.
    const GlyphSettings settings =
        settingsOf(ik5x7matrix, style, hovered ? maBoth : maColor, hovered || style == isThick);
    // rowColumn holds the row in x and the column in y, both counted from 1, so they must be
    // passed in this order.
    const TRect cell{7, 3, 7 + size.width(), 3 + size.height()};
    QCOMPARE(toPoints(BuildDot(cell, rowColumn.x(), rowColumn.y(), settings)), expected);

    PolygonSet lit, unlit;
    BuildGlyph(cell, u' ', false, settings, lit, unlit);
    // Dots are stored row by row, five to a row: row 4, column 3 is dot 3 * 5 + 2 = 17, and the
    // last one, row 7, column 5, is dot 34. A blank puts them all into the unlit set, so the index
    // fits directly.
    const int dot = (rowColumn.x() - 1) * 5 + rowColumn.y() - 1;
    QCOMPARE(polygonAt(unlit, dot, 4), shifted(expected, 7, 3));
}

void TestGeometry::font_data() {
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<QString>("rows"); // top row first, blank for no lit dot
    QTest::newRow("A") << QChar(u'A') << "01110 10001 10001 11111 10001 10001 10001";
    QTest::newRow("a") << QChar(u'a') << "00000 00000 01110 00001 01111 10001 01111";
    QTest::newRow("0") << QChar(u'0') << "01110 10001 10001 10001 10001 10001 01110";
    QTest::newRow("O") << QChar(u'O') << "01110 10001 10001 10001 10001 10001 01110";
    QTest::newRow("3") << QChar(u'3') << "01110 10001 00001 00110 00001 10001 01110";
    QTest::newRow("!") << QChar(u'!') << "00110 00110 00110 00110 00000 00110 00110";
    QTest::newRow("at") << QChar(u'@') << "01110 10011 10101 10111 10000 10001 01110";
    QTest::newRow("backslash") << QChar(u'\\') << "00000 10000 01000 00100 00010 00001 00000";
    QTest::newRow("bar") << QChar(u'|') << "00100 00100 00100 00100 00100 00100 00100";
    QTest::newRow("tilde") << QChar(u'~') << "01010 10100 00000 00000 00000 00000 00000";
    QTest::newRow("point") << QChar(u'.') << "00000 00000 00000 00000 00000 00110 00110";
    QTest::newRow("comma") << QChar(u',') << "00000 00000 00000 00000 00110 00110 00010";
    QTest::newRow("colon") << QChar(u':') << "00000 00110 00110 00000 00110 00110 00000";
    // Beyond ASCII, from the misc-fixed font: standing on the bottom row, tails in it, and
    // a capital's mark above it in the top two rows.
    QTest::newRow("e acute") << QChar(u'é') << "00000 00100 01000 01100 10110 11000 01100";
    QTest::newRow("u diaeresis") << QChar(u'ü') << "00000 01010 00000 10010 10010 10010 01110";
    QTest::newRow("sharp s") << QChar(u'ß') << "00000 01100 10010 10100 10010 10010 10100";
    QTest::newRow("n tilde") << QChar(u'ñ') << "00000 01010 10100 11100 10010 10010 10010";
    QTest::newRow("c cedilla") << QChar(u'ç') << "00000 00000 00110 01000 01000 00110 00100";
    QTest::newRow("degree") << QChar(u'°') << "00000 00100 01010 00100 00000 00000 00000";
    QTest::newRow("plus-minus") << QChar(u'±') << "00000 00100 00100 11111 00100 00100 11111";
    QTest::newRow("micro") << QChar(u'µ') << "00000 00000 10010 10010 10010 11100 10000";
    QTest::newRow("inverted question")
        << QChar(u'¿') << "00000 00100 00000 00100 01000 01010 00100";
    QTest::newRow("inverted exclamation")
        << QChar(u'¡') << "00000 00100 00000 00100 00100 00100 00100";
    QTest::newRow("c caron") << QChar(u'č') << "00000 10100 01000 01100 10000 10000 01100";
    QTest::newRow("e caron") << QChar(u'ě') << "00000 10100 01000 01100 10110 11000 01100";
    QTest::newRow("r caron") << QChar(u'ř') << "00000 10100 01000 11100 10010 10000 10000";
    QTest::newRow("s caron") << QChar(u'š') << "00000 01010 00100 01110 11000 00110 11100";
    QTest::newRow("z caron") << QChar(u'ž') << "00000 01010 00100 11110 00100 01000 11110";
    QTest::newRow("u ring") << QChar(u'ů') << "00000 01100 01100 00000 10010 10010 01110";
    QTest::newRow("d caron") << QChar(u'ď') << "00000 10100 01010 00010 01110 10010 01110";
    QTest::newRow("t caron") << QChar(u'ť') << "00000 01010 00100 01000 11100 01000 00110";
    QTest::newRow("n caron") << QChar(u'ň') << "00000 10100 01000 11100 10010 10010 10010";
    QTest::newRow("oe") << QChar(u'œ') << "00000 00000 00000 01110 10110 10100 01110";
    QTest::newRow("OE") << QChar(u'Œ') << "00000 01110 10100 10110 10100 10100 01110";
    QTest::newRow("C caron") << QChar(u'Č') << "10100 01000 01100 10010 10000 10010 01100";
    QTest::newRow("E acute") << QChar(u'É') << "00100 01000 11110 10000 11100 10000 11110";
    QTest::newRow("U ring") << QChar(u'Ů') << "01100 01100 10010 10010 10010 10010 01100";
    QTest::newRow("Cyrillic IO") << QChar(u'Ё') << "10100 00000 11110 10000 11100 10000 11110";
    QTest::newRow("Cyrillic io") << QChar(u'ё') << "00000 10100 00000 01100 10110 11000 01100";
    QTest::newRow("Cyrillic short I") << QChar(u'Й') << "10010 01100 10010 10110 11010 11010 10010";
    QTest::newRow("Cyrillic CHE") << QChar(u'Ч') << "00000 10010 10010 10010 01110 00010 00010";
    QTest::newRow("Cyrillic A") << QChar(u'А') << "00000 01100 10010 10010 11110 10010 10010";
    QTest::newRow("Cyrillic ZHE") << QChar(u'Ж') << "00000 10101 10101 01110 01110 10101 10101";
    QTest::newRow("Cyrillic ya") << QChar(u'я') << "00000 00000 00000 01100 10100 01100 10100";
    // From here on the characters have no glyph. The empty text stands for 35 unlit dots: the cell
    // still shows its whole matrix, but dark.
    QTest::newRow("space") << QChar(u' ') << "";
    QTest::newRow("grave") << QChar(u'`') << "";
    QTest::newRow("delete") << QChar(0x7F) << "";
    QTest::newRow("control") << QChar(0x01) << "";
    QTest::newRow("no-break space") << QChar(0x00A0) << "";
    QTest::newRow("beyond the languages") << QChar(0x0141) << ""; // Ł, low byte 'A'
}

// Dots go row by row into the lit or unlit set; the point flag changes nothing.
void TestGeometry::font() {
    QFETCH(QChar, ch);
    QFETCH(QString, rows);
    // The spaces between the rows are there for the reader and are removed, so that dot i is
    // character i.
    const QString dots = rows.isEmpty() ? QString(35, u'0') : QString(rows).remove(u' ');
    // A row text with a dot too many or too few stops here, before the loop below indexes past its
    // end or compares shifted rows.
    QCOMPARE(dots.size(), 35);
    const GlyphSettings settings = settingsOf(ik5x7matrix);
    const TRect cell{40, 2, 80, 72};
    PolygonSet expectedLit, expectedUnlit;
    // i / 5 + 1 is the row and i % 5 + 1 the column: dot 17 is row 4, column 3.
    for (int i = 0; i < 35; ++i)
        appendPolygon(dots[i] == u'1' ? expectedLit : expectedUnlit,
                      shifted(toPoints(BuildDot(cell, i / 5 + 1, i % 5 + 1, settings)), 40, 2));
    for (bool point : {false, true}) {
        PolygonSet lit, unlit;
        BuildGlyph(cell, ch.unicode(), point, settings, lit, unlit);
        compareSets(lit, expectedLit);
        compareSets(unlit, expectedUnlit);
    }
}

// Every letter and sign of the program's own texts in its eight languages has a glyph, as
// have the whole Cyrillic alphabet and Latin-1's letters; a letter with a mark differs from
// the letter without it (the font the glyphs come from drops many marks over capitals).
void TestGeometry::fontHasEveryLetterOfTheLanguages() {
    QString text;
    // A generic lambda, so that it takes tables of different types or sizes, provided that each
    // row can be walked as string views.
    const auto take = [&](const auto& table) {
        for (const auto& row : table)
            for (const std::u16string_view cell : row)
                text += QStringView(cell);
    };
    take(DialogTexts);
    take(TeaTexts);
    take(StepTexts);
    // This range does not contain the letter Ё in either case, as both have code points outside
    // it; they are added after the loop.
    for (char16_t ch = u'А'; ch <= u'я'; ++ch)
        text += QChar(ch);
    text += u"Ёё"_qs;
    // The range also holds the multiplication and division signs, 0xD7 and 0xF7, so those need a
    // glyph as well.
    for (char16_t ch = 0xC0; ch <= 0xFF; ++ch)
        text += QChar(ch);
    for (const QChar ch : text) {
        // A space is the one character of the texts that may lack a glyph, since DotRows gives
        // null for it.
        if (ch == u' ') continue;
        const char* rows = DotRows(ch.unicode());
        QVERIFY2(rows, qPrintable(QStringLiteral("no glyph for %1").arg(ch)));
        // Canonical decomposition splits a marked letter into the letter and its mark, so the
        // first character of é is e. A letter that has no decomposition, such as ß or Ж, stays
        // itself.
        const QString base = QString(ch).normalized(QString::NormalizationForm_D).left(1);
        // Letters without a mark are passed over, and so are those whose base letter has no glyph,
        // as there is nothing to compare them with.
        if (base != QString(ch) && DotRows(base[0].unicode()))
            QVERIFY2(qstrcmp(rows, DotRows(base[0].unicode())) != 0,
                     qPrintable(QStringLiteral("%1 drawn as %2").arg(ch, base)));
    }
}

void TestGeometry::glyphCounts_data() {
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::addColumn<int>("polygons");      // in a cell of any character but the colon
    QTest::addColumn<int>("colonPolygons"); // in a colon's cell
    QTest::addColumn<int>("vertices");
    // Seven segments and the decimal point make 8; a colon's cell adds its two dots. Nine segments
    // show the dots in all cells, hence 10 twice, and fourteen go from 15 down to 11 because the
    // colon hides six strokes and adds two dots.
    QTest::newRow("seven-segment") << ik7segment << 8 << 10 << 6;
    QTest::newRow("nine-segment") << ik9segment << 10 << 10 << 6;
    QTest::newRow("fourteen-segment") << ik14segment << 15 << 11 << 6;
    QTest::newRow("5x7") << ik5x7matrix << 35 << 35 << 4;
    QTest::newRow("no such kind") << static_cast<TIndicatorKind>(7) << 0 << 0 << 0;
}

// Every character in every kind: the sets are emptied first and keep their invariants, and
// the cell always shows its whole layout.
void TestGeometry::glyphCounts() {
    QFETCH(TIndicatorKind, kind);
    QFETCH(int, polygons);
    QFETCH(int, colonPolygons);
    QFETCH(int, vertices);
    PolygonSet lit, unlit;
    // Both sets start with a leftover polygon of a single point. If BuildGlyph appended to them,
    // the counts and the vertex numbers below would be wrong for the first character.
    appendPolygon(lit, {{1, 1}});
    appendPolygon(unlit, {{2, 2}});
    // The range covers ASCII, Latin and Cyrillic, including control characters and gaps in the
    // tables. The flag alternates with the code, and it may move the decimal point from one set to
    // the other but not change the sum.
    for (char16_t ch = 0; ch < 0x500; ++ch) {
        BuildGlyph({3, 4, 43, 74}, ch, ch % 2 == 0, settingsOf(kind), lit, unlit);
        QCOMPARE(lit.count + unlit.count, ch == u':' ? colonPolygons : polygons);
        for (const PolygonSet* set : {&lit, &unlit}) {
            QCOMPARE(set->count, set->vertex.size());
            QCOMPARE(set->points.size(), set->count * vertices);
            QVERIFY(std::ranges::all_of(set->vertex, [&](int n) { return n == vertices; }));
        }
    }
}

void TestGeometry::cellMetrics_data() {
    QTest::addColumn<IndicatorLayout>("layout");
    QTest::addColumn<CellMetrics>("expected");
    QTest::newRow("main window") << kMainWindow << CellMetrics{7, 51, 35};
    // Without a bevel kind the bevel widths 1 and 2 do not count, so the frame is 0 and the cells
    // are 65 high and 193 / 5 = 38 wide, rounded down.
    QTest::newRow("no frame") << IndicatorLayout{5, 193, 65, 0, bkNone, bkNone, 1, 2}
                              << CellMetrics{0, 65, 38};
    QTest::newRow("outer bevel only")
        << IndicatorLayout{5, 193, 65, 0, bkDown, bkNone, 3, 2} << CellMetrics{3, 59, 37};
    // The outer width 3 is ignored because its kind is bkNone: the frame is the gap 1 plus the
    // inner width 2. That leaves 40 - 6 = 34 in height and 94 / 4 = 23 in width.
    QTest::newRow("inner bevel only")
        << IndicatorLayout{4, 100, 40, 1, bkNone, bkUP, 3, 2} << CellMetrics{3, 34, 23};
    // Two frames of 6 need more than the height of 10, so the cells take the full height instead
    // of -2. The width still has room and is reduced as usual: (100 - 12) / 2 = 44.
    QTest::newRow("frame too thick")
        << IndicatorLayout{2, 100, 10, 2, bkUP, bkUP, 2, 2} << CellMetrics{6, 10, 44};
    // A negative frame is kept as an offset but does not enlarge the cells: they stay 65 high and
    // 38 wide, not 71 and 39.
    QTest::newRow("negative gap") << IndicatorLayout{5, 193, 65, -3, bkNone, bkNone, 1, 1}
                                  << CellMetrics{-3, 65, 38};
    // Five cells in three pixels get width 0, which is a valid result that the glyph functions
    // must cope with.
    QTest::newRow("cells of width 0")
        << IndicatorLayout{5, 3, 65, 0, bkNone, bkNone, 1, 1} << CellMetrics{0, 65, 0};
    // A frame beyond any screen is held at 2^28 pixels; the cells keep their limits.
    QTest::newRow("huge gap") << IndicatorLayout{5, 193, 65, INT_MAX, bkUP, bkDown, 2, 2}
                              << CellMetrics{1 << 28, 65, 38};
    // The sum is limited on the negative side too, and the cells again get the whole control, as
    // with the gap of -3.
    QTest::newRow("huge negative gap") << IndicatorLayout{5, 193, 65, INT_MIN, bkUP, bkDown, 2, 2}
                                       << CellMetrics{-(1 << 28), 65, 38};
    // Height and width are decided separately: 65 - 24 = 41 fits, while 20 - 24 is negative, so
    // the width falls back to 20 / 3 = 6.
    QTest::newRow("frame wider than the row")
        << IndicatorLayout{3, 20, 65, 12, bkNone, bkNone, 1, 1} << CellMetrics{12, 41, 6};
}

void TestGeometry::cellMetrics() {
    QFETCH(IndicatorLayout, layout);
    QFETCH(CellMetrics, expected);
    const CellMetrics m = ComputeCellMetrics(layout);
    QCOMPARE(m.frame, expected.frame);
    QCOMPARE(m.cellHeight, expected.cellHeight);
    QCOMPARE(m.cellWidth, expected.cellWidth);
}

void TestGeometry::cellUnits_data() {
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::addColumn<int>("signNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cells");
    const auto add = [](TIndicatorKind kind, int n, const char* text, const char* cells) {
        QTest::addRow("%d %d \"%s\"", int(kind), n, text)
            << kind << n << QString::fromUtf8(text) << QString::fromUtf8(cells);
    };
    add(ik9segment, 5, "00:00", "[0] [0] [:] [0] [0]");
    add(ik9segment, 5, "3:00", "[ ] [3] [:] [0] [0]");
    // A point joins the cell of the character before it, so "12.5" needs three cells. The text
    // stands at the right, and blanks fill the cells on its left.
    add(ik7segment, 4, "12.5", "[ ] [1] [2.] [5]");
    // With no character before it, a leading point is shown in a blank cell of its own.
    add(ik7segment, 3, ".5", "[ ] [ .] [5]");
    // A cell can hold one point. The second one finds the cell of the 1 already taken and gets its
    // own cell, as a character.
    add(ik7segment, 4, "1..2", "[ ] [1.] [.] [2]");
    add(ik7segment, 4, "..5", "[ ] [ .] [.] [5]");
    add(ik7segment, 4, ",,5", "[ ] [ .] [,] [5]");
    add(ik7segment, 4, "5..", "[ ] [ ] [5.] [.]");
    add(ik7segment, 4, "3,14", "[ ] [3.] [1] [4]");
    add(ik7segment, 4, "8.8.8.8.", "[8.] [8.] [8.] [8.]");
    add(ik7segment, 4, "123456", "[1] [2] [3] [4]");
    // Text that is too long loses its end, not its start. Joined points take up no cell, so four
    // digits remain here as in the row before.
    add(ik7segment, 4, "12.345", "[1] [2.] [3] [4]");
    add(ik7segment, 4, "1234.", "[1] [2] [3] [4.]");
    add(ik7segment, 1, "12", "[1]");
    add(ik7segment, 3, "", "[ ] [ ] [ ]");
    add(ik7segment, 3, ".", "[ ] [ ] [ .]");
    add(ik9segment, 3, ":.", "[ ] [ ] [:.]");
    add(ik14segment, 5, "1.5:", "[ ] [ ] [1.] [5] [:]");
    // In the dot matrix a point is a glyph like others and takes a whole cell, so the same text
    // that fills three segment cells fills four here.
    add(ik5x7matrix, 6, "12.5", "[ ] [ ] [1] [2] [.] [5]");
    add(ik5x7matrix, 4, "1234567", "[1] [2] [3] [4]");
    add(ik5x7matrix, 3, ".", "[ ] [ ] [.]");
}

void TestGeometry::cellUnits() {
    QFETCH(TIndicatorKind, kind);
    QFETCH(int, signNumber);
    QFETCH(QString, text);
    QFETCH(QString, cells);
    QCOMPARE(cellsText(CellUnits(text, signNumber, kind)), cells);
}

void TestGeometry::layoutCells_data() {
    QTest::addColumn<IndicatorLayout>("layout");
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("litCount");
    QTest::addColumn<int>("unlitCount");
    // A nine-segment cell shows 10 polygons, so five cells make 50. Four zeros light 6 each and
    // the colon 2, which is 26.
    QTest::newRow("main window") << kMainWindow << ik9segment << "00:00" << 26 << 24;
    QTest::newRow("all lit") << IndicatorLayout{4, 172, 36, 2, bkUP, bkDown, 2, 2} << ik7segment
                             << "8.8.8.8." << 32 << 0;
    QTest::newRow("all blank") << IndicatorLayout{4, 172, 36, 2, bkUP, bkDown, 2, 2} << ik7segment
                               << "    " << 0 << 32;
    QTest::newRow("5x7") << IndicatorLayout{6, 250, 80, 2, bkDown, bkUP, 1, 1} << ik5x7matrix
                         << "12.5" << 45 << 165;
    // The text gives a blank, the minus, 1 with its point, 5 and the colon: 0 + 1 + 3 + 5 + 2 = 11
    // lit out of 50.
    QTest::newRow("negative gap") << IndicatorLayout{5, 193, 65, -3, bkNone, bkNone, 1, 1}
                                  << ik9segment << "-1.5:" << 11 << 39;
    QTest::newRow("cells of width 0")
        << IndicatorLayout{5, 3, 65, 0, bkNone, bkNone, 1, 1} << ik7segment << "88888" << 35 << 5;
    // The frame is held at 2^28, so the cells lie far outside the control. They are still built in
    // full: 8 unlit polygons for the blank and 8 lit ones for the digit with its point.
    QTest::newRow("huge gap") << IndicatorLayout{2, 100, 40, INT_MAX, bkUP, bkDown, 2, 2}
                              << ik7segment << "8." << 8 << 8;
    // Colon dots in a seven-segment colon's cell only; in fourteen segments without the
    // centre verticals under them and the diagonals beside them.
    QTest::newRow("seven-segment colon")
        << IndicatorLayout{5, 193, 65, 4, bkUP, bkDown, 1, 2} << ik7segment << "12:34" << 18 << 24;
    QTest::newRow("fourteen-segment")
        << IndicatorLayout{4, 193, 65, 4, bkUP, bkDown, 1, 2} << ik14segment << "A:1." << 12 << 44;
}

// The cells of the string, each built at its rectangle in the row, gathered in cell order
// and moved inside the frame.
void TestGeometry::layoutCells() {
    QFETCH(IndicatorLayout, layout);
    QFETCH(TIndicatorKind, kind);
    QFETCH(QString, text);
    QFETCH(int, litCount);
    QFETCH(int, unlitCount);
    const GlyphSettings settings = settingsOf(kind, isThick);
    const CellMetrics m = ComputeCellMetrics(layout);
    // CellUnits gives one unit for each of the signNumber cells, padded or cut, which is why the
    // loop below can index by cell without a check.
    const QList<DisplayUnit> units = CellUnits(text, layout.signNumber, kind);
    PolygonSet expectedLit, expectedUnlit;
    for (int k = 0; k < layout.signNumber; ++k) {
        PolygonSet lit, unlit;
        // The cells stand side by side from x = 0 without the frame. The frame is added to both
        // sets once all cells are gathered, the same amount in x and y.
        const TRect cell{k * m.cellWidth, 0, (k + 1) * m.cellWidth, m.cellHeight};
        BuildGlyph(cell, units[k].ch, units[k].point, settings, lit, unlit);
        AppendPolygonSet(expectedLit, lit);
        AppendPolygonSet(expectedUnlit, unlit);
    }
    OffsetPoints(expectedLit.points, m.frame, m.frame);
    OffsetPoints(expectedUnlit.points, m.frame, m.frame);

    PolygonSet lit, unlit;
    LayoutCells(layout, text, settings, lit, unlit);
    // The counts worked out by hand come on top of the comparison of the sets. Both sets are made
    // by BuildGlyph, so a mistake in it would otherwise be the same on both sides and go
    // unnoticed.
    QCOMPARE(lit.count, litCount);
    QCOMPARE(unlit.count, unlitCount);
    compareSets(lit, expectedLit);
    compareSets(unlit, expectedUnlit);
}

// The sets are extended, not replaced; in the main window's display cell 5 starts at
// (147, 7).
void TestGeometry::layoutCellsAppends() {
    PolygonSet lit, unlit;
    // The polygons put in first have two points and one, unlike any glyph polygon, so that they
    // can be recognised afterwards and shift the following points by a known amount.
    appendPolygon(lit, {{-1, -1}, {-2, -2}});
    appendPolygon(unlit, {{-3, -3}});
    const GlyphSettings settings = settingsOf(ik9segment);
    LayoutCells(kMainWindow, u"    8", settings, lit, unlit);
    // The 8 lights its seven segments. Unlit are four blank cells of 10 polygons each, and the two
    // colon dots and the decimal point of the last cell.
    QCOMPARE(lit.count, 1 + 7);
    QCOMPARE(unlit.count, 1 + 4 * 10 + 3);
    QCOMPARE(lit.vertex.first(), 2);
    QCOMPARE(lit.points.first(), QPoint(-1, -1));
    QCOMPARE(unlit.points.first(), QPoint(-3, -3));
    // Built for a cell of the same size, 35 x 51, at the origin; the result is relative to the
    // cell and serves for both positions below.
    const Points segment1 = toPoints(BuildSegment({0, 0, 35, 51}, 1, settings));
    // Skips the two points that were there before. The frame of 7 plus four cells of 35 gives x =
    // 147.
    QCOMPARE(lit.points.mid(2, 6), shifted(segment1, 147, 7));
    // Skips the one earlier point; the first unlit polygon is segment 1 of the blank first cell,
    // which starts at the frame, (7, 7).
    QCOMPARE(unlit.points.mid(1, 6), shifted(segment1, 7, 7));
}

// Runs the tests without creating an application object, which is enough as long as they only
// calculate. A test that needs an event loop, a window or a QPixmap would need another main macro.
QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
