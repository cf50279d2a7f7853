// The named teas: a name and a steeping time each, the three a first run offers, and the rules
// every list of them keeps, wherever it comes from (the dialog, the settings file, the command
// line).
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

struct TTea {
    QString Name;
    quint32 Secs = 0;
    friend bool operator==(const TTea&, const TTea&) = default;
};

// A tea's time lies on the step buttons' grid: 0:15 to 59:45 in steps of 15 seconds.
inline constexpr quint32 TeaGridSecs = 15;
inline constexpr quint32 ShortestTeaSecs = 15;
inline constexpr quint32 LongestTeaSecs = 3585;
// A name fits on a line of a menu, and the list on a screen: a settings file edited by hand may
// hold anything, and longer names and further rows are dropped from it.
inline constexpr int MaxTeaNameLength = 64;
inline constexpr int MaxTeas = 100;

// The name as a list keeps it: no blanks at either end, and each run of blanks, tabs or line
// breaks inside it one blank, so that it stays on one line of the menu.
QString CleanTeaName(const QString& name);

// The time on the grid nearest to secs (7 s past a grid time rounds down, 8 s up); 0:15 for
// anything shorter, 59:45 for anything longer.
quint32 OnTeaGrid(qint64 secs);

// "2:00": the minutes without a leading zero, the locale's time separator, two-digit seconds.
QString TeaTimeText(quint32 secs, QChar separator);

// A time as a person types it: minutes, the separator (or a colon, in every locale) and seconds,
// either part left out for 0 ("3:", ":45"); a bare number is minutes. Nothing for any other text.
// The time is not yet on the grid, and may be far beyond it.
std::optional<qint64> ReadTeaTime(QStringView text, QChar separator);

// The three teas a first run offers, named in the interface's language.
QList<TTea> DefaultTeas();

// A row of a stored list, as text: a name, and a time in seconds.
struct TTeaRow {
    QString Name;
    QString Secs;
};

// The teas of the rows that make one, in their order: a name that, cleaned, is neither empty, nor
// longer than MaxTeaNameLength, nor one an earlier row has (in any letter case), and a whole
// number of seconds from 1 to 3585, taken onto the grid. At most MaxTeas of them; when no row
// makes a tea, DefaultTeas().
QList<TTea> TeasFromRows(const QList<TTeaRow>& rows);

// The tea of that name, cleaned and in any letter case, or nullptr.
const TTea* FindTea(const QList<TTea>& teas, const QString& name);

// One timer's edit of the list, from `base` (the list as the edit began) to `mine`, laid over
// `theirs`, the list another timer may have stored meanwhile, so that neither edit is lost. An
// edit that changed nothing gives `theirs`. A tea this edit left as it was takes the other
// timer's word: its time there, or its removal. A tea this edit added, renamed or retimed is as
// this edit left it. The order is the other timer's, each tea this edit brought in before the
// one it comes before here (or last), unless this edit moved teas itself: then its order stands
// and the other timer's new teas come after its own. A tea is known by its name, in any letter
// case.
QList<TTea> MergeTeas(const QList<TTea>& base, const QList<TTea>& mine, const QList<TTea>& theirs);
