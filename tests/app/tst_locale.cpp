// The time separator as the program takes it from the session's locale settings at start:
// each row runs this test again as a separate process with the row's settings, since Qt reads
// them once per process.
#include "Countdown.h"
#include "Presets.h"

#include <QProcess>
#include <QTest>
#include <cstdio>

using namespace kettora;

namespace {

const char ProbeVariable[] = "KETTORA_LOCALE_PROBE";

// What the process's own locale makes of times: its separator, the time text of 3:00, and the
// presets that "3:30" and "3.30" give on the command line.
QString ProbeLine() {
    const QChar sep = TimeSeparatorFor(QLocale::system());
    const auto preset = [sep](const char* param) {
        return CommandLinePreset({QStringLiteral("kettora"), QString::fromLatin1(param)}, sep);
    };
    return QStringLiteral("%1 %2 %3 %4")
        .arg(sep)
        .arg(SecondsToText(180, sep))
        .arg(preset("3:30"))
        .arg(preset("3.30"));
}

} // namespace

class TstLocale : public QObject {
    Q_OBJECT
  private slots:
    void timesInTheSessionLocale_data();
    void timesInTheSessionLocale();
};

void TstLocale::timesInTheSessionLocale_data() {
    QTest::addColumn<QStringList>("settings"); // NAME=VALUE, over an environment without any
    QTest::addColumn<QString>("probe");
    QTest::newRow("fi_FI under LC_ALL")
        << QStringList{"LC_ALL=fi_FI.UTF-8"} << QStringLiteral(". 03.00 210 210");
    // A session's LC_ALL wins over the LC_TIME a launcher might set for the program.
    QTest::newRow("fi_FI under LC_ALL, LC_TIME=C")
        << QStringList{"LC_ALL=fi_FI.UTF-8", "LC_TIME=C.UTF-8"}
        << QStringLiteral(". 03.00 210 210");
    QTest::newRow("da_DK under LC_TIME")
        << QStringList{"LANG=C.UTF-8", "LC_TIME=da_DK.UTF-8"} << QStringLiteral(". 03.00 210 210");
    // "HH 'h' mm": a blank and a letter between the hours and the minutes.
    QTest::newRow("fr_CA under LC_ALL")
        << QStringList{"LC_ALL=fr_CA.UTF-8"} << QStringLiteral(": 03:00 210 0");
    QTest::newRow("dz_BT under LANG")
        << QStringList{"LANG=dz_BT.UTF-8"} << QStringLiteral(": 03:00 210 0");
    QTest::newRow("C") << QStringList{"LC_ALL=C.UTF-8"} << QStringLiteral(": 03:00 210 0");
}

void TstLocale::timesInTheSessionLocale() {
    QFETCH(QStringList, settings);
    QFETCH(QString, probe);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (const QString& setting : settings)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    env.insert(QString::fromLatin1(ProbeVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), probe);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(ProbeVariable)) {
        std::puts(qPrintable(ProbeLine()));
        return 0;
    }
    TstLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_locale.moc"
