// A dashboard of three segment displays laid out in Qt Designer: a clock, a dot-matrix
// caption and the seconds turned on their side.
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
    // Lit segments in the white stored with the form.
    bool lit = false;
    for (int x = 0; x < picture.width() && !lit; ++x)
        lit = picture.pixelColor(x, picture.height() / 2) == Qt::white;
    expect(lit, "clock shows lit segments");
    expect(ui.caption->IndicatorKind() == TOrvexLiquidIndicator::ik5x7matrix, "caption kind");
    expect(ui.caption->InnerBevel() == TOrvexLiquidIndicator::bkNone, "caption bevel");
    // Turned by 90 degrees: a 120 x 40 indicator in a 40 x 120 box.
    expect(ui.seconds->IndicatorAngle() == 900, "seconds angle");
    expect(ui.seconds->size() == QSize(40, 120), "seconds box");
    expect(ui.seconds->IndicatorWidth() == 120 && ui.seconds->IndicatorHeight() == 40,
           "seconds indicator size");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    Ui::Dashboard ui;
    ui.setupUi(&window);
    // As a form loader would: every stored property is written, so the displays now take
    // their shape and picture from them.
    for (TOrvexLiquidIndicator* display : {ui.clock, ui.caption, ui.seconds})
        display->LoadFinished();

    if (app.arguments().contains(QStringLiteral("--check"))) return Check(window, ui);

    ShowTime(ui, QTime::currentTime());
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ui] { ShowTime(ui, QTime::currentTime()); });
    tick.start(1000);
    window.show();
    return app.exec();
}
