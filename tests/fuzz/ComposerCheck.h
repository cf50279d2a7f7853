// A composition held to one from scratch: a new composer given every property of another
// composes the same box at the same ratio, and the two must agree in every pixel, the clip
// and the polygon sets; and a composition that redid only some cells changed nothing outside
// the rectangles it names. Shared by the fuzz target and the display tests.
#pragma once

#include "IndicatorComposer.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cstring>

namespace kettora::fuzz {

// A composer that has composed nothing, with every property (and the hover flag) of c.
inline orvex::IndicatorComposer FreshComposer(const orvex::IndicatorComposer& c) {
    orvex::IndicatorComposer f;
    f.setSignNumber(c.SignNumber());
    // Upright, a box resized from outside gives the indicator its size directly, also one
    // of 0, which a write would refuse.
    f.BoxResized(QSize(c.IndicatorWidth(), c.IndicatorHeight()));
    f.setIndicatorAngle(c.IndicatorAngle());
    f.setIndicatorGap(c.IndicatorGap());
    f.setIndicatorstring(c.Indicatorstring());
    f.setIndicatorKind(c.IndicatorKind());
    f.setInnerBevel(c.InnerBevel());
    f.setOuterBevel(c.OuterBevel());
    f.setInnerBevelWidth(c.InnerBevelWidth());
    f.setOuterBevelWidth(c.OuterBevelWidth());
    f.setColorScheme(c.ColorScheme());
    f.setBevelColor(c.BevelColor());
    f.setBackColor(c.BackColor());
    f.setNumberForeColor(c.NumberForeColor());
    f.setNumberForeColor1(c.NumberForeColor1());
    f.setNumberBackColor(c.NumberBackColor());
    f.setIndicatorStyle(c.IndicatorStyle());
    f.setMouseAction(c.MouseAction());
    f.setTransparentMode(c.TransparentMode());
    f.setBackMaterial(c.BackMaterial());
    f.setForeMaterial(c.ForeMaterial());
    f.setMaterialShadowMode(c.MaterialShadowMode());
    f.setMaterialMode(c.MaterialMode());
    f.setForeMaterialMode(c.ForeMaterialMode());
    f.setSmallDecimalPoint(c.SmallDecimalPoint());
    f.setMoused(c.Moused());
    return f;
}

// Empty when what c composed last equals a composition from scratch of its present
// properties in a box of that size at that ratio; else what differs first.
inline QString SameAsFromScratch(const orvex::IndicatorComposer& c, QSize box, qreal ratio) {
    orvex::IndicatorComposer fresh = FreshComposer(c);
    fresh.ComposeDisplay(box, ratio);
    const QImage& mine = c.CanvasBitmap();
    const QImage& theirs = fresh.CanvasBitmap();
    if (mine.size() != theirs.size())
        return QStringLiteral("picture %1x%2, from scratch %3x%4")
            .arg(mine.width())
            .arg(mine.height())
            .arg(theirs.width())
            .arg(theirs.height());
    for (int y = 0; y < mine.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(mine.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
        // Row by row first: the fuzzer compares every picture of every step.
        if (std::memcmp(a, b, std::size_t(mine.width()) * sizeof(QRgb)) == 0) continue;
        for (int x = 0; x < mine.width(); ++x)
            if (a[x] != b[x])
                return QStringLiteral("pixel %1,%2 is #%3, from scratch #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a[x] & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                    .arg(b[x] & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
    }
    if (c.hasClipRGN() != fresh.hasClipRGN() || c.ClipRects() != fresh.ClipRects() ||
        c.ClipRGN() != fresh.ClipRGN())
        return QStringLiteral("the clip differs from scratch");
    const auto same = [](const orvex::PolygonSet& a, const orvex::PolygonSet& b) {
        return std::ranges::equal(a.points, b.points) && std::ranges::equal(a.vertex, b.vertex) &&
               a.count == b.count;
    };
    if (!same(c.BlackSet(), fresh.BlackSet()) || !same(c.GraySet(), fresh.GraySet()))
        return QStringLiteral("the polygon sets differ from scratch");
    return {};
}

// Empty when the last composition of c, made after one that left `before` and `clipBefore`,
// changed no pixel and no part of the clip outside the rectangles it names; a composition
// of the whole picture may change anything.
inline QString ChangedOnlyWhereSaid(const orvex::IndicatorComposer& c, const QImage& before,
                                    const QRegion& clipBefore) {
    if (c.ComposedWhole()) return {};
    QRegion said;
    for (const QRect& r : c.ChangedRects())
        said += r;
    const QImage& after = c.CanvasBitmap();
    if (after.size() != before.size()) return QStringLiteral("a partial composition resized");
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(a, b, std::size_t(after.width()) * sizeof(QRgb)) == 0) continue;
        for (int x = 0; x < after.width(); ++x)
            if (a[x] != b[x] && !said.contains(QPoint(x, y)))
                return QStringLiteral("pixel %1,%2 changed outside the changed rectangles")
                    .arg(x)
                    .arg(y);
    }
    if (!(clipBefore ^ c.ClipRGN()).subtracted(said).isEmpty())
        return QStringLiteral("the clip changed outside the changed rectangles");
    return {};
}

} // namespace kettora::fuzz
