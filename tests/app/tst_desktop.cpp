// What the timer tells the desktop over the session bus, heard on a private bus of the test's
// own: the launcher entry through a real countdown and at Stop, and the notification's
// protocol against a notification server that records what it is asked.
#include "BitBtn.h"
#include "DesktopServices.h"
#include "F_Tea.h"
#include "F_Tea2.h"
#include "Languages.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace {

const QString NotificationPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotificationInterface = QStringLiteral("org.freedesktop.Notifications");

// The desktop's side of the bus: a dock that records the launcher entry's updates, and a
// notification server that records its calls and answers them, at once or after a while. It
// lives in a thread of its own, as a server in another process would, so that the program may
// wait for its answers.
class FakeDesktop : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    struct Update {
        QString uri;
        QVariantMap props;
    };
    struct Call {
        QString method;
        QVariantList args;
    };

    QList<Update> updates() {
        QMutexLocker lock(&Mutex);
        return Updates;
    }
    QList<Call> calls() {
        QMutexLocker lock(&Mutex);
        return Calls;
    }
    void clear() {
        QMutexLocker lock(&Mutex);
        Updates.clear();
        Calls.clear();
        LastId = 40;
    }
    std::atomic<int> answerDelayMs = 0; // written by the test, read by the server's thread

  public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout) {
        const uint id = ++LastId;
        record({QStringLiteral("Notify"),
                {app, replaces, icon, summary, body, actions, hints, timeout}});
        if (answerDelayMs > 0) {
            setDelayedReply(true);
            const QDBusMessage call = message();
            QDBusConnection bus = connection();
            QTimer::singleShot(answerDelayMs.load(), this,
                               [bus, call, id]() mutable { bus.send(call.createReply(id)); });
        }
        return id;
    }
    void CloseNotification(uint id) { record({QStringLiteral("CloseNotification"), {id}}); }
    // Heard, not called: the launcher entry's signal.
    void LauncherUpdate(const QString& uri, const QVariantMap& props) {
        QMutexLocker lock(&Mutex);
        Updates.append({uri, props});
    }

  private:
    void record(Call call) {
        QMutexLocker lock(&Mutex);
        Calls.append(std::move(call));
    }
    QMutex Mutex;
    QList<Update> Updates;
    QList<Call> Calls;
    uint LastId = 40;
};

// Counts the server's NotificationClosed and ActionInvoked signals as the program's
// connection hears them.
class ServerListener : public QObject {
    Q_OBJECT
  public:
    ServerListener() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.connect(QString(), NotificationPath, NotificationInterface,
                    QStringLiteral("NotificationClosed"), this, SLOT(closed(uint, uint)));
        bus.connect(QString(), NotificationPath, NotificationInterface,
                    QStringLiteral("ActionInvoked"), this, SLOT(invoked(uint, QString)));
    }
    int heard = 0;
  public slots:
    void closed(uint, uint) { ++heard; }
    void invoked(uint, const QString&) { ++heard; }
};

// Stands in for a window system that keeps the alert from the foreground (focus-stealing
// prevention, a Wayland compositor, a full-screen window): the alert is never told that it
// became the active window.
class KeptFromForeground : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::WindowActivate || event->type() == QEvent::ActivationChange;
    }
};

// Sends a signal of the server's own to the program. It goes out from the server's thread, and
// so after every answer the server has given, as from a server in another process: sent from
// the test's thread it could overtake the answer to a Notify the server is still returning.
void ServerSignal(FakeDesktop* desktop, QDBusConnection bus, const QString& name,
                  const QVariantList& args) {
    QDBusMessage signal = QDBusMessage::createSignal(NotificationPath, NotificationInterface, name);
    signal.setArguments(args);
    QMetaObject::invokeMethod(
        desktop, [bus, signal]() mutable { bus.send(signal); }, Qt::BlockingQueuedConnection);
}

} // namespace

class TstDesktop : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void launcherFollowsCountdown();
    void launcherClearedByStop();
    void notificationPosted();
    void notificationActivated_data();
    void notificationActivated();
    void notificationWithdrawn_data();
    void notificationWithdrawn();
    void noNotificationServer();
    void alertKeptBackIsNotified();

  private:
    QList<FakeDesktop::Update> updatesUntilNow();

    QProcess daemon;
    QThread serverThread;
    FakeDesktop* desktop = nullptr;
    QDBusConnection server{QString()};
    std::unique_ptr<QTemporaryDir> temp;
};

void TstDesktop::initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) QSKIP("dbus-daemon is not installed (package dbus)");
    // A session bus of the test's own, with no services to start on demand.
    temp = std::make_unique<QTemporaryDir>();
    QFile config(temp->filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<busconfig><type>session</type>"
                                "<listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                                "<policy context=\"default\"><allow send_destination=\"*\" "
                                "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                "<allow own=\"*\"/></policy></busconfig>")
                     .arg(temp->filePath(QStringLiteral("bus")))
                     .toUtf8());
    config.close();
    daemon.start(program, {QStringLiteral("--config-file=") + config.fileName(),
                           QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY(daemon.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 10000);
    const QByteArray address = daemon.readLine().trimmed();
    // The program's own connection is made at its first use, from this address.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Kettora"));

    server = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("desktop"));
    QVERIFY(server.isConnected());
    desktop = new FakeDesktop;
    desktop->moveToThread(&serverThread);
    serverThread.start();
    QVERIFY(server.registerObject(NotificationPath, desktop, QDBusConnection::ExportAllSlots));
    QVERIFY(server.connect(
        QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"), desktop, SLOT(LauncherUpdate(QString, QVariantMap))));
}

void TstDesktop::init() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp->path());
    QVERIFY(server.registerService(QStringLiteral("org.freedesktop.Notifications")));
    desktop->answerDelayMs = 0;
    desktop->clear();
}

void TstDesktop::cleanup() {
    LanguageIndex = 0;
    server.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
}

void TstDesktop::cleanupTestCase() {
    serverThread.quit();
    serverThread.wait(10000);
    delete desktop;
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    daemon.kill();
    daemon.waitForFinished(10000);
}

// Every update the program has sent so far: a marker sent after them on the same connection
// comes in last.
QList<FakeDesktop::Update> TstDesktop::updatesUntilNow() {
    static int markers = 0;
    const QString marker = QStringLiteral("marker-%1").arg(++markers);
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/marker"), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"));
    signal << marker << QVariantMap();
    QDBusConnection::sessionBus().send(signal);
    const auto isMarker = [](const FakeDesktop::Update& u) { return u.uri.startsWith(u"marker-"); };
    if (!QTest::qWaitFor(
            [&] {
                const auto updates = desktop->updates();
                return !updates.isEmpty() && updates.last().uri == marker;
            },
            10000))
        return {};
    QList<FakeDesktop::Update> updates = desktop->updates();
    updates.removeIf(isMarker);
    return updates;
}

namespace {
// One update as text: "progress=P/visible count=N/visible urgent".
QString Describe(const FakeDesktop::Update& u) {
    const QVariantMap& p = u.props;
    return QStringLiteral("%1 %2%3 %4%5%6")
        .arg(u.uri)
        .arg(p.value(QStringLiteral("progress")).toDouble(), 0, 'f', 2)
        .arg(p.value(QStringLiteral("progress-visible")).toBool() ? "" : "(hidden)")
        .arg(p.value(QStringLiteral("count")).toLongLong())
        .arg(p.value(QStringLiteral("count-visible")).toBool() ? "" : "(hidden)")
        .arg(p.value(QStringLiteral("urgent")).toBool() ? " urgent" : "");
}

QStringList Describe(const QList<FakeDesktop::Update>& updates) {
    QStringList out;
    for (const auto& u : updates)
        out.append(Describe(u));
    return out;
}
} // namespace

// A two-second countdown on the real clock and timer: the part gone by at each second with one
// minute begun, urgent at the end while the alert is up, cleared as the program ends.
void TstDesktop::launcherFollowsCountdown() {
    {
        TFTea main({QStringLiteral("kettora"), QStringLiteral("0:02"), QStringLiteral("/start")},
                   QChar(':'));
        TFTea2 alert(&main);
        main.setAlert(&alert);
        bool urgentWhileUp = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!alert.isVisible()) return;
            poll.stop();
            const auto seen = updatesUntilNow();
            urgentWhileUp =
                !seen.isEmpty() && seen.last().props.value(QStringLiteral("urgent")).toBool();
            QTest::mouseClick(alert.BBOK, Qt::LeftButton);
        });
        poll.start(20);
        main.show();
        QTRY_VERIFY_WITH_TIMEOUT(!main.isVisible(),
                                 15000); // the alert closed, and with it the main window
        QVERIFY(urgentWhileUp);
    }
    const QStringList got = Describe(updatesUntilNow());
    const QString uri = QStringLiteral("application://com.example.Kettora.desktop ");
    // A second may pass unshown on a busy machine; the end and the exit never go unsaid.
    QStringList expected{uri + "0.00 1", uri + "0.50 1", uri + "1.00(hidden) 0(hidden) urgent",
                         uri + "0.00(hidden) 0(hidden)"};
    if (got.size() == 3 && got.first() == expected[1]) expected.removeFirst();
    QCOMPARE(got.join(u'|'), expected.join(u'|'));
}

// Stop clears the icon; a program that ends with nothing on its icon sends nothing more.
void TstDesktop::launcherClearedByStop() {
    {
        TFTea main({QStringLiteral("kettora"), QStringLiteral("1:05")}, QChar(':'));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTest::mouseClick(main.BBStart, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!desktop->updates().isEmpty(), 10000);
        main.showNormal();
        QTest::mouseClick(main.BBStop, Qt::LeftButton);
        QVERIFY(!main.running());
        // Cleared by Stop itself, not only as the program ends.
        const QStringList atStop = Describe(updatesUntilNow());
        QVERIFY2(!atStop.isEmpty() && atStop.last().endsWith(u" 0.00(hidden) 0(hidden)"),
                 qPrintable(atStop.join(u'|')));
        main.close();
    }
    const QStringList got = Describe(updatesUntilNow());
    QVERIFY2(got.size() >= 2, qPrintable(got.join(u'|')));
    // 65 s left: two minutes begun.
    QVERIFY2(got.first().endsWith(u" 2"), qPrintable(got.first()));
    QCOMPARE(got.last(), QStringLiteral("application://com.example.Kettora.desktop 0.00(hidden) "
                                        "0(hidden)"));
    QCOMPARE(got.filter(QStringLiteral("(hidden)")).size(), 1);
}

void TstDesktop::notificationPosted() {
    TDesktopNotification n;
    n.Post(QStringLiteral("Your tea is prepared"));
    n.Post(QStringLiteral("Your tea is prepared"));
    QTRY_COMPARE_WITH_TIMEOUT(desktop->calls().size(), 1, 10000);
    const FakeDesktop::Call call = desktop->calls().first();
    QCOMPARE(call.method, QStringLiteral("Notify"));
    const QVariantList& a = call.args;
    QCOMPARE(a[0].toString(), QStringLiteral("Kettora"));
    QCOMPARE(a[1].toUInt(), 0u);
    QCOMPARE(a[2].toString(), QStringLiteral("com.example.Kettora"));
    QCOMPARE(a[3].toString(), QStringLiteral("Your tea is prepared"));
    QCOMPARE(a[4].toString(), QString());
    QCOMPARE(a[5].toStringList(),
             QStringList({QStringLiteral("default"), QStringLiteral("Kettora")}));
    const QVariantMap hints = a[6].toMap();
    QCOMPARE(hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("com.example.Kettora"));
    QCOMPARE(hints.value(QStringLiteral("suppress-sound")).toBool(), true);
    QCOMPARE(hints.value(QStringLiteral("urgency")).metaType(), QMetaType::fromType<uchar>());
    QCOMPARE(hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(2));
    QCOMPARE(a[7].toInt(), 0);
    QVERIFY(n.posted());
}

void TstDesktop::notificationActivated_data() {
    QTest::addColumn<int>("answerDelayMs");
    QTest::newRow("after the server's answer") << 0;
    // The signals then reach the program before the notification's number does.
    QTest::newRow("before the server's answer") << 500;
}

// A click on our notification, and only on ours, activates it, with the token the server
// handed over just before.
void TstDesktop::notificationActivated() {
    QFETCH(int, answerDelayMs);
    desktop->answerDelayMs = answerDelayMs;
    TDesktopNotification n;
    QSignalSpy activated(&n, &TDesktopNotification::activated);
    n.Post(QStringLiteral("Your tea is prepared"));
    QTRY_COMPARE_WITH_TIMEOUT(desktop->calls().size(), 1, 10000);
    const uint ours = 41;
    // Others' notifications and other actions of ours are no activation.
    ServerSignal(desktop, server, QStringLiteral("ActionInvoked"),
                 {ours + 1, QStringLiteral("default")});
    ServerSignal(desktop, server, QStringLiteral("ActionInvoked"),
                 {ours, QStringLiteral("snooze")});
    ServerSignal(desktop, server, QStringLiteral("ActivationToken"),
                 {ours, QStringLiteral("token-1")});
    ServerSignal(desktop, server, QStringLiteral("ActivationToken"),
                 {ours + 1, QStringLiteral("theirs")});
    ServerSignal(desktop, server, QStringLiteral("ActionInvoked"),
                 {ours, QStringLiteral("default")});
    QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, 10000);
    QCOMPARE(activated.first().first().toString(), QStringLiteral("token-1"));
    // The token is for Wayland's compositor alone; elsewhere it stays with us.
    UseActivationToken(QStringLiteral("token-1"));
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
}

void TstDesktop::notificationWithdrawn_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closeSent");
    QTest::newRow("withdrawn") << "withdraw" << true;
    QTest::newRow("withdrawn before the server answered") << "early" << true;
    QTest::newRow("destroyed") << "destroy" << true;
    QTest::newRow("already dismissed by the user") << "dismissed" << false;
    // The server's signal overtakes its answer: the notification is known to be gone as soon
    // as its number comes.
    QTest::newRow("dismissed by the user before the server answered") << "dismissed early" << false;
    // The click is heard once the server's answer comes, as the alert closes: it must not
    // call on the alert being taken down.
    QTest::newRow("clicked, then withdrawn, before the server answered") << "clicked early" << true;
}

void TstDesktop::notificationWithdrawn() {
    QFETCH(QString, how);
    QFETCH(bool, closeSent);
    auto n = std::make_unique<TDesktopNotification>();
    QSignalSpy activated(n.get(), &TDesktopNotification::activated);
    if (how == u"early") desktop->answerDelayMs = 300;
    if (how.endsWith(u" early")) desktop->answerDelayMs = 1000;
    n->Post(QStringLiteral("Your tea is prepared"));
    if (how.startsWith(u"dismissed") || how == u"clicked early") {
        QTRY_COMPARE_WITH_TIMEOUT(desktop->calls().size(), 1, 10000);
        // Dismissed: the server's answer goes out before its signal, and the program takes
        // them in turn. Early: the signal comes while the answer is still held back.
        ServerListener listener;
        if (how.startsWith(u"dismissed"))
            ServerSignal(desktop, server, QStringLiteral("NotificationClosed"), {41u, 2u});
        else
            ServerSignal(desktop, server, QStringLiteral("ActionInvoked"),
                         {41u, QStringLiteral("default")});
        QTRY_COMPARE_WITH_TIMEOUT(listener.heard, 1, 10000);
        QCoreApplication::processEvents();
    }
    if (how == u"destroy")
        n.reset();
    else
        n->Withdraw();
    // Withdrawing waits for the server, so what it sent is there now.
    QVERIFY(activated.isEmpty());
    const auto calls = desktop->calls();
    QCOMPARE(calls.size(), closeSent ? 2 : 1);
    if (closeSent) {
        QCOMPARE(calls[1].method, QStringLiteral("CloseNotification"));
        QCOMPARE(calls[1].args.value(0).toUInt(), 41u);
    }
}

// Without a notification server nothing is shown and nothing goes wrong.
void TstDesktop::noNotificationServer() {
    server.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    TDesktopNotification n;
    QSignalSpy activated(&n, &TDesktopNotification::activated);
    n.Post(QStringLiteral("Your tea is prepared"));
    n.Withdraw();
    QVERIFY(desktop->calls().isEmpty());
    QVERIFY(activated.isEmpty());
}

// The alert kept from the foreground: a second after it appeared, the desktop says its sentence
// in the user's language; a click on the notification brings the alert forward, and closing
// the alert takes the notification away.
void TstDesktop::alertKeptBackIsNotified() {
    LanguageIndex = 2; // German
    QWidget main;
    main.show();
    TFTea2 alert(&main);
    KeptFromForeground keptBack;
    alert.installEventFilter(&keptBack);
    alert.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alert));
    QTest::qWait(500);
    QVERIFY(desktop->calls().isEmpty()); // the alert still has its second to come forward
    QTRY_COMPARE_WITH_TIMEOUT(desktop->calls().size(), 1, 10000);
    const FakeDesktop::Call notify = desktop->calls().first();
    QCOMPARE(notify.method, QStringLiteral("Notify"));
    QCOMPARE(notify.args.value(3).toString(), QStringLiteral("Ihr Tee ist fertig"));

    // Minimised (a window manager that gives it a minimise button), the alert is not closed:
    // it comes back, and its notification stays.
    alert.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(!alert.isMinimized(), 10000);
    QCOMPARE(desktop->calls().size(), 1);

    // The user works in another window, and clicks the notification.
    alert.removeEventFilter(&keptBack);
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &other, 10000);
    ServerSignal(desktop, server, QStringLiteral("ActionInvoked"),
                 {41u, QStringLiteral("default")});
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &alert, 10000);

    QTest::mouseClick(alert.BBOK, Qt::LeftButton);
    QVERIFY(!alert.isVisible());
    // Withdrawing waits for the server: the alert is closed, not yet destroyed.
    const auto calls = desktop->calls();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[1].method, QStringLiteral("CloseNotification"));
    QCOMPARE(calls[1].args.value(0).toUInt(), 41u);
}

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
