#include "LinkColor.h"

#include "Contrast.h"

using kettora::ContrastRatio;
using kettora::TextContrast;

QColor LinkColor(const QPalette& palette, QPalette::ColorRole background) {
    const QColor blue(0, 0, 255);
    const QColor face = palette.color(background);
    if (ContrastRatio(blue, face) >= TextContrast) return blue;
    const QColor link = palette.color(QPalette::Link);
    if (ContrastRatio(link, face) >= TextContrast) return link;
    // Of white and black, the one with more contrast has at least 4.58 (the square root of
    // 21), so the mix reaches text contrast by the time it arrives there.
    const QColor end = kettora::IsDark(face) ? QColor(Qt::white) : QColor(Qt::black);
    constexpr int Steps = 20;
    QColor mixed = blue;
    for (int step = 1; step <= Steps && ContrastRatio(mixed, face) < TextContrast; ++step) {
        const float t = float(step) / Steps;
        mixed = QColor::fromRgbF(blue.redF() + t * (end.redF() - blue.redF()),
                                 blue.greenF() + t * (end.greenF() - blue.greenF()),
                                 blue.blueF() + t * (end.blueF() - blue.blueF()));
    }
    return mixed;
}
