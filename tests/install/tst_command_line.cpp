// kettora --help and --version: they answer on standard output and leave at once, with
// no window, no display needed, and the stored preset untouched.

#include "RunProgram.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    void printsAndLeaves_data();
    void printsAndLeaves();
};

void TestCommandLine::printsAndLeaves_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expectedStart");
    QTest::addColumn<QByteArray>("expectedAll"); // empty: only the start is checked

    const QByteArray usage = "Usage: kettora [MINUTES:SECONDS] [/start]\n";
    const QByteArray version = "kettora " KETTORA_VERSION_TEXT "\n";
    QTest::newRow("help") << QStringList{"--help"} << usage << QByteArray();
    QTest::newRow("version") << QStringList{"--version"} << version << version;
    // A time and the start switch beside them must not bring up the timer.
    QTest::newRow("help after a time and /start")
        << QStringList{"4:00", "/start", "--help"} << usage << QByteArray();
    QTest::newRow("version before a time")
        << QStringList{"--version", "4:00", "-START"} << version << version;
}

void TestCommandLine::printsAndLeaves() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expectedStart);
    QFETCH(QByteArray, expectedAll);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment env = EnvironmentWithoutDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    const ProgramRun run = RunProgram(QStringLiteral(KETTORA_PROGRAM), args, env);
    QVERIFY2(run.status == 0, run.err.constData());
    QCOMPARE(run.err, QByteArray());
    QVERIFY2(run.out.startsWith(expectedStart), run.out.constData());
    if (!expectedAll.isEmpty()) QCOMPARE(run.out, expectedAll);
    if (args.contains(QStringLiteral("--help"))) {
        for (const char* option : {"/start", "--help", "--version"})
            QVERIFY2(run.out.contains(option), option);
    }
    // Nothing was read or written as the preset.
    QVERIFY(QDir(config.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
