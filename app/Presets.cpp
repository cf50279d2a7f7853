#include "Presets.h"

#include "ShellUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <functional>
#include <limits>

namespace kettora {

namespace {

// The organisation and product names the preset has always been stored under. Opened
// afresh for the read at start and for each write.
QSettings Store() {
    return QSettings(QStringLiteral("Vantlo"), QStringLiteral("Tea"));
}

const QString PresetKey = QStringLiteral("Preset");
// The list of teas: rows numbered from 1, each with its name and its time in seconds. Earlier
// versions read only Preset, and keep this group as it is when they write theirs.
const QString TeasGroup = QStringLiteral("Teas");
const QString TeaNameKey = QStringLiteral("Name");
const QString TeaSecsKey = QStringLiteral("Seconds");
const QString TeaOption = QStringLiteral("--tea");

// Applies `write` to the store and saves it. A safe save writes a new file beside the old one and
// renames it over it, which a read-only settings folder refuses even where Tea.conf itself may be
// written: then the file is written in place.
void Save(QSettings& s, const std::function<void(QSettings&)>& write) {
    write(s);
    s.sync();
    if (s.status() == QSettings::AccessError) {
        s.setAtomicSyncRequired(false);
        write(s);
        s.sync();
    }
}

// A stored value as text. An unquoted comma makes a list of an INI value: a name written by
// hand as "Green, strong" is that name.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

QChar TimeSeparatorFor(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < format.size() && format[i] != u'h' && format[i] != u'H')
        ++i;
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    const qsizetype minutes = format.indexOf(u'm', i);
    if (minutes < 0) return u':';
    QStringView between = QStringView(format).sliced(i, minutes - i);
    // A quoted literal stands for the characters inside its quotes.
    if (between.size() > 2 && between.front() == u'\'' && between.back() == u'\'')
        between = between.sliced(1, between.size() - 2);
    // Only one mark between the hours and the minutes reads as a time: a blank, a letter or a
    // word there ("03 h 00") would make a display of "03 00" and a time that cannot be typed.
    if (between.size() != 1) return u':';
    const QChar c = between.front();
    if (c.isLetterOrNumber() || c.isSpace() || c == u'\'') return u':';
    return c;
}

int StrToIntDef(QStringView text, int fallback) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return fallback;
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || digit >= base) return fallback;
        value = value * base + digit;
        if (value > limit) return fallback;
    }
    return int(negative ? -value : value);
}

int CommandLinePreset(const QStringList& args, QChar separator) {
    const QString param = NonSwitchParam(args, 1);
    // A colon is read in every locale, so that a time written the common way (in a launcher's
    // action, a script, a shell history) means the same wherever it runs.
    qsizetype p = 0;
    while (p < param.size() && param[p] != separator && param[p] != u':')
        ++p;
    if (p == param.size()) return 0;
    // 64-bit, so that huge minutes cannot wrap round into a plausible time.
    const qint64 total = qint64(StrToIntDef(QStringView(param).left(p), 0)) * 60 +
                         StrToIntDef(QStringView(param).mid(p + 1), 0);
    return total >= 1 && total <= 3599 ? int(total) : 0;
}

bool HasStartSwitch(const QStringList& args) {
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.size() == 6 && IsSwitch(a) &&
            QStringView(a).mid(1).compare(u"START", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<quint32> ReadStoredPreset() {
    const QSettings store = Store();
    // The store is made at the start when it is missing, as at the exit: a first run leaves
    // it behind (empty) even when it is killed before it can write. Whatever is in the way
    // (a folder in its place, a read-only folder) is left as it is.
    const QString path = store.fileName();
    if (!QFileInfo::exists(path) && QDir().mkpath(QFileInfo(path).absolutePath())) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.close();
    }
    const QVariant v = store.value(PresetKey);
    if (!v.isValid()) return std::nullopt;
    // In a new process an INI value comes back as text: it counts only if all of it is
    // one 32-bit number (signed, or unsigned as written for the largest values).
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok, 10);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return quint32(n);
}

void WriteStoredPreset(quint32 secs) {
    QSettings s = Store();
    const QString text = QString::number(secs);
    // The file already says so: rewriting it (and waiting for the disk) would change nothing
    // but the time every exit takes.
    if (s.value(PresetKey).toString() == text) return;
    Save(s, [&text](QSettings& store) { store.setValue(PresetKey, text); });
}

QList<TTea> ReadStoredTeas() {
    QSettings s = Store();
    s.beginGroup(TeasGroup);
    // The rows in the order of their numbers, whatever the count beside them says: rows added
    // or removed by hand count as they stand.
    QList<std::pair<qint64, QString>> numbered;
    for (const QString& group : s.childGroups()) {
        bool ok = false;
        const qint64 number = group.toLongLong(&ok);
        if (ok) numbered.append({number, group});
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TTeaRow> rows;
    rows.reserve(numbered.size());
    for (const auto& [number, group] : std::as_const(numbered))
        rows.append({ValueText(s.value(group + u'/' + TeaNameKey)),
                     ValueText(s.value(group + u'/' + TeaSecsKey))});
    return TeasFromRows(rows);
}

void WriteStoredTeas(const QList<TTea>& teas) {
    QSettings s = Store();
    Save(s, [&teas](QSettings& store) {
        store.remove(TeasGroup);
        store.beginWriteArray(TeasGroup, int(teas.size()));
        for (int i = 0; i < teas.size(); ++i) {
            store.setArrayIndex(i);
            store.setValue(TeaNameKey, teas[i].Name);
            store.setValue(TeaSecsKey, QString::number(teas[i].Secs));
        }
        store.endArray();
    });
}

void StoreEditedTeas(const QList<TTea>& base, const QList<TTea>& edited) {
    // Read again just before the write: another timer may have stored its own edit since.
    const QList<TTea> stored = ReadStoredTeas();
    const QList<TTea> merged = MergeTeas(base, edited, stored);
    if (merged != stored) WriteStoredTeas(merged);
}

CommandLineTea TeaFromCommandLine(const QStringList& args, QChar separator) {
    CommandLineTea tea;
    std::optional<QString> name;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i > 0 && a == TeaOption) {
            if (i + 1 == args.size()) {
                tea.Error = QStringLiteral("kettora: --tea needs the name of a tea");
                return tea;
            }
            name = args[++i];
        } else if (i > 0 && a.startsWith(TeaOption + u'=')) {
            name = a.mid(TeaOption.size() + 1);
        } else {
            tea.Args.append(a);
        }
    }
    if (!name) return tea;
    const QList<TTea> teas = ReadStoredTeas();
    const TTea* found = FindTea(teas, *name);
    if (!found) {
        QStringList names;
        for (const TTea& t : teas)
            names.append(Quoted(t.Name));
        tea.Error = QStringLiteral("kettora: there is no tea named %1; the teas are %2")
                        .arg(Quoted(*name), names.join(QStringLiteral(", ")));
    } else if (CommandLinePreset(tea.Args, separator) != 0) {
        tea.Error = QStringLiteral("kettora: give a time or --tea, not both");
    } else {
        tea.Secs = found->Secs;
    }
    return tea;
}

} // namespace kettora
