// The main window as a person uses it: stepping, keys, auto-repeat, start, stop, the end
// of a countdown, and the preset's sources. The clock is ours, so nothing waits minutes.
#include "BitBtn.h"
#include "Countdown.h"
#include "F_Tea.h"
#include "F_Tea2.h"
#include "GlyphGap.h"
#include "Languages.h"
#include "Maker.h"
#include "Presets.h"
#include "TickClock.h"
#include "VersionRecord.h"

#include <orvex/OrvexLiquidIndicator.h>

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

KETTORA_EMBED_VERSION_RECORD();

using namespace kettora;

namespace {
qint64 fakeNow = 1000000;
qint64 FakeTick() {
    return fakeNow;
}

// Runs `action` once a modal window is up, from inside its event loop. Gives up after 20 s,
// so that a modal that never comes leaves no poll behind to act on a later test's.
void WhenModal(QObject* context, std::function<void(QWidget*)> action) {
    auto* poll = new QTimer(context);
    const QDeadlineTimer deadline(20000);
    QObject::connect(poll, &QTimer::timeout, context, [poll, action, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool up = modal && modal->isVisible();
        if (!up && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (up) action(modal);
    });
    poll->start(5);
}

// The preset as the settings file on disk holds it, or -1 when it holds none.
qint64 StoredOnDisk() {
    QFile file(QSettings(QStringLiteral("Vantlo"), QStringLiteral("Tea")).fileName());
    if (!file.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression line(QStringLiteral("^Preset=(\\d+)$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
  public:
    explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
    int shown = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        return false;
    }
};

// A key event as the keyboard's own repeat sends it while the key is held.
void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, bool autoRepeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}
} // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsIdle();
    void keys_data();
    void keys();
    void enterStartsFromAnyControl();
    void enterWhileStepHeld();
    void runningIgnoresKeysAndClose();
    void stopShowsPreset();
    void autoRepeat_data();
    void autoRepeat();
    void disabledStepButtonsWhileRunning_data();
    void disabledStepButtonsWhileRunning();
    void glyphSpacing();
    void spaceStepsOnce();
    void storedAsEachStepEnds_data();
    void storedAsEachStepEnds();
    void repeatStoredWhenItEnds_data();
    void repeatStoredWhenItEnds();
    void onlyChangesStored_data();
    void onlyChangesStored();
    void untouchedTimerKeepsAnothersChoice();
    void iconTextFollowsCaption();
    void completion();
    void blockedWindowBringsAlertForward();
    void firstRunMakesStore_data();
    void firstRunMakesStore();
    void commandLineTime();
    void rejectedCommandLineTime();
    void hugeStoredPreset();
    void presetKeptAtExit();
    void f1ShowsAbout();
    void aboutStopsHeldStep();
    void webLabelClick_data();
    void webLabelClick();
    void stepButtonsSpeakTheWindowsLanguage();
    void accessibleRoles();

  private:
    TFTea* make(const QStringList& params = {});
    void store(const QByteArray& value);
    std::unique_ptr<QTemporaryDir> temp;
    std::unique_ptr<TFTea> win;
    std::unique_ptr<TFTea2> alert;
};

void TstMainWindow::initTestCase() {
    SetTickSource(FakeTick);
}

void TstMainWindow::init() {
    temp = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp->path());
}

void TstMainWindow::cleanup() {
    alert.reset();
    win.reset();
    LanguageIndex = 0;
}

TFTea* TstMainWindow::make(const QStringList& params) {
    win = std::make_unique<TFTea>(QStringList{QStringLiteral("kettora")} + params, QChar(':'));
    alert = std::make_unique<TFTea2>(win.get());
    win->setAlert(alert.get());
    win->show();
    if (!QTest::qWaitForWindowExposed(win.get())) qWarning("window not exposed");
    return win.get();
}

void TstMainWindow::store(const QByteArray& value) {
    QSettings s(QStringLiteral("Vantlo"), QStringLiteral("Tea"));
    s.setValue(QStringLiteral("Preset"), QString::fromLatin1(value));
    s.sync();
}

void TstMainWindow::startsIdle() {
    TFTea* w = make();
    QCOMPARE(w->size(), QSize(248, 128));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kettora " KETTORA_MAJOR_MINOR_TEXT));
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("03:00"));
    QCOMPARE(w->LCD->geometry(), QRect(8, 8, 193, 65));
    QVERIFY(w->BBStart->isEnabled() && w->BBInc->isEnabled() && w->BBDec->isEnabled());
    QVERIFY(!w->BBStop->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w->BBStart);
    // The picture-only step buttons still say what they do.
    QCOMPARE(QAccessible::queryAccessibleInterface(w->BBInc)->text(QAccessible::Name),
             QStringLiteral("Increase by 15 seconds"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->BBDec)->text(QAccessible::Name),
             QStringLiteral("Decrease by 15 seconds"));
    // The line runs from just right of the web address to the Stop button's right edge.
    QCOMPARE(w->Bevel->x(), w->LWeb->x() + w->LWeb->width() + 4);
    QCOMPARE(w->Bevel->x() + w->Bevel->width(), w->BBStop->x() + w->BBStop->width());
}

void TstMainWindow::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << "03:15";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << "02:45";
    QTest::newRow("Shift+Page Up") << int(Qt::Key_PageUp) << int(Qt::ShiftModifier) << "03:15";
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "03:15";
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << "02:45";
    QTest::newRow("main +") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "03:00";
    QTest::newRow("main -") << int(Qt::Key_Minus) << int(Qt::NoModifier) << "03:00";
}

void TstMainWindow::keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    TFTea* w = make();
    // Whichever control has the focus, the window sees the key first.
    for (QWidget* focus : {static_cast<QWidget*>(w->BBStart), static_cast<QWidget*>(w->BBDec)}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->LCD->Indicatorstring(), shown);
        if (shown == u"03:15") QTest::keyClick(focus, Qt::Key_PageDown);
        if (shown == u"02:45") QTest::keyClick(focus, Qt::Key_PageUp);
        QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("03:00"));
    }
}

void TstMainWindow::enterStartsFromAnyControl() {
    TFTea* w = make();
    w->BBInc->setFocus();
    QTest::keyClick(w->BBInc, Qt::Key_Return);
    QVERIFY(w->running());
    QCOMPARE(w->presetSecs(), 180u); // not stepped by the focused + button
    QVERIFY(w->isMinimized());
    QVERIFY(!w->BBStart->isEnabled() && !w->BBInc->isEnabled() && !w->BBDec->isEnabled());
    QVERIFY(w->BBStop->isEnabled());
    // The caption changes at the first tick, not before.
    QCOMPARE(w->windowTitle(), QStringLiteral("Kettora " KETTORA_MAJOR_MINOR_TEXT));
    w->TimerTimer();
    QCOMPARE(w->windowTitle(), QStringLiteral("Kettora [03:00]"));
}

// Enter while + is held down with the mouse: the countdown starts from the preset as it
// stands, the repeat stops at once, and the release that follows steps nothing.
void TstMainWindow::enterWhileStepHeld() {
    TFTea* w = make();
    QTest::mousePress(w->BBInc, Qt::LeftButton);
    QTRY_VERIFY(w->presetSecs() > 180); // the real repeat timer is stepping
    const quint32 atEnter = w->presetSecs();
    QTest::keyClick(w->BBInc, Qt::Key_Return);
    QVERIFY(w->running());
    QVERIFY(!w->TimerBtn->isActive());
    QTest::qWait(650); // three periods of the repeat, had it gone on
    QTest::mouseRelease(w->BBInc, Qt::LeftButton);
    QCOMPARE(w->presetSecs(), atEnter);
    QCOMPARE(StoredOnDisk(), qint64(atEnter));
    fakeNow += 1000;
    QTRY_COMPARE(w->LCD->Indicatorstring(), SecondsToText(atEnter - 1, u':'));
    w->BBStopClick();
    QCOMPARE(w->LCD->Indicatorstring(), SecondsToText(atEnter, u':'));
}

void TstMainWindow::runningIgnoresKeysAndClose() {
    TFTea* w = make();
    w->BBStartClick();
    w->TimerTimer();
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F1, Qt::Key_Return})
        QTest::keyClick(w->BBStop, key);
    QTest::keyClick(w->BBStop, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(w->presetSecs(), 180u);
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("03:00"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QVERIFY(w->running());
}

void TstMainWindow::stopShowsPreset() {
    TFTea* w = make();
    w->BBStartClick();
    fakeNow += 5200;
    w->TimerTimer();
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("02:55"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kettora [02:55]"));
    w->BBStopClick();
    QVERIFY(!w->running());
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("03:00"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kettora " KETTORA_MAJOR_MINOR_TEXT));
    QVERIFY(w->BBStart->isEnabled() && w->BBInc->isEnabled() && !w->BBStop->isEnabled());
    QVERIFY(w->close()); // idle again: closing is allowed
}

void TstMainWindow::autoRepeat_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("inc");
    QTest::addColumn<int>("ticks"); // periods of the repeat timer while held
    QTest::addColumn<quint32>("preset");
    QTest::newRow("quick click") << int(Qt::LeftButton) << true << 0 << 195u;
    QTest::newRow("left held 900 ms") << int(Qt::LeftButton) << true << 4 << 240u;
    QTest::newRow("left held on minus") << int(Qt::LeftButton) << false << 3 << 135u;
    QTest::newRow("right held 700 ms: no click") << int(Qt::RightButton) << true << 3 << 210u;
    QTest::newRow("middle held 500 ms") << int(Qt::MiddleButton) << false << 2 << 165u;
}

// The real 200 ms timer: the button comes up right after its n-th period, from inside that
// tick, so that the count of steps does not hang on how busy the machine is.
void TstMainWindow::autoRepeat() {
    QFETCH(int, button);
    QFETCH(bool, inc);
    QFETCH(int, ticks);
    QFETCH(quint32, preset);
    TFTea* w = make();
    QPushButton* b = inc ? static_cast<QPushButton*>(w->BBInc) : w->BBDec;
    int periods = 0;
    bool released = false;
    const auto release = [&] {
        QTest::mouseRelease(b, Qt::MouseButton(button));
        released = true;
    };
    connect(w->TimerBtn, &QTimer::timeout, this, [&] {
        if (++periods == ticks) release(); // after the window's own step for this tick
    });
    QTest::mousePress(b, Qt::MouseButton(button));
    QVERIFY(w->TimerBtn->isActive());
    QCOMPARE(w->TimerBtn->interval(), 200);
    if (ticks == 0) release();
    QTRY_VERIFY_WITH_TIMEOUT(released, 5000);
    QVERIFY(!w->TimerBtn->isActive());
    QCOMPARE(periods, ticks);
    QCOMPARE(w->presetSecs(), preset);
    w->TimerBtn->disconnect(this);
}

void TstMainWindow::disabledStepButtonsWhileRunning_data() {
    QTest::addColumn<bool>("inc");
    QTest::addColumn<int>("button");
    QTest::newRow("+ left") << true << int(Qt::LeftButton);
    QTest::newRow("- left") << false << int(Qt::LeftButton);
    QTest::newRow("- right") << false << int(Qt::RightButton);
}

// A greyed step button ignores the mouse: held down while the tea steeps, it neither moves
// the end of the countdown nor changes the preset that Stop shows: the exit stores nothing.
void TstMainWindow::disabledStepButtonsWhileRunning() {
    QFETCH(bool, inc);
    QFETCH(int, button);
    TFTea* w = make();
    QTest::mouseClick(w->BBStart, Qt::LeftButton);
    QVERIFY(w->running());
    fakeNow += 2000;
    QTRY_COMPARE(w->LCD->Indicatorstring(), QStringLiteral("02:58")); // the window's own timer
    QPushButton* b = inc ? static_cast<QPushButton*>(w->BBInc) : w->BBDec;
    QVERIFY(!b->isEnabled());
    QTest::mousePress(b, Qt::MouseButton(button));
    QVERIFY(!w->TimerBtn->isActive());
    QTest::qWait(650); // three periods of the repeat, had it started
    QTest::mouseRelease(b, Qt::MouseButton(button));
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("02:58"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kettora [02:58]"));
    QCOMPARE(w->presetSecs(), 180u);
    QTest::mouseClick(w->BBStop, Qt::LeftButton);
    QVERIFY(!w->running());
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("03:00"));
    QVERIFY(w->close());
    cleanup();
    QCOMPARE(ReadStoredPreset(), std::nullopt);
}

// Start and Stop keep 8 px between glyph and caption, whatever the style would do.
void TstMainWindow::glyphSpacing() {
    TFTea* w = make();
    w->BBStop->setEnabled(true); // measured in colour: a greyed glyph is no longer red
    for (QPushButton* button :
         {static_cast<QPushButton*>(w->BBStart), static_cast<QPushButton*>(w->BBStop)}) {
        const int gap = GlyphCaptionGap(button);
        // The caption's first letter may stand a pixel off its own left edge.
        QVERIFY2(gap >= 8 && gap <= 9, qPrintable(button->text() + ": " + QString::number(gap)));
    }
}

void TstMainWindow::spaceStepsOnce() {
    TFTea* w = make();
    w->BBInc->setFocus();
    QTest::keyClick(w->BBInc, Qt::Key_Space);
    QCOMPARE(w->presetSecs(), 195u);
    QVERIFY(!w->TimerBtn->isActive());
}

// The window's own timer ends the countdown: the alert comes up once, over the restored
// window that shows 00:00, and closing it closes the window.
void TstMainWindow::storedAsEachStepEnds_data() {
    QTest::addColumn<int>("key"); // 0: a click on the button instead
    QTest::addColumn<bool>("inc");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << true << 195ll;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 165ll;
    QTest::newRow("click on +") << 0 << true << 195ll;
    QTest::newRow("Space on -") << int(Qt::Key_Space) << false << 165ll;
}

// A step is stored as it ends, not only at exit: a session that takes the display away, or
// a killed program, cannot lose it.
void TstMainWindow::storedAsEachStepEnds() {
    QFETCH(int, key);
    QFETCH(bool, inc);
    QFETCH(qint64, stored);
    TFTea* w = make();
    QPushButton* button = inc ? static_cast<QPushButton*>(w->BBInc) : w->BBDec;
    button->setFocus();
    if (key == 0)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(w->presetSecs(), quint32(stored));
    QCOMPARE(StoredOnDisk(), stored);
}

void TstMainWindow::repeatStoredWhenItEnds_data() {
    QTest::addColumn<int>("button"); // 0: Page Up held on the keyboard instead
    QTest::addColumn<qint64>("stored");
    QTest::newRow("+ held with the left button") << int(Qt::LeftButton) << 225ll;
    QTest::newRow("+ held with the right button: no click") << int(Qt::RightButton) << 210ll;
    QTest::newRow("Page Up held") << 0 << 225ll;
}

// A held step button or key steps on, and the preset is stored once, when it is let go.
void TstMainWindow::repeatStoredWhenItEnds() {
    QFETCH(int, button);
    QFETCH(qint64, stored);
    TFTea* w = make();
    WriteStoredPreset(180);
    qint64 whileHeld = 0;
    if (button == 0) {
        SendKey(w->BBStart, QEvent::KeyPress, Qt::Key_PageUp, false);
        QCOMPARE(StoredOnDisk(), 195ll); // the first step of a key is a step of its own
        for (int i = 0; i < 2; ++i) {
            SendKey(w->BBStart, QEvent::KeyRelease, Qt::Key_PageUp, true);
            SendKey(w->BBStart, QEvent::KeyPress, Qt::Key_PageUp, true);
        }
        whileHeld = StoredOnDisk();
        SendKey(w->BBStart, QEvent::KeyRelease, Qt::Key_PageUp, false);
    } else {
        int periods = 0;
        connect(w->TimerBtn, &QTimer::timeout, this, [&] {
            if (++periods < 3) return; // after the window's own step for this tick
            whileHeld = StoredOnDisk();
            QTest::mouseRelease(w->BBInc, Qt::MouseButton(button));
        });
        QTest::mousePress(w->BBInc, Qt::MouseButton(button));
        QTRY_VERIFY_WITH_TIMEOUT(!w->TimerBtn->isActive(), 5000);
        w->TimerBtn->disconnect(this);
    }
    QCOMPARE(whileHeld, button == 0 ? 195ll : 180ll);
    QCOMPARE(w->presetSecs(), quint32(stored));
    QCOMPARE(StoredOnDisk(), stored);
}

void TstMainWindow::onlyChangesStored_data() {
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<int>("key"); // 0: a click on - instead
    QTest::newRow("F1") << QByteArray("180") << int(Qt::Key_F1);
    QTest::newRow("Enter") << QByteArray("180") << int(Qt::Key_Return);
    QTest::newRow("Page Up at the top") << QByteArray("3585") << int(Qt::Key_PageUp);
    QTest::newRow("click on - at the bottom") << QByteArray("15") << 0;
}

// Only a change is stored as it ends. Another timer on the same settings stored 300 a moment
// ago; a key or click here that changes nothing leaves that in the file.
void TstMainWindow::onlyChangesStored() {
    QFETCH(QByteArray, preset);
    QFETCH(int, key);
    store(preset);
    TFTea* w = make();
    store("300");
    if (key == Qt::Key_F1) WhenModal(this, [](QWidget* about) { about->close(); });
    if (key == 0)
        QTest::mouseClick(w->BBDec, Qt::LeftButton);
    else
        QTest::keyClick(w->BBStart, Qt::Key(key));
    QCOMPARE(w->presetSecs(), preset.toUInt());
    QCOMPARE(StoredOnDisk(), 300ll);
}

// Two timers on the same settings: the first steps to 3:30 and ends; the second, never
// touched, ends after it (or the session asks it for its data) and leaves that choice alone.
void TstMainWindow::untouchedTimerKeepsAnothersChoice() {
    store("180");
    auto first = std::make_unique<TFTea>(QStringList{QStringLiteral("kettora")}, QChar(':'));
    TFTea* second = make();
    first->show();
    QTest::keyClick(first->BBStart, Qt::Key_PageUp);
    QTest::keyClick(first->BBStart, Qt::Key_PageUp);
    QVERIFY(first->close());
    first.reset();
    QCOMPARE(StoredOnDisk(), 210ll);
    second->StorePreset();
    QCOMPARE(StoredOnDisk(), 210ll);
    QVERIFY(second->close());
    cleanup();
    QCOMPARE(StoredOnDisk(), 210ll);
}

// Minimised while it counts, a window is named by its icon text (in the task bar's lists, to a
// screen reader): it says what the caption says, idle and counting.
void TstMainWindow::iconTextFollowsCaption() {
    TFTea* w = make();
    QCOMPARE(w->windowIconText(), QStringLiteral("Kettora " KETTORA_MAJOR_MINOR_TEXT));
    QCOMPARE(alert->windowIconText(), alert->windowTitle());
    QTest::mouseClick(w->BBStart, Qt::LeftButton);
    QTRY_COMPARE(w->windowTitle(), QStringLiteral("Kettora [03:00]"));
    QVERIFY(w->isMinimized());
    QCOMPARE(w->windowIconText(), w->windowTitle());
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name),
             QStringLiteral("Kettora [03:00]"));
    w->BBStopClick();
    QCOMPARE(w->windowIconText(), QStringLiteral("Kettora " KETTORA_MAJOR_MINOR_TEXT));
}

void TstMainWindow::completion() {
    TFTea* w = make();
    QTest::mouseClick(w->BBStart, Qt::LeftButton);
    fakeNow += 179999;
    QTRY_COMPARE(w->LCD->Indicatorstring(), QStringLiteral("00:01"));

    const ShowCounter alerts(alert.get());
    struct Seen {
        bool shown = false, modal = false, running = true, minimized = true;
        QString title, display;
    } seen;
    WhenModal(this, [&](QWidget* modal) {
        seen.shown = alert->isVisible();
        seen.modal = modal == alert.get();
        seen.running = w->running();
        seen.minimized = w->isMinimized();
        seen.title = w->windowTitle();
        seen.display = w->LCD->Indicatorstring();
        alert->BBOK->click();
    });
    fakeNow += 1;
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000); // closing the alert closes the window
    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QVERIFY(!seen.running);
    QVERIFY(!seen.minimized);
    QCOMPARE(seen.title, QStringLiteral("Kettora [00:00]"));
    QCOMPARE(seen.display, QStringLiteral("00:00"));
    QCOMPARE(alerts.shown, 1);
}

// The alert blocks the main window; activating the main window (a click on it, to the window
// manager) brings the alert forward instead, wherever it was.
void TstMainWindow::blockedWindowBringsAlertForward() {
    TFTea* w = make();
    QTest::mouseClick(w->BBStart, Qt::LeftButton);
    fakeNow += 180000;
    QWidget other;
    bool forward = false;
    WhenModal(this, [&](QWidget*) {
        other.show();
        other.activateWindow();
        if (QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; })) {
            w->activateWindow();
            forward = QTest::qWaitFor([&] { return QApplication::activeWindow() == alert.get(); });
        }
        alert->BBOK->click();
    });
    // The window's own timer completes the countdown.
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 10000);
    QVERIFY(forward);
}

void TstMainWindow::firstRunMakesStore_data() {
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<bool>("made");
    QTest::newRow("no time given") << QStringList{} << true;
    QTest::newRow("time on the command line") << QStringList{QStringLiteral("4:00")} << false;
}

// A first run makes the (empty) store as it starts, unless its time came from the command
// line, which keeps it away from the store altogether.
void TstMainWindow::firstRunMakesStore() {
    QFETCH(QStringList, params);
    QFETCH(bool, made);
    const QString file = QSettings(QStringLiteral("Vantlo"), QStringLiteral("Tea")).fileName();
    QVERIFY(!QFile::exists(file));
    make(params);
    QCOMPARE(QFile::exists(file), made);
    if (made) QCOMPARE(QFileInfo(file).size(), 0);
    QTest::keyClick(win->BBStart, Qt::Key_PageUp);
    QVERIFY(win->close());
    cleanup();
    QCOMPARE(ReadStoredPreset().value_or(0), made ? 195u : 0u);
}

void TstMainWindow::commandLineTime() {
    store("210");
    TFTea* w = make({QStringLiteral("4:00"), QStringLiteral("/start")});
    QTRY_VERIFY(w->running()); // started by itself once shown
    QCOMPARE(w->presetSecs(), 240u);
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("04:00"));
    w->BBStopClick();
    w->BBIncClick();
    cleanup();
    QCOMPARE(ReadStoredPreset().value_or(0), 210u); // untouched by this run
}

void TstMainWindow::rejectedCommandLineTime() {
    store("210");
    TFTea* w = make({QStringLiteral("75:00")});
    QCOMPARE(w->presetSecs(), 210u);
    QCOMPARE(w->cmdLinePreset(), 0);
    QTest::qWait(50);
    QVERIFY(!w->running());
    w->BBIncClick();
    cleanup();
    QCOMPARE(ReadStoredPreset().value_or(0), 225u);
}

void TstMainWindow::hugeStoredPreset() {
    store("4294967295");
    TFTea* w = make();
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("71582788:15"));
    w->BBIncClick(); // above the limit: nothing
    QCOMPARE(w->presetSecs(), 4294967295u);
    w->BBStartClick();
    fakeNow += 200;
    w->TimerTimer();
    QVERIFY(w->running());
    w->BBStopClick();
}

void TstMainWindow::presetKeptAtExit() {
    store("three minutes"); // not a number: ignored, and replaced at exit
    TFTea* w = make();
    QCOMPARE(w->presetSecs(), 180u);
    QTest::keyClick(w->BBStart, Qt::Key_PageUp);
    QTest::keyClick(w->BBStart, Qt::Key_PageUp);
    QVERIFY(w->close());
    cleanup();
    QCOMPARE(ReadStoredPreset().value_or(0), 210u);
}

void TstMainWindow::f1ShowsAbout() {
    TFTea* w = make();
    QString caption;
    WhenModal(this, [&](QWidget* about) {
        caption = about->windowTitle();
        // The main window's keys are its own: in the About box they step nothing.
        QTest::keyClick(about, Qt::Key_PageUp);
        QTest::keyClick(about, Qt::Key_Plus, Qt::KeypadModifier);
        about->close();
    });
    QTest::keyClick(w->BBStart, Qt::Key_F1);
    QCOMPARE(caption, QStringLiteral("About..."));
    QCOMPARE(w->presetSecs(), 180u);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// F1 while + is held down: the About box takes the mouse, so the button's release never
// reaches the window. The repeat stops as the box opens, not at some later release.
void TstMainWindow::aboutStopsHeldStep() {
    TFTea* w = make();
    QTest::mousePress(w->BBInc, Qt::LeftButton);
    QTRY_VERIFY(w->presetSecs() > 180); // the real repeat timer is stepping
    const quint32 atF1 = w->presetSecs();
    quint32 whileOpen = 0;
    qint64 storedWhileOpen = -1;
    WhenModal(this, [&](QWidget* about) {
        QTest::qWait(650); // three periods of the repeat, had it gone on
        whileOpen = w->presetSecs();
        storedWhileOpen = StoredOnDisk();
        about->close();
    });
    QTest::keyClick(w->BBInc, Qt::Key_F1);
    QCOMPARE(whileOpen, atF1);
    // The repeat ended as the box opened, and was stored then, as any ending repeat is.
    QCOMPARE(storedWhileOpen, qint64(atF1));
    QVERIFY(!w->TimerBtn->isActive());
    QTest::qWait(450);
    QCOMPARE(w->presetSecs(), atF1);
    QVERIFY(w->close());
    cleanup();
    QCOMPARE(ReadStoredPreset().value_or(0), atF1);
}

// Stands in for the browser: records what the web label asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.append(url); }
};

void TstMainWindow::webLabelClick_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("releasedOver"); // false: dragged off the label first
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("opens");
    QTest::newRow("click") << int(Qt::LeftButton) << true << false << true;
    QTest::newRow("dragged off before release") << int(Qt::LeftButton) << false << false << false;
    QTest::newRow("right click") << int(Qt::RightButton) << true << false << false;
    QTest::newRow("double-click: opened once") << int(Qt::LeftButton) << true << true << true;
}

void TstMainWindow::webLabelClick() {
    QFETCH(int, button);
    QFETCH(bool, releasedOver);
    QFETCH(bool, doubleClick);
    QFETCH(bool, opens);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TFTea* w = make();
    const QPoint over = w->LWeb->rect().center();
    QTest::mousePress(w->LWeb, Qt::MouseButton(button), {}, over);
    const QPoint off = w->LWeb->mapFrom(w, w->BBStart->geometry().center());
    QTest::mouseRelease(w->LWeb, Qt::MouseButton(button), {}, releasedOver ? over : off);
    if (doubleClick) {
        // The second press of a double-click comes as the double-click event alone.
        QTest::mouseDClick(w->LWeb, Qt::MouseButton(button), {}, over);
        QTest::mouseRelease(w->LWeb, Qt::MouseButton(button), {}, over);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened.size(), opens ? 1 : 0);
    if (opens) QCOMPARE(catcher.opened.first().toString(), MakerWebAddress());
    QVERIFY(!w->running()); // released over Start, but no click of Start either
}

void TstMainWindow::stepButtonsSpeakTheWindowsLanguage() {
    LanguageIndex = 2; // German
    TFTea* w = make();
    QCOMPARE(w->BBStop->text(), QStringLiteral("Stopp"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->BBInc)->text(QAccessible::Name),
             QStringLiteral("Um 15 Sekunden erhöhen"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->BBDec)->text(QAccessible::Name),
             QStringLiteral("Um 15 Sekunden verringern"));
}

// What a screen reader is told of the window: a window, the display as text it can read,
// the web address as a link it can open, the line as a separator.
void TstMainWindow::accessibleRoles() {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TFTea* w = make();
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(w->Bevel)->role(), QAccessible::Separator);

    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(w->LCD);
    QCOMPARE(display->role(), QAccessible::StaticText);
    QAccessibleTextInterface* text = display->textInterface();
    QVERIFY(text);
    QTest::keyClick(w->BBStart, Qt::Key_PageUp);
    QCOMPARE(display->text(QAccessible::Name), QStringLiteral("03:15"));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("03:15"));
    QCOMPARE(text->text(1, 4), QStringLiteral("3:1")); // a part, as a reader reads on

    QAccessibleInterface* web = QAccessible::queryAccessibleInterface(w->LWeb);
    QCOMPARE(web->role(), QAccessible::Link);
    QCOMPARE(web->text(QAccessible::Name), MakerWebAddress());
    QAccessibleActionInterface* actions = web->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(catcher.opened.first().toString(), MakerWebAddress());
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
