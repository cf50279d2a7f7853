// Installs the build into a fresh prefix, as a package or `cmake --install` would, and
// checks what lands there: exactly the programs, the display library with its headers, CMake
// package, Designer plugin, QML module and API reference, the desktop entry, the metainfo, the
// icons and the manual pages; icons of the size their folder promises; entries that name
// installed files; the desktop tools' own validators; installed files that hold nothing of the
// folders they were built in, and no run path; installed programs that start; and the
// display library's headers and pkg-config file as a C++17 program of someone else's uses them.

#include "RunProgram.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

constexpr char kAppId[] = "com.example.Kettora";
// The QML module Orvex.Display is built where Qt Quick's development files are.
constexpr bool kQmlModule = sizeof(ORVEX_QML_MODULE_DIR) > 1;
constexpr std::array kIconSizes{KETTORA_ICON_SIZES};
// The display library's headers, as a program includes them: <orvex/...>.
constexpr std::array kOrvexHeaders{"OrvexLiquidIndicator.h", "OrvexTypes.h", "OrvexDisplayExport.h",
                                   "OrvexDisplayVersion.h"};

// A program built with nothing but pkg-config's flags for the library: it makes the control,
// and prints its box and the version its header gives, for the test to compare with the
// pkg-config file's.
constexpr char kPkgConfigProgram[] = R"(#include <orvex/OrvexDisplayVersion.h>
#include <orvex/OrvexLiquidIndicator.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TOrvexLiquidIndicator display;
    display.setColorScheme(TOrvexLiquidIndicator::csOrvex);
    display.setIndicatorstring(QStringLiteral("12:34"));
    std::printf("%d %d %s\n", display.sizeHint().width(), display.sizeHint().height(),
                ORVEX_DISPLAY_VERSION_STRING);
    return 0;
}
)";

QString IconPath(int size) {
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
}

QString DesktopEntryPath() {
    return QStringLiteral("share/applications/%1.desktop").arg(kAppId);
}

// Every key=value line of the desktop entry, from all of its groups.
QList<std::pair<QString, QString>> DesktopEntryKeys(const QString& path) {
    QList<std::pair<QString, QString>> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !line.startsWith(u'#'))
            keys.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return keys;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void installsExactlyTheseFiles();
    void iconsHaveTheSizeOfTheirFolder_data();
    void iconsHaveTheSizeOfTheirFolder();
    void desktopEntryNamesInstalledFiles();
    void desktopFilesSpeakTheProgramsLanguages();
    void desktopToolsAcceptTheTree_data();
    void desktopToolsAcceptTheTree();
    void nothingOfTheBuildFolders();
    void noRunPath_data();
    void noRunPath();
    void installedProgramsStart();
    void manPagesRender_data();
    void manPagesRender();
    void headersCompileAloneAtCxx17_data();
    void headersCompileAloneAtCxx17();
    void programBuildsThroughPkgConfig();

  private:
    QString installed(const QString& relative) const { return prefix.filePath(relative); }
    QStringList installedFiles() const;
    QTemporaryDir prefix;
};

void TestInstall::initTestCase() {
    QVERIFY(prefix.isValid());
    const ProgramRun run =
        RunProgram(QStringLiteral(CMAKE_COMMAND),
                   {"--install", QStringLiteral(KETTORA_BUILD_DIR), "--prefix", prefix.path()},
                   QProcessEnvironment::systemEnvironment(), 120000);
    QVERIFY2(run.status == 0, (run.out + run.err).constData());
}

QStringList TestInstall::installedFiles() const {
    QStringList found;
    QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(prefix.path()).relativeFilePath(it.next());
    found.sort();
    return found;
}

void TestInstall::installsExactlyTheseFiles() {
    QStringList expected{
        QStringLiteral("bin/kettora"),
        QStringLiteral("bin/orvex-render"),
        QStringLiteral(KETTORA_GONG_INSTALL_PATH),
        DesktopEntryPath(),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId),
        QStringLiteral("share/man/man1/kettora.1"),
        QStringLiteral("share/man/man1/orvex-render.1"),
    };
    for (int size : kIconSizes)
        expected << IconPath(size);
    const QString libdir = QStringLiteral(KETTORA_LIBDIR "/");
    for (const char* file : {ORVEX_LIBRARY_FILE, ORVEX_SONAME_FILE, ORVEX_LINKER_FILE})
        expected << libdir + QLatin1String(file);
    for (const char* header : kOrvexHeaders)
        expected << QStringLiteral("include/orvex/") + QLatin1String(header);
    expected << libdir + QStringLiteral("pkgconfig/orvex-display.pc");
    for (const QString& file :
         {QStringLiteral("Config"), QStringLiteral("ConfigVersion"), QStringLiteral("Targets"),
          QStringLiteral("Targets-" ORVEX_TARGETS_CONFIG)})
        expected << libdir + QStringLiteral("cmake/OrvexDisplay/OrvexDisplay%1.cmake").arg(file);
    if (QLatin1String(ORVEX_DESIGNER_PLUGIN) != QLatin1String())
        expected << QStringLiteral(ORVEX_DESIGNER_PLUGIN);
    if (kQmlModule) {
        const QString module = QStringLiteral(ORVEX_QML_MODULE_DIR "/");
        expected << module + QStringLiteral("qmldir") << module + QStringLiteral(ORVEX_QML_PLUGIN)
                 << module + QStringLiteral("orvex_display_quick.qmltypes")
                 << libdir + QStringLiteral("cmake/OrvexDisplay/OrvexDisplayQml.cmake");
    }
    expected.sort();

    // The API reference: its pages, with the guide as the first, the control's, the
    // namespace's, the QML type's, and what they load; whatever else Doxygen writes beside
    // them.
    QStringList found = installedFiles();
    const QString reference = QStringLiteral(ORVEX_API_REFERENCE);
    if (!reference.isEmpty()) {
        const QStringList pages = found.filter(
            QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(reference + u'/')));
        for (const char* page :
             {"index.html", "classTOrvexLiquidIndicator.html", "namespaceorvex.html",
              "qml_SegmentDisplay.html", "orvex-display.png", "jquery.js"})
            QVERIFY2(pages.contains(reference + u'/' + QLatin1String(page)), page);
        QFile index(installed(reference + QStringLiteral("/index.html")));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QVERIFY(index.readAll().contains("Which characters each kind shows"));
        for (const QString& page : pages)
            found.removeOne(page);
    }
    QCOMPARE(found, expected);

    for (const char* program : {"bin/kettora", "bin/orvex-render"})
        QVERIFY2(QFileInfo(installed(QLatin1String(program))).isExecutable(), program);
}

void TestInstall::iconsHaveTheSizeOfTheirFolder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("size"); // 0: scalable, any size
    for (int size : kIconSizes)
        QTest::addRow("%dx%d", size, size) << IconPath(size) << QByteArray("png") << size;
    QTest::newRow("scalable")
        << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId)
        << QByteArray("svg") << 0;
}

void TestInstall::iconsHaveTheSizeOfTheirFolder() {
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(int, size);
    QImageReader reader(installed(path));
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.format(), format);
    if (size > 0) QCOMPARE(reader.size(), QSize(size, size));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(image.hasAlphaChannel());
}

void TestInstall::desktopEntryNamesInstalledFiles() {
    const auto keys = DesktopEntryKeys(installed(DesktopEntryPath()));
    QVERIFY(!keys.isEmpty());
    int commands = 0;
    for (const auto& [key, value] : keys) {
        if (key == QLatin1String("Exec") || key == QLatin1String("TryExec")) {
            // The launcher finds the program on PATH, i.e. in the prefix's bin; env and the
            // settings it makes for the program may stand before it.
            QStringList words = value.split(u' ', Qt::SkipEmptyParts);
            if (!words.isEmpty() && words.first() == QLatin1String("env")) {
                words.removeFirst();
                while (!words.isEmpty() && words.first().contains(u'='))
                    words.removeFirst();
            }
            const QString program = words.value(0);
            QVERIFY2(QFileInfo::exists(installed(QStringLiteral("bin/") + program)),
                     qPrintable(value));
            ++commands;
        } else if (key == QLatin1String("Icon")) {
            QCOMPARE(value, QLatin1String(kAppId));
        }
    }
    QVERIFY(commands >= 2);
}

// The launcher and the software centre describe the program in each language it speaks: the
// entry's generic name and comment, and the name of each of its actions.
void TestInstall::desktopFilesSpeakTheProgramsLanguages() {
    QFile entry(installed(DesktopEntryPath()));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList keys; // "[group] key" for every key with a value
    QString group;
    for (const QByteArray& raw : entry.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (line.startsWith(u'['))
            group = line;
        else if (eq > 0 && eq + 1 < line.size())
            keys.append(group + u' ' + line.left(eq).trimmed());
    }
    QStringList texts{QStringLiteral("[Desktop Entry] GenericName"),
                      QStringLiteral("[Desktop Entry] Comment")};
    for (const QString& key : keys)
        if (key.startsWith(u"[Desktop Action ") && key.endsWith(u"] Name")) texts.append(key);
    QVERIFY(texts.size() > 2); // the actions were found
    QFile metainfo(installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)));
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(metainfo.readAll());
    for (const char* language : {"cs", "de", "es", "pt", "fr", "it", "ru"}) {
        for (const QString& text : std::as_const(texts)) {
            const QString translated = QStringLiteral("%1[%2]").arg(text, language);
            QVERIFY2(keys.contains(translated), qPrintable(translated));
        }
        const QString summary = QStringLiteral("<summary xml:lang=\"%1\">").arg(language);
        QVERIFY2(xml.contains(summary), qPrintable(summary));
    }
}

void TestInstall::desktopToolsAcceptTheTree_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry")
        << "desktop-file-validate" << QStringList{installed(DesktopEntryPath())};
    // The whole tree: the metainfo, and that its launchable and icon are installed beside it.
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList{"validate-tree", "--no-net", prefix.path()};
}

void TestInstall::desktopToolsAcceptTheTree() {
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed; the check is left out")));
    const ProgramRun run = RunProgram(program, arguments);
    QVERIFY2(run.status == 0, (run.out + run.err).constData());
}

// The same sources built in another folder must install the same bytes, so no installed file
// may hold the path of the folder it was built in or built from.
void TestInstall::nothingOfTheBuildFolders() {
    if (KETTORA_DEBUG_INFO) QSKIP("a build with debug information names its folders");
    const QStringList files = installedFiles();
    QVERIFY(!files.isEmpty());
    for (const QString& relative : files) {
        QFile file(installed(relative));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
        const QByteArray bytes = file.readAll();
        for (const char* folder : {KETTORA_BUILD_DIR, KETTORA_SOURCE_DIR})
            QVERIFY2(!bytes.contains(folder),
                     qPrintable(relative + QStringLiteral(" holds ") + QLatin1String(folder)));
    }
}

// A package's programs load their libraries from the system's folders: no run path, in any of
// its files. An installation elsewhere may only point relative to itself ($ORIGIN), never at a
// fixed folder. The package's case is an installation into /usr under DESTDIR, as cpack makes.
void TestInstall::noRunPath_data() {
    QTest::addColumn<bool>("underUsr");
    QTest::newRow("into a prefix of its own") << false;
    QTest::newRow("into /usr, as the package") << true;
}

void TestInstall::noRunPath() {
    QFETCH(bool, underUsr);
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty()) QSKIP("readelf (binutils) is not installed; the check is left out");
    QTemporaryDir destDir;
    QDir root(prefix.path());
    if (underUsr) {
        QVERIFY(destDir.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), destDir.path());
        const ProgramRun run = RunProgram(
            QStringLiteral(CMAKE_COMMAND),
            {"--install", QStringLiteral(KETTORA_BUILD_DIR), "--prefix", "/usr"}, env, 120000);
        QVERIFY2(run.status == 0, (run.out + run.err).constData());
        root.setPath(destDir.filePath(QStringLiteral("usr")));
    }
    int programs = 0;
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (QFileInfo(path).isSymLink()) continue; // the library's other names
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (!file.read(4).startsWith("\x7f"
                                     "ELF"))
            continue;
        ++programs;
        const ProgramRun run = RunProgram(readelf, {"--dynamic", "--wide", path});
        QVERIFY2(run.status == 0, run.err.constData());
        for (const QByteArray& line : run.out.split('\n')) {
            if (!line.contains("(RPATH)") && !line.contains("(RUNPATH)")) continue;
            const QByteArray paths = line.mid(line.indexOf('[') + 1).chopped(1);
            QVERIFY2(!underUsr, qPrintable(relative + QStringLiteral(": ") + line));
            for (const QByteArray& path : paths.split(':'))
                QVERIFY2(path.startsWith("$ORIGIN"),
                         qPrintable(relative + QStringLiteral(": ") + line));
        }
    }
    // kettora, orvex-render, the gong module, the display library, its Designer plugin and
    // its QML module
    const bool designerPlugin = QLatin1String(ORVEX_DESIGNER_PLUGIN) != QLatin1String();
    QCOMPARE(programs, 4 + int(designerPlugin) + int(kQmlModule));
}

void TestInstall::installedProgramsStart() {
    const ProgramRun version = RunProgram(installed(QStringLiteral("bin/kettora")), {"--version"});
    QVERIFY2(version.status == 0, version.err.constData());
    QCOMPARE(version.out, QByteArray("kettora " KETTORA_VERSION_TEXT "\n"));

    const ProgramRun help = RunProgram(installed(QStringLiteral("bin/orvex-render")), {"--help"});
    QVERIFY2(help.status == 0, help.err.constData());
    QVERIFY2(help.out.startsWith("Usage: orvex-render"), help.out.constData());
}

void TestInstall::manPagesRender_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name"); // the NAME line as man shows it
    QTest::newRow("kettora") << "kettora"
                             << "kettora - tea timer with a segment display";
    QTest::newRow("orvex-render")
        << "orvex-render"
        << "orvex-render - render a segment display to a PNG or SVG picture";
}

void TestInstall::manPagesRender() {
    QFETCH(QString, page);
    QFETCH(QString, name);
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty()) QSKIP("man is not installed (Debian: man-db)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const ProgramRun run = RunProgram(man,
                                      {"--warnings", "-E", "UTF-8", "-l",
                                       installed(QStringLiteral("share/man/man1/%1.1").arg(page))},
                                      env);
    QVERIFY2(run.status == 0, run.err.constData());
    // groff's warnings (unknown macros, bad escapes, lines that do not fit) go to stderr.
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QString text = QString::fromUtf8(run.out).replace(QChar(0x2010), u'-');
    QVERIFY2(text.contains(name), qPrintable(text.left(400)));
    QVERIFY2(text.contains(QStringLiteral("Kettora " KETTORA_VERSION_TEXT)),
             qPrintable(text.right(200)));
}

// Qt asks C++17 of the programs that use it, and so does the display library: each installed
// header compiles on its own at C++17, pedantically and without a warning.
void TestInstall::headersCompileAloneAtCxx17_data() {
    QTest::addColumn<QString>("header");
    for (const char* header : kOrvexHeaders)
        QTest::newRow(header) << QString::fromLatin1(header);
}

void TestInstall::headersCompileAloneAtCxx17() {
    QFETCH(QString, header);
    const QString pkgConfig = QStandardPaths::findExecutable(QStringLiteral("pkg-config"));
    if (pkgConfig.isEmpty()) QSKIP("pkg-config is not installed (Debian: pkgconf)");
    const ProgramRun qt = RunProgram(pkgConfig, {"--cflags", "Qt6Widgets"});
    QVERIFY2(qt.status == 0, qt.err.constData());
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString unit = work.filePath(QStringLiteral("alone.cpp"));
    QFile file(unit);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#include <orvex/%1>\n").arg(header).toUtf8());
    file.close();
    QStringList arguments{"-std=c++17",
                          "-Wall",
                          "-Wextra",
                          "-Wpedantic",
                          "-Werror",
                          "-fsyntax-only",
                          "-I" + installed("include")};
    arguments << QString::fromUtf8(qt.out).split(QRegularExpression(QStringLiteral("\\s+")),
                                                 Qt::SkipEmptyParts)
              << unit;
    const ProgramRun run = RunProgram(QStringLiteral(KETTORA_CXX_COMPILER), arguments,
                                      QProcessEnvironment::systemEnvironment(), 120000);
    QVERIFY2(run.status == 0, (run.out + run.err).constData());
}

// A program whose build knows only pkg-config: compiled with the flags orvex-display.pc gives,
// with the compiler's own default standard, and run against the prefix's library.
void TestInstall::programBuildsThroughPkgConfig() {
    const QString pkgConfig = QStandardPaths::findExecutable(QStringLiteral("pkg-config"));
    if (pkgConfig.isEmpty()) QSKIP("pkg-config is not installed (Debian: pkgconf)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PKG_CONFIG_PATH"),
               installed(QStringLiteral(KETTORA_LIBDIR "/pkgconfig")));
    const ProgramRun flags = RunProgram(pkgConfig, {"--cflags", "--libs", "orvex-display"}, env);
    QVERIFY2(flags.status == 0, flags.err.constData());
    const ProgramRun version = RunProgram(pkgConfig, {"--modversion", "orvex-display"}, env);
    QVERIFY2(version.status == 0, version.err.constData());
    const ProgramRun libdir = RunProgram(pkgConfig, {"--variable=libdir", "orvex-display"}, env);
    QVERIFY2(libdir.status == 0, libdir.err.constData());
    QCOMPARE(QDir(QString::fromUtf8(libdir.out.trimmed())).canonicalPath(),
             QDir(installed(QStringLiteral(KETTORA_LIBDIR))).canonicalPath());

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QFile source(work.filePath(QStringLiteral("main.cpp")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(kPkgConfigProgram);
    source.close();
    const QString program = work.filePath(QStringLiteral("orvex-pkg-config"));
    QStringList arguments{source.fileName(), "-o", program};
    if (KETTORA_SANITIZED) arguments << QStringLiteral("-fsanitize=address,undefined");
    arguments << QString::fromUtf8(flags.out).split(QRegularExpression(QStringLiteral("\\s+")),
                                                    Qt::SkipEmptyParts);
    const ProgramRun build = RunProgram(QStringLiteral(KETTORA_CXX_COMPILER), arguments,
                                        QProcessEnvironment::systemEnvironment(), 120000);
    QVERIFY2(build.status == 0, (build.out + build.err).constData());

    QProcessEnvironment runEnv = EnvironmentWithoutDisplay();
    runEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    runEnv.insert(QStringLiteral("LD_LIBRARY_PATH"), QString::fromUtf8(libdir.out.trimmed()));
    const ProgramRun run = RunProgram(program, {}, runEnv);
    QVERIFY2(run.status == 0, run.err.constData());
    QCOMPARE(run.out, QByteArray("172 36 ") + version.out.trimmed() + '\n');
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
