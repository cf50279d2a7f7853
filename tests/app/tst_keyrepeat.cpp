// A held key's repeats under X, told from real presses and releases with the X server's own
// record of the keys held down: Space is held down in a private server through its test
// extension, and key events as the server's repeats make them are handed to the code that
// tells them apart and to a real button.
#include "BitBtn.h"
#include "KeyRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// Time enough for a window to come up and events to arrive on a busy machine.
constexpr int WaitMs = 30000;

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The key that gives the keysym in the server's keyboard map, or 0.
xcb_keycode_t KeycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, quint8(count)),
            nullptr),
        &std::free);
    if (!reply || reply->keysyms_per_keycode == 0) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    for (int i = 0; i < length; ++i)
        if (keysyms[i] == keysym)
            return xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
    return 0;
}

// Space as the server's keyboard presses and releases it, at the given server time.
struct SpaceEvent : QKeyEvent {
    SpaceEvent(Type type, quint32 keycode, quint32 time)
        : QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, keycode, 0x20, 0, QStringLiteral(" ")) {
        setTimestamp(time);
    }
};

} // namespace

class TestKeyRepeat : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();

    void releaseWhileHeld();
    void pressAfterRelease_data();
    void pressAfterRelease();
    void heldButtonClicksOnce();

  private:
    // Presses or releases Space in the server, as its keyboard would; returns once the server
    // has done it.
    void Fake(quint8 type);

    xcb_keycode_t Space = 0;
    bool Held = false;
};

void TestKeyRepeat::initTestCase() {
    if (!Connection()) QSKIP("Needs Qt's X platform (QT_QPA_PLATFORM=xcb) on an X server.");
    Space = KeycodeOf(Connection(), 0x20);
    QVERIFY(Space != 0);
}

void TestKeyRepeat::cleanup() {
    if (Held) Fake(XCB_KEY_RELEASE);
}

void TestKeyRepeat::Fake(quint8 type) {
    xcb_connection_t* connection = Connection();
    xcb_test_fake_input(connection, type, Space, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A round trip: the server has handled every request sent before the reply.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    Held = type == XCB_KEY_PRESS;
}

void TestKeyRepeat::releaseWhileHeld() {
    const quint32 time = 200000;
    Fake(XCB_KEY_PRESS);
    QVERIFY(IsKeyRepeat(SpaceEvent(QEvent::KeyRelease, Space, time)));
    Fake(XCB_KEY_RELEASE);
    QVERIFY(!IsKeyRepeat(SpaceEvent(QEvent::KeyRelease, Space, time + 500)));
}

void TestKeyRepeat::pressAfterRelease_data() {
    QTest::addColumn<quint32>("releaseTime");
    QTest::addColumn<quint32>("gap");
    QTest::addColumn<bool>("sameKey");
    QTest::addColumn<bool>("repeat");
    QTest::newRow("5 ms after") << 300000u << 5u << true << true;
    QTest::newRow("50 ms after") << 400000u << 50u << true << false;
    QTest::newRow("another key 5 ms after") << 500000u << 5u << false << false;
    // The server's clock is 32 bits of milliseconds, and wraps.
    QTest::newRow("5 ms after, across the wrap") << 0xfffffffeu << 5u << true << true;
}

void TestKeyRepeat::pressAfterRelease() {
    QFETCH(quint32, releaseTime);
    QFETCH(quint32, gap);
    QFETCH(bool, sameKey);
    QFETCH(bool, repeat);
    // Released in the server too, as where the press comes late: the press alone decides.
    QVERIFY(!IsKeyRepeat(SpaceEvent(QEvent::KeyRelease, Space, releaseTime)));
    const quint32 pressed = sameKey ? Space : Space + 1;
    QCOMPARE(IsKeyRepeat(SpaceEvent(QEvent::KeyPress, pressed, releaseTime + gap)), repeat);
}

void TestKeyRepeat::heldButtonClicksOnce() {
    TBitBtn button(QStringLiteral("Start"));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    button.show();
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button, WaitMs));
    button.setFocus();

    Fake(XCB_KEY_PRESS);
    QTRY_VERIFY_WITH_TIMEOUT(button.isDown(), WaitMs);
    // Repeats that the window system passes off as real ones: a release and a press together,
    // as the server makes them while the key stays down.
    for (quint32 time = 600000; time < 600300; time += 100) {
        SpaceEvent release(QEvent::KeyRelease, Space, time);
        SpaceEvent press(QEvent::KeyPress, Space, time);
        QCoreApplication::sendEvent(&button, &release);
        QCoreApplication::sendEvent(&button, &press);
    }
    QCOMPARE(clicked.count(), 0);
    QVERIFY(button.isDown());

    Fake(XCB_KEY_RELEASE);
    QTRY_VERIFY_WITH_TIMEOUT(!button.isDown(), WaitMs);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestKeyRepeat)
#include "tst_keyrepeat.moc"
