// The cost of showing the time on the main window's display: one composition plus one
// paint of the segment display, against QLCDNumber painting the same five characters at
// the same size, and the same on a screen of two device pixels per pixel; a one-digit
// change against a whole composition; and a redraw with a large back material against one
// without. The ratios are printed at the end.

#include "MainDisplay.h"
#include "OrvexLiquidIndicator_p.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLCDNumber>
#include <benchmark/benchmark.h>

namespace {

// The countdown's texts, a second apart: mostly one digit changes, at times more.
QString Countdown(int tick) {
    const int s = 3599 - tick % 3600;
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// At the given number of device pixels per pixel, painted onto a surface of that density:
// each tick the countdown's next text is written, composed and painted, as the timer shows
// it. With `whole`, a colour is changed too, so that the whole picture is composed, as
// after any write but the text's.
void ComposeAndPaint(benchmark::State& state, qreal ratio, bool whole) {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->setPictureRatio(ratio);
    SetUpMainDisplay(*lcd);
    QImage target(TOrvexLiquidIndicatorPrivate::get(lcd)->PictureSize(),
                  QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    int tick = 0;
    for (auto _ : state) {
        if (whole) lcd->setNumberForeColor(tick % 2 ? 0x00363636 : 0x00363637);
        lcd->setIndicatorstring(Countdown(tick++));
        lcd->render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_OrvexComposeAndPaint(benchmark::State& state) {
    ComposeAndPaint(state, 1, false);
}
BENCHMARK(BM_OrvexComposeAndPaint);

void BM_OrvexComposeAndPaintRatio2(benchmark::State& state) {
    ComposeAndPaint(state, 2, false);
}
BENCHMARK(BM_OrvexComposeAndPaintRatio2);

void BM_OrvexComposeWholeAndPaint(benchmark::State& state) {
    ComposeAndPaint(state, 1, true);
}
BENCHMARK(BM_OrvexComposeWholeAndPaint);

// The composition alone: one digit changed (the last, 00:00 and 00:01 in turn), against the
// whole picture composed again (the posted refresh of a colour scheme or of hover).
void BM_OrvexOneDigit(benchmark::State& state) {
    orvex::IndicatorComposer c;
    c.setIndicatorKind(orvex::ik9segment);
    c.setSignNumber(5);
    c.setIndicatorWidth(193);
    c.setIndicatorHeight(65);
    c.setIndicatorGap(4);
    c.setOuterBevelWidth(1);
    const QString texts[] = {QStringLiteral("00:00"), QStringLiteral("00:01")};
    const bool whole = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        if (whole) c.setNumberForeColor(i ? 0x00363636 : 0x00363637);
        c.setIndicatorstring(texts[i]);
        i ^= 1;
        c.ComposeDisplay(c.RotatedExtent(), 1);
        benchmark::DoNotOptimize(c.CanvasBitmap().constBits());
    }
}
BENCHMARK(BM_OrvexOneDigit)->Arg(0)->Arg(1);

// A size write, the window resized with it, and the refresh it posts handled: one
// composition where the outcome is the same as two.
void BM_OrvexSizeWrite(benchmark::State& state) {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    SetUpMainDisplay(*lcd);
    const orvex::IndicatorComposer& composed = TOrvexLiquidIndicatorPrivate::get(lcd)->composer;
    const int before = composed.Compositions();
    int i = 0;
    for (auto _ : state) {
        lcd->setIndicatorWidth(193 + (i ^= 1));
        QCoreApplication::sendPostedEvents(lcd, TOrvexLiquidIndicatorPrivate::RefreshEventType());
        benchmark::DoNotOptimize(composed.CanvasBitmap().constBits());
    }
    state.counters["compositions"] =
        double(composed.Compositions() - before) / double(state.iterations());
}
BENCHMARK(BM_OrvexSizeWrite);

// A new text on every tick: the write that the countdown makes.
void BM_OrvexTextWrite(benchmark::State& state) {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    SetUpMainDisplay(*lcd);
    const QString texts[] = {QStringLiteral("00:00"), QStringLiteral("12:59")};
    const orvex::IndicatorComposer& composed = TOrvexLiquidIndicatorPrivate::get(lcd)->composer;
    int i = 0;
    for (auto _ : state) {
        lcd->setIndicatorstring(texts[i]);
        i ^= 1;
        benchmark::DoNotOptimize(composed.CanvasBitmap().constBits());
    }
}
BENCHMARK(BM_OrvexTextWrite);

// A redraw, a new text composed and painted, without a material (argument 0) and with a
// 4000 x 3000 back material (1), a photograph's size, laid over the background, the bevels
// and the unlit segments as it was made when it was written.
void BM_OrvexRedrawMaterial(benchmark::State& state) {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    SetUpMainDisplay(*lcd);
    if (state.range(0) != 0) {
        QImage material(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < material.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(material.scanLine(y));
            for (int x = 0; x < material.width(); ++x)
                row[x] = qRgb(x * 7, y * 3, x ^ y);
        }
        lcd->setBackMaterial(material);
    }
    QImage target(TOrvexLiquidIndicatorPrivate::get(lcd)->PictureSize(),
                  QImage::Format_ARGB32_Premultiplied);
    const QString texts[] = {QStringLiteral("00:00"), QStringLiteral("12:59")};
    int i = 0;
    for (auto _ : state) {
        lcd->setIndicatorstring(texts[i]);
        i ^= 1;
        lcd->render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_OrvexRedrawMaterial)->Arg(0)->Arg(1);

// The span fill alone: the lit and unlit sets of the main window's display, enlarged by
// the argument. At 10 times they still take the row bits, at 21 times the edge walk.
void BM_SpanFill(benchmark::State& state) {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    SetUpMainDisplay(*lcd);
    const int scale = int(state.range(0));
    lcd->setIndicatorWidth(193 * scale);
    lcd->setIndicatorHeight(65 * scale);
    const orvex::IndicatorComposer& composed = TOrvexLiquidIndicatorPrivate::get(lcd)->composer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvex::RasterizeSet(composed.BlackSet()).size());
        benchmark::DoNotOptimize(orvex::RasterizeSet(composed.GraySet()).size());
    }
}
BENCHMARK(BM_SpanFill)->Arg(1)->Arg(10)->Arg(21);

void BM_QLCDNumberPaint(benchmark::State& state) {
    QLCDNumber lcd(5);
    lcd.resize(193, 65);
    lcd.display(QStringLiteral("00:00"));
    QImage target(lcd.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        lcd.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_QLCDNumberPaint);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&](const char* name) { return reporter.Time(name); };
    const double lcd = time("BM_QLCDNumberPaint");
    if (lcd > 0 && time("BM_OrvexComposeAndPaint") > 0) {
        std::printf("segment display / QLCDNumber, a new text composed and painted: %.3f\n",
                    time("BM_OrvexComposeAndPaint") / lcd);
        std::printf("segment display / QLCDNumber, the whole picture composed and painted: %.3f\n",
                    time("BM_OrvexComposeWholeAndPaint") / lcd);
        std::printf("segment display at ratio 2 / at ratio 1 (a new text): %.1f times\n",
                    time("BM_OrvexComposeAndPaintRatio2") / time("BM_OrvexComposeAndPaint"));
    }
    if (time("BM_OrvexOneDigit/1") > 0)
        std::printf("one digit changed / the whole picture composed: %.3f\n",
                    time("BM_OrvexOneDigit/0") / time("BM_OrvexOneDigit/1"));
    if (time("BM_OrvexRedrawMaterial/0") > 0 && time("BM_OrvexRedrawMaterial/1") > 0)
        std::printf("redraw with a 4000 x 3000 back material / without: %.2f times\n",
                    time("BM_OrvexRedrawMaterial/1") / time("BM_OrvexRedrawMaterial/0"));
    benchmark::Shutdown();
    return 0;
}
