// How the timer meets the desktop session: whether there is a display to show it on, and
// the session's request to end it (SIGTERM at logout or shutdown, SIGHUP when its terminal
// closes, SIGINT on Ctrl+C), which ends the program the way closing its window does.
#pragma once

#include <QObject>

// Why the timer has nowhere to show its window, or nullptr when it has: a platform was
// chosen (QT_QPA_PLATFORM, -platform) or an X or Wayland display is named. Read before the
// application object exists, because Qt aborts when it cannot load a platform.
const char* MissingDisplayReason(int argc, const char* const* argv);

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
