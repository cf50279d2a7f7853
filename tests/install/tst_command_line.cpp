// The real program's ends that need no person at the window: --help and --version answer
// without a display; with no display at all, or one that cannot be opened, it says so in one
// line; so it does for a tea it does not know; a signal from the session ends it as a close
// does; a countdown that ends where there is no sound server writes nothing to the terminal.

#include "RunProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

// True once the process has a handler of its own for the signal (its SigCgt mask in
// /proc), so that a signal sent then is the program's to handle and not the default kill.
bool CatchesSignal(qint64 pid, int signalNumber) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

// The built timer with no display to show a window on and its settings in `config`; `extra`
// adds NAME=VALUE settings to its environment.
ProgramRun RunWithoutDisplay(const QStringList& args, const QString& config,
                             const QStringList& extra = {}) {
    QProcessEnvironment env = EnvironmentWithoutDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    for (const QString& setting : extra)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    return RunProgram(QStringLiteral(KETTORA_PROGRAM), args, env);
}

// The command line of one of the desktop entry's actions, the program named by the path it was
// built at.
QStringList DesktopActionCommand(const QString& action) {
    QFile entry(QStringLiteral(KETTORA_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString header = QStringLiteral("[Desktop Action %1]").arg(action);
    bool inAction = false;
    for (const QByteArray& raw : entry.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u'[')) inAction = line == header;
        if (!inAction || !line.startsWith(u"Exec=")) continue;
        QStringList words = line.mid(5).split(u' ', Qt::SkipEmptyParts);
        for (QString& word : words)
            if (word == u"kettora") word = QStringLiteral(KETTORA_PROGRAM);
        return words;
    }
    return {};
}

// An X display with no server: no socket and no lock file of a server on this machine.
QString FreeXDisplay() {
    for (int n = 49;; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    void printsAndLeaves_data();
    void printsAndLeaves();
    void noDisplay_data();
    void noDisplay();
    void unknownTea_data();
    void unknownTea();
    void endedBySignal_data();
    void endedBySignal();
    void qtMessagesWhileStartingKept();
    void silentWithoutSoundServer();
};

void TestCommandLine::printsAndLeaves_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expectedStart");
    QTest::addColumn<QByteArray>("expectedAll"); // empty: only the start is checked

    const QByteArray usage = "Usage: kettora [MINUTES:SECONDS | --tea NAME] [/start]\n";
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
    const ProgramRun run = RunWithoutDisplay(args, config.path());
    QVERIFY2(run.status == 0, run.err.constData());
    QCOMPARE(run.err, QByteArray());
    QVERIFY2(run.out.startsWith(expectedStart), run.out.constData());
    if (!expectedAll.isEmpty()) QCOMPARE(run.out, expectedAll);
    if (args.contains(QStringLiteral("--help"))) {
        for (const char* option : {"/start", "--tea NAME", "--help", "--version"})
            QVERIFY2(run.out.contains(option), option);
    }
    // Nothing was read or written as the preset.
    QVERIFY(QDir(config.path()).isEmpty());
}

void TestCommandLine::noDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("env"); // NAME=VALUE; XDG_RUNTIME_DIR is a fresh folder
    QTest::addColumn<QByteArray>("line");

    const QByteArray none = "kettora: no display to show the timer on (DISPLAY and "
                            "WAYLAND_DISPLAY are not set)\n";
    QTest::newRow("no parameters") << QStringList() << QStringList() << none;
    QTest::newRow("a time and /start") << QStringList{"4:00", "/start"} << QStringList() << none;

    // A display that cannot be opened: one line naming it, not Qt's abort.
    const QString x = FreeXDisplay();
    const QByteArray cannotX = "kettora: cannot open X display " + x.toLatin1() + '\n';
    QTest::newRow("stale DISPLAY") << QStringList() << QStringList{"DISPLAY=" + x} << cannotX;
    QTest::newRow("-display names a display")
        << QStringList{"-display", x, "4:00", "/start"} << QStringList() << cannotX;
    QTest::newRow("--platform xcb, --display")
        << QStringList{"--platform", "xcb", "--display", x} << QStringList() << cannotX;
    QTest::newRow("QT_QPA_PLATFORM=xcb, no display named")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb"}
        << QByteArray("kettora: cannot open X display (DISPLAY is not set)\n");
    QTest::newRow("WAYLAND_DISPLAY with no socket")
        << QStringList() << QStringList{"WAYLAND_DISPLAY=kettora-gone"}
        << QByteArray("kettora: cannot open Wayland display kettora-gone\n");
    // Qt tries the Wayland display first and falls back on X: the line names both.
    QTest::newRow("WAYLAND_DISPLAY with no socket, stale DISPLAY")
        << QStringList() << QStringList{"WAYLAND_DISPLAY=kettora-gone", "DISPLAY=" + x}
        << "kettora: cannot open Wayland display kettora-gone or X display " + x.toLatin1() + '\n';
    QTest::newRow("unknown QT_QPA_PLATFORM")
        << QStringList{"0:30"} << QStringList{"QT_QPA_PLATFORM=nosuch"}
        << QByteArray("kettora: cannot open a display on platform \"nosuch\"\n");
    QTest::newRow("unknown -platform") << QStringList{"-platform", "nosuch"} << QStringList()
                                       << QByteArray("kettora: cannot open a display on "
                                                     "platform \"nosuch\"\n");
}

void TestCommandLine::noDisplay() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, env);
    QFETCH(QByteArray, line);
    QTemporaryDir config;
    QTemporaryDir runtime;
    QVERIFY(config.isValid() && runtime.isValid());
    const ProgramRun run = RunWithoutDisplay(
        args, config.path(), env << QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path());
    QCOMPARE(run.status, 1); // not a crash
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, line);
    QVERIFY(QDir(config.path()).isEmpty()); // nothing read or stored
}

void TestCommandLine::unknownTea_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QByteArray>("line");
    const QByteArray teas = "the teas are \"Green tea\", \"Black tea\", \"Herbal tea\"\n";
    QTest::newRow("unknown name") << QStringList{"--tea", "nosuch", "/start"} << "C.UTF-8"
                                  << "kettora: there is no tea named \"nosuch\"; " + teas;
    QTest::newRow("unknown name, German session")
        << QStringList{"--tea=Oolong"} << "de_DE.UTF-8"
        << QByteArray("kettora: there is no tea named \"Oolong\"; the teas are \"Grüner Tee\", "
                      "\"Schwarzer Tee\", \"Kräutertee\"\n");
    QTest::newRow("no name") << QStringList{"/start", "--tea"} << "C.UTF-8"
                             << QByteArray("kettora: --tea needs the name of a tea\n");
    QTest::newRow("a time as well") << QStringList{"--tea", "black tea", "3:00"} << "C.UTF-8"
                                    << QByteArray("kettora: give a time or --tea, not both\n");
}

// A tea the list does not have ends the run with status 2 and one line, before any window is
// shown: nothing is stored or created.
void TestCommandLine::unknownTea() {
    QFETCH(QStringList, args);
    QFETCH(QString, lcAll);
    QFETCH(QByteArray, line);
    QTemporaryDir config;
    QTemporaryDir runtime;
    QVERIFY(config.isValid() && runtime.isValid());
    const ProgramRun run = RunWithoutDisplay(args, config.path(),
                                             {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                              QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path(),
                                              QStringLiteral("LC_ALL=") + lcAll});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), QString::fromUtf8(line));
    QVERIFY(QDir(config.path()).isEmpty());
}

void TestCommandLine::endedBySignal_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QStringList>("command"); // the program and its parameters
    QTest::addColumn<QStringList>("env");     // NAME=VALUE
    QTest::addColumn<QByteArray>("storedBefore");
    // Sent the moment the handler is there, while the window is still being made, rather
    // than once it is up.
    QTest::addColumn<bool>("whileStarting");

    // A run that changed nothing leaves the settings file as it found it, however it ends:
    // even a preset it could not read stays, for the timer that wrote it.
    const auto kettora = [](const QStringList& args) {
        return QStringList{QStringLiteral(KETTORA_PROGRAM)} + args;
    };
    const QStringList none;
    QTest::newRow("SIGTERM, idle")
        << int(SIGTERM) << kettora({}) << none << QByteArray("tea") << false;
    QTest::newRow("SIGINT, idle") << int(SIGINT) << kettora({}) << none << QByteArray("tea")
                                  << false;
    QTest::newRow("SIGHUP, idle") << int(SIGHUP) << kettora({}) << none << QByteArray("tea")
                                  << false;
    QTest::newRow("SIGTERM, counting")
        << int(SIGTERM) << kettora({"/start"}) << none << QByteArray("210") << false;
    // A time from the command line is for that run only, however the run ends.
    QTest::newRow("SIGTERM, counting a command-line time")
        << int(SIGTERM) << kettora({"0:30", "/start"}) << none << QByteArray("75") << false;
    QTest::newRow("SIGTERM, starting")
        << int(SIGTERM) << kettora({}) << none << QByteArray("tea") << true;
    QTest::newRow("SIGHUP, starting with /start")
        << int(SIGHUP) << kettora({"/start"}) << none << QByteArray("210") << true;
    // The desktop action's own command, in a session whose LC_ALL would override a
    // narrower locale setting.
    QTest::newRow("SIGTERM, the desktop action \"Steep 3:00 now\" in fi_FI under LC_ALL")
        << int(SIGTERM) << DesktopActionCommand(QStringLiteral("steep-3"))
        << QStringList{"LC_ALL=fi_FI.UTF-8"} << QByteArray("210") << false;
}

void TestCommandLine::endedBySignal() {
    QFETCH(int, signalNumber);
    QFETCH(QStringList, command);
    QFETCH(QStringList, env);
    QFETCH(QByteArray, storedBefore);
    QFETCH(bool, whileStarting);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QString file = config.filePath(QStringLiteral("Vantlo/Tea.conf"));
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Vantlo")));
    QFile seed(file);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    const QByteArray seeded = "[General]\nPreset=" + storedBefore + '\n';
    seed.write(seeded);
    seed.close();

    QVERIFY(!command.isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& setting : env)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(command.first(), command.mid(1));
    QVERIFY(program.waitForStarted());
    if (whileStarting) {
        QDeadlineTimer deadline(20000);
        while (!CatchesSignal(program.processId(), signalNumber) && !deadline.hasExpired()) {
        }
        QVERIFY(!deadline.hasExpired());
        ::kill(pid_t(program.processId()), signalNumber);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(program.processId(), signalNumber), 20000);
    }
    // A second signal while the program ends changes nothing.
    ::kill(pid_t(program.processId()), signalNumber);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), seeded);
}

// Qt's own messages while the display is being opened are held back only until it is open,
// then written as Qt would have written them: here its warning about a style it does not have.
void TestCommandLine::qtMessagesWhileStartingKept() {
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment env = EnvironmentWithoutDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KETTORA_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    const ProgramRun run =
        RunProgram(QStringLiteral(KETTORA_PROGRAM), {"-style", "nosuch", "0:30"}, env);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains("invalid style override 'nosuch'"), run.err.constData());
}

// No sound server to play the gong on: the program sounds the bell instead, and what the sound
// libraries say about the server they could not reach stays out of the user's terminal.
void TestCommandLine::silentWithoutSoundServer() {
    QTemporaryDir config;
    QTemporaryDir runtime; // no sound server's socket in it
    QVERIFY(config.isValid() && runtime.isValid());
    QProcessEnvironment env = EnvironmentWithoutDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("PULSE_SERVER"), runtime.filePath(QStringLiteral("no-server")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KETTORA_PROGRAM), {"0:01", "/start"});
    QVERIFY(program.waitForStarted());
    // The sound's module is loaded as the alert comes up, and the gong tried at once; a signal
    // taken then is handled once that try is over.
    const auto gongTried = [&] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("kettora_gong");
    };
    QTRY_VERIFY_WITH_TIMEOUT(gongTried(), 30000);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    // Qt's offscreen platform, standing in for the screen, says so each time a window asks to be
    // raised; a desktop session has no such line.
    QByteArrayList lines = program.readAllStandardError().split('\n');
    lines.removeAll("This plugin does not support raise()");
    QCOMPARE(lines.join('\n'), QByteArray());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
