#include "Bevels.h"

#include <algorithm>

namespace orvex {

Trapezoid BevelTrapezoid(BevelSide side, int iw, int ih, int u, int w) {
    // A ring can be set far wider than any picture; beyond this the ring lies wholly off
    // the picture all the same, and the corners stay well inside integer range when turned.
    constexpr int Far = 1 << 26;
    u = std::min(u, Far);
    w = std::min(w, Far);
    // Neighbouring sides meet along the diagonals of the ring's corners.
    const int l = u;
    const int t = u;
    const int r = iw - u;
    const int b = ih - u;
    switch (side) {
    case BevelSide::Top:
        return {QPoint(l, t), QPoint(r, t), QPoint(r - w, t + w), QPoint(l + w, t + w)};
    case BevelSide::Left:
        return {QPoint(l, t), QPoint(l, b), QPoint(l + w, b - w), QPoint(l + w, t + w)};
    case BevelSide::Bottom:
        return {QPoint(l, b), QPoint(l + w, b - w), QPoint(r - w, b - w), QPoint(r, b)};
    case BevelSide::Right:
        break;
    }
    return {QPoint(r, b), QPoint(r - w, b - w), QPoint(r - w, t + w), QPoint(r, t)};
}

LightedSides LightedSidesOf(FacingCase facing) {
    using enum BevelSide;
    switch (facing) {
    case FacingCase::Upright:
        return {{Top, Left}, {Bottom, Right}};
    case FacingCase::QuarterLeft:
        return {{Top, Right}, {Left, Bottom}};
    case FacingCase::UpsideDown:
        return {{Bottom, Right}, {Top, Left}};
    case FacingCase::QuarterRight:
        break;
    }
    return {{Left, Bottom}, {Right, Top}};
}

} // namespace orvex
