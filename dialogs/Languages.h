#pragma once

// The user interface speaks one of eight languages, picked once from the system's language.
// The pick is a row into the two constant text tables below.

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTranslator>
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

// Columns of TeaNameTexts: the teas a first run offers, with their times in DefaultTeas().
enum TTeaName : int { tnGreen, tnBlack, tnHerbal, tnCount };

// The names of the teas a first run offers; once the list is edited, its names are the user's.
inline constexpr std::u16string_view TeaNameTexts[LanguageCount][tnCount] = {
    {u"Green tea", u"Black tea", u"Herbal tea"},
    {u"Zelený čaj", u"Černý čaj", u"Bylinný čaj"},
    {u"Grüner Tee", u"Schwarzer Tee", u"Kräutertee"},
    {u"Té verde", u"Té negro", u"Infusión de hierbas"},
    {u"Chá verde", u"Chá preto", u"Chá de ervas"},
    {u"Thé vert", u"Thé noir", u"Tisane"},
    {u"Tè verde", u"Tè nero", u"Tisana"},
    {u"Зелёный чай", u"Чёрный чай", u"Травяной чай"},
};

// Columns of TeaListTexts: the menu item that opens the list of teas, and that list's dialog.
enum TTeaListText : int {
    tlEditTeas, // the menu item
    tlCaption,  // the dialog's title
    tlName,     // heading of the names
    tlTime,     // heading of the times
    tlAdd,      // buttons, with their keys after "&"
    tlRemove,
    tlMoveUp,
    tlMoveDown,
    tlCancel,
    tlNameOf,   // what a screen reader calls a row's name field; %1 is the row
    tlTimeOf,   // ... and its time field
    tlNoName,   // why OK refuses: %1 is the row
    tlSameName, // %1 is the row, %2 the row above it with the same name
    tlCount
};

inline constexpr std::u16string_view TeaListTexts[LanguageCount][tlCount] = {
    {u"Edit teas…", u"Teas", u"Name", u"Time", u"&Add", u"&Remove", u"Move &up", u"Move &down",
     u"Cancel", u"Name of tea %1", u"Steeping time of tea %1", u"Row %1 has no name.",
     u"Row %1 has the same name as row %2."},
    {u"Upravit čaje…", u"Čaje", u"Název", u"Čas", u"&Přidat", u"&Odebrat", u"Posunout &nahoru",
     u"Posunout &dolů", u"Zrušit", u"Název čaje %1", u"Doba louhování čaje %1",
     u"Řádek %1 nemá název.", u"Řádek %1 má stejný název jako řádek %2."},
    {u"Tees bearbeiten…", u"Tees", u"Name", u"Zeit", u"&Hinzufügen", u"&Entfernen", u"Nach &oben",
     u"Nach &unten", u"Abbrechen", u"Name von Tee %1", u"Ziehzeit von Tee %1",
     u"Zeile %1 hat keinen Namen.", u"Zeile %1 hat denselben Namen wie Zeile %2."},
    {u"Editar tés…", u"Tés", u"Nombre", u"Tiempo", u"&Añadir", u"&Quitar", u"&Subir", u"&Bajar",
     u"Cancelar", u"Nombre del té %1", u"Tiempo de infusión del té %1",
     u"La fila %1 no tiene nombre.", u"La fila %1 tiene el mismo nombre que la fila %2."},
    {u"Editar chás…", u"Chás", u"Nome", u"Tempo", u"&Adicionar", u"&Remover", u"Mover para &cima",
     u"Mover para &baixo", u"Cancelar", u"Nome do chá %1", u"Tempo de infusão do chá %1",
     u"A linha %1 não tem nome.", u"A linha %1 tem o mesmo nome que a linha %2."},
    {u"Modifier les thés…", u"Thés", u"Nom", u"Durée", u"&Ajouter", u"&Supprimer", u"&Monter",
     u"&Descendre", u"Annuler", u"Nom du thé %1", u"Durée d’infusion du thé %1",
     u"La ligne %1 n’a pas de nom.", u"La ligne %1 a le même nom que la ligne %2."},
    {u"Modifica tè…", u"Tè", u"Nome", u"Tempo", u"&Aggiungi", u"&Rimuovi", u"Sposta &su",
     u"Sposta &giù", u"Annulla", u"Nome del tè %1", u"Tempo di infusione del tè %1",
     u"La riga %1 non ha un nome.", u"La riga %1 ha lo stesso nome della riga %2."},
    {u"Изменить чаи…", u"Чаи", u"Название", u"Время", u"&Добавить", u"&Удалить", u"&Вверх",
     u"Вни&з", u"Отмена", u"Название чая %1", u"Время заваривания чая %1",
     u"В строке %1 нет названия.", u"В строке %1 то же название, что в строке %2."},
};

namespace languages_detail {
// Every language fills the numbers in where English does: a translation that lost its "%1"
// would name no row.
constexpr bool HasPlaceholders(std::u16string_view text, int count) {
    for (int n = 1; n <= 2; ++n) {
        const char16_t mark[] = {u'%', char16_t(u'0' + n)};
        if ((text.find(std::u16string_view(mark, 2)) != std::u16string_view::npos) != (n <= count))
            return false;
    }
    return true;
}
constexpr bool TeaListPlaceholdersKept() {
    for (const auto& row : TeaListTexts) {
        for (int column = 0; column < tlCount; ++column) {
            const int count = column == tlSameName                       ? 2
                              : column >= tlNameOf && column <= tlNoName ? 1
                                                                         : 0;
            if (row[column].empty() || !HasPlaceholders(row[column], count)) return false;
        }
    }
    return true;
}
} // namespace languages_detail
static_assert(languages_detail::TeaListPlaceholdersKept(),
              "a text of the list of teas is empty, or lost or gained a %1 or %2");

// The cell of the current language's row, as a QString.
QString DialogText(TDialogText column);
QString TeaText(TTeaText column);
QString StepText(TStepText column);
QString TeaNameText(TTeaName column);
QString TeaListText(TTeaListText column);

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

// Qt's own texts (an edit field's Undo, Copy, Paste…, a spin box's Step up) in the language of
// LanguageIndex, from Qt's translations (Debian's qt6-translations-l10n); they stay English
// where those are not installed. The translation installed, owned by app, or nullptr.
QTranslator* InstallQtTranslation(QCoreApplication& app);
