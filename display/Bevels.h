// The bevel rings of the segment display: their trapezoids and which of them face the
// light, which always seems to come from the top left of the screen.
#pragma once

#include "OrvexTypes.h"

#include <array>

// Exported from the library: the control's header and the tests use these.
#pragma GCC visibility push(default)
namespace orvex {

// Which way the indicator's own top edge faces on screen after turning.
enum class FacingCase : std::uint8_t { Upright, QuarterLeft, UpsideDown, QuarterRight };

// Exact for every whole angle in tenths of a degree, the diagonals included: 450 to 1350
// (modulo 3600) face left, 1351 to 2249 are upside down, 2250 to 3150 face right.
constexpr FacingCase FacingCaseOf(int angle) {
    const int a = ((angle % 3600) + 3600) % 3600;
    if (a >= 450 && a <= 1350) return FacingCase::QuarterLeft;
    if (a >= 2250 && a <= 3150) return FacingCase::QuarterRight;
    if (a > 1350 && a < 2250) return FacingCase::UpsideDown;
    return FacingCase::Upright;
}

// The sides of a ring as they lie on the unturned indicator.
enum class BevelSide : std::uint8_t { Top, Left, Bottom, Right };
using Trapezoid = std::array<QPoint, 4>;

// The trapezoid of one side of a ring with inset u and width w on an iw x ih indicator,
// in indicator coordinates.
Trapezoid BevelTrapezoid(BevelSide side, int iw, int ih, int u, int w);

// The two sides facing the top left of the screen, then the two facing the bottom right,
// each pair in painting order.
struct LightedSides {
    std::array<BevelSide, 2> upperLeft;
    std::array<BevelSide, 2> lowerRight;
};
LightedSides LightedSidesOf(FacingCase facing);

} // namespace orvex
#pragma GCC visibility pop
