#include "PicturePaint.h"

#include <QTransform>
#include <QtMath>

namespace orvex {

void PaintPicture(QPainter& painter, const QImage& picture, const QList<QRect>& rects) {
    const qreal ratio = picture.devicePixelRatio();
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), ratio) ||
        !qFuzzyCompare(device.m22(), ratio)) {
        for (const QRect& r : rects)
            painter.drawImage(QPointF(r.topLeft()) / ratio, picture, r);
        return;
    }
    // Through a scaled transformation the painter places each rectangle on its own, and at a
    // fractional density its edges round either way: neighbouring rectangles could leave a
    // column between them, or overlap. In device pixels every rectangle is a plain copy.
    // Device pixels from the control's corner, first moved onto the nearest whole pixel, then
    // taken back through the painter's own transformation. Only that transformation changes,
    // so only it is put back (saving the whole state costs more than the copies of a cell).
    const QTransform world = painter.worldTransform();
    const QTransform toDevicePixels =
        QTransform::fromTranslate(qRound(device.dx()), qRound(device.dy())) * device.inverted();
    painter.setWorldTransform(toDevicePixels);
    for (const QRect& r : rects)
        painter.drawImage(QRectF(r), picture, QRectF(r));
    painter.setWorldTransform(world);
}

} // namespace orvex
