// Held keys' repeats under X, asked of the X server where Qt's own mark misses them.
#include "KeyRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>

#if defined(KETTORA_HAVE_XCB) && QT_CONFIG(xcb)
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The last release seen: a press of the same key at (nearly) the same server time is the other
// half of the server's repeat. Qt's window system layer long allowed 10 ms between the two.
constexpr quint32 RepeatPairMs = 10;
struct Release {
    quint32 key = 0;
    quint32 time = 0;
};
Release LastRelease;

// Whether the X server has the key down now, after the events the program has read.
bool KeyDownNow(xcb_connection_t* connection, quint32 keycode) {
    if (keycode == 0 || keycode > 255) return false;
    xcb_query_keymap_reply_t* reply =
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!reply) return false;
    const bool down = reply->keys[keycode / 8] & (1u << (keycode % 8));
    std::free(reply);
    return down;
}

} // namespace

bool IsKeyRepeat(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return true;
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    const quint32 key = event.nativeScanCode();
    // X's times are 32-bit milliseconds that wrap.
    const auto time = quint32(event.timestamp());
    if (event.type() == QEvent::KeyRelease) {
        LastRelease = {key, time};
        return KeyDownNow(x11->connection(), key);
    }
    return key != 0 && key == LastRelease.key && time - LastRelease.time <= RepeatPairMs;
}

#else

bool IsKeyRepeat(const QKeyEvent& event) {
    return event.isAutoRepeat();
}

#endif
