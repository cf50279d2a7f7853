// A dashboard of three segment displays laid out in a grid in Qt Designer: a clock in the
// csBlack scheme, a dot-matrix caption in csOrvex with its own lit colour, and the seconds
// turned on their side.
//   orvex-dashboard          shows the dashboard, ticking
//   orvex-dashboard --check  builds it once, checks what the form set, and exits (0: all well)

#include "ui_dashboard.h"

#include <orvex/OrvexLiquidIndicator.h>

#include <QApplication>
#include <QTime>
#include <QTimer>
#include <cstdio>

namespace {

void ShowTime(Ui::Dashboard& ui, const QTime& time) {
    ui.clock->setIndicatorstring(time.toString(QStringLiteral("hh:mm:ss")));
    ui.seconds->setIndicatorstring(time.toString(QStringLiteral("ss")));
}

// What the form asked for, as a program would see it; the failures on standard error.
int Check(QWidget& window, Ui::Dashboard& ui) {
    int failures = 0;
    const auto expect = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "orvex-dashboard: %s\n", what);
            ++failures;
        }
    };
    ShowTime(ui, QTime(12, 34, 56));
    window.show();
    QApplication::processEvents();

    expect(ui.clock->IndicatorKind() == TOrvexLiquidIndicator::ik9segment, "clock kind");
    expect(ui.clock->Indicatorstring() == QLatin1String("12:34:56"), "clock text");
    expect(ui.clock->size() == QSize(280, 64), "clock size");
    const QImage picture = ui.clock->grab().toImage();
    expect(picture.deviceIndependentSize() == QSizeF(280, 64), "clock picture size");
    // The csBlack scheme chosen in Designer: white lit segments on black.
    bool lit = false;
    for (int x = 0; x < picture.width() && !lit; ++x)
        lit = picture.pixelColor(x, picture.height() / 2) == Qt::white;
    expect(lit, "clock shows white lit segments");
    expect(picture.pixelColor(5, 32) == Qt::black, "clock shows a black background");
    expect(ui.caption->IndicatorKind() == TOrvexLiquidIndicator::ik5x7matrix, "caption kind");
    expect(ui.caption->InnerBevel() == TOrvexLiquidIndicator::bkNone, "caption bevel");
    // The csOrvex scheme, and the lit colour picked beside it.
    expect(ui.caption->backColor() == QColor(0, 0, 160), "caption background");
    expect(ui.caption->numberForeColor() == QColor(255, 170, 0), "caption lit colour");
    // Turned by 90 degrees: a 120 x 40 indicator in a 40 x 120 box.
    expect(ui.seconds->IndicatorAngle() == 900, "seconds angle");
    expect(ui.seconds->size() == QSize(40, 120), "seconds box");
    expect(ui.seconds->IndicatorWidth() == 120 && ui.seconds->IndicatorHeight() == 40,
           "seconds indicator size");
    // Laid out side by side, each at its own size.
    expect(!ui.clock->geometry().intersects(ui.caption->geometry()) &&
               !ui.clock->geometry().intersects(ui.seconds->geometry()) &&
               !ui.caption->geometry().intersects(ui.seconds->geometry()),
           "displays laid out apart");
    expect(ui.caption->size() == QSize(280, 48), "caption size");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    Ui::Dashboard ui;
    // Every property the form stores is written in setupUi, and each display shows it.
    ui.setupUi(&window);

    if (app.arguments().contains(QStringLiteral("--check"))) return Check(window, ui);

    ShowTime(ui, QTime::currentTime());
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ui] { ShowTime(ui, QTime::currentTime()); });
    tick.start(1000);
    window.show();
    return app.exec();
}
