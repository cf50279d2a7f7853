// Uses the display control as a program of someone else's would, written from
// display/README.md and the installed headers only: four displays in a grid, each given its
// size, angle and scheme in another order and never LoadFinished; checks that each shows in
// the shown window the box and the colours it was given, and prints the library's version as
// its version header gives it. Failures go to standard error, with exit status 1.
#include <orvex/OrvexDisplayVersion.h>
#include <orvex/OrvexLiquidIndicator.h>

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <cstdio>

// Names a program may well have of its own: the library's headers leave the global
// namespace to the program, but for the control itself.
using TColor = QRgb;
[[maybe_unused]] constexpr TColor clBtnFace = 0;
using Tpoints = int;
struct PolygonSet {};
struct TRect {};

namespace {

int failures = 0;

void Expect(bool ok, const char* display, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "orvex-consumer: %s: %s\n", display, what);
    ++failures;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QGridLayout(&window);

    // Size, then angle, then scheme.
    auto* clock = new TOrvexLiquidIndicator;
    clock->setIndicatorKind(TOrvexLiquidIndicator::ik9segment);
    clock->setSignNumber(5);
    clock->setIndicatorWidth(193);
    clock->setIndicatorHeight(65);
    clock->setIndicatorAngle(1800);
    clock->setColorScheme(TOrvexLiquidIndicator::csOrvex);
    clock->setIndicatorstring(QStringLiteral("12:34"));
    // Scheme, then angle, then size: on its side.
    auto* side = new TOrvexLiquidIndicator;
    side->setColorScheme(TOrvexLiquidIndicator::csBlack);
    side->setIndicatorAngle(900);
    side->setIndicatorHeight(40);
    side->setIndicatorWidth(120);
    side->setIndicatorstring(QStringLiteral("-12.5"));
    // Angle, then scheme, then size, and a colour of Qt's beside the scheme.
    auto* matrix = new TOrvexLiquidIndicator;
    matrix->setIndicatorAngle(2700);
    matrix->setColorScheme(TOrvexLiquidIndicator::csPlasma);
    matrix->setIndicatorWidth(100);
    matrix->setIndicatorKind(TOrvexLiquidIndicator::ik5x7matrix);
    matrix->setSignNumber(4);
    matrix->setBackColor(Qt::darkGreen);
    matrix->setIndicatorstring(QStringLiteral("Tea!"));
    // Colours as numbers, the sizes last.
    auto* numbers = new TOrvexLiquidIndicator;
    numbers->setBackColor(0x00203040u);
    numbers->setIndicatorstring(QStringLiteral("88"));
    numbers->setIndicatorHeight(30);
    numbers->setIndicatorWidth(90);

    int pointerSignals = 0;
    QObject::connect(numbers, &TOrvexLiquidIndicator::mouseEnter,
                     [&pointerSignals] { ++pointerSignals; });
    layout->addWidget(new QLabel(QStringLiteral("Clock")), 0, 0);
    layout->addWidget(clock, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Side")), 0, 1);
    layout->addWidget(side, 1, 1);
    layout->addWidget(matrix, 2, 0);
    layout->addWidget(numbers, 2, 1);
    window.show();
    QApplication::processEvents();

    const QImage shown = window.grab().toImage();
    // Each display: its box, and the colour just inside its two bevels (2 pixels each), on
    // the middle of its box's left edge (upright) or top edge (on its side).
    const struct {
        const char* name;
        TOrvexLiquidIndicator* display;
        QSize box;
        QColor background;
    } expected[] = {
        {"clock", clock, {193, 65}, QColor(0, 0, 160)},
        {"side", side, {40, 120}, QColor(0, 0, 0)},
        {"matrix", matrix, {36, 100}, QColor(Qt::darkGreen)},
        {"numbers", numbers, {90, 30}, QColor(0x40, 0x30, 0x20)},
    };
    for (const auto& e : expected) {
        Expect(e.display->size() == e.box, e.name, "not the size of its turned indicator");
        Expect(e.display->sizeHint() == e.box, e.name, "a size hint other than its box");
        Expect(e.display->backColor() == e.background, e.name, "not the background written");
        const QSize box = e.display->size();
        const QPoint inside =
            box.width() < box.height() ? QPoint(box.width() / 2, 5) : QPoint(5, box.height() / 2);
        const QPoint at = e.display->mapTo(&window, inside) * shown.devicePixelRatio();
        Expect(shown.pixelColor(at) == e.background, e.name, "does not show its background");
        for (const auto& other : expected)
            Expect(other.display == e.display ||
                       !other.display->geometry().intersects(e.display->geometry()),
                   e.name, "overlaps another display");
    }
    Expect(matrix->NumberForeColor() == 0x0048BFFFu, "matrix", "not the scheme's lit colour");
    Expect(pointerSignals == 0, "numbers", "a pointer signal without a pointer");
    if (failures != 0) return 1;
    std::printf("%s %06x\n", ORVEX_DISPLAY_VERSION_STRING, unsigned(ORVEX_DISPLAY_VERSION));
    return 0;
}
