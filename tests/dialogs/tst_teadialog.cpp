// The dialog of the list of teas as a person uses it: typing in place, times taken onto the
// grid, rows added, removed and moved, and OK refused, with the row named, for a list it would
// break.
#include "Languages.h"
#include "TeaDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

namespace {

const QList<TTea> Three = {{"Green tea", 120}, {"Black tea", 240}, {"Herbal tea", 360}};

// What the list shows, row by row, as "name=m:ss".
QStringList Shown(const TTeaDialog& dialog) {
    QStringList rows;
    for (int row = 0; row < dialog.rowCount(); ++row)
        rows << dialog.nameField(row)->text() + u'=' + dialog.timeField(row)->text();
    return rows;
}

// Types over the whole of a field's text, as a person who selects it first does.
void TypeOver(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

class TestTeaDialog : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void editedInPlace();
    void typedTime_data();
    void typedTime();
    void timeSteps_data();
    void timeSteps();
    void wheel();
    void wholeListShows();
    void addRemoveMove();
    void fullList();
    void okRefused_data();
    void okRefused();
    void cancel();
    void inTheInterfacesLanguage();
    void qtTextsInTheInterfacesLanguage();

  private:
    TTeaDialog* open(const QList<TTea>& teas = Three, QChar separator = u':');
    std::unique_ptr<TTeaDialog> dialog;
};

void TestTeaDialog::cleanup() {
    dialog.reset();
    LanguageIndex = 0;
}

TTeaDialog* TestTeaDialog::open(const QList<TTea>& teas, QChar separator) {
    dialog = std::make_unique<TTeaDialog>(teas, separator, 195);
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get())) qWarning("dialog not active");
    return dialog.get();
}

void TestTeaDialog::editedInPlace() {
    TTeaDialog* d = open();
    QCOMPARE(Shown(*d), (QStringList{"Green tea=2:00", "Black tea=4:00", "Herbal tea=6:00"}));
    QCOMPARE(QApplication::focusWidget(), d->nameField(0)); // ready to type
    TypeOver(d->nameField(1), QStringLiteral("  Assam  "));
    QTest::keyClick(d->nameField(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->timeField(1));
    QTest::keyClicks(d->timeField(1), QStringLiteral("4:30")); // Tab selects the whole time
    QTest::keyClick(d->timeField(1), Qt::Key_Return);          // Enter is OK, from any field
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // Names are trimmed as they are kept.
    QCOMPARE(d->teas(), (QList<TTea>{{"Green tea", 120}, {"Assam", 270}, {"Herbal tea", 360}}));
}

void TestTeaDialog::typedTime_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // once the field is left
    QTest::newRow("on the grid") << QChar(':') << "3:15"
                                 << "3:15";
    QTest::newRow("7 s past: down") << QChar(':') << "3:22"
                                    << "3:15";
    QTest::newRow("8 s past: up") << QChar(':') << "3:23"
                                  << "3:30";
    QTest::newRow("below 0:15") << QChar(':') << "0:05"
                                << "0:15";
    QTest::newRow("zero") << QChar(':') << "0"
                          << "0:15";
    QTest::newRow("beyond 59:45") << QChar(':') << "75:00"
                                  << "59:45";
    QTest::newRow("a huge number") << QChar(':') << "99999999999999:0"
                                   << "59:45";
    QTest::newRow("bare minutes") << QChar(':') << "4"
                                  << "4:00";
    QTest::newRow("seconds only") << QChar(':') << ":45"
                                  << "0:45";
    QTest::newRow("minutes only") << QChar(':') << "3:"
                                  << "3:00";
    QTest::newRow("seconds past 59") << QChar(':') << "0:90"
                                     << "1:30";
    QTest::newRow("blanks round it") << QChar(':') << " 3:15 "
                                     << "3:15";
    QTest::newRow("blanks") << QChar(':') << " 2 : 30 "
                            << "2:00"; // a blank inside is no time: the one before stays
    QTest::newRow("letters refused as typed") << QChar(':') << "abc"
                                              << "2:00";
    QTest::newRow("two separators") << QChar(':') << "1:2:3"
                                    << "2:00";
    QTest::newRow("nothing") << QChar(':') << ""
                             << "2:00";
    QTest::newRow("the locale's full stop") << QChar('.') << "3.30"
                                            << "3.30";
    QTest::newRow("a colon under a full stop") << QChar('.') << "3:45"
                                               << "3.45";
}

// A time typed off the grid, or beyond it, is on the grid once the field is left; a text that is
// no time gives way to the time before it.
void TestTeaDialog::typedTime() {
    QFETCH(QChar, separator);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TTeaDialog* d = open(Three, separator);
    TTeaTimeEdit* time = d->timeField(0);
    TypeOver(time, typed);
    QTest::keyClick(time, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->nameField(1));
    QCOMPARE(time->text(), shown);
    QCOMPARE(TeaTimeText(quint32(time->value()), separator), shown);
    QCOMPARE(d->teas().first().Secs, quint32(time->value()));
}

void TestTeaDialog::timeSteps_data() {
    QTest::addColumn<QString>("typed"); // empty: the row's own 2:00
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Up") << "" << int(Qt::Key_Up) << "2:15";
    QTest::newRow("Down") << "" << int(Qt::Key_Down) << "1:45";
    QTest::newRow("Page Up: ten steps") << "" << int(Qt::Key_PageUp) << "4:30";
    QTest::newRow("Down at 0:15") << "0:15" << int(Qt::Key_Down) << "0:15";
    QTest::newRow("Up at 59:45") << "59:45" << int(Qt::Key_Up) << "59:45";
    QTest::newRow("Page Up near the end") << "58:00" << int(Qt::Key_PageUp) << "59:45";
    // The step starts from the grid time the typed one is taken to.
    QTest::newRow("Up from a time off the grid") << "3:20" << int(Qt::Key_Up) << "3:30";
    QTest::newRow("Down from a time off the grid") << "3:20" << int(Qt::Key_Down) << "3:00";
}

void TestTeaDialog::timeSteps() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    TTeaDialog* d = open();
    TTeaTimeEdit* time = d->timeField(0);
    time->setFocus();
    if (!typed.isEmpty()) TypeOver(time, typed);
    QTest::keyClick(time, Qt::Key(key));
    QCOMPARE(time->text(), shown);
    QTest::keyClick(time, Qt::Key_Tab);
    QCOMPARE(time->text(), shown);
}

// The wheel steps the time that has the focus; turned over another row's time on its way down
// the list, it neither takes the focus nor retimes that tea.
void TestTeaDialog::wheel() {
    TTeaDialog* d = open();
    const auto roll = [](QWidget* w) {
        const QPointF at = QRectF(w->rect()).center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system hands it over (sendEvent() would make it a synthesized one).
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(w, &event);
    };
    roll(d->timeField(2));
    QCOMPARE(d->timeField(2)->text(), QStringLiteral("6:00"));
    QCOMPARE(QApplication::focusWidget(), d->nameField(0));
    d->timeField(1)->setFocus();
    roll(d->timeField(1));
    QCOMPARE(d->timeField(1)->text(), QStringLiteral("4:15"));
}

// At first the whole list shows, up to ten rows, every field of it whole.
void TestTeaDialog::wholeListShows() {
    for (const int count : {3, 10}) {
        QList<TTea> teas;
        for (int i = 1; i <= count; ++i)
            teas.append({QStringLiteral("Tea %1").arg(i), 180});
        TTeaDialog* d = open(teas);
        QWidget* last = d->timeField(count - 1);
        QCOMPARE(last->visibleRegion(), QRegion(last->rect()));
    }
}

void TestTeaDialog::addRemoveMove() {
    TTeaDialog* d = open();
    QVERIFY(!d->BMoveUp->isEnabled()); // the first row has the focus
    QVERIFY(d->BMoveDown->isEnabled());

    // A new row at the end, with the time the window shows, ready for its name.
    QTest::mouseClick(d->BAdd, Qt::LeftButton);
    QCOMPARE(d->rowCount(), 4);
    QCOMPARE(QApplication::focusWidget(), d->nameField(3));
    QCOMPARE(d->timeField(3)->text(), QStringLiteral("3:15"));
    QTest::keyClicks(d->nameField(3), QStringLiteral("Oolong"));
    QVERIFY(!d->BMoveDown->isEnabled());

    // Moved up twice, by a click and by its key (which shows the button pressed for a moment
    // first); the focus goes with it.
    QTest::mouseClick(d->BMoveUp, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), d->nameField(2));
    QTest::keyClick(d, Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(Shown(*d), (QStringList{"Green tea=2:00", "Oolong=3:15", "Black tea=4:00",
                                         "Herbal tea=6:00"}));
    QCOMPARE(QApplication::focusWidget(), d->nameField(1));

    // The row whose time has the focus moves down, and the focus stays in the time.
    d->timeField(0)->setFocus();
    QTest::mouseClick(d->BMoveDown, Qt::LeftButton);
    QCOMPARE(Shown(*d),
             (QStringList{"Oolong=3:15", "Green tea=2:00", "Black tea=4:00", "Herbal tea=6:00"}));
    QCOMPARE(QApplication::focusWidget(), d->timeField(1));

    // The current row goes; the next takes its place and the focus.
    QTest::mouseClick(d->BRemove, Qt::LeftButton);
    QCOMPARE(Shown(*d), (QStringList{"Oolong=3:15", "Black tea=4:00", "Herbal tea=6:00"}));
    QCOMPARE(QApplication::focusWidget(), d->timeField(1));
    d->nameField(2)->setFocus();
    QTest::keyClick(d, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(Shown(*d), (QStringList{"Oolong=3:15", "Black tea=4:00"}));
    QCOMPARE(QApplication::focusWidget(), d->nameField(1));
    QTest::mouseClick(d->BRemove, Qt::LeftButton);
    // The last tea stays: an empty list would be the first run's three again.
    QCOMPARE(Shown(*d), QStringList{"Oolong=3:15"});
    QVERIFY(!d->BRemove->isEnabled());
    QTest::mouseClick(d->BRemove, Qt::LeftButton);
    QCOMPARE(d->rowCount(), 1);

    // Tab goes through the rows in order, an added one too, then to the buttons.
    QTest::keyClick(d, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(d->rowCount(), 2);
    QCOMPARE(QApplication::focusWidget(), d->nameField(1));
    d->nameField(0)->setFocus();
    const QList<QWidget*> order = {d->timeField(0), d->nameField(1), d->timeField(1), d->BAdd};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::mouseClick(d->BOK, Qt::LeftButton);
    QVERIFY(d->isVisible()); // the new row has no name yet
}

// A list as long as a list may be takes no further row.
void TestTeaDialog::fullList() {
    QList<TTea> many;
    for (int i = 1; i <= MaxTeas; ++i)
        many.append({QStringLiteral("Tea %1").arg(i), 180});
    TTeaDialog* d = open(many);
    QVERIFY(!d->BAdd->isEnabled());
    d->nameField(5)->setFocus();
    QTest::mouseClick(d->BRemove, Qt::LeftButton);
    QVERIFY(d->BAdd->isEnabled());
    QTest::mouseClick(d->BAdd, Qt::LeftButton);
    QCOMPARE(d->rowCount(), MaxTeas);
    QVERIFY(!d->BAdd->isEnabled());
}

void TestTeaDialog::okRefused_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // empty: OK closes the dialog
    QTest::newRow("no name") << 1 << ""
                             << "Row 2 has no name.";
    QTest::newRow("blanks only") << 2 << "   "
                                 << "Row 3 has no name.";
    QTest::newRow("the name of a row above") << 2 << "Green tea"
                                             << "Row 3 has the same name as row 1.";
    QTest::newRow("in another letter case, blanks apart") << 1 << "  green   TEA "
                                                          << "Row 2 has the same name as row 1.";
    QTest::newRow("a name of its own") << 1 << "Rooibos"
                                       << "";
    // Typed as long as it may be, a name stops where the list's names end.
    QTest::newRow("a name too long for a menu") << 1 << QString(MaxTeaNameLength + 10, u'x') << "";
}

void TestTeaDialog::okRefused() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    TTeaDialog* d = open();
    TypeOver(d->nameField(row), name);
    if (name.isEmpty()) QTest::keyClick(d->nameField(row), Qt::Key_Delete);
    d->timeField(0)->setFocus();
    QTest::mouseClick(d->BOK, Qt::LeftButton);
    if (problem.isEmpty()) {
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(d->LProblem->isHidden());
        QCOMPARE(d->teas().at(row).Name, name.left(MaxTeaNameLength));
        return;
    }
    QVERIFY(d->isVisible());
    QVERIFY(d->LProblem->isVisible());
    QCOMPARE(d->LProblem->text(), problem);
    QCOMPARE(QApplication::focusWidget(), d->nameField(row)); // there to be mended
    // Mended, the list is taken.
    TypeOver(d->nameField(row), QStringLiteral("Rooibos"));
    QTest::keyClick(d->nameField(row), Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->teas().at(row).Name, QStringLiteral("Rooibos"));
}

void TestTeaDialog::cancel() {
    for (const bool byKey : {false, true}) {
        TTeaDialog* d = open();
        QTest::mouseClick(d->BRemove, Qt::LeftButton);
        TypeOver(d->nameField(0),
                 QString()); // a list OK would refuse: Cancel takes it all the same
        if (byKey)
            QTest::keyClick(d->nameField(0), Qt::Key_Escape);
        else
            QTest::mouseClick(d->BCancel, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }
}

// The dialog's texts, and what a screen reader calls each field, in the interface's language.
void TestTeaDialog::inTheInterfacesLanguage() {
    const auto name = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    for (const int language : {0, 2}) {
        LanguageIndex = quint8(language);
        TTeaDialog* d = open();
        const bool german = language == 2;
        QCOMPARE(d->windowTitle(), german ? QStringLiteral("Tees") : QStringLiteral("Teas"));
        QCOMPARE(d->BMoveDown->text(), german ? QStringLiteral("Nach &unten") : "Move &down");
        QCOMPARE(d->BCancel->text(), german ? QStringLiteral("Abbrechen") : "Cancel");
        QCOMPARE(name(d->BMoveDown), german ? QStringLiteral("Nach unten") : "Move down");
        QCOMPARE(name(d->nameField(1)),
                 german ? QStringLiteral("Name von Tee 2") : "Name of tea 2");
        QCOMPARE(name(d->timeField(2)),
                 german ? QStringLiteral("Ziehzeit von Tee 3") : "Steeping time of tea 3");
        QAccessibleInterface* time = QAccessible::queryAccessibleInterface(d->timeField(0));
        QCOMPARE(time->role(), QAccessible::SpinBox);
        QVERIFY(time->valueInterface());
        QCOMPARE(time->valueInterface()->currentValue().toInt(), 120);
        QCOMPARE(time->valueInterface()->maximumValue().toInt(), 3585);
        TypeOver(d->nameField(0), QString());
        QTest::keyClick(d->nameField(0), Qt::Key_Delete);
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        QCOMPARE(d->LProblem->text(), german ? QStringLiteral("Zeile 1 hat keinen Namen.")
                                             : QStringLiteral("Row 1 has no name."));
        dialog.reset();
    }
}

// Qt's own texts in the fields, their context menus' edit commands, take the interface's
// language as the program's own do, where Qt's translations are installed.
void TestTeaDialog::qtTextsInTheInterfacesLanguage() {
    LanguageIndex = 2;
    QTranslator* translation = InstallQtTranslation(*qApp);
    if (!translation) QSKIP("Qt's German translation is not installed (qt6-translations-l10n)");
    TTeaDialog* d = open();
    QMenu* menu = d->nameField(0)->createStandardContextMenu();
    QStringList commands;
    for (const QAction* action : menu->actions())
        commands << action->text();
    delete menu;
    QCoreApplication::removeTranslator(translation);
    delete translation;
    dialog.reset();
    const QString listed = commands.join(u", ");
    QVERIFY2(listed.contains(QStringLiteral("&Rückgängig")) &&
                 listed.contains(QStringLiteral("Alles auswählen")),
             qPrintable(listed));
}

QTEST_MAIN(TestTeaDialog)
#include "tst_teadialog.moc"
