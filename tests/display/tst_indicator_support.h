// Shared set-up of the display control tests.
#pragma once

#include "OrvexLiquidIndicator_p.h"

#include <QCoreApplication>
#include <QPaintEvent>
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
    QCoreApplication::sendPostedEvents(nullptr, TOrvexLiquidIndicatorPrivate::RefreshEventType());
}

// The control's private side, and what it composed: the picture, the clip region, the
// polygon sets, the bevel faces, the material shades, the count of compositions.
inline const TOrvexLiquidIndicatorPrivate* Private(const TOrvexLiquidIndicator* lcd) {
    return TOrvexLiquidIndicatorPrivate::get(lcd);
}
inline const TOrvexLiquidIndicatorPrivate* Private(const TOrvexLiquidIndicator& lcd) {
    return Private(&lcd);
}
inline const orvex::IndicatorComposer& Composed(const TOrvexLiquidIndicator* lcd) {
    return Private(lcd)->composer;
}
inline const orvex::IndicatorComposer& Composed(const TOrvexLiquidIndicator& lcd) {
    return Composed(&lcd);
}

// An explicit $00BBGGRR colour as a pixel value.
constexpr QRgb Pixel(orvex::TColor c) {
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

// Notes the regions of the paint events a widget gets.
class PaintRegions : public QObject {
  public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace indicator_test
