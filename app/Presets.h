// Where the preset comes from: the command line, the stored setting, or the built-in 3:00; and
// the named teas that set it, kept beside it in the same settings file.
#pragma once

#include "Teas.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace kettora {

inline constexpr quint32 DefaultPresetSecs = 180;

// The mark between the hours and the minutes in the locale's short time format; ':' when the
// format has none, or has a blank, a letter or more than one character there.
QChar TimeSeparatorFor(const QLocale& locale);

// A whole text as a signed 32-bit integer: leading blanks, a sign, and hexadecimal after
// "$", "x" or "0x" are allowed; anything else, or an overflow, gives `fallback`.
int StrToIntDef(QStringView text, int fallback);

// The preset in seconds (1..3599) given by the first plain parameter, or 0 when there is
// none or it is not a valid time. Minutes and seconds are parted by the first `separator` or
// colon in it. args[0] is the program.
int CommandLinePreset(const QStringList& args, QChar separator);

// True when any parameter is "-START" or "/START" in any letter case.
bool HasStartSwitch(const QStringList& args);

// What `--tea NAME` (or `--tea=NAME`) asks of this run.
struct CommandLineTea {
    // The parameters without the option and its name, for the time and the start switch.
    QStringList Args;
    // The tea's time, for this run only; 0 when no tea was asked for.
    quint32 Secs = 0;
    // The one line that says why the run cannot go on: a name that is no tea's (and the teas
    // there are), a missing name, or a time given as well.
    QString Error;
};
// The stored teas are read only when a tea is asked for; a name matches in any letter case.
CommandLineTea TeaFromCommandLine(const QStringList& args, QChar separator);

// The stored preset, or nothing when it is missing or not a 32-bit integer.
std::optional<quint32> ReadStoredPreset();
// Stores the preset, in place where the settings folder is read-only but the file is not;
// failures (nowhere to write, a folder in the file's place) are dropped: the timer works the
// same without its memory.
void WriteStoredPreset(quint32 secs);

// The stored teas, in a group of their own beside the preset: the rows of a file edited by hand
// that make no tea are dropped, and where none is left, or none is stored, the list is the
// three teas of a first run.
QList<TTea> ReadStoredTeas();
// Stores the list in place of the stored one, as the preset is stored.
void WriteStoredTeas(const QList<TTea>& teas);
// Stores one timer's edit of the list, from `base` (the list as it was read when the edit began)
// to `edited`, over whatever another timer stored meanwhile (see MergeTeas); writes nothing when
// that leaves the stored list as it is.
void StoreEditedTeas(const QList<TTea>& base, const QList<TTea>& edited);

} // namespace kettora
