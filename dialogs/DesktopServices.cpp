// The launcher entry and the desktop notification, spoken on the session bus (see
// DesktopServices.h).
#include "DesktopServices.h"

#include "ShellUtils.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>
#include <algorithm>
#include <utility>

namespace {

const QString LauncherPath = QStringLiteral("/com/example/Kettora/LauncherEntry");
const QString LauncherInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotificationInterface = NotificationService;

// How long the notification service may take to answer. It answers at once; the bound is for a
// service that hangs, since the program may wait for it on its way out.
constexpr int ServiceTimeoutMs = 3000;

// The session bus, asked for once, on first use: a bus that is missing then does not come later,
// and each try would cost a connection attempt.
bool HaveSessionBus() {
    static const bool connected = QDBusConnection::sessionBus().isConnected();
    return connected;
}

QDBusMessage NotificationCall(const QString& method) {
    return QDBusMessage::createMethodCall(NotificationService, NotificationPath,
                                          NotificationInterface, method);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TLauncherEntry::~TLauncherEntry() {
    if (Showing == Shown::Nothing || !HaveSessionBus()) return;
    Clear();
    // Signals go out from the bus's own thread; the program ends right after this. A call to the
    // bus itself returns only once everything sent before it has gone out.
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
        QDBus::Block, ServiceTimeoutMs);
}

void TLauncherEntry::ShowProgress(quint32 secsLeft, quint32 totalSecs) {
    const quint32 gone = totalSecs - std::min(secsLeft, totalSecs);
    const double progress = totalSecs == 0 ? 1.0 : double(gone) / double(totalSecs);
    const qint64 count = (qint64(secsLeft) + 59) / 60;
    if (Showing == Shown::Progress && progress == Progress && count == Count) return;
    Send(Shown::Progress, progress, count);
}

void TLauncherEntry::ShowUrgent() {
    if (Showing == Shown::Urgent) return;
    Send(Shown::Urgent, 1.0, 0);
}

void TLauncherEntry::Clear() {
    if (Showing == Shown::Nothing) return;
    Send(Shown::Nothing, 0.0, 0);
}

void TLauncherEntry::Send(Shown shown, double progress, qint64 count) {
    Showing = shown;
    Progress = progress;
    Count = count;
    if (!HaveSessionBus()) return;
    const bool counting = shown == Shown::Progress;
    QDBusMessage update =
        QDBusMessage::createSignal(LauncherPath, LauncherInterface, QStringLiteral("Update"));
    update << QStringLiteral("application://%1.desktop").arg(QGuiApplication::desktopFileName())
           << QVariantMap{{QStringLiteral("progress"), progress},
                          {QStringLiteral("progress-visible"), counting},
                          {QStringLiteral("count"), count},
                          {QStringLiteral("count-visible"), counting},
                          {QStringLiteral("urgent"), shown == Shown::Urgent}};
    QDBusConnection::sessionBus().send(update);
}

// ---------------------------------------------------------------------------------------------

TDesktopNotification::TDesktopNotification(QObject* parent) : QObject(parent) {}

TDesktopNotification::~TDesktopNotification() {
    Withdraw();
}

void TDesktopNotification::Post(const QString& text) {
    if (Posted || Withdrawn || !HaveSessionBus()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Listening before the notification is up, so that no click on it can be missed.
    bus.connect(NotificationService, NotificationPath, NotificationInterface,
                QStringLiteral("ActionInvoked"), this, SLOT(ActionInvoked(uint, QString)));
    bus.connect(NotificationService, NotificationPath, NotificationInterface,
                QStringLiteral("ActivationToken"), this, SLOT(ActivationToken(uint, QString)));
    bus.connect(NotificationService, NotificationPath, NotificationInterface,
                QStringLiteral("NotificationClosed"), this, SLOT(NotificationClosed(uint, uint)));

    // The desktop entry's id is also the name of the program's icon in the icon theme.
    const QString entry = QGuiApplication::desktopFileName();
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), entry},
        // The program sounds its own alarm.
        {QStringLiteral("suppress-sound"), true},
        // Critical: shown over a full-screen window too, and kept until it is withdrawn.
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(2))},
    };
    QDBusMessage notify = NotificationCall(QStringLiteral("Notify"));
    notify << ApplicationTitle() << uint(0) << entry << text << QString()
           << QStringList{QStringLiteral("default"), ApplicationTitle()} << hints
           << int(0); // never expires: it goes when the program withdraws it
    Pending = new QDBusPendingCallWatcher(bus.asyncCall(notify, ServiceTimeoutMs), this);
    connect(Pending, &QDBusPendingCallWatcher::finished, this, &TDesktopNotification::TakeId);
    Posted = true;
}

void TDesktopNotification::TakeId(QDBusPendingCallWatcher* watcher) {
    const QDBusPendingReply<uint> reply = *watcher;
    watcher->deleteLater();
    Pending = nullptr;
    // An error is the answer where no notification service runs: there is nothing to withdraw.
    if (reply.isError()) {
        Early.clear();
        return;
    }
    Id = reply.value();
    // What the service said before its answer reached us, now that we know which
    // notification is ours.
    for (const HeardSignal& heard : std::exchange(Early, {})) {
        switch (heard.kind) {
        case HeardSignal::Invoked:
            ActionInvoked(heard.id, heard.text);
            break;
        case HeardSignal::Token:
            ActivationToken(heard.id, heard.text);
            break;
        case HeardSignal::Closed:
            NotificationClosed(heard.id, 0);
            break;
        }
    }
    if (Withdrawn) Close();
}

void TDesktopNotification::Withdraw() {
    if (Withdrawn) return;
    Withdrawn = true;
    // The number to withdraw comes with the answer to the post; it closes the notification
    // as it comes in.
    if (Pending)
        Pending->waitForFinished();
    else
        Close();
}

void TDesktopNotification::Close() {
    if (Id == 0) return;
    QDBusMessage close = NotificationCall(QStringLiteral("CloseNotification"));
    close << Id;
    Id = 0;
    // Waited for: the program may end right after, before a message left to the bus's own
    // thread has gone out.
    QDBusConnection::sessionBus().call(close, QDBus::Block, ServiceTimeoutMs);
}

void TDesktopNotification::ActionInvoked(uint id, const QString& actionKey) {
    if (Pending) {
        Early.append({HeardSignal::Invoked, id, actionKey});
        return;
    }
    // A withdrawn notification stands for an alert that is gone or going: a click on it that
    // is heard only now (withdrawing waits for the answer that held it back) brings nothing
    // forward.
    if (Withdrawn || id == 0 || id != Id || actionKey != u"default") return;
    emit activated(std::exchange(Token, QString()));
}

void TDesktopNotification::ActivationToken(uint id, const QString& token) {
    if (Pending) {
        Early.append({HeardSignal::Token, id, token});
        return;
    }
    if (id != 0 && id == Id) Token = token;
}

void TDesktopNotification::NotificationClosed(uint id, uint /*reason*/) {
    if (Pending) {
        Early.append({HeardSignal::Closed, id, QString()});
        return;
    }
    // Dismissed by the user, or gone after a click: nothing left to withdraw.
    if (id != 0 && id == Id) Id = 0;
}

// ---------------------------------------------------------------------------------------------

void UseActivationToken(const QString& token) {
    if (token.isEmpty() || !QGuiApplication::platformName().startsWith(u"wayland")) return;
    // Qt's Wayland plugin takes the token from here at the window's next request for the
    // foreground, and removes it.
    qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}
