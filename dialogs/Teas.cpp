#include "Teas.h"

#include "Languages.h"

#include <QSet>
#include <algorithm>

namespace {

// Names are compared in any letter case, as the command line finds them.
QString NameKey(const QString& cleanName) {
    return cleanName.toCaseFolded();
}

// A run of ASCII digits as a number; a run too long for any time on the grid stands for a very
// long time rather than overflowing into a short one.
std::optional<qint64> Digits(QStringView text) {
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), 1'000'000'000);
    }
    return value;
}

} // namespace

QString CleanTeaName(const QString& name) {
    return name.simplified();
}

quint32 OnTeaGrid(qint64 secs) {
    if (secs <= qint64(ShortestTeaSecs)) return ShortestTeaSecs;
    if (secs >= qint64(LongestTeaSecs)) return LongestTeaSecs;
    return quint32((secs + TeaGridSecs / 2) / TeaGridSecs * TeaGridSecs);
}

QString TeaTimeText(quint32 secs, QChar separator) {
    return QString::number(secs / 60) + separator +
           QStringLiteral("%1").arg(secs % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> ReadTeaTime(QStringView text, QChar separator) {
    text = text.trimmed();
    qsizetype p = 0;
    while (p < text.size() && text[p] != separator && text[p] != u':')
        ++p;
    const QStringView minutesText = text.left(p);
    const QStringView secondsText = p < text.size() ? text.mid(p + 1) : QStringView();
    if (minutesText.isEmpty() && secondsText.isEmpty()) return std::nullopt;
    const auto minutes = Digits(minutesText);
    const auto seconds = Digits(secondsText);
    if (!minutes || !seconds) return std::nullopt;
    return *minutes * 60 + *seconds;
}

QList<TTea> DefaultTeas() {
    return {{TeaNameText(tnGreen), 120}, {TeaNameText(tnBlack), 240}, {TeaNameText(tnHerbal), 360}};
}

QList<TTea> TeasFromRows(const QList<TTeaRow>& rows) {
    QList<TTea> teas;
    QSet<QString> names;
    for (const TTeaRow& row : rows) {
        if (teas.size() == MaxTeas) break;
        const QString name = CleanTeaName(row.Name);
        if (name.isEmpty() || name.size() > MaxTeaNameLength) continue;
        bool ok = false;
        const qint64 secs = row.Secs.trimmed().toLongLong(&ok, 10);
        if (!ok || secs < 1 || secs > qint64(LongestTeaSecs)) continue;
        const QString key = NameKey(name);
        if (names.contains(key)) continue;
        names.insert(key);
        teas.append({name, OnTeaGrid(secs)});
    }
    return teas.isEmpty() ? DefaultTeas() : teas;
}

const TTea* FindTea(const QList<TTea>& teas, const QString& name) {
    const QString key = NameKey(CleanTeaName(name));
    for (const TTea& tea : teas)
        if (NameKey(tea.Name) == key) return &tea;
    return nullptr;
}

namespace {

// Whether an edit put the teas it kept in another order than they had.
bool Reordered(const QList<TTea>& base, const QList<TTea>& mine) {
    qsizetype last = -1;
    for (const TTea& tea : mine) {
        const TTea* before = FindTea(base, tea.Name);
        if (!before) continue;
        const qsizetype at = before - base.constData();
        if (at < last) return true;
        last = at;
    }
    return false;
}

} // namespace

QList<TTea> MergeTeas(const QList<TTea>& base, const QList<TTea>& mine, const QList<TTea>& theirs) {
    // An edit that changed nothing leaves the other timer's list as it is.
    if (mine == base) return theirs;
    QList<TTea> merged;
    if (Reordered(base, mine)) {
        // This edit's order stands, and the other timer's new teas come after its own.
        for (const TTea& tea : mine) {
            const TTea* before = FindTea(base, tea.Name);
            if (!before || *before != tea) {
                merged.append(tea);
            } else if (const TTea* now = FindTea(theirs, tea.Name)) {
                merged.append(*now);
            }
        }
        for (const TTea& tea : theirs)
            if (!FindTea(base, tea.Name) && !FindTea(mine, tea.Name)) merged.append(tea);
    } else {
        // The other timer's order stands, its moves included: each of its teas as this edit
        // left it, where this edit changed it or removed it.
        for (const TTea& tea : theirs) {
            const TTea* before = FindTea(base, tea.Name);
            const TTea* edited = FindTea(mine, tea.Name);
            if (!before)
                merged.append(edited ? *edited : tea); // added by the other, or by both
            else if (edited)
                merged.append(*edited == *before ? tea : *edited);
        }
        // This edit's own new teas, and those it changed that the other removed, each before
        // the tea it comes before in this edit, or last.
        for (qsizetype i = mine.size() - 1; i >= 0; --i) {
            if (FindTea(merged, mine[i].Name)) continue;
            const TTea* before = FindTea(base, mine[i].Name);
            if (before && *before == mine[i]) continue; // left as it was; the other removed it
            qsizetype at = merged.size();
            for (qsizetype j = i + 1; j < mine.size(); ++j)
                if (const TTea* placed = FindTea(merged, mine[j].Name)) {
                    at = placed - merged.constData();
                    break;
                }
            merged.insert(at, mine[i]);
        }
    }
    if (merged.size() > MaxTeas) merged.resize(MaxTeas);
    return merged;
}
