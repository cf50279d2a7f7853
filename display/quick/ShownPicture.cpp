// The composed picture cut to what shows (see ShownPicture.h).
#include "ShownPicture.h"

#include <QList>
#include <QRect>
#include <cstring>

namespace orvex {

QRegion ScaledRegion(const QRegion& region, qreal ratio) {
    if (ratio == 1) return region;
    const auto scaled = [ratio](int edge) { return qRound(edge * ratio); };
    // Rounding keeps the order of the edges, so the rectangles stay sorted and apart; only
    // those that round to nothing are left out.
    QList<QRect> rects;
    rects.reserve(region.rectCount());
    for (const QRect& r : region) {
        const QRect s(QPoint(scaled(r.left()), scaled(r.top())),
                      QPoint(scaled(r.left() + r.width()) - 1, scaled(r.top() + r.height()) - 1));
        if (!s.isEmpty()) rects.append(s);
    }
    QRegion result;
    result.setRects(rects.constData(), int(rects.size()));
    return result;
}

QImage ShownPicture(const IndicatorComposer& composed, const QRegion& shape) {
    const QImage& picture = composed.CanvasBitmap();
    if (picture.isNull()) return {};
    QRegion shown = ScaledRegion(shape, picture.devicePixelRatio()) & picture.rect();
    if (composed.hasClipRGN()) shown &= composed.ClipRGN();
    if (shown.rectCount() == 1 && shown.boundingRect() == picture.rect()) return picture;

    // An opaque RGB32 pixel is the same word as the premultiplied ARGB one.
    QImage result(picture.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return {};
    result.fill(Qt::transparent);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    for (const QRect& r : shown)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(result.scanLine(y) + r.left() * 4, picture.constScanLine(y) + r.left() * 4,
                        std::size_t(r.width()) * 4);
    return result;
}

} // namespace orvex
