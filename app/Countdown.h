// The preset's step rules, the time text and the countdown arithmetic.
#pragma once

#include <QString>
#include <optional>

namespace kettora {

// The next multiple of 15 above the preset, or nothing at the upper limit (above 3584).
std::optional<quint32> SteppedUp(quint32 preset);
// The next multiple of 15 below the preset, or nothing at the lower limit (below 16).
std::optional<quint32> SteppedDown(quint32 preset);

QString TwoDigits(quint32 n);
// Minutes, the locale's time separator, two-digit seconds: 180 -> "03:00".
QString SecondsToText(quint32 secs, QChar separator);

// A countdown of `preset` seconds started at `startTick` (milliseconds). Elapsed time is
// compared in 64 bits, so neither a clock wrap nor a huge stored preset can end it early.
struct Countdown {
    quint32 preset = 0;
    qint64 startTick = 0;

    bool endedAt(qint64 now) const { return now - startTick >= qint64(preset) * 1000; }
    // Whole seconds left, any fraction counting as a full second.
    quint32 remainingAt(qint64 now) const {
        const qint64 elapsed = now - startTick;
        return quint32(qint64(preset) - (elapsed < 0 ? 0 : elapsed / 1000));
    }
};

} // namespace kettora
