#pragma once

// The user interface speaks one of eight languages, picked once from the system's language.
// The pick is a row into the two constant text tables below.

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

// Row of DialogTexts and TeaTexts: 0 English (and every language without a row of its own),
// 1 Czech, 2 German, 3 Spanish, 4 Portuguese, 5 French, 6 Italian, 7 Russian.
extern quint8 LanguageIndex;

inline constexpr int LanguageCount = 8;

// Columns of DialogTexts.
enum TDialogText : int {
    dtError,
    dtInformation,
    dtWarning,
    dtConfirmation,
    dtAboutCaption,
    dtVersion,
    dtFreeware,
    dtCopyright,
    dtWeb,
    dtEmail,
    dtOK,
    dtCount
};

// Columns of TeaTexts.
enum TTeaText : int { ttStart, ttStop, ttMessage, ttOK, ttCount };

// Some cells stay English on purpose; they are the texts our translators delivered.
inline constexpr std::u16string_view DialogTexts[LanguageCount][dtCount] = {
    {u"Error", u"Information", u"Warning", u"Confirmation", u"About", u"Version",
     u"This program is released as freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
    {u"Chyba", u"Informace", u"Varování", u"Potvrzení", u"O programu", u"Verze",
     u"Tento program je freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
    {u"Fehler", u"Informationen", u"Warnung", u"Bestätigung", u"Über das Programm", u"Version",
     u"Dieses Programm ist Freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
    {u"Error", u"Información", u"Advertencia", u"Confirmación", u"Sobre programa", u"Versión",
     u"This program is released as freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
    {u"Erro", u"Informação", u"Aviso", u"Confirmação", u"Sobre programa", u"Versão",
     u"This program is released as freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
    {u"Erreur", u"Information", u"Avertissement", u"Confirmation", u"Sur le programme", u"Version",
     u"Ce programme est freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
    {u"Errore", u"Informazioni", u"Avviso", u"Conferma", u"Sul programma", u"Versione",
     u"Il programma è freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
    {u"Ошибка", u"Информация", u"Предупреждение", u"Подтверждение", u"О программе", u"Версия",
     u"Эта программа freeware", u"Copyright ©", u"Web", u"E-mail", u"OK"},
};

inline constexpr std::u16string_view TeaTexts[LanguageCount][ttCount] = {
    {u"Start", u"Stop", u"Your tea is prepared", u"OK"},
    {u"Start", u"Stop", u"Váš čaj je připraven", u"OK"},
    {u"Start", u"Stopp", u"Ihr Tee ist fertig", u"OK"},
    {u"Start", u"Stop", u"Your tea is prepared", u"OK"},
    {u"Start", u"Stop", u"Your tea is prepared", u"OK"},
    {u"Start", u"Stop", u"Your tea is prepared", u"OK"},
    {u"Start", u"Stop", u"Il suo tè è pronto", u"OK"},
    {u"Старт", u"Стоп", u"Ваш чай готов", u"OK"},
};

// Columns of StepTexts.
enum TStepText : int { stIncrease, stDecrease, stCount };

// What a screen reader says for the picture-only + and - buttons of the main window.
inline constexpr std::u16string_view StepTexts[LanguageCount][stCount] = {
    {u"Increase by 15 seconds", u"Decrease by 15 seconds"},
    {u"Zvýšit o 15 sekund", u"Snížit o 15 sekund"},
    {u"Um 15 Sekunden erhöhen", u"Um 15 Sekunden verringern"},
    {u"Aumentar 15 segundos", u"Disminuir 15 segundos"},
    {u"Aumentar 15 segundos", u"Diminuir 15 segundos"},
    {u"Augmenter de 15 secondes", u"Diminuer de 15 secondes"},
    {u"Aumenta di 15 secondi", u"Diminuisci di 15 secondi"},
    {u"Увеличить на 15 секунд", u"Уменьшить на 15 секунд"},
};

// The cell of the current language's row, as a QString.
QString DialogText(TDialogText column);
QString TeaText(TTeaText column);
QString StepText(TStepText column);

// The row of a language, or nothing for a language without a row of its own. Every variant of
// a language (Brazilian Portuguese, Canadian French, ...) has its language's row.
std::optional<quint8> LanguageRowFor(QLocale::Language language);

// The language that the environment asks for, following the locale variables' own order:
// LANGUAGE (a list of preferences: its first entry that has a row, else its first entry), then
// LC_ALL, LC_MESSAGES and LANG. As with gettext, LANGUAGE counts only when the message locale is
// set and is not the C (POSIX) locale. QLocale::C stands for "no language asked for".
QLocale::Language EnvironmentLanguage(const QString& language, const QString& lcAll,
                                      const QString& lcMessages, const QString& lang);

// EnvironmentLanguage of this process's environment, read afresh on every call.
QLocale::Language SystemLanguage();

// Sets LanguageIndex to the row of the system's language; leaves it unchanged for a language
// without a row.
void SelectLanguage();
