// The largest display the control composes: one bound on the work of a composition, in
// pixels, checked before anything is made, so that no property value can make a write
// take unbounded time or memory.
//
// Private to liborvex-display, not installed: the control's header says what the bound is.
#pragma once

#include <algorithm>
#include <cstdint>

namespace orvex {

// A composition takes at most this many pixels of work (2^26 = 67,108,864; a picture of
// 256 MiB).
// An 8K screen (7680 x 4320, 33 million device pixels) filled by one display takes half of
// it, whatever its density.
inline constexpr std::int64_t LargestPicture = std::int64_t(1) << 26;

// A cell's polygons cross every row of it however narrow it is, and each costs something
// however few its rows: each cell counts at least this many pixels wide, and the indicator
// at least this many pixels high.
inline constexpr std::int64_t LeastCellWork = 64;

// The lengths one composition works on, in pixels.
struct PictureExtent {
    std::int64_t width = 0; // the picture: the box of the turned indicator
    std::int64_t height = 0;
    std::int64_t indicatorWidth = 0; // the indicator before turning
    std::int64_t indicatorHeight = 0;
    std::int64_t cells = 0;
};

// Whether a composition stays within LargestPicture: the picture's width x height, and the
// indicator's, with each cell counted at least LeastCellWork pixels wide and the indicator
// at least LeastCellWork high. Exact for any lengths, also where their products would not
// fit 64 bits.
constexpr bool WithinPictureBound(const PictureExtent& e) {
    const auto within = [](std::int64_t a, std::int64_t b) {
        a = std::max<std::int64_t>(a, 0);
        b = std::max<std::int64_t>(b, 0);
        return a == 0 || b <= LargestPicture / a;
    };
    const std::int64_t cells = std::clamp<std::int64_t>(e.cells, 0, LargestPicture);
    return within(e.width, e.height) && within(std::max(e.indicatorWidth, cells * LeastCellWork),
                                               std::max(e.indicatorHeight, LeastCellWork));
}

} // namespace orvex
