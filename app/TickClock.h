// The millisecond clock the countdown runs on.
#pragma once

#include <QtGlobal>

namespace kettora {

// Milliseconds since boot, counting on through suspend: tea keeps steeping while the
// machine sleeps, so the countdown must see that time pass.
qint64 BootTickCount();

using TickFunction = qint64 (*)();
// The clock the timer reads; tests replace it so that no test waits real minutes.
qint64 TickNow();
void SetTickSource(TickFunction source); // nullptr restores the boot clock

} // namespace kettora
