// A counter that was written for QLCDNumber, moved to the segment display by changing the
// class in its Designer form and how the display is made, nothing else: the form's
// connection editor wires the spin box's valueChanged(int) to display(int), the program
// switches to hex digits with setHexMode(), and overflow() says when a number is too long.
// The display's colours follow the palette, so the window's style sheet, a palette change
// and the disabled state show on it, as on QLCDNumber.
//   orvex-lcd-number          shows the counter
//   orvex-lcd-number --check  drives it once beside a QLCDNumber wired the same way, checks
//                             that both show the same numbers and what the screen shows,
//                             and exits (0: all well)

#include "ui_counter.h"

#include <orvex/OrvexLiquidIndicator.h>

#include <QApplication>
#include <QLCDNumber>
#include <QPalette>
#include <cstdio>

namespace {

// How the display is made: its colours are the palette's, as a QLCDNumber's are.
void FollowPalette(TOrvexLiquidIndicator* lcd) {
    lcd->setBackColor(orvex::clBtnFace);
    lcd->setBevelColor(orvex::clBtnFace);
    lcd->setNumberBackColor(orvex::clBtnFace);
    lcd->setNumberForeColor(orvex::clWindowText);
}

// The part written for QLCDNumber, unchanged: hex digits, and a word when a number is too
// long.
template <typename Lcd> void SetUp(Lcd* lcd, QLabel* status) {
    lcd->setHexMode();
    QObject::connect(lcd, &Lcd::overflow, status,
                     [status] { status->setText(QStringLiteral("Too long")); });
}

// How many pixels of the display on screen have that colour.
int CountOf(TOrvexLiquidIndicator* lcd, const QColor& color) {
    const QImage shown = lcd->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            n += shown.pixelColor(x, y) == color;
    return n;
}

int Check(QWidget& window, Ui::Counter& ui) {
    int failures = 0;
    const auto expect = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "orvex-lcd-number: %s\n", what);
            ++failures;
        }
    };
    // The same counter on QLCDNumber, for what it shows.
    QLCDNumber reference(4);
    QLabel referenceStatus;
    SetUp(&reference, &referenceStatus);
    QObject::connect(ui.spin, &QSpinBox::valueChanged, &reference,
                     qOverload<int>(&QLCDNumber::display));
    window.show();
    for (const int n : {0, 9, 10, 255, 48879, 65535, 65536, 70000, 12}) {
        ui.spin->setValue(n);
        expect(ui.lcd->intValue() == reference.intValue(), "the same number as QLCDNumber");
        expect(ui.status->text() == referenceStatus.text(), "overflow as QLCDNumber");
    }
    expect(ui.lcd->Indicatorstring() == QLatin1String("c"), "hex digits");
    ui.spin->setValue(0xbeef);
    expect(ui.lcd->Indicatorstring() == QLatin1String("beef"), "four hex digits");
    // The window's style sheet gives the display its colours.
    expect(CountOf(ui.lcd, QColor(0x1a, 0x5f, 0xb4)) > 100, "style sheet's lit colour");
    // A palette change, as a dark theme switched on.
    QPalette dark = window.palette();
    dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6e, 0x71, 0x75));
    window.setStyleSheet(QString());
    window.setPalette(dark);
    expect(CountOf(ui.lcd, QColor(0xfc, 0xfc, 0xfc)) > 100, "palette change");
    // Disabled through the form's connection: the disabled text colour.
    const int lit = CountOf(ui.lcd, QColor(0xfc, 0xfc, 0xfc));
    ui.enabled->setChecked(false);
    expect(!ui.lcd->isEnabled(), "disabled by the check box");
    expect(CountOf(ui.lcd, QColor(0xfc, 0xfc, 0xfc)) == 0 &&
               CountOf(ui.lcd, dark.color(QPalette::Disabled, QPalette::WindowText)) >= lit,
           "disabled look");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    Ui::Counter ui;
    ui.setupUi(&window);
    FollowPalette(ui.lcd);
    SetUp(ui.lcd, ui.status);
    window.setStyleSheet(
        QStringLiteral("TOrvexLiquidIndicator { color: #1a5fb4; background: #f6f5f4 }"));

    if (app.arguments().contains(QStringLiteral("--check"))) return Check(window, ui);
    window.show();
    return app.exec();
}
