// The preset's step rules, the time text, the countdown arithmetic and the command line.
#include "Countdown.h"
#include "Presets.h"

#include <QTest>

using namespace kettora;

class TstCountdown : public QObject {
    Q_OBJECT
  private slots:
    void steps_data();
    void steps();
    void timeText_data();
    void timeText();
    void countdown();
    void hugePresetDoesNotEndEarly();
    void separatorOfLocale_data();
    void separatorOfLocale();
    void strToInt_data();
    void strToInt();
    void commandLinePreset_data();
    void commandLinePreset();
    void startSwitch_data();
    void startSwitch();
};

void TstCountdown::steps_data() {
    QTest::addColumn<quint32>("before");
    QTest::addColumn<qint64>("up");   // -1: no change
    QTest::addColumn<qint64>("down"); // -1: no change
    const struct {
        quint32 before;
        qint64 up, down;
    } rows[] = {{0, 15, -1},
                {1, 15, -1},
                {15, 30, -1},
                {16, 30, 15},
                {29, 30, 15},
                {30, 45, 15},
                {180, 195, 165},
                {181, 195, 180},
                {3570, 3585, 3555},
                {3584, 3585, 3570},
                {3585, -1, 3570},
                {3599, -1, 3585},
                {7200, -1, 7185},
                {4294967295u, -1, 4294967280u},
                {4294967294u, -1, 4294967280u}};
    for (const auto& r : rows)
        QTest::addRow("%u", r.before) << r.before << r.up << r.down;
}

void TstCountdown::steps() {
    QFETCH(quint32, before);
    QFETCH(qint64, up);
    QFETCH(qint64, down);
    const auto u = SteppedUp(before);
    const auto d = SteppedDown(before);
    QCOMPARE(u ? qint64(*u) : -1, up);
    QCOMPARE(d ? qint64(*d) : -1, down);
}

void TstCountdown::timeText_data() {
    QTest::addColumn<quint32>("secs");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("text");
    QTest::newRow("3 minutes") << 180u << QChar(':') << "03:00";
    QTest::newRow("59:45") << 3585u << QChar(':') << "59:45";
    QTest::newRow("5 s") << 5u << QChar(':') << "00:05";
    QTest::newRow("100 minutes") << 6000u << QChar(':') << "100:00";
    QTest::newRow("full stop") << 180u << QChar('.') << "03.00";
    QTest::newRow("largest") << 4294967295u << QChar(':') << "71582788:15";
}

void TstCountdown::timeText() {
    QFETCH(quint32, secs);
    QFETCH(QChar, sep);
    QFETCH(QString, text);
    QCOMPARE(SecondsToText(secs, sep), text);
    QCOMPARE(TwoDigits(7), QStringLiteral("07"));
    QCOMPARE(TwoDigits(123), QStringLiteral("123"));
}

void TstCountdown::countdown() {
    const Countdown c{180, 1000};
    QCOMPARE(c.remainingAt(1000), 180u);
    QCOMPARE(c.remainingAt(1999), 180u); // a started second counts in full
    QCOMPARE(c.remainingAt(2000), 179u);
    QCOMPARE(c.remainingAt(180999), 1u);
    QVERIFY(!c.endedAt(180999));
    QVERIFY(c.endedAt(181000));
    QVERIFY(c.endedAt(181200));
    // A stored preset of 0 ends at the first tick.
    QVERIFY((Countdown{0, 5000}.endedAt(5000)));
    // Elapsed time is what counts, wherever the clock stands.
    const qint64 nearWrap = 0xFFFFFFFFll - 500;
    QVERIFY(!(Countdown{60, nearWrap}.endedAt(nearWrap + 1000)));
}

void TstCountdown::hugePresetDoesNotEndEarly() {
    const Countdown c{4294967295u, 123456};
    QVERIFY(!c.endedAt(123456 + 200));
    QVERIFY(!c.endedAt(123456 + 86400000ll * 60)); // sixty days on, still counting
    QCOMPARE(c.remainingAt(123456 + 200), 4294967295u);
}

void TstCountdown::separatorOfLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("sep");
    QTest::newRow("en_US") << "en_US" << QChar(':');
    QTest::newRow("fi_FI") << "fi_FI" << QChar('.');
    QTest::newRow("C") << "C" << QChar(':');
    QTest::newRow("de_DE") << "de_DE" << QChar(':');
    QTest::newRow("bg_BG, a word after the minutes") << "bg_BG" << QChar(':');
    // No usable mark between the hours and the minutes: a blank and a quoted letter, or
    // blanks and words.
    QTest::newRow("fr_CA") << "fr_CA" << QChar(':');
    QTest::newRow("dz_BT") << "dz_BT" << QChar(':');
}

void TstCountdown::separatorOfLocale() {
    QFETCH(QString, locale);
    QFETCH(QChar, sep);
    QCOMPARE(TimeSeparatorFor(QLocale(locale)), sep);
}

void TstCountdown::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("blanks and sign") << "  -7" << -7;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("0X hex") << "0X1a" << 26;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("trailing blank") << "5 " << 0;
    QTest::newRow("letter") << "a" << 0;
    QTest::newRow("second separator") << "2:3" << 0;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("overflow") << "2147483648" << 0;
    QTest::newRow("hex overflow") << "$100000000" << 0;
}

void TstCountdown::strToInt() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrToIntDef(text, 0), value);
}

void TstCountdown::commandLinePreset_data() {
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<int>("preset");
    const QChar colon(':');
    const struct {
        const char* param;
        int preset;
    } rows[] = {{"3:30", 210}, {"0:45", 45}, {"1:75", 135}, {"0:300", 300},
                {":30", 30},   {"3:", 180},  {"2:-30", 90}, {"59:59", 3599},
                {"60:00", 0},  {"0:00", 0},  {"-1:30", 0},  {"1:2:3", 60},
                {"a:30", 30},  {"5", 0},     {"75:00", 0},  {"71582789:0", 0}};
    for (const auto& r : rows)
        QTest::newRow(r.param) << QStringList{QString::fromLatin1(r.param)} << colon << r.preset;
    QTest::newRow("switch first") << QStringList{"/start", "3:30"} << colon << 210;
    QTest::newRow("switch after") << QStringList{"3:30", "/start"} << colon << 210;
    QTest::newRow("only the first plain one") << QStringList{"x", "3:30"} << colon << 0;
    QTest::newRow("full stop locale") << QStringList{"3.30"} << QChar('.') << 210;
    QTest::newRow("colon in full stop locale") << QStringList{"3:30"} << QChar('.') << 210;
    QTest::newRow("full stop in colon locale") << QStringList{"3.30"} << colon << 0;
    // The first mark of either kind parts minutes from seconds.
    QTest::newRow("colon, then full stop") << QStringList{"1:2.3"} << QChar('.') << 60;
    QTest::newRow("full stop, then colon") << QStringList{"1.2:3"} << QChar('.') << 60;
    QTest::newRow("none") << QStringList{} << colon << 0;
    QTest::newRow("empty argument") << QStringList{""} << colon << 0;
    QTest::newRow("empty argument before") << QStringList{"", "/start"} << colon << 0;
}

void TstCountdown::commandLinePreset() {
    QFETCH(QStringList, params);
    QFETCH(QChar, sep);
    QFETCH(int, preset);
    QCOMPARE(CommandLinePreset(QStringList{"kettora"} + params, sep), preset);
}

void TstCountdown::startSwitch_data() {
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<bool>("start");
    QTest::newRow("/start") << QStringList{"/start"} << true;
    QTest::newRow("-Start") << QStringList{"-Start"} << true;
    QTest::newRow("/START after a time") << QStringList{"3:30", "/START"} << true;
    QTest::newRow("--start") << QStringList{"--start"} << false;
    QTest::newRow("/start:1") << QStringList{"/start:1"} << false;
    QTest::newRow("START") << QStringList{"START"} << false;
    QTest::newRow("empty argument") << QStringList{""} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TstCountdown::startSwitch() {
    QFETCH(QStringList, params);
    QFETCH(bool, start);
    QCOMPARE(HasStartSwitch(QStringList{"/usr/bin/kettora"} + params), start);
    // The program's own path is never a switch.
    QVERIFY(!HasStartSwitch({"/start"}));
}

QTEST_APPLESS_MAIN(TstCountdown)
#include "tst_countdown.moc"
