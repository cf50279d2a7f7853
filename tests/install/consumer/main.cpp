// Uses the display control as a program of someone else's would, from its installed headers
// only, and prints the library's version as its version header gives it.
#include <orvex/OrvexDisplayVersion.h>
#include <orvex/OrvexLiquidIndicator.h>

#include <QApplication>
#include <QImage>
#include <cstdio>

// Names a program may well have of its own: the library's headers leave the global
// namespace to the program, but for the control itself.
using TColor = QRgb;
[[maybe_unused]] constexpr TColor clBtnFace = 0;
using Tpoints = int;
struct PolygonSet {};
struct TRect {};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* lcd = new TOrvexLiquidIndicator(&window);
    lcd->setIndicatorKind(TOrvexLiquidIndicator::ik9segment);
    lcd->setSignNumber(5);
    lcd->setBackColor(orvex::clBtnFace);
    lcd->LoadFinished();
    lcd->setIndicatorWidth(193);
    lcd->setIndicatorHeight(65);
    lcd->setColorScheme(orvex::csOrvex);
    lcd->setIndicatorstring(QStringLiteral("12:34"));
    window.show();
    QApplication::processEvents();
    const QImage shown = lcd->grab().toImage();
    if (lcd->size() != QSize(193, 65) || shown.isNull() || lcd->BackColor() != 0x00A00000u) {
        std::fprintf(stderr, "orvex-consumer: the display is not what was set\n");
        return 1;
    }
    std::printf("%s %06x\n", ORVEX_DISPLAY_VERSION_STRING, unsigned(ORVEX_DISPLAY_VERSION));
    return 0;
}
