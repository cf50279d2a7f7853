#pragma once

// Telling a held key's repeats from real presses and releases, where the window system's own
// mark on them (QKeyEvent::isAutoRepeat) cannot be trusted.

class QKeyEvent;

// True when the key event is part of the repeat of a key held down. Under X the server makes
// each repeat as a release and a press; Qt tells them from real ones by finding the press
// already queued behind the release, which a program slow to read its events (a busy machine)
// does not always find. So there a release counts as a repeat while the server still has the
// key down, and a press as one when it comes together with the release before it. Elsewhere
// (Wayland, where Qt makes the repeats itself) the event's own mark decides.
// Every press and release of the keys that matter is to be passed here, in order, so that a
// press is met with the release before it.
bool IsKeyRepeat(const QKeyEvent& event);
