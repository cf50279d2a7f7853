// The polygon sets of one display composition: cell layout, glyphs, the turn about the
// indicator's centre and the shift into the control.
#include "Geometry.h"
#include "Transforms.h"

#include <QSize>
#include <benchmark/benchmark.h>

using namespace orvex;

namespace {

struct Composition {
    IndicatorLayout layout;
    GlyphSettings settings;
    const char16_t* text;
    QSize upright; // the control's size at angle 0
    QSize turned;  // its size holding the indicator turned by 15 degrees
};

// The main window's display: five nine-segment cells showing the time.
const Composition kMainWindow{{5, 193, 65, 4, bkUP, bkDown, 1, 2},
                              {ik9segment, isNormal, maNone, false},
                              u"00:00",
                              {193, 65},
                              {204, 113}};

// A 20-cell dot-matrix line.
const Composition kDotMatrix{{20, 600, 60, 2, bkUP, bkDown, 2, 2},
                             {ik5x7matrix, isNormal, maNone, false},
                             u"Kettora: tea @ 03:00",
                             {600, 60},
                             {596, 213}};

// A 12-cell fourteen-segment line with a colon, whose cell shows other polygons than the rest.
const Composition kFourteenSegment{{12, 480, 60, 2, bkUP, bkDown, 2, 2},
                                   {ik14segment, isNormal, maNone, false},
                                   u"STOP 12:5.3",
                                   {480, 60},
                                   {479, 182}};

// One composition's polygon sets, in control coordinates, into sets that keep their
// capacity from the last composition as the control's do.
void BM_Compose(benchmark::State& state, const Composition& c) {
    const int angle = static_cast<int>(state.range(0));
    const QSize control = angle == 0 ? c.upright : c.turned;
    const IndicatorLayout& l = c.layout;
    PolygonSet lit, unlit;
    for (auto _ : state) {
        lit.clear();
        unlit.clear();
        LayoutCells(l, c.text, c.settings, lit, unlit);
        for (PolygonSet* set : {&lit, &unlit}) {
            RotatePointsAbout(set->points, l.indicatorWidth / 2, l.indicatorHeight / 2, angle);
            OffsetPoints(set->points, (control.width() - l.indicatorWidth) / 2,
                         (control.height() - l.indicatorHeight) / 2);
        }
        benchmark::DoNotOptimize(lit.points.data());
        benchmark::DoNotOptimize(unlit.points.data());
        benchmark::ClobberMemory();
    }
    state.counters["polygons"] = lit.count + unlit.count;
}
BENCHMARK_CAPTURE(BM_Compose, main_window, kMainWindow)->Arg(0)->Arg(150);
BENCHMARK_CAPTURE(BM_Compose, dot_matrix_20, kDotMatrix)->Arg(0)->Arg(150);
BENCHMARK_CAPTURE(BM_Compose, fourteen_segment_12, kFourteenSegment)->Arg(0)->Arg(150);

} // namespace

BENCHMARK_MAIN();
