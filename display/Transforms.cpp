// The point transforms of the segment display: shifting point arrays and turning them
// about the origin or about a centre, by any angle in tenths of a degree.
#include "Transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace orvex {

namespace {

// --- Rotation. Each point keeps its distance from the origin and turns by the angle; the
// results are rounded halves to even.

constexpr double kPi = std::numbers::pi;

double turnRadians(int angle) {
    return angle * kPi / 1800;
}

// A rounded coordinate held to the integer range: points of an indicator far larger than
// any screen still turn without overflow (they lie far off the picture either way).
int toCoordinate(double rounded) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(rounded, lowest, highest));
}

int roundHalfEven(double x) {
    return toCoordinate(std::nearbyint(x));
}

// The same rounding without a library call, for |x| < 2^51: x + 1.5 · 2^52 keeps no bits
// below the unit, so that addition rounds x as the default mode does (halves to even, the
// constant being even), and taking the constant away again is exact.
double roundHalfEvenInline(double x) {
    constexpr double shift = 6755399441055744.0;
    return (x + shift) - shift;
}

// The polar angle of (x, y) in a y-up frame, plus theta; the vertical axis has its own
// branches.
double polarAngle(int x, int y, double theta) {
    // -Y is formed as an integer, so a point on the x-axis has the angle +0 or pi, never
    // -pi: the sign of zero decides which way a result exactly half a pixel off rounds.
    if (x != 0) return std::atan2(static_cast<double>(-std::int64_t{y}) / 1000, x / 1000.0) + theta;
    if (y > 0) return theta - kPi / 2;
    return theta + kPi / 2;
}

double distance(int x, int y) {
    return std::sqrt(static_cast<double>(std::int64_t{x} * x + std::int64_t{y} * y));
}

// One point turned by the polar formula, r·cos φ and −r·sin φ, rounded and then shifted.
QPoint rotatePolar(QPoint p, double theta, QPoint shift) {
    const double r = distance(p.x(), p.y());
    const double phi = polarAngle(p.x(), p.y(), theta);
    return {toCoordinate(std::nearbyint(r * std::cos(phi)) + shift.x()),
            toCoordinate(-std::nearbyint(r * std::sin(phi)) + shift.y())};
}

} // namespace

// --- Point transforms.

void OffsetPoints(QPoint* points, qsizetype n, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    // Summed in 64 bits and held to the integer range, as the turn holds its results.
    const auto add = [](int v, int d) {
        return int(std::clamp<std::int64_t>(std::int64_t{v} + d, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
    };
    for (qsizetype i = 0; i < n; ++i)
        points[i] = QPoint(add(points[i].x(), dx), add(points[i].y(), dy));
}

namespace {

// Turns every point about the origin and then adds shift to it, in one pass.
//
// The polar formula costs an arctangent, a sine and a cosine per point. The same turn is
// x·cos θ + y·sin θ and x·sin θ − y·cos θ with cos θ and sin θ taken once; both ways stay
// within (|x| + |y|)·(|θ| + 8)·1e-14 of the exact value, so they round alike except where
// a result lies that close to a half, and there the polar formula decides.
void rotateAndShift(QPoint* points, qsizetype n, double theta, QPoint shift) {
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double tolerance = (std::abs(theta) + 8) * 1e-14;
    for (qsizetype i = 0; i < n; ++i) {
        const int x = points[i].x();
        const int y = points[i].y();
        if (x == 0 && y == 0) { // the origin stays where it is
            points[i] += shift;
            continue;
        }
        const double nx = x * c + y * s;
        const double ny = x * s - y * c;
        const double rx = roundHalfEvenInline(nx);
        const double ry = roundHalfEvenInline(ny);
        const double margin = (std::abs(double(x)) + std::abs(double(y))) * tolerance;
        if (std::abs(std::abs(nx - rx) - 0.5) <= margin ||
            std::abs(std::abs(ny - ry) - 0.5) <= margin) [[unlikely]] {
            points[i] = rotatePolar(points[i], theta, shift);
        } else {
            points[i] = QPoint(toCoordinate(rx + shift.x()), toCoordinate(shift.y() - ry));
        }
    }
}

} // namespace

// At angle 0 the polar formula gives back every point, and the centre's correction is 0:
// their errors are far below half a pixel.
void RotatePoints(QPoint* points, qsizetype n, int angle) {
    if (angle == 0) return;
    rotateAndShift(points, n, turnRadians(angle), QPoint());
}

void RotatePointsAbout(QPoint* points, qsizetype n, int cx, int cy, int angle) {
    if (angle == 0) return;
    // The centre's own displacement under RotatePoints, taken back so the centre stays put.
    const double theta = turnRadians(angle);
    QPoint correction;
    const double d = distance(cx, cy);
    if (std::nearbyint(d) != 0) {
        const double psi = polarAngle(cx, cy, theta);
        correction =
            QPoint(roundHalfEven(cx - d * std::cos(psi)), roundHalfEven(cy + d * std::sin(psi)));
    }
    rotateAndShift(points, n, theta, correction);
}

} // namespace orvex
