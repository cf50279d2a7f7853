// What the display shows of a composed picture: the pixels the widget would copy to its
// window, the rest transparent, so that whatever lies beneath shows there as a widget's
// parent does.
#pragma once

#include "IndicatorComposer.h"

#include <QImage>
#include <QRegion>

namespace orvex {

// The region, in the box's own pixels, in the picture's pixels at `ratio` device pixels per
// pixel: each edge scaled and rounded, so that neighbouring rectangles still meet.
QRegion ScaledRegion(const QRegion& region, qreal ratio);

// The last composition's picture where it shows: inside `shape` (the turned indicator, in
// the box's own pixels) and, in the transparent modes, inside the clip region; transparent
// elsewhere (premultiplied ARGB). The picture itself where every pixel shows; null where
// there is none.
QImage ShownPicture(const IndicatorComposer& composed, const QRegion& shape);

} // namespace orvex
