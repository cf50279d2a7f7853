/*
 * Exercises the about dialog as its callers and users meet it: position and size of the controls,
 * texts per language, clicks on the two addresses, the ways of closing it, and the year read from
 * a program file. The settings it depends on (LanguageIndex, AboutTitle, AboutPage) are globals,
 * so a test sets them first and creates the dialog after; init puts them back before the next one.
 * Controls are found by object name, and clicked addresses end up in the shared Recorder instead
 * of the desktop. ShowAbout and exec block until the dialog closes, so the tests of these queue
 * their actions on a timer beforehand.
 */
#include "About.h"
#include "Languages.h"
#include "Maker.h"
#include "OpenRecorder.h"
#include "ShellUtils.h"
#include "VersionRecord.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// texts() expects the dialog for the running test program to show KETTORA_VERSION_TEXT;
// withoutVersionRecord() covers a file with no record, where the version line is empty.
KETTORA_EMBED_VERSION_RECORD();

namespace {

// Searches direct children only and gives null when name or type does not match, so the names used
// below have to follow the object names the dialog sets.
template <typename T> T* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// Looks at all widgets, hidden ones too, so a dialog that was closed but not deleted still counts.
// showAboutBuildsFreshDialogs relies on that.
QList<TFAbout*> LiveAboutBoxes() {
    QList<TFAbout*> boxes;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<TFAbout*>(w)) boxes.append(box);
    return boxes;
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data feeds the one it is named after,
// initTestCase runs once at the start, and init runs before each test function and again before
// each data row.
class TestAbout : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();

    void layout();
    void texts_data();
    void texts();
    void titleSetting();
    void addressColumn_data();
    void addressColumn();
    void okButtonPlace_data();
    void okButtonPlace();
    void webLink();
    void emailLink();
    void closing_data();
    void closing();
    void centredOverOwner();
    void showAboutBuildsFreshDialogs();
    void withoutVersionRecord();
    void programFileYear();

  private:
    // Takes over the three schemes for as long as the test object lives, so no click in any test
    // can start a browser or mail program.
    TOpenRecorder Recorder{QStringList{"http", "https", "mailto"}};
    // Holds the files whose modification times the year tests set; the directory goes away with
    // the test object.
    QTemporaryDir Dir;
};

// A failure here ends the run, since the file tests below could not build their paths.
void TestAbout::initTestCase() {
    QVERIFY(Dir.isValid());
}

// Gives each test and data row the same start: English, the dialog's own title, the "kettora" page
// and nothing recorded. Without it a row that sets LanguageIndex to 7 would leave the next test in
// Russian.
void TestAbout::init() {
    LanguageIndex = 0;
    AboutTitle.clear();
    AboutPage = QStringLiteral("kettora");
    Recorder.Opened.clear();
}

// Checks the English dialog without showing it; the positions must therefore be final once
// CreateAbout returns.
void TestAbout::layout() {
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    QCOMPARE(about->height(), 208);
    QVERIFY(about->width() >= 280);
    QCOMPARE(about->minimumSize(), about->maximumSize()); // not resizable
    // Every line is whole, with the picture's margin to spare on the right; no wider than that.
    int right = 0;
    for (const QLabel* label : about->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QCOMPARE(label->width(), label->sizeHint().width());
        // QRect::right() is the last pixel inside, hence the 1: a label at 64 that is 100 wide has
        // right() 163 and ends at 164.
        right = std::max(right, label->geometry().right() + 1);
    }
    // The wider of the designed width and the longest line plus 16: a line ending at 250 needs
    // only 266 and gives 280, one ending at 300 gives 316.
    QCOMPARE(about->width(), std::max(280, right + 16));
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // Creation order, position and kind of every control; the address column and the OK
    // button have tests of their own.
    const QList<QWidget*> children = about->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // These two positions depend on texts and fonts, so they are read from the dialog and put into
    // the table as they are; addressColumn and okButtonPlace check them.
    const int column = Child<QLabel>(about.get(), "LWeb")->x();
    const int okLeft = Child<QPushButton>(about.get(), "BOK")->x();
    const QList<std::pair<const char*, QPoint>> expected{
        {"LTitle", {64, 16}},         {"LVersion", {64, 45}},     {"LFreeware", {64, 72}},
        {"LCopyright", {64, 96}},     {"LWebCaption", {64, 116}}, {"LWeb", {column, 116}},
        {"LEmailCaption", {64, 136}}, {"LEmail", {column, 136}},  {"BOK", {okLeft, 168}},
        {"IIcon", {16, 16}}};
    // Has to come before the loop: a failed QCOMPARE leaves the function, so children[i] is not
    // read past the end.
    QCOMPARE(children.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // findChildren returns the children in the order they were created, so comparing by index
        // checks that order along with the names.
        QCOMPARE(children[i]->objectName(), QString::fromLatin1(expected[i].first));
        QCOMPARE(children[i]->pos(), expected[i].second);
    }

    // Labels are sized to their texts.
    for (QLabel* label : about->findChildren<QLabel*>()) {
        // The picture is a label as well; its size is compared with 32 by 32 further down.
        if (label->objectName() == QLatin1String("IIcon")) continue;
        QCOMPARE(label->size(), label->sizeHint());
    }

    auto* title = Child<QLabel>(about.get(), "LTitle");
    // pointSize() is -1 for a font sized in pixels, so this also shows that the size was set in
    // points.
    QCOMPARE(title->font().pointSize(), 14);
    QVERIFY(title->font().bold());
    auto* version = Child<QLabel>(about.get(), "LVersion");
    QCOMPARE(version->font().pointSize(), 10);
    QVERIFY(version->font().bold());
    QVERIFY(!Child<QLabel>(about.get(), "LFreeware")->font().bold());

    for (const char* name : {"LWeb", "LEmail"}) {
        auto* link = Child<QLabel>(about.get(), name);
        // Asks for the role the label really paints its text with, so the check holds whichever
        // role was given the blue.
        QCOMPARE(link->palette().color(link->foregroundRole()), QColor(0, 0, 255));
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }

    auto* ok = Child<QPushButton>(about.get(), "BOK");
    QCOMPARE(ok->size(), QSize(75, 25));
    QVERIFY(ok->isDefault());

    auto* icon = Child<QLabel>(about.get(), "IIcon");
    QCOMPARE(icon->size(), QSize(32, 32));
    QVERIFY(!icon->pixmap().isNull());
}

// The dialog adds the punctuation itself: the language tables hold "About" and "Web", the window
// shows "About..." and "Web:". Brazilian Portuguese expects the English freeware sentence because
// its table row has that text.
void TestAbout::texts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected"); // caption, version, freeware, web, e-mail, button

    QTest::newRow("English") << 0
                             << QStringList{"About...",
                                            "Version " KETTORA_VERSION_TEXT,
                                            "This program is released as freeware",
                                            "Web:",
                                            "E-mail:",
                                            "OK"};
    QTest::newRow("Brazilian Portuguese") << 4
                                          << QStringList{"Sobre programa...",
                                                         "Versão " KETTORA_VERSION_TEXT,
                                                         "This program is released as freeware",
                                                         "Web:",
                                                         "E-mail:",
                                                         "OK"};
    QTest::newRow("German") << 2
                            << QStringList{"Über das Programm...",
                                           "Version " KETTORA_VERSION_TEXT,
                                           "Dieses Programm ist Freeware",
                                           "Web:",
                                           "E-mail:",
                                           "OK"};
    QTest::newRow("Russian") << 7
                             << QStringList{"О программе...",
                                            "Версия " KETTORA_VERSION_TEXT,
                                            "Эта программа freeware",
                                            "Web:",
                                            "E-mail:",
                                            "OK"};
}

void TestAbout::texts() {
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    // Set before CreateAbout, as nothing here asks an existing dialog to change its language.
    LanguageIndex = quint8(row);
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    QCOMPARE(about->windowTitle(), expected[0]);
    QCOMPARE(about->windowIconText(), expected[0]); // a minimized window shows the same
    QCOMPARE(Child<QLabel>(about.get(), "LTitle")->text(), QStringLiteral("Kettora"));
    QCOMPARE(Child<QLabel>(about.get(), "LVersion")->text(), expected[1]);
    QCOMPARE(Child<QLabel>(about.get(), "LFreeware")->text(), expected[2]);
    // Computed with the function under test elsewhere, so this shows only that the dialog uses the
    // running program's file; programFileYear checks the year itself.
    const QString year = QString::number(ProgramFileYear(QCoreApplication::applicationFilePath()));
    QCOMPARE(Child<QLabel>(about.get(), "LCopyright")->text(),
             QStringLiteral("Copyright © Vantlo, s.r.o. ") + year);
    QCOMPARE(Child<QLabel>(about.get(), "LWebCaption")->text(), expected[3]);
    QCOMPARE(Child<QLabel>(about.get(), "LEmailCaption")->text(), expected[4]);
    QCOMPARE(Child<QPushButton>(about.get(), "BOK")->text(), expected[5]);
    // The part after the slash is AboutPage as init set it.
    QCOMPARE(Child<QLabel>(about.get(), "LWeb")->text(), MakerWebAddress() + "/kettora");
    QCOMPARE(Child<QLabel>(about.get(), "LEmail")->text(), MakerEmailAddress());
}

// A title that is set replaces "Kettora", and an empty page leaves the bare web address, without a
// slash at its end.
void TestAbout::titleSetting() {
    AboutTitle = QStringLiteral("Green Tea");
    AboutPage.clear();
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    QCOMPARE(Child<QLabel>(about.get(), "LTitle")->text(), QStringLiteral("Green Tea"));
    QCOMPARE(Child<QLabel>(about.get(), "LWeb")->text(), MakerWebAddress());
}

void TestAbout::addressColumn_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < 8; ++row)
        QTest::addRow("language %d", row) << row;
}

// The two addresses stand in one column at 104, moved right only as far as the wider caption
// needs to keep the style's spacing before it.
void TestAbout::addressColumn() {
    QFETCH(int, row);
    LanguageIndex = quint8(row);
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    const QLabel* web = Child<QLabel>(about.get(), "LWeb");
    const QLabel* email = Child<QLabel>(about.get(), "LEmail");
    QCOMPARE(web->x(), email->x());
    QVERIFY(web->x() >= 104);
    // A style may answer -1 when its spacing depends on the controls involved; the comparisons
    // below would then mean nothing, so the test insists on a real distance.
    const int spacing = about->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    QVERIFY(spacing > 0);
    int tightest = INT_MAX;
    for (const char* caption : {"LWebCaption", "LEmailCaption"}) {
        // The free pixels between caption and address. A caption at 64 that is 38 wide ends at
        // 102, so with a spacing of 6 the column cannot stay at 104 and has to stand at 108.
        const int gap = web->x() - (Child<QLabel>(about.get(), caption)->geometry().right() + 1);
        QVERIFY2(gap >= spacing, caption);
        tightest = std::min(tightest, gap);
    }
    // At 104 the gap may be larger than the spacing. Once the column has moved, the wider caption
    // must be exactly one spacing away, or it moved too far.
    if (web->x() > 104) QCOMPARE(tightest, spacing);
}

void TestAbout::okButtonPlace_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("widened");
    // Czech texts and the bare web address fit the designed width with room to spare.
    QTest::newRow("at the designed width of 280") << 1 << ""
                                                  << "" << false;
    // The title is the largest text in the box, so a long one pushes the right edge well past the
    // designed width.
    QTest::newRow("widened by a long title") << 0 << "Kettora, the tea timer for every cup"
                                             << "kettora" << true;
}

// At 280 the OK button stands where it was laid out; in a wider box, in the middle.
void TestAbout::okButtonPlace() {
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, page);
    QFETCH(bool, widened);
    LanguageIndex = quint8(row);
    AboutTitle = title;
    AboutPage = page;
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    const auto* ok = Child<QPushButton>(about.get(), "BOK");
    QCOMPARE(ok->y(), 168);
    if (widened) {
        QVERIFY(about->width() > 300);
        // Integer division, so an odd remainder rounds down: a width of 320 gives (320 - 75) / 2 =
        // 122.
        QCOMPARE(ok->x(), (about->width() - ok->width()) / 2);
    } else {
        QCOMPARE(about->width(), 280);
        // Not the middle: centring at 280 would give 102, so the two branches really tell the two
        // placements apart.
        QCOMPARE(ok->x(), 96);
    }
}

void TestAbout::webLink() {
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    about->show();
    // The clicks below are sent to a window that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    auto* web = Child<QLabel>(about.get(), "LWeb");
    QTest::mouseClick(web, Qt::RightButton); // only the left button opens
    QVERIFY(Recorder.Opened.isEmpty());
    QTest::mouseClick(web, Qt::LeftButton);
    // The URL handler is called during the click, so the result is there without waiting. The
    // count also shows that one click opens one address.
    QCOMPARE(Recorder.Opened.size(), 1);
    QCOMPARE(Recorder.Opened.constFirst().toString(), MakerWebAddress() + "/kettora");
    QVERIFY(about->isVisible()); // the dialog stays open
}

void TestAbout::emailLink() {
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    QTest::mouseClick(Child<QLabel>(about.get(), "LEmail"), Qt::LeftButton);
    QCOMPARE(Recorder.Opened.size(), 1);
    // The label shows the bare address; the scheme is added only when it is opened.
    QCOMPARE(Recorder.Opened.constFirst().toString(), "mailto:" + MakerEmailAddress());
    QVERIFY(about->isVisible());
}

// QDialog by itself answers Escape with Rejected, so expecting Accepted for it pins down the
// dialog's own handling. Only the close box rejects.
void TestAbout::closing_data() {
    QTest::addColumn<int>("how"); // 0 Escape, 1 Enter, 2 Return, 3 close box, 4 OK button
    QTest::addColumn<int>("result");
    QTest::newRow("Escape") << 0 << int(QDialog::Accepted);
    QTest::newRow("Enter") << 1 << int(QDialog::Accepted);
    QTest::newRow("Return") << 2 << int(QDialog::Accepted);
    QTest::newRow("close box") << 3 << int(QDialog::Rejected);
    QTest::newRow("OK button") << 4 << int(QDialog::Accepted);
}

void TestAbout::closing() {
    QFETCH(int, how);
    QFETCH(int, result);
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    // Queued before exec(), which blocks; the action runs once exec() has started its event loop.
    // Capturing by reference works because the locals outlive that loop.
    QTimer::singleShot(0, about.get(), [&] {
        // Keys go to the widget with the focus, as typed ones would, or to the dialog itself when
        // nothing has the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : about.get();
        switch (how) {
        case 0:
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case 1:
            QTest::keyClick(target, Qt::Key_Enter);
            break;
        case 2:
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case 3:
            about->close();
            break;
        default:
            QTest::mouseClick(Child<QPushButton>(about.get(), "BOK"), Qt::LeftButton);
        }
    });
    QTimer watchdog; // a dialog that does not close fails the test rather than hanging it
    watchdog.setSingleShot(true);
    // 99 is neither Accepted nor Rejected, so the comparison after exec() fails for each row.
    connect(&watchdog, &QTimer::timeout, about.get(), [&] { about->done(99); });
    watchdog.start(5000);
    QCOMPARE(about->exec(), result);
    QVERIFY(!about->isVisible());
}

void TestAbout::centredOverOwner() {
    QWidget owner;
    owner.setGeometry(200, 150, 600, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    std::unique_ptr<TFAbout> about(CreateAbout(&owner));
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    // Frames are compared, title bars included. A distance of up to 2 in x and y together allows
    // for rounding when odd sizes are halved: (1, 1) passes, (2, 1) does not.
    const QPoint delta = about->frameGeometry().center() - owner.frameGeometry().center();
    QVERIFY2(delta.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(delta.x()).arg(delta.y())));
    // The dialog goes before its owner: a parent widget deletes its children, and the pointer here
    // would then delete the dialog a second time.
    about.reset();
}

// ShowAbout takes no owner and returns only after the dialog has closed, so the dialog is
// inspected from a timer while it is open. The findings are kept in locals and compared
// afterwards, because a failed check inside the lambda would leave only the lambda.
void TestAbout::showAboutBuildsFreshDialogs() {
    QWidget main;
    main.show();
    main.activateWindow();
    // The active window is the owner expected below, and activation arrives with a delay, so the
    // test waits for it.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    // The second round would find a dialog left over from the first, or one that is reused
    // wrongly.
    for (int round = 0; round < 2; ++round) {
        qsizetype shown = 0;
        QWidget* owner = nullptr;
        bool modal = false;
        QTimer::singleShot(0, &main, [&] {
            const QList<TFAbout*> boxes = LiveAboutBoxes();
            shown = boxes.size();
            if (boxes.isEmpty()) return;
            owner = boxes.constFirst()->parentWidget();
            modal = boxes.constFirst()->isModal();
            QTest::keyClick(boxes.constFirst(), Qt::Key_Escape);
        });
        ShowAbout();
        QCOMPARE(shown, 1);
        QCOMPARE(owner, &main);
        QVERIFY(modal);
        QVERIFY(LiveAboutBoxes().isEmpty()); // freed once closed
    }
}

void TestAbout::withoutVersionRecord() {
    const QString plain = Dir.filePath(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a program\n");
    file.close();
    const QDateTime written(QDate(2014, 5, 20), QTime(12, 0));
    // The time is set in a second opening, after the content has been written and closed, as
    // writing would change it again. ReadWrite keeps the content, where WriteOnly would empty the
    // file.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    std::unique_ptr<TFAbout> about(CreateAbout(nullptr, plain));
    QCOMPARE(Child<QLabel>(about.get(), "LVersion")->text(), QString());
    QCOMPARE(Child<QLabel>(about.get(), "LCopyright")->text(),
             QStringLiteral("Copyright © Vantlo, s.r.o. 2014"));
    QCOMPARE(Child<QLabel>(about.get(), "LFreeware")->text(),
             QStringLiteral("This program is released as freeware"));
    // The lines below an empty version line keep their places.
    QCOMPARE(Child<QLabel>(about.get(), "LEmail")->y(), 136);

    // Unreadable file time: this year.
    std::unique_ptr<TFAbout> missing(CreateAbout(nullptr, Dir.filePath(QStringLiteral("gone"))));
    QCOMPARE(Child<QLabel>(missing.get(), "LCopyright")->text(),
             QStringLiteral("Copyright © Vantlo, s.r.o. ") +
                 QString::number(QDate::currentDate().year()));
    QCOMPARE(Child<QLabel>(missing.get(), "LVersion")->text(), QString());
}

// The year comes from the modification time of the file a path finally leads to; a path that leads
// to no file gives the current year.
void TestAbout::programFileYear() {
    const QString target = Dir.filePath(QStringLiteral("old"));
    QFile file(target);
    // Nothing is written; the file is opened because setFileTime works only on an open one.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Local time: the first minute of a year stays in that year whatever the time zone.
    QVERIFY(file.setFileTime(QDateTime(QDate(2014, 1, 1), QTime(0, 0, 30)),
                             QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(ProgramFileYear(target), 2014);

    // A symbolic link written today still gives the year of the file it names.
    const QString link = Dir.filePath(QStringLiteral("old-link"));
    QVERIFY(QFile::link(target, link));
    QCOMPARE(ProgramFileYear(link), 2014);

    const int thisYear = QDate::currentDate().year();
    QCOMPARE(ProgramFileYear(Dir.filePath(QStringLiteral("missing"))), thisYear);
    QCOMPARE(ProgramFileYear(QString()), thisYear);
    const QString dangling = Dir.filePath(QStringLiteral("dangling"));
    // The link itself exists but its target was never made, so this counts as a missing file.
    QVERIFY(QFile::link(Dir.filePath(QStringLiteral("nowhere")), dangling));
    QCOMPARE(ProgramFileYear(dangling), thisYear);
}

// Widgets need a QApplication, which this macro creates before the test object.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
