/*
 * Serves milliseconds from a replaceable source, or else the system clock.
 */
#include "TickClock.h"

#include <ctime>

namespace kettora {

namespace {
TickFunction tickSource = nullptr;
}

qint64 BootTickCount() {
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    // On Linux the monotonic fallback leaves out suspended time.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
#endif
        clock_gettime(CLOCK_MONOTONIC, &ts);
    // Part milliseconds are dropped: 2 s and 345678901 ns give 2345.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

qint64 TickNow() {
    return tickSource ? tickSource() : BootTickCount();
}

void SetTickSource(TickFunction source) {
    tickSource = source;
}

} // namespace kettora
