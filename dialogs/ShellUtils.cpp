#include "ShellUtils.h"

#include "VersionRecord.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

QString& TitleVariable() {
    static QString title = QStringLiteral("Kettora");
    return title;
}

// Reads the version record out of an ELF file. Every offset and size in the file is checked
// against the file's real size before it is used, so a truncated or damaged file gives no
// version rather than a wrong one.
class TElfVersionReader {
  public:
    explicit TElfVersionReader(QFile& file) : File(file), Size(quint64(file.size())) {}

    std::optional<std::array<quint32, kettora::version_record::WordCount>> Read() {
        if (!ReadHeader()) return std::nullopt;
        QByteArray table;
        if (!Fetch(ShOff, quint64(ShNum) * ShEntSize, table)) return std::nullopt;
        const auto section = [&](quint64 i) { return table.constData() + i * ShEntSize; };
        if (ShStrNdx >= ShNum) return std::nullopt;
        QByteArray names;
        if (!FetchSection(section(ShStrNdx), MaxNamesSize, names)) return std::nullopt;
        for (quint64 i = 0; i < ShNum; ++i) {
            if (!NameIs(names, quint32(Field(section(i), 0, 4)))) continue;
            QByteArray data;
            if (!FetchSection(section(i), RecordSize, data) || quint64(data.size()) < RecordSize)
                return std::nullopt;
            std::array<quint32, kettora::version_record::WordCount> words{};
            for (int w = 0; w < kettora::version_record::WordCount; ++w)
                words[w] = quint32(Field(data.constData(), w * 4, 4));
            if (words[0] != kettora::version_record::Signature) return std::nullopt;
            return words;
        }
        return std::nullopt;
    }

  private:
    static constexpr quint64 RecordSize = kettora::version_record::WordCount * 4;
    // Real tables are a few kilobytes; these caps only keep a hostile file from costing memory.
    static constexpr quint64 MaxTableSize = quint64(65536) * 64;
    static constexpr quint64 MaxNamesSize = quint64(1) << 20;
    static constexpr quint32 SectionTypeNoBits = 8;
    static constexpr quint32 ExtendedIndex = 0xFFFF;

    QFile& File;
    quint64 Size;
    bool Is64 = false;
    bool BigEndian = false;
    quint64 ShOff = 0;
    quint64 ShEntSize = 0;
    quint64 ShNum = 0;
    quint64 ShStrNdx = 0;

    quint64 Field(const char* p, int offset, int bytes) const {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto byte = quint64(quint8(p[offset + (BigEndian ? i : bytes - 1 - i)]));
            value = (value << 8) | byte;
        }
        return value;
    }

    // Field of a section header: the 32- and 64-bit layouts differ in offsets and widths.
    quint64 Address(const char* p, int offset32, int offset64) const {
        return Is64 ? Field(p, offset64, 8) : Field(p, offset32, 4);
    }

    bool Fetch(quint64 offset, quint64 length, QByteArray& out, quint64 cap = MaxTableSize) {
        if (length > cap || offset > Size || length > Size - offset) return false;
        if (!File.seek(qint64(offset))) return false;
        out = File.read(qint64(length));
        return quint64(out.size()) == length;
    }

    // The contents of a section, at most cap bytes of it.
    bool FetchSection(const char* header, quint64 cap, QByteArray& out) {
        if (quint32(Field(header, 4, 4)) == SectionTypeNoBits) return false;
        const quint64 offset = Address(header, 16, 24);
        const quint64 size = Address(header, 20, 32);
        return Fetch(offset, std::min(size, cap), out, cap);
    }

    bool NameIs(const QByteArray& names, quint32 offset) const {
        const auto wanted = sizeof kettora::version_record::SectionName; // with its NUL
        if (offset > quint64(names.size()) || wanted > quint64(names.size()) - offset) return false;
        return std::memcmp(names.constData() + offset, kettora::version_record::SectionName,
                           wanted) == 0;
    }

    bool ReadHeader() {
        QByteArray header;
        if (!Fetch(0, 16, header)) return false;
        if (!header.startsWith("\x7f"
                               "ELF"))
            return false;
        const char elfClass = header[4];
        const char data = header[5];
        if ((elfClass != 1 && elfClass != 2) || (data != 1 && data != 2)) return false;
        Is64 = elfClass == 2;
        BigEndian = data == 2;
        if (!Fetch(0, Is64 ? 64 : 52, header)) return false;
        const char* h = header.constData();
        ShOff = Is64 ? Field(h, 0x28, 8) : Field(h, 0x20, 4);
        ShEntSize = Field(h, Is64 ? 0x3A : 0x2E, 2);
        ShNum = Field(h, Is64 ? 0x3C : 0x30, 2);
        ShStrNdx = Field(h, Is64 ? 0x3E : 0x32, 2);
        if (ShOff == 0 || ShEntSize < quint64(Is64 ? 64 : 40)) return false;
        if (ShNum == 0 || ShStrNdx == ExtendedIndex) {
            // Many sections: the real count and name table index live in section header 0.
            QByteArray first;
            if (!Fetch(ShOff, ShEntSize, first)) return false;
            if (ShNum == 0) ShNum = Address(first.constData(), 20, 32);
            if (ShStrNdx == ExtendedIndex) ShStrNdx = Field(first.constData(), Is64 ? 40 : 24, 4);
        }
        return ShNum != 0 && ShNum <= MaxTableSize / ShEntSize;
    }
};

} // namespace

QString ApplicationTitle() {
    return TitleVariable();
}

void SetApplicationTitle(const QString& title) {
    if (TitleVariable() == title) return;
    TitleVariable() = title;
}

QString FileVersionText(const QString& path) {
    // Only regular files: opening a pipe or a device could block or never end.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto words = TElfVersionReader(file).Read();
    if (!words) return {};
    const quint32 ms = (*words)[2];
    const quint32 ls = (*words)[3];
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ms >> 16)
        .arg(ms & 0xFFFFu)
        .arg(ls >> 16)
        .arg(ls & 0xFFFFu);
}

QString MajorMinorText(const QString& t) {
    qsizetype i = t.indexOf(QLatin1Char('.'));
    if (i < 0) return t;
    i = t.indexOf(QLatin1Char('.'), i + 1);
    return i < 0 ? t : t.left(i);
}

bool ShellOpen(const QString& text) {
    const bool blank =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; });
    if (blank) return false;
    // An address with its scheme (https:, mailto:) goes to the desktop as written, trailing
    // blanks and all; blanks before the scheme are no part of any address.
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid()) url = QUrl(text.trimmed(), QUrl::TolerantMode);
    if (!url.isValid()) return false;
    // Any other text is read as a person would type it into a browser: an absolute path is a
    // document, "www.example.com" a web address. A relative name is never looked up in the
    // current folder, which is wherever the program happened to be started.
    if (url.scheme().isEmpty()) url = QUrl::fromUserInput(text);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

void ForceForeground(QWidget* w) {
    if (!w) return;
    QWidget* window = w->window();
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
    }
    if (QApplication::activeWindow() == window) return;
    window->raise();
    window->activateWindow();
}

void CenterOnScreen(QWidget* w) {
    if (const QScreen* s = w->screen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

bool IsSwitch(const QString& param) {
    return param.startsWith(QLatin1Char('-')) || param.startsWith(QLatin1Char('/'));
}

QString NonSwitchParam(const QStringList& args, int n) {
    if (n == 0) return args.value(0);
    if (n < 0) return {};
    int counted = 0;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (IsSwitch(arg)) continue;
        if (++counted == n) return arg;
    }
    return {};
}

QString NonSwitchParam(int n) {
    return NonSwitchParam(QCoreApplication::arguments(), n);
}
