// The stored preset: missing, foreign, corrupt and unwritable settings never stop the timer.
#include "Presets.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace kettora;

namespace {

// While it lives, this thread is held to the files' permission bits as any user is: root's
// power to write wherever it likes is set aside, and taken back at the end.
class PermissionBitsApply {
  public:
    PermissionBitsApply() {
        if (::syscall(SYS_capget, &Header, Saved) != 0) return;
        __user_cap_data_struct lowered[2] = {Saved[0], Saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        Active = ::syscall(SYS_capset, &Header, lowered) == 0;
    }
    ~PermissionBitsApply() {
        if (Active) ::syscall(SYS_capset, &Header, Saved);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;
    bool Active = false;

  private:
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2]{};
};

} // namespace

class TstSettings : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void missingValue();
    void storedText_data();
    void storedText();
    void roundTrip_data();
    void roundTrip();
    void corruptFile();
    void settingsFileIsAFolder();
    void folderCannotBeCreated();
    void readOnlyFolderWritableFile();

  private:
    // Points the user's settings at a fresh folder, so each case starts from nothing.
    QString useFolder(const QString& path);
    QString confFile() const { return dir + QStringLiteral("/Vantlo/Tea.conf"); }
    std::unique_ptr<QTemporaryDir> temp;
    QString dir;
};

QString TstSettings::useFolder(const QString& path) {
    dir = path;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
    return dir;
}

void TstSettings::init() {
    temp = std::make_unique<QTemporaryDir>();
    useFolder(temp->path());
}

void TstSettings::missingValue() {
    QVERIFY(!ReadStoredPreset());
}

void TstSettings::storedText_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("preset"); // -1: not a usable number
    QTest::newRow("number") << QByteArray("Preset=210") << 210ll;
    QTest::newRow("zero") << QByteArray("Preset=0") << 0ll;
    QTest::newRow("large") << QByteArray("Preset=7200") << 7200ll;
    QTest::newRow("largest unsigned") << QByteArray("Preset=4294967295") << 4294967295ll;
    QTest::newRow("negative wraps as stored") << QByteArray("Preset=-1") << 4294967295ll;
    QTest::newRow("text") << QByteArray("Preset=three minutes") << -1ll;
    QTest::newRow("trailing letters") << QByteArray("Preset=180s") << -1ll;
    QTest::newRow("too large") << QByteArray("Preset=4294967296") << -1ll;
    QTest::newRow("list") << QByteArray("Preset=1, 2") << -1ll;
    QTest::newRow("empty") << QByteArray("Preset=") << -1ll;
}

void TstSettings::storedText() {
    QFETCH(QByteArray, line);
    QFETCH(qint64, preset);
    QDir().mkpath(dir + QStringLiteral("/Vantlo"));
    QFile f(confFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[General]\n" + line + "\n");
    f.close();
    const auto read = ReadStoredPreset();
    QCOMPARE(read ? qint64(*read) : -1ll, preset);
    // Whatever was there, the preset written at exit is a number again.
    WriteStoredPreset(195);
    QCOMPARE(ReadStoredPreset().value_or(0), 195u);
}

void TstSettings::roundTrip_data() {
    QTest::addColumn<quint32>("preset");
    QTest::newRow("3:00") << 180u;
    QTest::newRow("59:45") << 3585u;
    QTest::newRow("largest") << 4294967295u;
}

void TstSettings::roundTrip() {
    QFETCH(quint32, preset);
    WriteStoredPreset(preset);
    QVERIFY(QFile::exists(confFile()));
    QCOMPARE(ReadStoredPreset().value_or(0), preset);
}

void TstSettings::corruptFile() {
    QDir().mkpath(dir + QStringLiteral("/Vantlo"));
    QFile f(confFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) & 0xFF);
    f.write(junk);
    f.close();
    QVERIFY(!ReadStoredPreset());
    WriteStoredPreset(240); // no crash, and the next read finds a number
    QCOMPARE(ReadStoredPreset().value_or(0), 240u);
}

void TstSettings::settingsFileIsAFolder() {
    QVERIFY(QDir().mkpath(confFile()));
    QVERIFY(!ReadStoredPreset());
    WriteStoredPreset(240); // dropped silently
    QVERIFY(QFileInfo(confFile()).isDir());
}

void TstSettings::folderCannotBeCreated() {
    // The settings folder's parent is a plain file: nothing can be created below it.
    const QString blocker = temp->path() + QStringLiteral("/file");
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    useFolder(blocker);
    QVERIFY(!ReadStoredPreset());
    WriteStoredPreset(240);
    QVERIFY(!ReadStoredPreset());
}

// A settings folder the user may not write in, holding a Tea.conf the user may write: no
// new file can be made beside it for a safe save, so the file is written in place.
void TstSettings::readOnlyFolderWritableFile() {
    const QString folder = dir + QStringLiteral("/Vantlo");
    WriteStoredPreset(180);
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(folder, readOnly));
    {
        PermissionBitsApply asAnyUser;
        QVERIFY(asAnyUser.Active);
        QFile probe(folder + QStringLiteral("/probe"));
        QVERIFY(!probe.open(QIODevice::WriteOnly)); // the folder refuses new files
        WriteStoredPreset(240);
    }
    QVERIFY(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));
    QFile file(confFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[General]\nPreset=240\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Tea.conf"});
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
