// The control as a Qt developer uses it in place of QLCDNumber: numbers in four bases fitted
// to the cells, the number last displayed, slots driven by signals (also from a Designer
// form's connections), and the palette, style sheets and the disabled state on screen.
#include "tst_indicator_support.h"
#include "ui_spin_to_display.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

using namespace indicator_test;
using namespace orvex;

Q_DECLARE_METATYPE(TOrvexLiquidIndicator::Mode)
Q_DECLARE_METATYPE(TIndicatorKind)

namespace {

// How many pixels of the picture on screen have that colour.
int CountOf(const QImage& picture, QRgb color) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += (rgb.pixel(x, y) & 0xFFFFFFu) == (color & 0xFFFFFFu);
    return n;
}

// The control as the timer sets it: every colour follows the palette.
struct PaletteIndicator {
    QWidget parent;
    QVBoxLayout layout{&parent};
    TOrvexLiquidIndicator* lcd = Laid(new TOrvexLiquidIndicator(4));
    PaletteIndicator() { parent.show(); }
    // Lays a control out on the parent, showing "88" in the palette's colours.
    TOrvexLiquidIndicator* Laid(TOrvexLiquidIndicator* made) {
        layout.addWidget(made);
        made->setIndicatorstring(QStringLiteral("88"));
        made->setBevelColor(clBtnFace);
        made->setBackColor(clBtnFace);
        made->setNumberForeColor(clWindowText);
        made->setNumberBackColor(clBtnFace);
        return made;
    }
    QImage Shown() { return lcd->grab().toImage(); }
};

const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

} // namespace

class TestIndicatorQt : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }
    void numberText_data();
    void numberText();
    void valueIsTheNumberShown();
    void overflowKeepsTheDisplay();
    void modeShowsTheNumberAgain();
    void smallDecimalPoint();
    void everySetterIsASlot();
    void oldStyleConnectionDrivesTheDisplay();
    void designerConnectionDrivesTheDisplay();
    void systemColoursFollowThePalette_data();
    void systemColoursFollowThePalette();
    void applicationPaletteChangeRepaints();
    void disabledLook_data();
    void disabledLook();
};

// The text display() writes for a number, or none where it overflows: rows of numbers ×
// modes × cell counts, on the kinds that take a point differently.
void TestIndicatorQt::numberText_data() {
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<TOrvexLiquidIndicator::Mode>("mode");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("smallPoint");
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::addColumn<QString>("shown"); // null: overflow
    using M = TOrvexLiquidIndicator;
    const int least = std::numeric_limits<int>::min();
    const auto row = [](const char* name, QVariant n, M::Mode m, int cells, QString shown,
                        bool small = true, TIndicatorKind kind = ik7segment) {
        QTest::newRow(name) << n << m << cells << small << kind << shown;
    };
    row("42 dec", 42, M::Dec, 5, "42");
    row("-42 hex", -42, M::Hex, 5, "-2a");
    row("255 hex fills", 255, M::Hex, 2, "ff");
    row("256 hex too long", 256, M::Hex, 2, QString());
    row("5 bin", 5, M::Bin, 3, "101");
    row("8 bin too long", 8, M::Bin, 3, QString());
    row("8 oct", 8, M::Oct, 2, "10");
    row("0 bin", 0, M::Bin, 1, "0");
    row("10 dec in one cell", 10, M::Dec, 1, QString());
    row("least int hex", least, M::Hex, 9, "-80000000");
    row("least int dec too long", least, M::Dec, 10, QString());
    row("least int dec", least, M::Dec, 11, "-2147483648");
    row("pi small point", 3.14159265, M::Dec, 5, "3.1416");
    row("pi point a cell", 3.14159265, M::Dec, 5, "3.142", false);
    row("pi dot matrix", 3.14159265, M::Dec, 5, "3.142", true, ik5x7matrix);
    row("whole real", 120.0, M::Dec, 4, "120");
    row("large real", 1e10, M::Dec, 5, "1e10");
    row("large real too long", 1e10, M::Dec, 3, QString());
    row("real cut to one digit", 1234.0, M::Dec, 3, "1e3");
    row("small real", -0.000001, M::Dec, 5, "-1e-6");
    row("exponent shorter than plain", 0.0001234, M::Dec, 5, "1.2e-4");
    row("negative exponent shorter", -0.0001234, M::Dec, 5, "-1e-4");
    row("plain shorter than exponent", 0.25, M::Dec, 4, "0.25");
    row("real rounds to fit", 99.96, M::Dec, 3, "100");
    row("real hex whole part", 255.9, M::Hex, 4, "ff");
    row("negative real hex toward zero", -15.9, M::Hex, 4, "-f");
    row("real beyond int hex", 3e9, M::Hex, 10, QString());
    row("greatest int as a real hex", 2147483647.0, M::Hex, 8, "7fffffff");
    row("not a number", std::nan(""), M::Dec, 10, QString());
    row("infinite", std::numeric_limits<double>::infinity(), M::Dec, 10, QString());
}

void TestIndicatorQt::numberText() {
    QFETCH(QVariant, number);
    QFETCH(TOrvexLiquidIndicator::Mode, mode);
    QFETCH(int, cells);
    QFETCH(bool, smallPoint);
    QFETCH(TIndicatorKind, kind);
    QFETCH(QString, shown);
    QWidget parent;
    // Made as QLCDNumber(cells) is.
    auto* lcd = new TOrvexLiquidIndicator(uint(cells), &parent);
    lcd->setMode(mode);
    lcd->setSmallDecimalPoint(smallPoint);
    lcd->setIndicatorKind(kind);
    lcd->display(QStringLiteral("before"));
    QSignalSpy overflows(lcd, &TOrvexLiquidIndicator::overflow);
    const bool integral = number.typeId() == QMetaType::Int;
    if (integral) {
        QCOMPARE(lcd->checkOverflow(number.toInt()), shown.isNull());
        lcd->display(number.toInt());
    } else {
        QCOMPARE(lcd->checkOverflow(number.toDouble()), shown.isNull());
        lcd->display(number.toDouble());
    }
    QCOMPARE(overflows.count(), shown.isNull() ? 1 : 0);
    QCOMPARE(lcd->Indicatorstring(), shown.isNull() ? QStringLiteral("before") : shown);
    // The number is value() even where it overflowed, as in QLCDNumber; but for one that
    // is not a number at all.
    if (std::isfinite(number.toDouble()))
        QCOMPARE(lcd->value(), number.toDouble());
    else
        QCOMPARE(lcd->value(), 0.0);
}

// value() is the number last displayed while its text shows, else what the text reads as;
// intValue() rounds it.
void TestIndicatorQt::valueIsTheNumberShown() {
    LoadedIndicator f;
    QCOMPARE(f.lcd->value(), 0.0);
    f.lcd->display(QStringLiteral(" 3.5"));
    QCOMPARE(f.lcd->value(), 3.5);
    QCOMPARE(f.lcd->intValue(), 4);
    f.lcd->display(-2.5);
    QCOMPARE(f.lcd->intValue(), -3);
    f.lcd->setIndicatorstring(QStringLiteral("12:30"));
    QCOMPARE(f.lcd->value(), 0.0);
    f.lcd->setHexMode();
    f.lcd->display(255);
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("ff"));
    QCOMPARE(f.lcd->value(), 255.0);
    f.lcd->setIndicatorstring(QStringLiteral("ff")); // the same text written: nothing changes
    QCOMPARE(f.lcd->value(), 255.0);
    f.lcd->display(QStringLiteral("ff")); // the same text displayed as a text, as QLCDNumber
    QCOMPARE(f.lcd->value(), 0.0);
    f.lcd->display(255);
    f.lcd->setIndicatorstring(QStringLiteral("1e3"));
    QCOMPARE(f.lcd->value(), 1000.0);
    f.lcd->setIndicatorstring(QStringLiteral("ff"));
    QCOMPARE(f.lcd->value(), 0.0);
    f.lcd->display(4e9); // too long in hex: the text stays, the number is taken
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("ff"));
    QCOMPARE(f.lcd->intValue(), std::numeric_limits<int>::max());
    f.lcd->display(-4e9);
    QCOMPARE(f.lcd->intValue(), std::numeric_limits<int>::min());
    f.lcd->setDecMode();
    f.lcd->display(4e9);
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("4000000000"));
    QCOMPARE(f.lcd->property("value").toDouble(), 4e9);
    QVERIFY(f.lcd->setProperty("intValue", 7));
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("7"));
}

// A number too long for the cells changes nothing but emits overflow(), once per number.
void TestIndicatorQt::overflowKeepsTheDisplay() {
    LoadedIndicator f;
    f.lcd->setDigitCount(3);
    f.lcd->display(123);
    const int compositions = Composed(f.lcd).Compositions();
    QSignalSpy overflows(f.lcd, &TOrvexLiquidIndicator::overflow);
    QSignalSpy texts(f.lcd, &TOrvexLiquidIndicator::indicatorstringChanged);
    f.lcd->display(1234);
    f.lcd->display(-12.34); // "-12.3" takes four cells, "-12" three
    QCOMPARE(overflows.count(), 1);
    f.lcd->display(-1234.0);
    QCOMPARE(overflows.count(), 2);
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("-12"));
    QCOMPARE(texts.count(), 1);
    QVERIFY(Composed(f.lcd).Compositions() > compositions);
}

// Changing the mode shows the number displayed again in the new base, as QLCDNumber does;
// a text that is no number stays.
void TestIndicatorQt::modeShowsTheNumberAgain() {
    LoadedIndicator f;
    QSignalSpy modes(f.lcd, &TOrvexLiquidIndicator::modeChanged);
    f.lcd->display(255);
    f.lcd->setHexMode();
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("ff"));
    f.lcd->setBinMode();
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("11111111"));
    f.lcd->setOctMode();
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("377"));
    f.lcd->setOctMode();
    QCOMPARE(modes.count(), 3);
    QCOMPARE(f.lcd->mode(), TOrvexLiquidIndicator::Oct);
    f.lcd->display(QStringLiteral("12:30"));
    f.lcd->setDecMode();
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("12:30"));
    f.lcd->display(QStringLiteral("12"));
    f.lcd->setHexMode();
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("c"));
    // A number too long for the new base: the display stays and says so.
    f.lcd->setDigitCount(3);
    f.lcd->display(7);
    QSignalSpy overflows(f.lcd, &TOrvexLiquidIndicator::overflow);
    f.lcd->setBinMode();
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("111"));
    f.lcd->display(8);
    QCOMPARE(overflows.count(), 1);
    QVERIFY(!f.lcd->setProperty("mode", 9) || f.lcd->mode() == TOrvexLiquidIndicator::Bin);
}

// A point lights the cell before it by default; without small points it takes a cell of
// its own, as its own character, and the cells show it so.
void TestIndicatorQt::smallDecimalPoint() {
    LoadedIndicator f;
    f.lcd->setSignNumber(4);
    f.lcd->setIndicatorstring(QStringLiteral("1.5"));
    QVERIFY(f.lcd->smallDecimalPoint());
    QCOMPARE(CellUnits(u"1.5", 4, ik7segment),
             (QList<DisplayUnit>{{u' ', false}, {u' ', false}, {u'1', true}, {u'5', false}}));
    const QImage small = Composed(f.lcd).CanvasBitmap();
    QSignalSpy changes(f.lcd, &TOrvexLiquidIndicator::smallDecimalPointChanged);
    f.lcd->setSmallDecimalPoint(false);
    f.lcd->setSmallDecimalPoint(false);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(CellUnits(u"1.5", 4, ik7segment, false),
             (QList<DisplayUnit>{{u' ', false}, {u'1', false}, {u'.', false}, {u'5', false}}));
    QCOMPARE(CellUnits(u".5", 2, ik9segment, false),
             (QList<DisplayUnit>{{u'.', false}, {u'5', false}}));
    QVERIFY(Composed(f.lcd).CanvasBitmap() != small);
    // A point's own cell lights its decimal point alone.
    QCOMPARE(GlyphMask(ik7segment, u'.', false), GlyphMask(ik7segment, u' ', true));
    f.lcd->setSmallDecimalPoint(true);
    QCOMPARE(Composed(f.lcd).CanvasBitmap(), small);
}

// Every property's setter is a slot, so that a signal can drive it by name, and QLCDNumber's
// slots are there by its names.
void TestIndicatorQt::everySetterIsASlot() {
    const QMetaObject& mo = TOrvexLiquidIndicator::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        const QByteArray name = p.name();
        if (name == "value" || name == "intValue") continue; // written by display()
        QByteArray setter = "set" + name;
        setter[3] = char(std::toupper(setter[3]));
        if (name == "Indicatorstring" || name == "IndicatorKind") setter = "set" + name;
        bool found = false;
        for (int m = mo.methodOffset(); m < mo.methodCount(); ++m)
            found = found || (mo.method(m).name() == setter &&
                              mo.method(m).methodType() == QMetaMethod::Slot &&
                              mo.method(m).access() == QMetaMethod::Public);
        QVERIFY2(found, setter.constData());
    }
    for (const char* slot :
         {"display(QString)", "display(int)", "display(double)", "setHexMode()", "setDecMode()",
          "setOctMode()", "setBinMode()", "setSmallDecimalPoint(bool)", "setDigitCount(int)"})
        QVERIFY2(mo.indexOfSlot(slot) >= 0, slot);
    LoadedIndicator f;
    QVERIFY(QMetaObject::invokeMethod(f.lcd, "setIndicatorstring", Q_ARG(QString, "42")));
    QCOMPARE(f.lcd->Indicatorstring(), QStringLiteral("42"));
}

// A spin box drives the display through an old-style connection, typed into by the user.
void TestIndicatorQt::oldStyleConnectionDrivesTheDisplay() {
    QWidget window;
    auto* spin = new QSpinBox(&window);
    auto* lcd = new TOrvexLiquidIndicator(4, &window);
    new QHBoxLayout(&window);
    window.layout()->addWidget(spin);
    window.layout()->addWidget(lcd);
    QVERIFY(QObject::connect(spin, SIGNAL(valueChanged(int)), lcd, SLOT(display(int))));
    QVERIFY(QObject::connect(spin, SIGNAL(textChanged(QString)), lcd,
                             SLOT(setIndicatorstring(QString))));
    QObject::disconnect(spin, SIGNAL(textChanged(QString)), lcd, SLOT(setIndicatorstring(QString)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(lcd->Indicatorstring(), QStringLiteral("2"));
    QCOMPARE(lcd->intValue(), 2);
}

// The same through a Designer form: its <connections> wire the spin box to display(int),
// and its stored mode writes hex digits.
void TestIndicatorQt::designerConnectionDrivesTheDisplay() {
    QWidget window;
    Ui::SpinToDisplay form;
    form.setupUi(&window);
    QSignalSpy overflows(form.display, &TOrvexLiquidIndicator::overflow);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    form.spin->setFocus();
    form.spin->selectAll();
    QTest::keyClicks(form.spin, QStringLiteral("48879"));
    QCOMPARE(form.display->Indicatorstring(), QStringLiteral("beef"));
    QTest::keyClick(form.spin, Qt::Key_Up); // 48880: "bef0"
    QCOMPARE(form.display->Indicatorstring(), QStringLiteral("bef0"));
    form.spin->selectAll();
    QTest::keyClicks(form.spin, QStringLiteral("70000")); // 0x11170: five digits
    QVERIFY(overflows.count() >= 1);
    QCOMPARE(form.display->Indicatorstring().size(), 4);
}

// The colours that follow the system take the control's own palette: a style sheet's, one
// set on the control or on its parent.
void TestIndicatorQt::systemColoursFollowThePalette_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("style sheet on the control") << "sheet";
    QTest::newRow("style sheet on the parent") << "parent sheet";
    QTest::newRow("palette of the control") << "palette";
    QTest::newRow("palette of the parent") << "parent palette";
    QTest::newRow("palette of the parent, the control made on it") << "made on parent";
}

void TestIndicatorQt::systemColoursFollowThePalette() {
    QFETCH(QString, how);
    PaletteIndicator f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    QCOMPARE(CountOf(f.Shown(), Red), 0);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Red);
    palette.setColor(QPalette::Button, Black);
    const QString sheet = QStringLiteral("color: red; background: black");
    QSignalSpy foreChanges(f.lcd, &TOrvexLiquidIndicator::numberForeColorChanged);
    if (how == "sheet")
        f.lcd->setStyleSheet(sheet);
    else if (how == "parent sheet")
        f.parent.setStyleSheet(QStringLiteral("TOrvexLiquidIndicator { %1 }").arg(sheet));
    else if (how == "palette")
        f.lcd->setPalette(palette);
    else
        f.parent.setPalette(palette);
    if (how == "made on parent") {
        delete f.lcd;
        f.lcd = f.Laid(new TOrvexLiquidIndicator(4, &f.parent));
        f.lcd->show();
    }
    const QImage shown = f.Shown();
    QVERIFY(CountOf(shown, Red) > 50);
    QVERIFY(CountOf(shown, Black) > shown.width() * shown.height() / 2);
    // The bevels are shades of the palette's button colour too (the raised one 32 steps
    // lighter than black): every pixel is accounted for.
    QCOMPARE(CountOf(shown, Red) + CountOf(shown, Black) + CountOf(shown, qRgb(32, 32, 32)),
             shown.width() * shown.height());
    QCOMPARE(f.lcd->numberForeColor(), QColor(Red));
    QCOMPARE(f.lcd->backColor(), QColor(Black));
    QCOMPARE(f.lcd->NumberForeColor(), clWindowText);
    // The colour the property gives changed, and said so.
    QVERIFY(!foreChanges.isEmpty());
    QCOMPARE(foreChanges.last().first().value<QColor>(), QColor(Red));
}

// The desktop switching to a dark theme while the program runs repaints the colours that
// follow it.
void TestIndicatorQt::applicationPaletteChangeRepaints() {
    PaletteIndicator f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    QPalette dark;
    dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    QApplication::setPalette(dark);
    QTRY_VERIFY(CountOf(f.Shown(), qRgb(0xfc, 0xfc, 0xfc)) > 50);
    QVERIFY(CountOf(f.Shown(), qRgb(0x31, 0x36, 0x3b)) > 100);
}

// A disabled control looks disabled: lit segments that follow the palette take its disabled
// text colour, those of a colour of their own are dimmed halfway to the unlit colour, a fore
// material is left out, and hover, in colour and in width, shows nothing. Enabled again, it
// is as before.
void TestIndicatorQt::disabledLook_data() {
    QTest::addColumn<bool>("followsPalette");
    QTest::addColumn<bool>("foreMaterial");
    QTest::newRow("palette colours") << true << false;
    QTest::newRow("colours of its own") << false << false;
    QTest::newRow("fore material") << true << true;
}

void TestIndicatorQt::disabledLook() {
    QFETCH(bool, followsPalette);
    QFETCH(bool, foreMaterial);
    PaletteIndicator f;
    if (!followsPalette) f.lcd->setColorScheme(csSilver);
    const QRgb green = qRgb(0, 255, 0);
    const QRgb yellow = qRgb(255, 255, 0);
    f.lcd->setNumberForeColor1(QColor(green));
    if (foreMaterial) {
        QImage material(8, 8, QImage::Format_RGB32);
        material.fill(yellow);
        f.lcd->setForeMaterial(material);
    }
    QPalette palette = f.lcd->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Red);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, qRgb(0, 0, 255));
    f.lcd->setPalette(palette);
    f.lcd->setMouseAction(maBoth);
    HandleRefreshes();
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    const QRgb lit = foreMaterial ? yellow : followsPalette ? Red : Pixel(0x363636);
    const QRgb dimmed = followsPalette ? qRgb(0, 0, 255) : MixHalfway(lit, Pixel(0xD3D3D3));
    const int litPixels = CountOf(f.Shown(), lit);
    QVERIFY(litPixels > 50);
    if (followsPalette) QCOMPARE(f.lcd->numberForeColor(), QColor(Red));
    QTest::mouseMove(f.lcd, f.lcd->rect().center());
    QTRY_VERIFY(Composed(f.lcd).Moused());
    HandleRefreshes();
    const int hoveredPixels = CountOf(f.Shown(), green);
    QVERIFY(hoveredPixels > 50);
    QVERIFY(hoveredPixels != litPixels); // thinner strokes
    f.parent.setEnabled(false);
    const QImage disabled = f.Shown();
    if (followsPalette) QCOMPARE(f.lcd->numberForeColor(), QColor(qRgb(0, 0, 255)));
    QCOMPARE(CountOf(disabled, lit), 0);
    QCOMPARE(CountOf(disabled, green), 0); // no hover
    QCOMPARE(CountOf(disabled, dimmed), litPixels);
    f.parent.setEnabled(true);
    QCOMPARE(CountOf(f.Shown(), green), hoveredPixels);
}

QTEST_MAIN(TestIndicatorQt)
#include "tst_indicator_qt.moc"
