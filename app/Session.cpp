// How the timer meets the desktop session: the display check, the display that cannot be
// opened, and the signals that end it.
#include "Session.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSocketNotifier>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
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

// The value of Qt's option -NAME or --NAME (the last one given), or nullptr: Qt takes the
// parameter after it as its value.
const char* QtOption(int argc, const char* const* argv, const char* name) {
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-') continue;
        if (arg[1] == '-') ++arg;
        if (std::strcmp(arg + 1, name) == 0) value = argv[++i];
    }
    return value;
}

// Qt's messages while the application object is made, held back until it is there.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QMutex HeldLock;
QList<HeldMessage> Held;
QtMessageHandler QtsHandler = nullptr;
QByteArray FailureLine;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt cannot go on without a display, and nothing of the timer has run yet: no preset
        // was read or stored, no window made. So the program ends here, in place of Qt's abort.
        std::fputs(FailureLine.constData(), stderr);
        std::fflush(stderr);
        ::_exit(1);
    }
    const QMutexLocker lock(&HeldLock);
    Held.append({type, QByteArray(context.category), text});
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
        IsSet("WAYLAND_SOCKET") || QtOption(argc, argv, "platform") ||
        QtOption(argc, argv, "display"))
        return nullptr;
    return "no display to show the timer on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

QString DisplayDescription(int argc, const char* const* argv) {
    const char* xOption = QtOption(argc, argv, "display");
    const QString xName =
        xOption ? QString::fromLocal8Bit(xOption) : qEnvironmentVariable("DISPLAY");
    const QString x = QStringLiteral("X display ") +
                      (xName.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : xName);
    const QString waylandName = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString wayland = QStringLiteral("Wayland display ") +
                            (waylandName.isEmpty() ? QStringLiteral("wayland-0") : waylandName);

    const char* platformOption = QtOption(argc, argv, "platform");
    const QString platforms = platformOption ? QString::fromLocal8Bit(platformOption)
                                             : qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList tried;
    if (platforms.isEmpty()) {
        // Qt's own choice: Wayland where a Wayland display is named, and X.
        if (IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET")) tried << wayland;
        if (!xName.isEmpty() || tried.isEmpty()) tried << x;
    }
    // "wayland;xcb" tries each in turn; "xcb:option" passes options to the platform.
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0);
        if (name == u"xcb")
            tried << x;
        else if (name.startsWith(u"wayland"))
            tried << wayland;
        else
            tried << QStringLiteral("a display on platform \"%1\"").arg(name);
    }
    tried.removeDuplicates();
    return tried.join(QStringLiteral(" or "));
}

DisplayOpening::DisplayOpening(int argc, const char* const* argv) {
    FailureLine = "kettora: cannot open " + DisplayDescription(argc, argv).toLocal8Bit() + '\n';
    QtsHandler = qInstallMessageHandler(HoldMessage);
}

DisplayOpening::~DisplayOpening() {
    qInstallMessageHandler(QtsHandler);
    const QMutexLocker lock(&HeldLock);
    for (const HeldMessage& m : std::as_const(Held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        QtsHandler(m.type, context, m.text);
    }
    Held.clear();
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
