/*
 * Checks how a language is chosen and what the text tables hold for it. LanguageRowFor maps a
 * language to a table row, EnvironmentLanguage works out the language from four variables given as
 * strings, and SelectLanguage applies the process environment to the global LanguageIndex. The
 * text functions (TeaText, DialogText, StepText and the tea list ones) take no row and read
 * LanguageIndex, so each test sets it before asking for a text, and most put it back to 0,
 * English, when done.
 */
#include "Languages.h"

#include <QSet>
#include <QTest>

// Each slot ending in _data supplies the rows for the slot it is named after; everyCellFilled and
// teaTexts walk the tables themselves.
class TestLanguages : public QObject {
    Q_OBJECT
  private slots:
    void rowFor_data();
    void rowFor();
    void environment_data();
    void environment();
    void selectLanguage_data();
    void selectLanguage();
    void texts_data();
    void texts();
    void stepNames_data();
    void stepNames();
    void everyCellFilled();
    void teaTexts();
};

// English gives no row, just as Slovak or Japanese does, although row 0 holds its texts. Slovak is
// not sent to the Czech row, nor Polish to any other.
void TestLanguages::rowFor_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<int>("row"); // -1: no row of its own

    QTest::newRow("English") << QLocale::English << -1;
    QTest::newRow("Czech") << QLocale::Czech << 1;
    QTest::newRow("German") << QLocale::German << 2;
    QTest::newRow("Spanish") << QLocale::Spanish << 3;
    QTest::newRow("Portuguese") << QLocale::Portuguese << 4;
    QTest::newRow("French") << QLocale::French << 5;
    QTest::newRow("Italian") << QLocale::Italian << 6;
    QTest::newRow("Russian") << QLocale::Russian << 7;
    QTest::newRow("Slovak") << QLocale::Slovak << -1;
    QTest::newRow("Polish") << QLocale::Polish << -1;
    QTest::newRow("Japanese") << QLocale::Japanese << -1;
    QTest::newRow("C") << QLocale::C << -1;
}

void TestLanguages::rowFor() {
    QFETCH(QLocale::Language, language);
    QFETCH(int, row);
    const auto got = LanguageRowFor(language);
    // Compared first, so that the value is read only when there is one and a missing row still
    // fails where one was expected.
    QCOMPARE(got.has_value(), row >= 0);
    if (got) QCOMPARE(int(*got), row);
}

// The columns stand in the order of EnvironmentLanguage's arguments. The rows go from single
// variables to their precedence, then to lists in LANGUAGE, and last to the cases that end in the
// C locale.
void TestLanguages::environment_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QLocale::Language>("expected");

    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "" << QLocale::C;
    QTest::newRow("LANG") << ""
                          << ""
                          << ""
                          << "de_DE.UTF-8" << QLocale::German;
    // What follows the language and country, a codeset after a dot or a modifier after an at sign,
    // does not affect the language.
    QTest::newRow("LANG with modifier") << ""
                                        << ""
                                        << ""
                                        << "de_DE@euro" << QLocale::German;
    QTest::newRow("Brazilian") << ""
                               << ""
                               << ""
                               << "pt_BR.UTF-8" << QLocale::Portuguese;
    // The country plays no part: Canadian French is French, as Brazilian Portuguese is Portuguese.
    QTest::newRow("Canadian French") << ""
                                     << ""
                                     << ""
                                     << "fr_CA" << QLocale::French;
    QTest::newRow("bare language") << ""
                                   << ""
                                   << ""
                                   << "ru" << QLocale::Russian;
    QTest::newRow("LC_MESSAGES over LANG") << ""
                                           << ""
                                           << "cs_CZ.UTF-8"
                                           << "de_DE.UTF-8" << QLocale::Czech;
    // All three locale variables are set to different languages here, and the first in precedence
    // wins.
    QTest::newRow("LC_ALL over LC_MESSAGES") << ""
                                             << "it_IT.UTF-8"
                                             << "cs_CZ"
                                             << "de_DE" << QLocale::Italian;
    // LANGUAGE comes before even LC_ALL, as long as the locale itself is not C.
    QTest::newRow("LANGUAGE first") << "fr"
                                    << "it_IT.UTF-8"
                                    << "cs_CZ"
                                    << "de_DE" << QLocale::French;
    QTest::newRow("LANGUAGE English over LANG") << "en_GB"
                                                << ""
                                                << ""
                                                << "de_DE" << QLocale::English;
    // Slovak has no row, so the search goes on to cs, the first entry that has one. German, later
    // in the list, is not reached.
    QTest::newRow("LANGUAGE list, first spoken") << "sk:cs:de"
                                                 << ""
                                                 << ""
                                                 << "sk_SK" << QLocale::Czech;
    // When no entry has a row the first entry is the answer. LANG is not used instead, so German
    // is not chosen although it has a row.
    QTest::newRow("LANGUAGE list, none spoken") << "sk:pl"
                                                << ""
                                                << ""
                                                << "de_DE" << QLocale::Slovak;
    // Empty entries between the colons are passed over and do not end the search.
    QTest::newRow("LANGUAGE empty entries") << "::es"
                                            << ""
                                            << ""
                                            << "de_DE" << QLocale::Spanish;
    // A locale of C asks for untranslated text, so LANGUAGE is not looked at, the rule gettext
    // follows too.
    QTest::newRow("C locale ignores LANGUAGE") << "de"
                                               << "C"
                                               << ""
                                               << "" << QLocale::C;
    // The codeset is taken off before the name is compared with C. LC_ALL decides here, so neither
    // the German of LANGUAGE nor the French of LANG counts.
    QTest::newRow("C.UTF-8 ignores LANGUAGE") << "de"
                                              << "C.UTF-8"
                                              << ""
                                              << "fr_FR" << QLocale::C;
    // POSIX is another name for C, and in LC_MESSAGES it outranks LANG.
    QTest::newRow("POSIX") << ""
                           << ""
                           << "POSIX"
                           << "fr_FR" << QLocale::C;
    // With no locale variable set the locale is C, so LANGUAGE alone does not choose a language.
    QTest::newRow("unset locale ignores LANGUAGE") << "de"
                                                   << ""
                                                   << ""
                                                   << "" << QLocale::C;
    // A name that is no known language gives C, which has no row of its own.
    QTest::newRow("unknown name") << ""
                                  << ""
                                  << ""
                                  << "xx_YY" << QLocale::C;
}

// The values are passed in as strings, so this test does not touch the process environment;
// selectLanguage below does.
void TestLanguages::environment() {
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QLocale::Language, expected);
    QCOMPARE(EnvironmentLanguage(language, lcAll, lcMessages, lang), expected);
}

// LANG is the only variable set; before and after are values of LanguageIndex.
void TestLanguages::selectLanguage_data() {
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("German") << QByteArray("de_AT.UTF-8") << 0 << 2;
    QTest::newRow("Brazilian Portuguese") << QByteArray("pt_BR.UTF-8") << 0 << 4;
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << 0 << 7;
    QTest::newRow("Slovak keeps English") << QByteArray("sk_SK.UTF-8") << 0 << 0;
    // Starts from row 5 to tell "left alone" from "set to English": a reset would give 0, which
    // the Slovak row could not show.
    QTest::newRow("Japanese leaves the row") << QByteArray("ja_JP.UTF-8") << 5 << 5;
}

// SelectLanguage reads the environment of the moment.
void TestLanguages::selectLanguage() {
    QFETCH(QByteArray, lang);
    QFETCH(int, before);
    QFETCH(int, after);
    // The three variables that come before LANG are removed, or those of the machine running the
    // tests would decide the result.
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", lang);
    LanguageIndex = quint8(before);
    SelectLanguage();
    QCOMPARE(int(LanguageIndex), after);
    SelectLanguage(); // the second call, at window creation, gives the same row
    QCOMPARE(int(LanguageIndex), after);
    // The index is shared by the whole program, so it goes back to English for the tests that
    // follow.
    LanguageIndex = 0;
}

// The cells are written as the tables hold them, without the dots and colons the about box adds.
// Where a language has no translation its cell holds the English text, as the tea message does for
// Spanish, Portuguese and French.
void TestLanguages::texts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("tea");
    QTest::addColumn<QStringList>("about"); // columns 4 to 10

    const QString english = QStringLiteral("This program is released as freeware");
    const QString tea = QStringLiteral("Your tea is prepared");
    QTest::newRow("English") << 0 << QStringList{"Start", "Stop", tea, "OK"}
                             << QStringList{"About", "Version", english, "Copyright ©",
                                            "Web",   "E-mail",  "OK"};
    QTest::newRow("Czech") << 1 << QStringList{"Start", "Stop", "Váš čaj je připraven", "OK"}
                           << QStringList{"O programu",  "Verze", "Tento program je freeware",
                                          "Copyright ©", "Web",   "E-mail",
                                          "OK"};
    QTest::newRow("German") << 2 << QStringList{"Start", "Stopp", "Ihr Tee ist fertig", "OK"}
                            << QStringList{"Über das Programm",
                                           "Version",
                                           "Dieses Programm ist Freeware",
                                           "Copyright ©",
                                           "Web",
                                           "E-mail",
                                           "OK"};
    QTest::newRow("Spanish") << 3 << QStringList{"Start", "Stop", tea, "OK"}
                             << QStringList{
                                    "Sobre programa", "Versión", english, "Copyright ©", "Web",
                                    "E-mail",         "OK"};
    QTest::newRow("Portuguese") << 4 << QStringList{"Start", "Stop", tea, "OK"}
                                << QStringList{
                                       "Sobre programa", "Versão", english, "Copyright ©", "Web",
                                       "E-mail",         "OK"};
    QTest::newRow("French") << 5 << QStringList{"Start", "Stop", tea, "OK"}
                            << QStringList{"Sur le programme",
                                           "Version",
                                           "Ce programme est freeware",
                                           "Copyright ©",
                                           "Web",
                                           "E-mail",
                                           "OK"};
    QTest::newRow("Italian")
        << 6 << QStringList{"Start", "Stop", "Il suo tè è pronto", "OK"}
        << QStringList{"Sul programma", "Versione", "Il programma è freeware", "Copyright ©", "Web",
                       "E-mail",        "OK"};
    QTest::newRow("Russian") << 7 << QStringList{"Старт", "Стоп", "Ваш чай готов", "OK"}
                             << QStringList{"О программе", "Версия", "Эта программа freeware",
                                            "Copyright ©", "Web",    "E-mail",
                                            "OK"};
}

void TestLanguages::texts() {
    QFETCH(int, row);
    QFETCH(QStringList, tea);
    QFETCH(QStringList, about);
    LanguageIndex = quint8(row);
    // The list in each data row needs ttCount entries in the order of the columns, since the
    // column is used directly as its index.
    for (int column = 0; column < ttCount; ++column)
        QCOMPARE(TeaText(TTeaText(column)), tea[column]);
    // The expected list starts at the first about column, so the offset is taken off: column 4 is
    // compared with entry 0 and column 10 with entry 6.
    for (int column = dtAboutCaption; column < dtCount; ++column)
        QCOMPARE(DialogText(TDialogText(column)), about[column - dtAboutCaption]);
    LanguageIndex = 0;
}

void TestLanguages::stepNames_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("increase");
    QTest::addColumn<QString>("decrease");
    QTest::newRow("English") << 0 << "Increase by 15 seconds"
                             << "Decrease by 15 seconds";
    QTest::newRow("Czech") << 1 << "Zvýšit o 15 sekund"
                           << "Snížit o 15 sekund";
    QTest::newRow("German") << 2 << "Um 15 Sekunden erhöhen"
                            << "Um 15 Sekunden verringern";
    QTest::newRow("Spanish") << 3 << "Aumentar 15 segundos"
                             << "Disminuir 15 segundos";
    QTest::newRow("Portuguese") << 4 << "Aumentar 15 segundos"
                                << "Diminuir 15 segundos";
    QTest::newRow("French") << 5 << "Augmenter de 15 secondes"
                            << "Diminuer de 15 secondes";
    QTest::newRow("Italian") << 6 << "Aumenta di 15 secondi"
                             << "Diminuisci di 15 secondi";
    QTest::newRow("Russian") << 7 << "Увеличить на 15 секунд"
                             << "Уменьшить на 15 секунд";
    // The rows end at 7, so 8 is the first index outside the table.
    QTest::newRow("no such row: English") << 8 << "Increase by 15 seconds"
                                          << "Decrease by 15 seconds";
}

// What a screen reader says for the picture-only + and - buttons, in each language.
void TestLanguages::stepNames() {
    QFETCH(int, row);
    QFETCH(QString, increase);
    QFETCH(QString, decrease);
    LanguageIndex = quint8(row);
    // Both names are read through the current row, so a pair swapped in one language fails in that
    // language's row.
    QCOMPARE(StepText(stIncrease), increase);
    QCOMPARE(StepText(stDecrease), decrease);
    LanguageIndex = 0;
}

// Looks at the raw tables as well as the functions that read them. A table row written with too
// few texts would compile and leave empty cells at its end, which the loop finds.
void TestLanguages::everyCellFilled() {
    for (const auto& row : DialogTexts)
        for (const auto& cell : row)
            QVERIFY(!cell.empty());
    // The message captions are outside the columns that texts() compares, so a few are checked
    // here.
    LanguageIndex = 7;
    QCOMPARE(DialogText(dtError), QStringLiteral("Ошибка"));
    QCOMPARE(DialogText(dtConfirmation), QStringLiteral("Подтверждение"));
    LanguageIndex = 3;
    // The Spanish word is the same as the English one. A cell equal to the English text is
    // therefore no proof of a missing translation in this table, and the loop above asks only for
    // filled cells.
    QCOMPARE(DialogText(dtError), QStringLiteral("Error"));
    QCOMPARE(DialogText(dtInformation), QStringLiteral("Información"));
    // The step buttons' names are said in every language, none left in English.
    for (int row = 0; row < LanguageCount; ++row) {
        // The two buttons show only pictures, so equal names would leave a screen reader's user
        // unable to tell them apart.
        QVERIFY(StepTexts[row][stIncrease] != StepTexts[row][stDecrease]);
        // Row 0 is the English one and is left out, as it would be compared with itself.
        if (row > 0) QVERIFY(StepTexts[row][stIncrease] != StepTexts[0][stIncrease]);
    }
    LanguageIndex = 8; // no such row: English, never a read past the table
    QCOMPARE(TeaText(ttMessage), QStringLiteral("Your tea is prepared"));
    LanguageIndex = 0;
}

// The teas of a first run are named in every language, with no English left in another
// language's row; each button of the list's dialog has a key of its own.
void TestLanguages::teaTexts() {
    for (int row = 0; row < LanguageCount; ++row) {
        LanguageIndex = quint8(row);
        // Made anew for each language: a key may be used again in another language but only once
        // among the four buttons of one.
        QSet<QChar> keys;
        for (const TTeaListText button : {tlAdd, tlRemove, tlMoveUp, tlMoveDown}) {
            const QString text = TeaListText(button);
            const qsizetype mark = text.indexOf(u'&');
            // The ampersand must be there and have a character after it: "Move &up" has it at 5
            // and the key at 6, while a text ending in the ampersand names no key.
            QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
            // Key letters work regardless of case, so "&Up" and "&up" would claim the same key;
            // lowering them first makes that clash visible.
            const QChar key = text[mark + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(text + QStringLiteral(": key taken")));
            keys.insert(key);
        }
        for (int tea = 0; tea < tnCount; ++tea) {
            QVERIFY(!TeaNameTexts[row][tea].empty());
            // Unlike the dialog texts, each tea name has to differ from the English one, so a new
            // tea needs a name of its own in every other row.
            if (row > 0) QVERIFY(TeaNameTexts[row][tea] != TeaNameTexts[0][tea]);
        }
    }
    // The loops compare the tables with themselves; these two texts show that the functions read
    // the right row and column.
    LanguageIndex = 2;
    QCOMPARE(TeaNameText(tnBlack), QStringLiteral("Schwarzer Tee"));
    QCOMPARE(TeaListText(tlEditTeas), QStringLiteral("Tees bearbeiten…"));
    LanguageIndex = 0;
}

// Only strings and tables are tested, so no application object is created and no display is
// needed.
QTEST_APPLESS_MAIN(TestLanguages)
#include "tst_languages.moc"
