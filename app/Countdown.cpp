/*
 * Steps a preset between multiples of 15 and writes seconds as time text.
 */
#include "Countdown.h"

namespace kettora {

std::optional<quint32> SteppedUp(quint32 preset) {
    if (preset > 3584) return std::nullopt;
    // 180 gives 195, and 3584 still steps, to 3585, the highest result.
    return preset + 15 - preset % 15;
}

std::optional<quint32> SteppedDown(quint32 preset) {
    if (preset < 16) return std::nullopt;
    const quint32 r = preset % 15;
    return r != 0 ? preset - r : preset - 15;
}

QString TwoDigits(quint32 n) {
    return n >= 10 ? QString::number(n) : QStringLiteral("0") + QString::number(n);
}

QString SecondsToText(quint32 secs, QChar separator) {
    // Minutes never roll over into hours: 3600 seconds starts with 60.
    return TwoDigits(secs / 60) + separator + TwoDigits(secs % 60);
}

} // namespace kettora
