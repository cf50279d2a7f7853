// A clock face in QML: the hours and minutes on nine-segment cells, the seconds turned on
// their side, the date on a dot matrix (Main.qml).
//   orvex-quick-clock          shows the clock, ticking
//   orvex-quick-clock --check  shows 12:34:56 once, checks what the window shows, and exits
//                              (0: all well)

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

namespace {

// What the scene shows, as a person would see it; the failures on standard error.
int Check(QQuickWindow& window) {
    int failures = 0;
    const auto expect = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "orvex-quick-clock: %s\n", what);
            ++failures;
        }
    };
    auto* clock = window.findChild<QQuickItem*>(QStringLiteral("clock"));
    auto* seconds = window.findChild<QQuickItem*>(QStringLiteral("seconds"));
    expect(clock && seconds, "displays");
    if (!clock || !seconds) return 1;
    expect(clock->property("indicatorString").toString() == QLatin1String("12:34"), "clock text");
    expect(clock->size() == QSizeF(240, 80), "clock size");
    // Turned on its side: an 80 x 40 indicator in a 40 x 80 box.
    expect(seconds->size() == QSizeF(40, 80), "seconds box");

    const QImage shown = window.grabWindow();
    const qreal ratio = shown.devicePixelRatio();
    const QRectF place = clock->mapRectToScene(clock->boundingRect());
    const QColor lit = clock->property("numberForeColor").value<QColor>();
    bool litShown = false;
    for (int x = int(place.left() * ratio); x < int(place.right() * ratio) && !litShown; ++x)
        litShown = shown.pixelColor(x, int(place.center().y() * ratio)) == lit;
    expect(litShown, "clock shows lit segments");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const bool check = app.arguments().contains(QStringLiteral("--check"));
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("frozen"), check}});
    engine.load(QUrl(QStringLiteral("qrc:/OrvexClock/Main.qml")));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects()[0]);
    if (!window) return 1; // the engine has said why
    return check ? Check(*window) : app.exec();
}
