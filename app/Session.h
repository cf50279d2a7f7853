// How the timer meets the desktop session: whether there is a display to show it on, what
// it says when that display cannot be opened, and the session's request to end it (SIGTERM
// at logout or shutdown, SIGHUP when its terminal closes, SIGINT on Ctrl+C), which ends the
// program the way closing its window does.
#pragma once

#include <QObject>
#include <QString>

// Why the timer has nowhere to show its window, or nullptr when it has: a platform was
// chosen (QT_QPA_PLATFORM, -platform NAME) or an X or Wayland display is named (DISPLAY,
// WAYLAND_DISPLAY, -display NAME). Read before the application object exists, because Qt
// aborts when it cannot load a platform.
const char* MissingDisplayReason(int argc, const char* const* argv);

// The display Qt is about to open, as the one line says it when that fails: "X display :49",
// "Wayland display wayland-1", "a display on platform \"eglfs\"" (several, joined by "or").
QString DisplayDescription(int argc, const char* const* argv);

// Held while the application object is made. Qt ends the program with an abort and a core
// dump, after several lines about plugins, when it cannot open the display (a stale DISPLAY,
// a Wayland socket that is gone, a platform that does not exist). Here its messages are held
// back meanwhile, and its fatal one ends the program with status 1 and one line naming the
// display instead. Once the object is made, the messages held back go out as Qt would have
// written them.
class DisplayOpening {
  public:
    DisplayOpening(int argc, const char* const* argv);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;
};

// Turns SIGTERM, SIGINT and SIGHUP into the signal endRequested(), delivered by the event
// loop. The handler only writes the signal's number to a socket (the one thing a signal
// handler may safely do); a notifier reads it in the event loop. Later signals are taken
// the same way and do nothing more, so they cannot cut short what the program does on its
// way out. One object a process; the handlers stay installed until the process ends.
class SessionEnd : public QObject {
    Q_OBJECT
  public:
    explicit SessionEnd(QObject* parent = nullptr);
    ~SessionEnd() override;

    // True once endRequested() has been emitted. A signal can be taken while the windows are
    // still being built (they process pending events), before the event loop runs; quitting
    // then does nothing, so whoever starts the loop asks this first.
    bool requested() const { return Requested; }

  signals:
    // Emitted once, for the first of the signals; signalNumber says which it was.
    void endRequested(int signalNumber);

  private:
    void ReadSignal();

    bool Requested = false;
};
