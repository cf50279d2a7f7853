/*
 * Checks what ShellUtils.h offers: version texts, command-line parameters, addresses handed to the
 * desktop, the version record read from an ELF file, window activation and the application title.
 * Most tests are tables, in which a data function fills rows and the test of the same name
 * compares one result per row. The ELF rows go further: each tweaks a default TElfFields, MakeElf
 * turns it into bytes, WriteFile stores them in Dir, and FileVersionText reads the file back. Dir
 * and Recorder are shared by the whole run, so file names are kept apart by test and the recorded
 * addresses are cleared before each use.
 */
#include "OpenRecorder.h"
#include "ShellUtils.h"
#include "VersionRecord.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>

// Gives this test program a version record of its own; versionOfThisProgram and truncatedProgram
// expect KETTORA_VERSION_TEXT back from it.
KETTORA_EMBED_VERSION_RECORD();

namespace {

// The fields of a small ELF file with a name table and a version section; a test changes some
// of them before the file is written.
struct TElfFields {
    bool Is64 = true;
    bool BigEndian = false;
    // ShOff, NamesOffset and VersionOffset are only what the file claims. MakeElf puts the headers
    // at 0x80, the names at 0x50 and the record at 0x40 whatever these say, so changing one makes
    // the claim point elsewhere without moving the contents.
    quint64 ShOff = 0x80;
    quint64 ShEntSize = 0; // 0: the class's own size
    quint64 ShNum = 3;
    quint64 ShStrNdx = 1;
    quint64 Section0Size = 0; // extended section count
    quint64 Section0Link = 0; // extended name table index
    quint64 NamesOffset = 0x50;
    quint64 NamesSize = 28;
    // Offset of ".kettora.version" in the name table: one NUL, the nine characters of ".shstrtab"
    // and its NUL come before it, hence 11. An offset of 1 would name ".shstrtab" instead.
    quint32 VersionName = 11;
    quint32 VersionType = 1; // PROGBITS
    quint64 VersionOffset = 0x40;
    quint64 VersionSize = 16;
    // The last two words hold the version, two 16-bit parts in each, high half first: 7 and 65535,
    // then 0 and 12, which read as "7.65535.0.12".
    quint32 Words[4] = {0xFEEF04BDu, 0x00010000u, (7u << 16) | 65535u, (0u << 16) | 12u};
    qsizetype Length = -1; // cut the file to this length
};

// Builds the file in fixed places: ELF header at 0, four record words at 0x40, names at 0x50,
// three section headers from 0x80. The ELF header takes 64 bytes in the 64-bit class and 52 in the
// 32-bit one, so 0x40 is clear of it in both. The whole is 320 or 248 bytes long.
QByteArray MakeElf(const TElfFields& f) {
    // Goes only into the ELF header's entry size field. The headers themselves stay 64 or 40 bytes
    // apart, so a wrong ShEntSize contradicts the real layout.
    const quint64 entSize = f.ShEntSize ? f.ShEntSize : (f.Is64 ? 64 : 40);
    QByteArray b(qsizetype(0x80 + 3 * (f.Is64 ? 64 : 40)), '\0');
    // Writes the low bytes of value in the file's byte order and drops higher ones: 3 in two bytes
    // is 03 00 little-endian and 00 03 big-endian.
    const auto put = [&](quint64 at, quint64 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (f.BigEndian ? bytes - 1 - i : i);
            b[qsizetype(at) + i] = char((value >> shift) & 0xFF);
        }
    };
    // For fields whose width follows the class. Their place differs as well, because wider fields
    // before them push them back, so each call gives both offsets from the base.
    const auto address = [&](quint64 at, quint64 at32, quint64 at64, quint64 value) {
        if (f.Is64)
            put(at + at64, value, 8);
        else
            put(at + at32, value, 4);
    };
    // The literal is in two pieces because E is a hex digit: in one piece, the escape would run on
    // and take the E with it.
    b.replace(0, 4,
              "\x7f"
              "ELF");
    b[4] = char(f.Is64 ? 2 : 1);
    b[5] = char(f.BigEndian ? 2 : 1);
    b[6] = 1;
    address(0, 0x20, 0x28, f.ShOff);
    put(f.Is64 ? 0x3A : 0x2E, entSize, 2);
    put(f.Is64 ? 0x3C : 0x30, f.ShNum, 2);
    put(f.Is64 ? 0x3E : 0x32, f.ShStrNdx, 2);
    for (int w = 0; w < 4; ++w)
        put(0x40 + 4 * w, f.Words[w], 4);
    // The embedded NULs are why the length is passed on: a QByteArray made from the pointer alone
    // would end at the first byte. The 28 bytes replace 28, so nothing behind them shifts.
    const char names[] = "\0.shstrtab\0.kettora.version"; // 28 bytes with the final NUL
    b.replace(0x50, sizeof names, QByteArray(names, sizeof names));
    const quint64 hdr = f.Is64 ? 64 : 40;
    // Section 0: empty, but carries the extended count and name table index.
    address(0x80, 20, 32, f.Section0Size);
    put(0x80 + (f.Is64 ? 40 : 24), f.Section0Link, 4);
    // Section 1: the name table.
    put(0x80 + hdr, 1, 4);
    put(0x80 + hdr + 4, 3, 4); // STRTAB
    address(0x80 + hdr, 16, 24, f.NamesOffset);
    address(0x80 + hdr, 20, 32, f.NamesSize);
    // Section 2: the version record.
    put(0x80 + 2 * hdr, f.VersionName, 4);
    put(0x80 + 2 * hdr + 4, f.VersionType, 4);
    address(0x80 + 2 * hdr, 16, 24, f.VersionOffset);
    address(0x80 + 2 * hdr, 20, 32, f.VersionSize);
    // Comes last, since the writes above need the buffer at its full length.
    if (f.Length >= 0) b.truncate(f.Length);
    return b;
}

// Returns an empty path if the file can't be opened or fully written. A file of the same name is
// replaced, not appended to, and the bytes are flushed when the QFile goes out of scope on return.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

} // namespace

// Lets a column of test data hold a function that tweaks the fields.
Q_DECLARE_METATYPE(std::function<void(TElfFields&)>)

class TestShellUtils : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();

    // Qt Test calls a slot ending in _data first, then runs the slot without that ending once for
    // each row it added.
    void majorMinor_data();
    void majorMinor();
    void nonSwitchParam_data();
    void nonSwitchParam();
    void nonSwitchParamOfThisProcess();

    void shellOpen_data();
    void shellOpen();

    void versionOfThisProgram();
    void noVersion_data();
    void noVersion();
    void truncatedProgram();
    void builtElf_data();
    void builtElf();

    void foregroundRestoresAndActivates();
    void foregroundLeavesActiveWindowAlone();

    void applicationTitle();

  private:
    // The schemes are those of the addresses expected in shellOpen_data; a row with another scheme
    // needs it added here.
    TOpenRecorder Recorder{QStringList{"http", "https", "mailto", "file"}};
    QTemporaryDir Dir;
};

void TestShellUtils::initTestCase() {
    // Qt Test runs this slot before the others, and a failure here keeps the test functions from
    // running without a folder to write to.
    QVERIFY(Dir.isValid());
}

void TestShellUtils::majorMinor_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four parts") << "10.42.7.1"
                                << "10.42";
    QTest::newRow("two parts") << "10.42"
                               << "10.42";
    QTest::newRow("one part") << "7"
                              << "7";
    QTest::newRow("empty") << ""
                           << "";
    // The text is cut before its second full stop, and an empty part still counts as a part: in
    // "2..3" the second stop is the third character, which leaves "2.".
    QTest::newRow("empty minor") << "2..3"
                                 << "2.";
    QTest::newRow("leading stop") << ".5.1"
                                  << ".5";
    QTest::newRow("trailing stop") << "2."
                                   << "2.";
    QTest::newRow("long parts") << "12.345.6"
                                << "12.345";
}

void TestShellUtils::majorMinor() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(MajorMinorText(input), expected);
}

void TestShellUtils::nonSwitchParam_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // An absolute path starts with a slash, just as a switch may. The program's name must still
    // come back for n = 0, and must not be counted as a parameter for n = 1.
    const QString exe = QStringLiteral("/usr/bin/kettora");
    QTest::newRow("switch first") << QStringList{exe, "/start", "3:30"} << 1 << "3:30";
    QTest::newRow("switch last") << QStringList{exe, "3:30", "/start"} << 1 << "3:30";
    QTest::newRow("second plain") << QStringList{exe, "-a", "x", "-b", "y"} << 2 << "y";
    QTest::newRow("only switches") << QStringList{exe, "-a", "-b"} << 1 << "";
    QTest::newRow("no parameters") << QStringList{exe} << 1 << "";
    QTest::newRow("n = 0") << QStringList{exe, "3:30"} << 0 << exe;
    QTest::newRow("n < 0") << QStringList{exe, "3:30"} << -1 << "";
    QTest::newRow("fewer than n") << QStringList{exe, "a", "/b"} << 2 << "";
    QTest::newRow("many leading switches")
        << QStringList{exe, "-x", "/y", "-START", "/x:3", "-5", "4:00"} << 1 << "4:00";
    // An empty argument is no switch, so it takes a number: here it is parameter 1 and "4:00" is
    // parameter 2.
    QTest::newRow("empty parameter counts") << QStringList{exe, "", "4:00"} << 1 << "";
    QTest::newRow("after an empty one") << QStringList{exe, "", "4:00"} << 2 << "4:00";
    QTest::newRow("no arguments at all") << QStringList{} << 0 << "";
}

void TestShellUtils::nonSwitchParam() {
    QFETCH(QStringList, args);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(NonSwitchParam(args, n), expected);
}

void TestShellUtils::nonSwitchParamOfThisProcess() {
    QCOMPARE(NonSwitchParam(0), QCoreApplication::arguments().constFirst());
    // The test program may be started with any arguments, so the two overloads are compared with
    // each other instead of with a fixed text.
    QCOMPARE(NonSwitchParam(1), NonSwitchParam(QCoreApplication::arguments(), 1));
}

void TestShellUtils::shellOpen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QUrl>("opened"); // empty: nothing reaches the desktop

    QTest::newRow("web address") << "https://www.example.com/kettora" << true
                                 << QUrl("https://www.example.com/kettora");
    QTest::newRow("mail address") << "mailto:tea@example.com" << true
                                  << QUrl("mailto:tea@example.com");
    QTest::newRow("document") << "/tmp/a tea.txt" << true << QUrl::fromLocalFile("/tmp/a tea.txt");
    QTest::newRow("trailing blank kept")
        << "http://example.com/a " << true << QUrl("http://example.com/a ", QUrl::TolerantMode);
    // No address begins with a blank: the desktop gets the address after it.
    QTest::newRow("leading blank")
        << " https://www.example.com" << true << QUrl("https://www.example.com");
    // Without a scheme, a host name is a web address, never a file of the current folder.
    QTest::newRow("host name") << "www.example.com" << true << QUrl("http://www.example.com");
    QTest::newRow("host and page")
        << "www.example.com/kettora" << true << QUrl("http://www.example.com/kettora");
    QTest::newRow("relative name") << "tea.txt" << true << QUrl("http://tea.txt");
    QTest::newRow("empty") << "" << false << QUrl();
    QTest::newRow("blanks") << "     " << false << QUrl();
    QTest::newRow("control characters") << " \t\r\n\x01\x1f " << false << QUrl();
    // The bracket that opens the IPv6 host is never closed, so QUrl can't parse it.
    QTest::newRow("not an address") << "http://[::1" << false << QUrl();
}

void TestShellUtils::shellOpen() {
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(QUrl, opened);
    Recorder.Opened.clear();
    QCOMPARE(ShellOpen(text), result);
    if (opened.isEmpty()) {
        QVERIFY(Recorder.Opened.isEmpty());
    } else {
        // A failed QCOMPARE leaves the function, so constFirst() is not reached with an empty
        // list. The count also catches an address opened twice.
        QCOMPARE(Recorder.Opened.size(), 1);
        QCOMPARE(Recorder.Opened.constFirst(), opened);
    }
}

void TestShellUtils::versionOfThisProgram() {
    QCOMPARE(FileVersionText(QCoreApplication::applicationFilePath()),
             QStringLiteral(KETTORA_VERSION_TEXT));
    // Through a symbolic link, as the file it names.
    const QString link = Dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), link));
    QCOMPARE(FileVersionText(link), QStringLiteral(KETTORA_VERSION_TEXT));
}

void TestShellUtils::noVersion_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("program without a record") << QStringLiteral(UNVERSIONED_PROGRAM);
    QTest::newRow("text file") << WriteFile(Dir, "text.txt", "Your tea is prepared\n");
    QTest::newRow("empty file") << WriteFile(Dir, "empty", "");
    QTest::newRow("missing file") << Dir.filePath("missing");
    QTest::newRow("folder") << Dir.path();
    QTest::newRow("empty path") << QString();
    // Reading it yields zeros without end, so a reader that went on to the end of the file would
    // never return.
    QTest::newRow("device") << QStringLiteral("/dev/zero");
}

void TestShellUtils::noVersion() {
    QFETCH(QString, path);
    QCOMPARE(FileVersionText(path), QString());
}

// Every cut of a real program file gives no version, never a crash or a wrong one.
void TestShellUtils::truncatedProgram() {
    QFile self(QCoreApplication::applicationFilePath());
    QVERIFY(self.open(QIODevice::ReadOnly));
    const QByteArray bytes = self.readAll();
    const QString path = WriteFile(Dir, "cut", bytes);
    QVERIFY(!path.isEmpty());
    // The whole copy must give the version first; otherwise the empty results below would prove
    // nothing about the cuts.
    QCOMPARE(FileVersionText(path), QStringLiteral(KETTORA_VERSION_TEXT));
    QFile cut(path);
    // Besides cuts close to the end, these are lengths around the ELF header: one byte short of
    // the 64-bit header, exactly the 32-bit one, one byte past the 16 identification bytes, the
    // signature alone, and nothing.
    QList<qint64> lengths{bytes.size() - 1, bytes.size() - 8, bytes.size() - 64, 63, 52, 17, 4, 0};
    for (int i = 1; i < 64; ++i)
        lengths.append(bytes.size() * i / 64);
    // Longest first, because the same file is shortened again and again: growing it would fill the
    // gap with zeros instead of the program's bytes.
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    for (qint64 length : lengths) {
        QVERIFY(cut.resize(length));
        QVERIFY2(FileVersionText(path).isEmpty(), qPrintable(QString::number(length)));
    }
}

void TestShellUtils::builtElf_data() {
    using TTweak = std::function<void(TElfFields&)>;
    QTest::addColumn<TTweak>("tweak");
    QTest::addColumn<QString>("expected");
    const QString v = QStringLiteral("7.65535.0.12");

    QTest::newRow("64-bit little-endian") << TTweak([](TElfFields&) {}) << v;
    QTest::newRow("32-bit big-endian") << TTweak([](TElfFields& f) {
        f.Is64 = false;
        f.BigEndian = true;
    }) << v;
    QTest::newRow("32-bit little-endian") << TTweak([](TElfFields& f) { f.Is64 = false; }) << v;
    // In ELF, a count of 0 in the header together with a section table means that the size field
    // of section 0 holds the real count.
    QTest::newRow("extended section count") << TTweak([](TElfFields& f) {
        f.ShNum = 0;
        f.Section0Size = 3;
    }) << v;
    // An index of 0xFFFF likewise sends the reader to the link field of section 0.
    QTest::newRow("extended name table index") << TTweak([](TElfFields& f) {
        f.ShStrNdx = 0xFFFF;
        f.Section0Link = 1;
    }) << v;
    // Only the first 16 bytes are the record; the other 8 run into the name table and must be
    // ignored.
    QTest::newRow("larger section") << TTweak([](TElfFields& f) { f.VersionSize = 24; }) << v;

    QTest::newRow("wrong signature")
        << TTweak([](TElfFields& f) { f.Words[0] = 0xFEEF04BCu; }) << "";
    QTest::newRow("other section name") << TTweak([](TElfFields& f) { f.VersionName = 1; }) << "";
    QTest::newRow("section too small") << TTweak([](TElfFields& f) { f.VersionSize = 12; }) << "";
    // Type 8 is NOBITS, a section that takes no room in the file, so its offset leads to no
    // contents even though the record's bytes lie there.
    QTest::newRow("section without contents")
        << TTweak([](TElfFields& f) { f.VersionType = 8; }) << "";
    QTest::newRow("section past the end")
        << TTweak([](TElfFields& f) { f.VersionOffset = 0x1000; }) << "";
    // The offset is 2^64 - 8; adding the size of 16 wraps round to 8, which would pass a plain
    // test of offset + size against the file's length.
    QTest::newRow("section offset wraps")
        << TTweak([](TElfFields& f) { f.VersionOffset = ~quint64(0) - 7; }) << "";
    QTest::newRow("name past the table")
        << TTweak([](TElfFields& f) { f.VersionName = 0x7FFFFFFF; }) << "";
    // The name's final NUL is byte 27, just outside a table of 27 bytes, so the name has no end
    // within it.
    QTest::newRow("name cut by the table's end")
        << TTweak([](TElfFields& f) { f.NamesSize = 27; }) << "";
    QTest::newRow("name table past the end")
        << TTweak([](TElfFields& f) { f.NamesSize = 0x100000; }) << "";
    // Three sections have the indexes 0 to 2, so 3 is the first one out of range.
    QTest::newRow("name table index out of range")
        << TTweak([](TElfFields& f) { f.ShStrNdx = 3; }) << "";
    QTest::newRow("no section headers") << TTweak([](TElfFields& f) { f.ShOff = 0; }) << "";
    QTest::newRow("headers past the end") << TTweak([](TElfFields& f) { f.ShOff = 0x10000; }) << "";
    // Three headers of 64 bytes from 2^64 - 64 end at 128 after wrapping, which looks to be inside
    // the 320-byte file.
    QTest::newRow("headers offset wraps")
        << TTweak([](TElfFields& f) { f.ShOff = ~quint64(0) - 63; }) << "";
    QTest::newRow("too many sections") << TTweak([](TElfFields& f) { f.ShNum = 0xFFFE; }) << "";
    // The product wraps too: 2^64 - 1 headers of 64 bytes, counted from 0x80, seem to end at byte
    // 64.
    QTest::newRow("huge extended count") << TTweak([](TElfFields& f) {
        f.ShNum = 0;
        f.Section0Size = ~quint64(0);
    }) << "";
    QTest::newRow("header entries too small")
        << TTweak([](TElfFields& f) { f.ShEntSize = 32; }) << "";
    // Leaves 228 bytes, which ends the file inside the name table's header at 192 to 255.
    QTest::newRow("cut in the headers")
        << TTweak([](TElfFields& f) { f.Length = 0x80 + 100; }) << "";
    QTest::newRow("cut in the header") << TTweak([](TElfFields& f) { f.Length = 40; }) << "";
}

void TestShellUtils::builtElf() {
    QFETCH(std::function<void(TElfFields&)>, tweak);
    QFETCH(QString, expected);
    // Fresh defaults for each row, so no tweak carries over to the next.
    TElfFields fields;
    tweak(fields);
    const QString path = WriteFile(Dir, QStringLiteral("built"), MakeElf(fields));
    QVERIFY(!path.isEmpty());
    QCOMPARE(FileVersionText(path), expected);
}

void TestShellUtils::foregroundRestoresAndActivates() {
    QWidget first;
    QWidget second;
    first.show();
    second.showMinimized();
    first.activateWindow();
    // Activation comes through the window system some time after the call, hence the wait. The
    // first window has to be active before ForceForeground is tried on the second, or the change
    // could not be seen.
    QTRY_COMPARE(QApplication::activeWindow(), &first);

    ForceForeground(&second);
    QVERIFY(!second.isMinimized());
    QVERIFY(second.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &second);

    ForceForeground(nullptr); // nothing to do, and no failure
}

// A window that is already in front is not even raised.
void TestShellUtils::foregroundLeavesActiveWindowAlone() {
    QWidget window;
    window.show();
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    struct TRaiseCounter : QObject {
        int Raised = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // Qt sends this event to a widget when it is raised, within the call itself, so the
            // count can be compared at once. Returning false lets every event go on to the window.
            if (e->type() == QEvent::ZOrderChange) ++Raised;
            return false;
        }
    } counter;
    window.installEventFilter(&counter);
    ForceForeground(&window);
    QCOMPARE(counter.Raised, 0);
    window.raise(); // the counter does see a raise
    QCOMPARE(counter.Raised, 1);
}

void TestShellUtils::applicationTitle() {
    // Expects the title that holds before anything sets one. It is shared by the whole process, so
    // it is put back at the end.
    QCOMPARE(ApplicationTitle(), QStringLiteral("Kettora"));
    SetApplicationTitle(QStringLiteral("Tea"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Tea"));
    SetApplicationTitle(QStringLiteral("Kettora"));
}

// With Qt Widgets in use, this creates the QApplication that the window tests need.
QTEST_MAIN(TestShellUtils)
#include "tst_shellutils.moc"
