// How the timer meets the desktop session: the display check and the signals that end it.
#include "Session.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop.
int SignalSocket[2] = {-1, -1};

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void OnEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full socket means an earlier signal is still waiting to be read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(SignalSocket[0], &number, 1);
    errno = savedErrno;
}

} // namespace

const char* MissingDisplayReason(int argc, const char* const* argv) {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ||
        IsSet("WAYLAND_SOCKET"))
        return nullptr;
    // Qt's own option, with one dash or two.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return nullptr;
    }
    return "no display to show the timer on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    if (SignalSocket[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalSocket) != 0)
        return;

    struct sigaction action = {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on; the event loop sees the socket become readable.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : EndingSignals) {
        if (::sigaction(signalNumber, &action, nullptr) != 0) return;
    }

    auto* notifier = new QSocketNotifier(SignalSocket[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SessionEnd::ReadSignal);
}

SessionEnd::~SessionEnd() = default;

void SessionEnd::ReadSignal() {
    unsigned char number = 0;
    int first = 0;
    // Take everything waiting, so the notifier does not fire again for it.
    while (::read(SignalSocket[1], &number, 1) == 1) {
        if (first == 0) first = number;
    }
    if (first == 0 || Requested) return;
    Requested = true;
    emit endRequested(first);
}
