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
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
};

void TstAlert::gongModuleLoads() {
    // The built program's lookup: the module beside it in the build tree.
    QLibrary module(kettora::GongModulePath(QStringLiteral(KETTORA_PROGRAM_DIR)));
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    QVERIFY(module.resolve("kettora_play_gong"));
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
