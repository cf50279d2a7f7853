// The alert at the end of a countdown: its caption, its size per language, and how it closes.
#include "BitBtn.h"
#include "F_Tea2.h"
#include "GlyphGap.h"
#include "Gong.h"
#include "Languages.h"

#include <QAccessible>

#include <QApplication>
#include <QLabel>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Every message that reaches the handler the program had before the gong was first played.
QMutex HeardLock;
QStringList Heard;
QtMessageHandler Original = nullptr;

void Hear(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        const QMutexLocker lock(&HeardLock);
        Heard << text;
    }
    Original(type, context, text);
}

QStringList HeardSoFar() {
    const QMutexLocker lock(&HeardLock);
    return Heard;
}

} // namespace

class TstAlert : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { LanguageIndex = 0; }
    void captionIsTheIdleOne();
    void widthFollowsMessage_data();
    void widthFollowsMessage();
    void longerSentenceWidens();
    void closing_data();
    void closing();
    void announcedToScreenReaders();
    void glyphSpacing();
    void comesBackWhenMinimised();
    void gongModuleLoads();
    void gongLeavesOtherWarnings();
};

void TstAlert::gongModuleLoads() {
    // The built program's lookup: the module beside it in the build tree.
    QLibrary module(kettora::GongModulePath(QStringLiteral(KETTORA_PROGRAM_DIR)));
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    QVERIFY(module.resolve("kettora_play_gong"));
}

// Once the gong has been tried, Qt Multimedia's warnings stay out of the terminal, and nothing
// else does: the program's own, other categories', and those of other threads still come out.
void TstAlert::gongLeavesOtherWarnings() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/kettora-no-sound-server");
    QLibrary module(kettora::GongModulePath(QStringLiteral(KETTORA_PROGRAM_DIR)));
    using Play = bool (*)(QObject*, const char*, void (*)(void*), void*);
    const auto play = reinterpret_cast<Play>(module.resolve("kettora_play_gong"));
    QVERIFY2(play, qPrintable(module.errorString()));
    Original = qInstallMessageHandler(Hear);
    QObject owner;
    play(
        &owner, "qrc:/nonexistent.wav", [](void*) {}, nullptr);
    QTest::qWait(50); // a sound that fails reports it on a later turn of the event loop

    static const QLoggingCategory multimedia("qt.multimedia.kettora-test");
    static const QLoggingCategory other("kettora.test");
    qCWarning(multimedia, "left out");
    qWarning("the program's own warning");
    qCritical("the program's own critical message");
    qCWarning(other, "another category's warning");
    QThread* thread = QThread::create([] { qWarning("another thread's warning"); });
    thread->start();
    QVERIFY(thread->wait(10000));
    delete thread;

    const QStringList heard = HeardSoFar();
    qInstallMessageHandler(Original); // the test's handler, and the filter after it, leave
    QVERIFY2(!heard.contains(QStringLiteral("left out")), qPrintable(heard.join(u'|')));
    for (const char* text : {"the program's own warning", "the program's own critical message",
                             "another category's warning", "another thread's warning"})
        QVERIFY2(heard.contains(QString::fromLatin1(text)), text);
}

void TstAlert::announcedToScreenReaders() {
    QWidget main;
    TFTea2 alert(&main);
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(alert.LMessage);
    QVERIFY(message);
    QCOMPARE(message->text(QAccessible::Name), QStringLiteral("Your tea is prepared"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&alert)->text(QAccessible::Description),
             QStringLiteral("Your tea is prepared"));
}

void TstAlert::glyphSpacing() {
    QWidget main;
    TFTea2 alert(&main);
    const int gap = GlyphCaptionGap(alert.BBOK);
    QVERIFY2(gap >= 8 && gap <= 9, qPrintable(QString::number(gap)));
}

// Minimised under a window manager that offers it a minimise button, the alert would block
// the program for good: it comes back by itself.
void TstAlert::comesBackWhenMinimised() {
    QWidget main;
    TFTea2 alert(&main);
    bool cameBack = false;
    QTimer::singleShot(0, this, [&] {
        alert.setWindowState(Qt::WindowMinimized);
        QVERIFY(alert.isMinimized());
        cameBack = QTest::qWaitFor([&] { return !alert.isMinimized(); }, 2000);
        alert.accept();
    });
    alert.exec();
    QVERIFY(cameBack);
}

void TstAlert::captionIsTheIdleOne() {
    QWidget main;
    main.setWindowTitle(QStringLiteral("Kettora " KETTORA_MAJOR_MINOR_TEXT));
    TFTea2 alert(&main);
    main.setWindowTitle(QStringLiteral("Kettora [00:00]"));
    QCOMPARE(alert.windowTitle(), QStringLiteral("Kettora " KETTORA_MAJOR_MINOR_TEXT));
    QVERIFY(alert.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(alert.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void TstAlert::widthFollowsMessage_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");
    QTest::newRow("English") << 0 << "Your tea is prepared"
                             << "OK";
    QTest::newRow("German") << 2 << "Ihr Tee ist fertig"
                            << "OK";
    QTest::newRow("Spanish stays English") << 3 << "Your tea is prepared"
                                           << "OK";
    QTest::newRow("Russian") << 7 << "Ваш чай готов"
                             << "OK";
}

void TstAlert::widthFollowsMessage() {
    QFETCH(int, row);
    QFETCH(QString, message);
    QFETCH(QString, button);
    LanguageIndex = quint8(row);
    QWidget main;
    TFTea2 alert(&main);
    QCOMPARE(alert.LMessage->text(), message);
    QCOMPARE(alert.BBOK->text(), button);
    QCOMPARE(alert.height(), 112);
    QCOMPARE(alert.width(), alert.LMessage->x() + alert.LMessage->width() + 32);
    QCOMPARE(alert.BBOK->x(), (alert.width() - alert.BBOK->width()) / 2);
    QCOMPARE(alert.LMessage->width(), alert.LMessage->sizeHint().width());
}

void TstAlert::longerSentenceWidens() {
    QWidget main;
    TFTea2 english(&main);
    LanguageIndex = 2; // "Ihr Tee ist fertig" is the shorter sentence
    TFTea2 german(&main);
    QVERIFY(german.width() < english.width());
}

void TstAlert::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Space on OK") << "space" << true;
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("Escape") << "escape" << false;
    // AltGr is down while typing on many keyboards; Escape with it is still Escape.
    QTest::newRow("AltGr+Escape") << "altgr escape" << false;
}

void TstAlert::closing() {
    QFETCH(QString, how);
    QFETCH(bool, closes);
    QWidget main;
    TFTea2 alert(&main);
    bool stillOpen = false;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(alert.isVisible());
        if (how == u"enter")
            QTest::keyClick(&alert, Qt::Key_Return);
        else if (how == u"space")
            QTest::keyClick(alert.BBOK, Qt::Key_Space);
        else if (how == u"ok")
            alert.BBOK->click();
        else if (how == u"close")
            alert.close();
        else if (how == u"altgr escape")
            QTest::keyClick(&alert, Qt::Key_Escape, Qt::GroupSwitchModifier);
        else
            QTest::keyClick(&alert, Qt::Key_Escape);
        stillOpen = alert.isVisible();
        if (stillOpen) alert.accept(); // end the modal loop either way
    });
    alert.exec();
    QCOMPARE(!stillOpen, closes);
    // Sounded exactly once: with no audio device here, by the beep.
    QVERIFY(alert.sounded() != TFTea2::Sounded::None);
}

QTEST_MAIN(TstAlert)
#include "tst_alert.moc"
