// The named teas as a person meets them: the menu on the main window, the dialog that edits the
// list, the list in the settings file (as the timer wrote it, as earlier versions left it, as a
// hand broke it), two timers editing it at once, and --tea on the command line.
#include "BitBtn.h"
#include "F_Tea.h"
#include "Languages.h"
#include "Presets.h"
#include "TeaDialog.h"
#include "VersionRecord.h"

#include <orvex/OrvexLiquidIndicator.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

KETTORA_EMBED_VERSION_RECORD();

using namespace kettora;

namespace {

// A list as "name=seconds" texts, for comparing and for reading failures.
QStringList Listed(const QList<TTea>& teas) {
    QStringList out;
    for (const TTea& tea : teas)
        out << tea.Name + u'=' + QString::number(tea.Secs);
    return out;
}

const QStringList FirstRun = {"Green tea=120", "Black tea=240", "Herbal tea=360"};

QString ConfPath() {
    return QSettings(QStringLiteral("Vantlo"), QStringLiteral("Tea")).fileName();
}

void WriteConf(const QByteArray& content) {
    QDir().mkpath(QFileInfo(ConfPath()).absolutePath());
    QFile file(ConfPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray ConfBytes() {
    QFile file(ConfPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The menu of teas, once it is up.
QMenu* OpenMenu() {
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 5000))
        return nullptr;
    return menu;
}

QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The dialog of the list, once it is up over the window and has the keyboard.
TTeaDialog* OpenDialog(QWidget* over) {
    TTeaDialog* dialog = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                dialog = over->findChild<TTeaDialog*>();
                return dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            },
            5000) ||
        !QTest::qWaitForWindowActive(dialog))
        return nullptr;
    return dialog;
}

// A button of the mouse on `w`, through its window as the window system hands it over: that is
// where a right button's press becomes a request for a context menu.
void PressOn(QWidget* w, Qt::MouseButton button, bool release = true, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1)) at = w->rect().center();
    QWindow* window = w->window()->windowHandle();
    const QPoint inWindow = w->mapTo(w->window(), at);
    QTest::mousePress(window, button, {}, inWindow);
    if (release) QTest::mouseRelease(window, button, {}, inWindow);
}

void RightClick(QWidget* w) {
    PressOn(w, Qt::RightButton);
}

} // namespace

class TstTeas : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void storedRows_data();
    void storedRows();
    void thousandsOfRowsAndAMegabyteName();
    void besideThePreset();
    void namesKeptAsTyped();
    void menu_data();
    void menu();
    void rightPressOnAStepButtonSteps();
    void chooseTea_data();
    void chooseTea();
    void notWhileCounting();
    void menuEndsAHeldStep();
    void teaAddedInTheDialog();
    void teaRemovedInTheDialog();
    void nothingStoredWithoutAChange_data();
    void nothingStoredWithoutAChange();
    void twoTimersKeepEachOthersEdits();
    void merge_data();
    void merge();
    void germanSession();
    void commandLine_data();
    void commandLine();
    void teaFromTheCommandLineIsForThisRun();

  private:
    TFTea* make(const QStringList& params = {}, quint32 teaSecs = 0);
    // Opens the menu with the keyboard and picks "Edit teas…", the item after the separator.
    TTeaDialog* editTeas(TFTea* w);
    std::unique_ptr<QTemporaryDir> temp;
    std::unique_ptr<TFTea> win;
};

void TstTeas::init() {
    temp = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp->path());
}

void TstTeas::cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    win.reset();
    LanguageIndex = 0;
}

TFTea* TstTeas::make(const QStringList& params, quint32 teaSecs) {
    win = std::make_unique<TFTea>(QStringList{QStringLiteral("kettora")} + params, QChar(':'),
                                  teaSecs);
    win->show();
    if (!QTest::qWaitForWindowActive(win.get())) qWarning("window not active");
    return win.get();
}

TTeaDialog* TstTeas::editTeas(TFTea* w) {
    QTest::keyClick(w->BBStart, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = OpenMenu();
    if (!menu) return nullptr;
    QTest::keyClick(menu, Qt::Key_Up); // from nothing chosen, Up is the last item
    QTest::keyClick(menu, Qt::Key_Return);
    return OpenDialog(w);
}

void TstTeas::storedRows_data() {
    QTest::addColumn<QByteArray>("group"); // the lines of [Teas]
    QTest::addColumn<QStringList>("teas");
    QTest::newRow("as this version writes it")
        << QByteArray("1\\Name=Sencha\n1\\Seconds=90\n2\\Name=Assam\n2\\Seconds=270\nsize=2\n")
        << QStringList{"Sencha=90", "Assam=270"};
    QTest::newRow("no name, a blank name")
        << QByteArray("1\\Seconds=90\n2\\Name=   \n2\\Seconds=90\n3\\Name=Assam\n3\\Seconds=270\n")
        << QStringList{"Assam=270"};
    QTest::newRow("times that are no number")
        << QByteArray("1\\Name=A\n1\\Seconds=three minutes\n2\\Name=B\n2\\Seconds=0x78\n"
                      "3\\Name=C\n4\\Name=D\n4\\Seconds=1:30\n5\\Name=E\n5\\Seconds=60\n")
        << QStringList{"E=60"};
    QTest::newRow("negative, zero, beyond 59:45")
        << QByteArray("1\\Name=A\n1\\Seconds=-60\n2\\Name=B\n2\\Seconds=0\n3\\Name=C\n"
                      "3\\Seconds=3586\n4\\Name=D\n4\\Seconds=4294967416\n5\\Name=E\n"
                      "5\\Seconds=3585\n")
        << QStringList{"E=3585"};
    QTest::newRow("off the grid: the nearest grid time")
        << QByteArray("1\\Name=A\n1\\Seconds=202\n2\\Name=B\n2\\Seconds=203\n3\\Name=C\n"
                      "3\\Seconds=1\n4\\Name=D\n4\\Seconds= 120 \n")
        << QStringList{"A=195", "B=210", "C=15", "D=120"};
    QTest::newRow("a name twice, in another letter case: the first")
        << QByteArray("1\\Name=Sencha\n1\\Seconds=90\n2\\Name=SENCHA\n2\\Seconds=120\n")
        << QStringList{"Sencha=90"};
    QTest::newRow("numbered out of order, a wrong count")
        << QByteArray("10\\Name=Ten\n10\\Seconds=600\n2\\Name=Two\n2\\Seconds=120\n"
                      "x\\Name=X\nx\\Seconds=60\nsize=1\n")
        << QStringList{"Two=120", "Ten=600"};
    QTest::newRow("names as a hand writes them")
        << QByteArray("1\\Name=  Earl   Grey \n1\\Seconds=180\n2\\Name=Green, strong\n"
                      "2\\Seconds=150\n3\\Name=\"Quoted; with = marks\"\n3\\Seconds=60\n")
        << QStringList{"Earl Grey=180", "Green, strong=150", "Quoted; with = marks=60"};
    QTest::newRow("a name too long for a menu")
        << QByteArray("1\\Name=" + QByteArray(65, 'x') +
                      "\n1\\Seconds=60\n2\\Name=" + QByteArray(64, 'y') + "\n2\\Seconds=60\n")
        << QStringList{QString(64, u'y') + "=60"};
    QTest::newRow("every row broken: the first run's teas")
        << QByteArray("1\\Name=\n1\\Seconds=60\n2\\Name=A\n2\\Seconds=-1\n") << FirstRun;
    QTest::newRow("an empty list: the first run's teas") << QByteArray("size=0\n") << FirstRun;
    QTest::newRow("not a list at all: the first run's teas")
        << QByteArray("Green tea=120\n") << FirstRun;
}

// A file edited by hand keeps every row that makes a tea and drops the others.
void TstTeas::storedRows() {
    QFETCH(QByteArray, group);
    QFETCH(QStringList, teas);
    WriteConf("[General]\nPreset=210\n\n[Teas]\n" + group);
    QCOMPARE(Listed(ReadStoredTeas()), teas);
    QCOMPARE(ReadStoredPreset().value_or(0), 210u);
}

void TstTeas::thousandsOfRowsAndAMegabyteName() {
    QByteArray group = "[Teas]\n1\\Name=" + QByteArray(1 << 20, 'M') + "\n1\\Seconds=60\n";
    for (int row = 2; row < 5000; ++row) {
        // Every other row has no time.
        group += QByteArray::number(row) + "\\Name=Tea " + QByteArray::number(row) + '\n';
        if (row % 2 == 0) group += QByteArray::number(row) + "\\Seconds=" + "180\n";
    }
    WriteConf(group);
    const QList<TTea> teas = ReadStoredTeas();
    QCOMPARE(teas.size(), MaxTeas);
    QCOMPARE(teas.first().Name, QStringLiteral("Tea 2"));
    QCOMPARE(teas.last().Name, QStringLiteral("Tea %1").arg(2 * MaxTeas));
    // The timer starts on such a file, and its menu holds the teas kept.
    TFTea* w = make();
    RightClick(w->LCD);
    QMenu* menu = OpenMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), MaxTeas + 2);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Tea 2  3:00"));
    QVERIFY(menu->actions().first()->isChecked());
}

// The list is a group of its own in the preset's file: a file of an earlier version (the preset
// alone) gives the first run's teas and its preset; once the list is stored, the preset is read
// and written as before, the list staying as it is.
void TstTeas::besideThePreset() {
    WriteConf("[General]\nPreset=210\n");
    QCOMPARE(Listed(ReadStoredTeas()), FirstRun);
    WriteStoredTeas({{"Sencha", 90}, {"Assam", 270}});
    QVERIFY(ConfBytes().startsWith("[General]\nPreset=210\n\n[Teas]\n"));
    WriteStoredPreset(225);
    QCOMPARE(ReadStoredPreset().value_or(0), 225u);
    QCOMPARE(Listed(ReadStoredTeas()), (QStringList{"Sencha=90", "Assam=270"}));
    QVERIFY(ConfBytes().startsWith("[General]\nPreset=225\n"));
}

// Whatever a name holds comes back as it was written.
void TstTeas::namesKeptAsTyped() {
    const QList<TTea> teas = {{"Tea & Co", 60},    {"Green, strong", 75},   {"a=b; #c", 90},
                              {"\"quoted\"", 105}, {"Грузинский чай", 120}, {"[Teas]", 135}};
    WriteStoredTeas(teas);
    QCOMPARE(ReadStoredTeas(), teas);
}

void TstTeas::menu_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("right-click on the display") << "display";
    QTest::newRow("right-click on the web address") << "web";
    QTest::newRow("right-click on Start") << "start";
    QTest::newRow("right-click on the window") << "window";
    QTest::newRow("Shift+F10 on Start") << "shift+f10";
    QTest::newRow("Shift+F10 on -") << "shift+f10 on -";
}

void TstTeas::menu() {
    QFETCH(QString, how);
    WriteConf("[General]\nPreset=240\n");
    WriteStoredTeas({{"Green tea", 120}, {"Tea & Co", 240}, {"Black tea", 240}});
    TFTea* w = make();
    if (how == u"display") RightClick(w->LCD);
    if (how == u"web") RightClick(w->LWeb);
    if (how == u"start") RightClick(w->BBStart);
    if (how == u"window") PressOn(w, Qt::RightButton, true, QPoint(4, 100));
    if (how.startsWith(u"shift+f10")) {
        // F10 alone is not the way to it.
        QTest::keyClick(w->BBStart, Qt::Key_F10);
        QVERIFY(!QApplication::activePopupWidget());
    }
    if (how == u"shift+f10") QTest::keyClick(w->BBStart, Qt::Key_F10, Qt::ShiftModifier);
    if (how == u"shift+f10 on -") {
        w->BBDec->setFocus();
        QTest::keyClick(w->BBDec, Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu* menu = OpenMenu();
    QVERIFY(menu);
    QCOMPARE(MenuTexts(menu), (QStringList{"Green tea  2:00", "Tea && Co  4:00", "Black tea  4:00",
                                           "-", "Edit teas…"}));
    // The first tea whose time is the preset is checked, and only that one.
    QList<bool> checked;
    for (const QAction* action : menu->actions())
        checked << action->isChecked();
    QCOMPARE(checked, (QList<bool>{false, true, false, false, false}));
    // A screen reader hears each item by its name, checked or not.
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(items->childCount(), 5);
    QCOMPARE(items->child(1)->text(QAccessible::Name), QStringLiteral("Tea & Co  4:00"));
    QVERIFY(items->child(1)->state().checked);
    QVERIFY(items->child(2)->state().checkable && !items->child(2)->state().checked);
    QCOMPARE(items->child(4)->text(QAccessible::Name), QStringLiteral("Edit teas…"));
    QCOMPARE(items->child(3)->role(), QAccessible::Separator);
    // Opened from the keyboard, the menu stands at the control that has the focus.
    if (how.startsWith(u"shift+f10")) {
        const QWidget* focus = QApplication::focusWidget();
        QVERIFY(menu->geometry().contains(focus->mapToGlobal(focus->rect().center())));
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w->presetSecs(), 240u);
}

// The right button held on + or - steps, as the left one does; no menu comes between.
void TstTeas::rightPressOnAStepButtonSteps() {
    TFTea* w = make();
    PressOn(w->BBInc, Qt::RightButton, false);
    QVERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY_WITH_TIMEOUT(w->presetSecs() > 180, 5000);
    QTest::mouseRelease(w->windowHandle(), Qt::RightButton, {}, w->BBInc->geometry().center());
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!w->TimerBtn->isActive());
}

void TstTeas::chooseTea_data() {
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("stored"); // the other timer's 300 when nothing changed
    QTest::newRow("black tea, by keys") << QByteArray("180") << false << "04:00" << 240ll;
    QTest::newRow("black tea, by a click") << QByteArray("180") << true << "04:00" << 240ll;
    QTest::newRow("the tea already set: nothing stored")
        << QByteArray("240") << false << "04:00" << 300ll;
}

// A tea chosen sets the preset to its time, shown at once and stored as a step is; only a
// change is stored, so that another timer's newer choice stays in the file.
void TstTeas::chooseTea() {
    QFETCH(QByteArray, preset);
    QFETCH(bool, byClick);
    QFETCH(QString, shown);
    QFETCH(qint64, stored);
    WriteConf("[General]\nPreset=" + preset + '\n');
    TFTea* w = make();
    WriteStoredPreset(300); // another timer's choice, since this one started
    RightClick(w->LCD);
    QMenu* menu = OpenMenu();
    QVERIFY(menu);
    QAction* black = menu->actions().at(1);
    if (byClick) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(black).center());
    } else {
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The choice is acted on once the menu is gone: it has acted before the file is read.
    QCoreApplication::sendPostedEvents(w, QEvent::MetaCall);
    QCOMPARE(w->LCD->Indicatorstring(), shown);
    QCOMPARE(w->presetSecs(), 240u);
    QCOMPARE(qint64(ReadStoredPreset().value_or(0)), stored);
    // Enter then starts it, as always.
    QTest::keyClick(w->BBStart, Qt::Key_Return);
    QVERIFY(w->running());
    w->BBStopClick();
}

void TstTeas::notWhileCounting() {
    TFTea* w = make();
    QTest::keyClick(w->BBStart, Qt::Key_Return);
    QVERIFY(w->running());
    w->showNormal();
    // Each way on its own: a right-click beside a menu that is up would close it.
    RightClick(w->LCD);
    QVERIFY(!QApplication::activePopupWidget());
    RightClick(w->BBStop);
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(w->BBStop, Qt::Key_F10, Qt::ShiftModifier);
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
    w->BBStopClick();
    RightClick(w->LCD);
    QVERIFY(OpenMenu()); // offered again once stopped
}

// The menu takes the mouse: a + held as it opens (by the keyboard) would never hear its release.
// The repeat ends as the menu opens, and what it stepped is stored then.
void TstTeas::menuEndsAHeldStep() {
    TFTea* w = make();
    QTest::mousePress(w->BBInc, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->presetSecs() > 180, 5000);
    QTest::keyClick(w->BBInc, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(OpenMenu());
    const quint32 atMenu = w->presetSecs();
    QVERIFY(!w->TimerBtn->isActive());
    QCOMPARE(ReadStoredPreset().value_or(0), atMenu);
    QTest::qWait(650); // three periods of the repeat, had it gone on
    QCOMPARE(w->presetSecs(), atMenu);
}

// Added in the dialog, a tea is in the menu, in the file, and in the menu of the next start.
void TstTeas::teaAddedInTheDialog() {
    TFTea* w = make();
    QTest::keyClick(w->BBStart, Qt::Key_PageUp); // 3:15, the time a new tea takes
    TTeaDialog* d = editTeas(w);
    QVERIFY(d);
    QVERIFY(d->isModal());
    QTest::mouseClick(d->BAdd, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Oolong"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QByteArray conf = ConfBytes();
    QVERIFY2(conf.contains("4\\Name=Oolong\n4\\Seconds=195\n"), conf.constData());

    for (int start = 0; start < 2; ++start) {
        if (start == 1) w = make(); // the next start reads it from the file
        RightClick(w->LCD);
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        QCOMPARE(MenuTexts(menu).at(3), QStringLiteral("Oolong  3:15"));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(3)).center());
        QTRY_COMPARE(w->LCD->Indicatorstring(), QStringLiteral("03:15"));
    }
}

// Removed in the dialog, the last tea of a stored list is gone from the file.
void TstTeas::teaRemovedInTheDialog() {
    WriteStoredTeas({{"Sencha", 90}, {"Assam", 270}, {"Oolong", 195}});
    TFTea* w = make();
    TTeaDialog* d = editTeas(w);
    QVERIFY(d);
    QTest::mouseClick(d->nameField(2), Qt::LeftButton);
    QTest::mouseClick(d->BRemove, Qt::LeftButton);
    QTest::mouseClick(d->BOK, Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Listed(ReadStoredTeas()), (QStringList{"Sencha=90", "Assam=270"}));
}

void TstTeas::nothingStoredWithoutAChange_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("Cancel after changes") << false;
    QTest::newRow("OK without a change") << true;
}

// Cancel changes nothing; nor does OK on the list as it was, even the first run's teas, whose
// names stay in the interface's language until the list is changed.
void TstTeas::nothingStoredWithoutAChange() {
    QFETCH(bool, ok);
    WriteConf("[General]\nPreset=180\n");
    TFTea* w = make();
    const QByteArray before = ConfBytes();
    TTeaDialog* d = editTeas(w);
    QVERIFY(d);
    if (ok) {
        QTest::mouseClick(d->BOK, Qt::LeftButton);
    } else {
        QTest::mouseClick(d->BRemove, Qt::LeftButton);
        QTest::keyClicks(d->nameField(0), QStringLiteral(" Sencha"));
        QTest::mouseClick(d->BCancel, Qt::LeftButton);
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(ConfBytes(), before);
}

// Two timers on one settings file edit the list at the same time: each OK lays its own edit over
// what the other stored, and both edits are in the file.
void TstTeas::twoTimersKeepEachOthersEdits() {
    TFTea* first = make();
    auto second = std::make_unique<TFTea>(QStringList{QStringLiteral("kettora")}, QChar(':'));
    second->show();
    QVERIFY(QTest::qWaitForWindowActive(second.get()));
    TTeaDialog* secondDialog = editTeas(second.get());
    QVERIFY(secondDialog);
    first->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(first));
    TTeaDialog* firstDialog = editTeas(first);
    QVERIFY(firstDialog && firstDialog != secondDialog);

    QTest::mouseClick(firstDialog->BAdd, Qt::LeftButton);
    QTest::keyClicks(firstDialog->nameField(3), QStringLiteral("Oolong"));
    QTest::mouseClick(firstDialog->BOK, Qt::LeftButton);
    QTRY_COMPARE(Listed(ReadStoredTeas()),
                 (QStringList{"Green tea=120", "Black tea=240", "Herbal tea=360", "Oolong=180"}));

    // The second removes the herbal tea and gives the green one 2:30.
    secondDialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(secondDialog));
    secondDialog->nameField(2)->setFocus();
    QTest::mouseClick(secondDialog->BRemove, Qt::LeftButton);
    secondDialog->timeField(0)->setValue(150);
    QTest::mouseClick(secondDialog->BOK, Qt::LeftButton);
    QTRY_COMPARE(Listed(ReadStoredTeas()),
                 (QStringList{"Green tea=150", "Black tea=240", "Oolong=180"}));
    second.reset();
}

void TstTeas::merge_data() {
    QTest::addColumn<QStringList>("mine");   // from the first run's teas
    QTest::addColumn<QStringList>("theirs"); // ditto, stored meanwhile
    QTest::addColumn<QStringList>("merged");
    QTest::newRow("the other retimed a tea this edit left")
        << FirstRun << QStringList{"Green tea=150", "Black tea=240", "Herbal tea=360"}
        << QStringList{"Green tea=150", "Black tea=240", "Herbal tea=360"};
    QTest::newRow("the other removed a tea this edit left")
        << QStringList{"Herbal tea=360", "Green tea=120", "Black tea=240"}
        << QStringList{"Green tea=120", "Black tea=240"}
        << QStringList{"Green tea=120", "Black tea=240"};
    QTest::newRow("the other removed a tea this edit retimed")
        << QStringList{"Green tea=120", "Black tea=270", "Herbal tea=360"}
        << QStringList{"Green tea=120", "Herbal tea=360"}
        << QStringList{"Green tea=120", "Black tea=270", "Herbal tea=360"};
    QTest::newRow("both added a tea of one name: this edit's")
        << QStringList{"Green tea=120", "Black tea=240", "Herbal tea=360", "Oolong=195"}
        << QStringList{"Green tea=120", "Black tea=240", "Herbal tea=360", "oolong=240"}
        << QStringList{"Green tea=120", "Black tea=240", "Herbal tea=360", "Oolong=195"};
    QTest::newRow("nothing changed here: the other's order stands")
        << FirstRun << QStringList{"Herbal tea=360", "Green tea=120", "Black tea=240"}
        << QStringList{"Herbal tea=360", "Green tea=120", "Black tea=240"};
    QTest::newRow("a tea added here, the other's order stands")
        << QStringList{"Green tea=120", "Black tea=240", "Herbal tea=360", "Oolong=195"}
        << QStringList{"Herbal tea=360", "Green tea=120", "Black tea=240"}
        << QStringList{"Herbal tea=360", "Green tea=120", "Black tea=240", "Oolong=195"};
    QTest::newRow("a tea renamed here keeps its place in the other's order")
        << QStringList{"Sencha=120", "Black tea=240", "Herbal tea=360"}
        << QStringList{"Herbal tea=360", "Green tea=120", "Black tea=240"}
        << QStringList{"Herbal tea=360", "Sencha=120", "Black tea=240"};
    QTest::newRow("the other renamed a tea this edit removed")
        << QStringList{"Green tea=120", "Black tea=240"}
        << QStringList{"Sencha=120", "Black tea=240", "Herbal tea=360"}
        << QStringList{"Sencha=120", "Black tea=240"};
}

void TstTeas::merge() {
    QFETCH(QStringList, mine);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, merged);
    const auto teas = [](const QStringList& listed) {
        QList<TTea> out;
        for (const QString& tea : listed)
            out.append({tea.section(u'=', 0, 0), tea.section(u'=', 1).toUInt()});
        return out;
    };
    QCOMPARE(Listed(MergeTeas(teas(FirstRun), teas(mine), teas(theirs))), merged);
}

void TstTeas::germanSession() {
    LanguageIndex = 2;
    TFTea* w = make();
    RightClick(w->LCD);
    QMenu* menu = OpenMenu();
    QVERIFY(menu);
    QCOMPARE(MenuTexts(menu), (QStringList{"Grüner Tee  2:00", "Schwarzer Tee  4:00",
                                           "Kräutertee  6:00", "-", "Tees bearbeiten…"}));
    QTest::keyClick(menu, Qt::Key_Escape);
    TTeaDialog* d = editTeas(w);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Tees"));
    QCOMPARE(d->nameField(1)->text(), QStringLiteral("Schwarzer Tee"));
    QCOMPARE(d->BAdd->text(), QStringLiteral("&Hinzufügen"));
    d->reject();
}

void TstTeas::commandLine_data() {
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<quint32>("secs");
    QTest::addColumn<QStringList>("rest"); // the parameters left for the time and /start
    QTest::addColumn<QString>("error");
    const QString known =
        QStringLiteral("the teas are \"Green tea\", \"Black tea\", \"Herbal tea\", \"Oolong\"");
    QTest::newRow("a name in another letter case")
        << QStringList{"--tea", "oolong", "/start"} << 195u << QStringList{"/start"} << "";
    QTest::newRow("--tea=NAME, blanks round it")
        << QStringList{"/start", "--tea=  BLACK TEA "} << 240u << QStringList{"/start"} << "";
    QTest::newRow("a name that looks like a time")
        << QStringList{"--tea", "Green tea"} << 120u << QStringList{} << "";
    QTest::newRow("no tea asked for")
        << QStringList{"4:00", "/start"} << 0u << QStringList{"4:00", "/start"} << "";
    QTest::newRow("a time that is not valid beside it")
        << QStringList{"75:00", "--tea", "green tea"} << 120u << QStringList{"75:00"} << "";
    QTest::newRow("unknown") << QStringList{"--tea", "nosuch"} << 0u << QStringList{}
                             << "kettora: there is no tea named \"nosuch\"; " + known;
    QTest::newRow("no name after it") << QStringList{"/start", "--tea"} << 0u << QStringList{}
                                      << "kettora: --tea needs the name of a tea";
    QTest::newRow("a time as well") << QStringList{"--tea", "oolong", "3:00"} << 0u << QStringList{}
                                    << "kettora: give a time or --tea, not both";
}

void TstTeas::commandLine() {
    QFETCH(QStringList, params);
    QFETCH(quint32, secs);
    QFETCH(QStringList, rest);
    QFETCH(QString, error);
    WriteStoredTeas({{"Green tea", 120}, {"Black tea", 240}, {"Herbal tea", 360}, {"Oolong", 195}});
    const CommandLineTea tea =
        TeaFromCommandLine(QStringList{QStringLiteral("kettora")} + params, u':');
    QCOMPARE(tea.Error, error);
    QCOMPARE(tea.Secs, secs);
    if (error.isEmpty()) QCOMPARE(tea.Args, QStringList{QStringLiteral("kettora")} + rest);
}

// The tea's time counts for this run only, as a time on the command line does: the stored
// preset is neither read nor changed.
void TstTeas::teaFromTheCommandLineIsForThisRun() {
    WriteConf("[General]\nPreset=210\n");
    TFTea* w = make({QStringLiteral("/start")}, 195);
    QTRY_VERIFY(w->running());
    QCOMPARE(w->LCD->Indicatorstring(), QStringLiteral("03:15"));
    w->BBStopClick();
    QTest::keyClick(w->BBStart, Qt::Key_PageUp);
    RightClick(w->LCD);
    QMenu* menu = OpenMenu();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(w->presetSecs(), 120u);
    cleanup();
    QCOMPARE(ReadStoredPreset().value_or(0), 210u);
}

QTEST_MAIN(TstTeas)
#include "tst_teas.moc"
