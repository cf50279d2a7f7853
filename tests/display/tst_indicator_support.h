// Shared set-up of the display control tests.
#pragma once

#include "OrvexLiquidIndicator.h"

#include <QCoreApplication>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

namespace indicator_test {

// A control on a parent, loaded as a form with no stored properties.
struct LoadedIndicator {
    QWidget parent;
    TOrvexLiquidIndicator* lcd = new TOrvexLiquidIndicator(&parent);
    LoadedIndicator() { lcd->LoadFinished(); }
};

// Handles the refreshes the control has posted to itself.
inline void HandleRefreshes() {
    QCoreApplication::sendPostedEvents(nullptr, TOrvexLiquidIndicator::RefreshEventType());
}

// An explicit $00BBGGRR colour as a pixel value.
constexpr QRgb Pixel(TColor c) {
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline QPolygon PolygonOf(const orvex::PolygonSet& set, int index) {
    qsizetype at = 0;
    for (int i = 0; i < index; ++i)
        at += set.vertex[i];
    return QPolygon(set.points.mid(at, set.vertex[index]));
}

// A point inside a convex polygon of a set: the mean of its vertices.
inline QPoint Inside(const orvex::PolygonSet& set, int index) {
    const QPolygon polygon = PolygonOf(set, index);
    QPoint sum;
    for (const QPoint& p : polygon)
        sum += p;
    return sum / int(polygon.size());
}

// The set as Qt's own even-odd regions make it: each polygon's region, combined by XOR.
inline QRegion QtRegionOf(const orvex::PolygonSet& set) {
    QRegion region;
    for (int i = 0; i < int(set.vertex.size()); ++i)
        region ^= QRegion(PolygonOf(set, i), Qt::OddEvenFill);
    return region;
}

inline bool SameRegion(const QRegion& a, const QRegion& b) {
    return (a ^ b).isEmpty();
}

} // namespace indicator_test
