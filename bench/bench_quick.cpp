// The display in Qt Quick, frame by frame, in a window showing the main window's display as a
// SegmentDisplay: a frame in which only another item changed, against a frame after the
// display's text changed (one composition and a new texture). Each frame is rendered and
// read back by grabWindow. The counter "compositions" is the display's compositions per frame.

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

int compositions = 0;
QtMessageHandler previousHandler = nullptr;

// The display logs each composition to orvex.display.quick.
void CountCompositions(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "orvex.display.quick") == 0) {
        ++compositions;
        return;
    }
    previousHandler(type, context, text);
}

constexpr char kScene[] = R"(
import QtQuick
import Orvex.Display
Window {
    width: 220; height: 100
    property alias text: display.indicatorString
    property alias other: other.color
    SegmentDisplay {
        id: display
        x: 8; y: 8
        signNumber: 5; indicatorWidth: 193; indicatorHeight: 65; indicatorGap: 4
        indicatorKind: SegmentDisplay.Ik9segment; outerBevelWidth: 1
        indicatorString: "03:00"
    }
    Rectangle { id: other; x: 210; width: 10; height: 10 }
}
)";

struct Scene {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    Scene() {
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) qFatal("%s", qPrintable(component.errorString()));
        window->grabWindow();
    }
};

void Frames(benchmark::State& state, const char* property, const QVariant (&values)[2]) {
    Scene scene;
    int i = 0;
    const int before = compositions;
    for (auto _ : state) {
        scene.window->setProperty(property, values[i]);
        i ^= 1;
        benchmark::DoNotOptimize(scene.window->grabWindow().constBits());
    }
    state.counters["compositions"] =
        benchmark::Counter(compositions - before, benchmark::Counter::kAvgIterations);
}

void BM_QuickFrameDisplayUnchanged(benchmark::State& state) {
    Frames(state, "other", {QColor(Qt::black), QColor(Qt::white)});
}
BENCHMARK(BM_QuickFrameDisplayUnchanged);

void BM_QuickFrameNewText(benchmark::State& state) {
    Frames(state, "text", {QStringLiteral("02:59"), QStringLiteral("12:34")});
}
BENCHMARK(BM_QuickFrameNewText);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QML_IMPORT_PATH", ORVEX_QML_BUILD_DIR);
    QLoggingCategory::setFilterRules(QStringLiteral("orvex.display.quick.debug=true"));
    previousHandler = qInstallMessageHandler(CountCompositions);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
