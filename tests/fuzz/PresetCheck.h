// One fuzz case of the command-line preset parser: how raw bytes become a separator and a
// parameter list, and the rules the parser must keep for any of them. Shared by the fuzz
// target and the regression tests, so that a saved input replays through the same checks.
#pragma once

#include "Presets.h"
#include "ShellUtils.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace kettora::fuzz {

struct PresetCase {
    QChar separator = u':';
    QStringList args; // args[0] is the program
    QLocale::Language language = QLocale::C;
};

// Byte 0 is the separator as a Latin-1 character; 0xFF instead takes the next two bytes
// as one UTF-16 unit. The rest is UTF-8, or UTF-16LE when it starts with FF FE (so that
// lone surrogates and any other unit can occur), split into parameters at every newline
// and NUL; empty parameters are kept. Nothing after the separator means no parameters.
inline PresetCase DecodePresetInput(const std::uint8_t* data, std::size_t size) {
    PresetCase c;
    std::size_t at = 0;
    if (size > 0) {
        c.language = QLocale::Language(data[0] % (int(QLocale::LastLanguage) + 1));
        if (data[0] == 0xFF && size >= 3) {
            c.separator = QChar(char16_t(data[1] | (data[2] << 8)));
            at = 3;
        } else {
            c.separator = QChar(char16_t(data[0]));
            at = 1;
        }
    }
    c.args << QStringLiteral("kettora");
    if (at >= size) return c;
    const char* rest = reinterpret_cast<const char*>(data + at);
    const std::size_t restSize = size - at;
    QString text;
    if (restSize >= 2 && data[at] == 0xFF && data[at + 1] == 0xFE) {
        for (std::size_t i = 2; i + 1 < restSize; i += 2)
            text.append(QChar(char16_t(std::uint8_t(rest[i]) | (std::uint8_t(rest[i + 1]) << 8))));
    } else {
        text = QString::fromUtf8(rest, qsizetype(restSize));
    }
    QString param;
    for (const QChar ch : text) {
        if (ch == u'\n' || ch == u'\0') {
            c.args << param;
            param.clear();
        } else {
            param.append(ch);
        }
    }
    c.args << param;
    return c;
}

// The slow way to read a whole text as a signed 32-bit integer: match the accepted forms
// (blanks, a sign, then decimal digits or hexadecimal digits after "$", "x" or "0x"), then
// let Qt's own 64-bit conversion read the digits once leading zeros are gone. Nothing when
// the text has any other form or the value does not fit.
inline std::optional<int> ReferenceStrToInt(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QStringView rest = text.mid(i);
    int base = 10;
    if (rest.startsWith(u'$') || rest.startsWith(u'x', Qt::CaseInsensitive)) {
        base = 16;
        rest = rest.mid(1);
    } else if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        rest = rest.mid(2);
    }
    if (rest.isEmpty()) return std::nullopt;
    for (const QChar ch : rest) {
        const bool decimal = ch >= u'0' && ch <= u'9';
        const bool hex = (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
        if (!decimal && !(base == 16 && hex)) return std::nullopt;
    }
    while (rest.size() > 1 && rest.front() == u'0')
        rest = rest.mid(1);
    if (rest.size() > 12) return std::nullopt; // far beyond 32 bits either way
    bool ok = false;
    const qint64 magnitude = rest.toString().toLongLong(&ok, base);
    if (!ok) return std::nullopt;
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// The first parameter after the program that is not a switch, or nothing.
inline std::optional<QString> ReferenceFirstPlain(const QStringList& args) {
    for (qsizetype i = 1; i < args.size(); ++i)
        if (!args[i].startsWith(u'-') && !args[i].startsWith(u'/')) return args[i];
    return std::nullopt;
}

// Letter case is folded one UTF-16 unit at a time, as Unicode's simple folding does.
inline bool ReferenceStartSwitch(const QStringList& args) {
    const QString start = QStringLiteral("START");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.size() != 6 || (a[0] != u'-' && a[0] != u'/')) continue;
        bool same = true;
        for (int k = 0; k < 5; ++k)
            same = same && a[k + 1].toCaseFolded() == start[k].toCaseFolded();
        if (same) return true;
    }
    return false;
}

// Checks every rule on one case; the text says which rule broke, empty when none did.
inline QString CheckPresetCase(const PresetCase& c) {
    const auto show = [](QStringView t) {
        QString out;
        for (const QChar ch : t)
            out += ch.unicode() >= 0x20 && ch.unicode() < 0x7F
                       ? QString(ch)
                       : QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QLatin1Char('0'));
        return out;
    };
    const auto checkNumber = [&](QStringView text) -> QString {
        const std::optional<int> expected = ReferenceStrToInt(text);
        for (const int fallback : {0, -7, std::numeric_limits<int>::min()}) {
            const int got = StrToIntDef(text, fallback);
            const int want = expected.value_or(fallback);
            if (got != want)
                return QStringLiteral("StrToIntDef(\"%1\", %2) = %3, expected %4")
                    .arg(show(text))
                    .arg(fallback)
                    .arg(got)
                    .arg(want);
        }
        return {};
    };

    for (qsizetype i = 1; i < c.args.size(); ++i) {
        const QString& a = c.args[i];
        if (QString e = checkNumber(a); !e.isEmpty()) return e;
        const qsizetype p = a.indexOf(c.separator);
        if (p >= 0) {
            if (QString e = checkNumber(QStringView(a).left(p)); !e.isEmpty()) return e;
            if (QString e = checkNumber(QStringView(a).mid(p + 1)); !e.isEmpty()) return e;
        }
    }

    const std::optional<QString> plain = ReferenceFirstPlain(c.args);
    if (NonSwitchParam(c.args, 0) != c.args[0]) return QStringLiteral("NonSwitchParam(0)");
    if (!NonSwitchParam(c.args, -1).isEmpty()) return QStringLiteral("NonSwitchParam(-1)");
    const QString first = NonSwitchParam(c.args, 1);
    if (first != plain.value_or(QString()))
        return QStringLiteral("NonSwitchParam(1) = \"%1\"").arg(show(first));
    const QString second = NonSwitchParam(c.args, 2);
    if (!second.isEmpty() && (second.startsWith(u'-') || second.startsWith(u'/')))
        return QStringLiteral("NonSwitchParam(2) gave a switch");

    const int preset = CommandLinePreset(c.args, c.separator);
    if (preset < 0 || preset > 3599)
        return QStringLiteral("CommandLinePreset = %1 is out of range").arg(preset);
    qint64 expected = 0;
    if (plain) {
        // A colon is read beside the locale's separator: the first of either parts the time.
        const qsizetype atSeparator = plain->indexOf(c.separator);
        const qsizetype atColon = plain->indexOf(u':');
        const qsizetype p =
            atSeparator < 0 || (atColon >= 0 && atColon < atSeparator) ? atColon : atSeparator;
        if (p >= 0) {
            const QStringView v(*plain);
            expected = qint64(ReferenceStrToInt(v.left(p)).value_or(0)) * 60 +
                       ReferenceStrToInt(v.mid(p + 1)).value_or(0);
            if (expected < 1 || expected > 3599) expected = 0;
        }
    }
    if (preset != expected)
        return QStringLiteral("CommandLinePreset(\"%1\", '%2') = %3, expected %4")
            .arg(show(plain.value_or(QString())), show(QString(c.separator)))
            .arg(preset)
            .arg(expected);

    if (HasStartSwitch(c.args) != ReferenceStartSwitch(c.args))
        return QStringLiteral("HasStartSwitch disagrees on \"%1\"")
            .arg(show(c.args.mid(1).join(u'|')));

    const QChar sep = TimeSeparatorFor(QLocale(c.language));
    if (sep == u'\'' || sep.isLetterOrNumber() || sep.isSpace())
        return QStringLiteral("TimeSeparatorFor gave '%1'").arg(show(QString(sep)));
    return {};
}

} // namespace kettora::fuzz
