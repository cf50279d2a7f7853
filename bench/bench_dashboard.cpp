// A dashboard: 1,000 copies of the main window's display in one window, every one counting
// down its own time, so that each frame every text changes and the window is repainted;
// against the same window of 1,000 QLCDNumber. The CPU time of a frame and the ratio are
// printed at the end: at 60 frames a second a frame has 16.7 ms.

#include "MainDisplay.h"
#include "OrvexLiquidIndicator.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QGridLayout>
#include <QLCDNumber>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Displays = 1000;
constexpr int Columns = 25;

// The countdown's texts, from 59:59 down to 00:00.
const std::vector<QString>& Texts() {
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        for (int s = 0; s < 3600; ++s)
            t.push_back(QStringLiteral("%1:%2")
                            .arg(s / 60, 2, 10, QLatin1Char('0'))
                            .arg(s % 60, 2, 10, QLatin1Char('0')));
        return t;
    }();
    return texts;
}

// Display i shows second (start_i - frame), each starting elsewhere, so that on a frame
// most displays change one digit and some change more, as clocks do.
const QString& TextAt(int display, int frame) {
    const int start = (display * 7919) % 3600;
    return Texts()[std::size_t(((start - frame) % 3600 + 3600) % 3600)];
}

// Shows the window, waits until it can be painted and paints it whole, so that the frames
// measured repaint only what changed.
void ShowAndSettle(QWidget& window) {
    window.show();
    for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}

// One frame: every display gets its next text, then the window repaints what changed.
template <typename Write> void Frames(benchmark::State& state, QWidget& window, Write write) {
    ShowAndSettle(window);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < Displays; ++i)
            write(i, TextAt(i, frame));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void BM_OrvexDashboard(benchmark::State& state) {
    QWidget window;
    std::vector<TOrvexLiquidIndicator*> lcds;
    for (int i = 0; i < Displays; ++i) {
        auto* lcd = new TOrvexLiquidIndicator(&window);
        SetUpMainDisplay(*lcd);
        lcd->move(8 + (i % Columns) * 197, 8 + (i / Columns) * 69);
        lcds.push_back(lcd);
    }
    window.resize(16 + Columns * 197, 16 + (Displays / Columns) * 69);
    Frames(state, window,
           [&](int i, const QString& text) { lcds[std::size_t(i)]->setIndicatorstring(text); });
}
BENCHMARK(BM_OrvexDashboard)->Unit(benchmark::kMillisecond);

void BM_QLCDNumberDashboard(benchmark::State& state) {
    QWidget window;
    std::vector<QLCDNumber*> lcds;
    for (int i = 0; i < Displays; ++i) {
        auto* lcd = new QLCDNumber(5, &window);
        lcd->setGeometry(8 + (i % Columns) * 197, 8 + (i / Columns) * 69, 193, 65);
        lcd->display(QStringLiteral("00:00"));
        lcds.push_back(lcd);
    }
    window.resize(16 + Columns * 197, 16 + (Displays / Columns) * 69);
    Frames(state, window, [&](int i, const QString& text) { lcds[std::size_t(i)]->display(text); });
}
BENCHMARK(BM_QLCDNumberDashboard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Time("BM_OrvexDashboard");
    const double theirs = reporter.Time("BM_QLCDNumberDashboard");
    if (ours > 0 && theirs > 0)
        std::printf("1,000 displays, a frame: %.1f ms of CPU; QLCDNumber %.1f ms; ratio %.3f\n",
                    ours, theirs, ours / theirs);
    benchmark::Shutdown();
    return 0;
}
