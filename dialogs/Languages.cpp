/*
 * Turns the process's locale variables into a row number and looks up the interface's texts in
 * that row of the constant tables. SelectLanguage stores the row in LanguageIndex; the text
 * functions and InstallQtTranslation read it afresh at each call. So the selection has to come
 * before them: a string already fetched, or a translator already installed, keeps its old
 * language. Rows ties Qt's languages to row numbers and is searched in both directions.
 */
#include "Languages.h"

#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <QtGlobal>

quint8 LanguageIndex = 0;

namespace {

QString Cell(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

// "pt_BR.UTF-8@euro" -> "pt_BR".
QString LocaleName(const QString& value) {
    qsizetype end = value.size();
    for (QChar stop : {QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype at = value.indexOf(stop);
        // Keeps the smaller position, so the mark that comes first ends the name; with neither
        // mark the whole value stays.
        if (at >= 0 && at < end) end = at;
    }
    return value.left(end);
}

bool IsCLocale(const QString& name) {
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX");
}

QLocale::Language LanguageOf(const QString& name) {
    if (IsCLocale(name)) return QLocale::C;
    return QLocale(name).language();
}

// LanguageIndex is a plain variable that anyone may write; a row that does not exist reads as
// English rather than past the tables.
int CurrentRow() {
    return LanguageIndex < LanguageCount ? LanguageIndex : 0;
}

} // namespace

QString DialogText(TDialogText column) {
    return Cell(DialogTexts[CurrentRow()][column]);
}

QString TeaText(TTeaText column) {
    return Cell(TeaTexts[CurrentRow()][column]);
}

QString StepText(TStepText column) {
    return Cell(StepTexts[CurrentRow()][column]);
}

QString TeaNameText(TTeaName column) {
    return Cell(TeaNameTexts[CurrentRow()][column]);
}

QString TeaListText(TTeaListText column) {
    return Cell(TeaListTexts[CurrentRow()][column]);
}

namespace {
struct TRow {
    QLocale::Language Language;
    quint8 Row;
};
// Portuguese is row 4 and French row 5, whatever order the languages have elsewhere.
constexpr TRow Rows[] = {
    {QLocale::Czech, 1},  {QLocale::German, 2},  {QLocale::Spanish, 3}, {QLocale::Portuguese, 4},
    {QLocale::French, 5}, {QLocale::Italian, 6}, {QLocale::Russian, 7},
};
} // namespace

std::optional<quint8> LanguageRowFor(QLocale::Language language) {
    for (const TRow& row : Rows)
        if (row.Language == language) return row.Row;
    // Row 0 has no entry in Rows, so English and QLocale::C end here too.
    return std::nullopt;
}

QLocale::Language EnvironmentLanguage(const QString& language, const QString& lcAll,
                                      const QString& lcMessages, const QString& lang) {
    QString messages;
    // The first variable that is not empty decides alone, even when it names the C locale:
    // LC_ALL=C with LANG=de_DE.UTF-8 gives QLocale::C, whatever LANGUAGE lists.
    for (const QString* value : {&lcAll, &lcMessages, &lang}) {
        if (!value->isEmpty()) {
            messages = LocaleName(*value);
            break;
        }
    }
    if (IsCLocale(messages)) return QLocale::C;
    // LANGUAGE is a list of preferences: the first one we speak wins, else the first one.
    const QStringList wanted = language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // With LANG=en_US.UTF-8, "ja:fr:de" gives French, as Japanese has no row; "ja:ko" runs through
    // and gives Japanese.
    for (const QString& entry : wanted) {
        const QLocale::Language candidate = LanguageOf(LocaleName(entry));
        if (LanguageRowFor(candidate)) return candidate;
    }
    if (!wanted.isEmpty()) return LanguageOf(LocaleName(wanted.first()));
    return LanguageOf(messages);
}

QLocale::Language SystemLanguage() {
    return EnvironmentLanguage(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                               qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

QTranslator* InstallQtTranslation(QCoreApplication& app) {
    for (const TRow& row : Rows) {
        // With LanguageIndex 0 every entry is skipped, so nothing is loaded and the result is
        // nullptr.
        if (row.Row != LanguageIndex) continue;
        auto* translation = new QTranslator(&app);
        if (translation->load(QLocale(row.Language), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translation))
            return translation;
        // The app would own the failed translator until it ends, so it is freed here.
        delete translation;
    }
    return nullptr;
}

void SelectLanguage() {
    if (const auto row = LanguageRowFor(SystemLanguage())) LanguageIndex = *row;
}
