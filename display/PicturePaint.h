// Copying the composed picture onto the screen: device pixel for device pixel wherever the
// screen has the picture's density, whatever fraction of a device pixel the control's
// position falls on.
#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>

// Private to liborvex-display, not installed.
namespace orvex {

// Draws the rectangles of the picture (in its own pixels) with the painter, at the picture's place
// in the painter's logical coordinates: the picture's top-left corner at (0, 0), each of its pixels
// devicePixelRatio() device pixels wide. Where the painter's device has that density and nothing
// turns or shears the picture, each rectangle is copied onto the device pixels, the picture's
// corner on the device pixel nearest to (0, 0), so that neighbouring rectangles meet without a gap
// or an overlap. Anything else (another density, a turned painter) is drawn through the painter's
// transformation.
void PaintPicture(QPainter& painter, const QImage& picture, const QList<QRect>& rects);

} // namespace orvex
