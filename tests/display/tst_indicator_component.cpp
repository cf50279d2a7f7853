// The display control as a Qt component: its size in layouts, writes in any order from
// construction, colours as QColor and materials as QPixmap, a change signal for every
// property, and signals for the pointer entering and leaving.

#include "tst_indicator_support.h"

#include <QColorSpace>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

// Under AddressSanitizer freed memory is overwritten, so that Qt's own code, which the
// sanitizer does not watch, fails at once when it goes on with a deleted control (emitting a
// signal of it, say) instead of reading what the control left behind.
extern "C" const char* __asan_default_options() {
    return "max_free_fill_size=4096";
}

using namespace indicator_test;
using namespace orvex;

namespace {

// One display's settings: the size, the angle and the scheme written in code.
struct Setting {
    int width;
    int height;
    int angle;
    TColorScheme scheme;
};

TOrvexLiquidIndicator* Make(const Setting& s) {
    auto* lcd = new TOrvexLiquidIndicator;
    lcd->setIndicatorWidth(s.width);
    lcd->setIndicatorHeight(s.height);
    lcd->setIndicatorAngle(s.angle);
    lcd->setColorScheme(s.scheme);
    lcd->setIndicatorstring(QStringLiteral("88"));
    return lcd;
}

// The colour at the middle of the control's upright box, as the window shows it: with the
// indicator upright or on its side, that is the background between the cells' segments.
QRgb ShownAt(const QImage& window, const QWidget* w, QPoint at) {
    return window.pixel(w->mapTo(w->window(), at));
}

} // namespace

class TestIndicatorComponent : public QObject {
    Q_OBJECT

  private slots:
    void sizeHintIsTheTurnedBox();
    void inLayouts_data();
    void inLayouts();
    void turnedInLayoutIsShaped();
    void writesInAnyOrder_data();
    void writesInAnyOrder();
    void colorsAsQColor();
    void materialsAsPixmap();
    void paletteMaterials_data();
    void paletteMaterials();
    void slotDeletesTheControl_data();
    void slotDeletesTheControl();
    void signalsCarryTheValueAsItIs();
    void everyPropertyNotifies();
    void textSignalledOnceShown();
    void pointerSignals();
};

void TestIndicatorComponent::sizeHintIsTheTurnedBox() {
    TOrvexLiquidIndicator lcd;
    QCOMPARE(lcd.sizeHint(), QSize(172, 36));
    QCOMPARE(lcd.minimumSizeHint(), QSize(172, 36));
    QCOMPARE(lcd.sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    lcd.setIndicatorAngle(450);
    QCOMPARE(lcd.sizeHint(), QSize(147, 147));
    lcd.setIndicatorWidth(100);
    QCOMPARE(lcd.sizeHint(), Composed(lcd).RotatedExtent());
    // A resize from outside is followed by the indicator but is not what the control asks
    // for: at 0 degrees the indicator takes the new size, the hint stays the written box.
    lcd.setIndicatorAngle(0);
    lcd.resize(300, 60);
    QCOMPARE(lcd.IndicatorWidth(), 300);
    QCOMPARE(lcd.sizeHint(), QSize(100, 36));

    // The size and turn written while a form loads are asked of the layout once it has.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* loading = new TOrvexLiquidIndicator;
    loading->BeginLoading();
    layout->addWidget(loading);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    loading->setIndicatorWidth(120);
    loading->setIndicatorAngle(900);
    loading->LoadFinished();
    QCOMPARE(loading->sizeHint(), QSize(36, 120));
    QTRY_COMPARE(loading->size(), QSize(36, 120));
}

void TestIndicatorComponent::inLayouts_data() {
    QTest::addColumn<bool>("grid");
    QTest::newRow("grid") << true;
    QTest::newRow("row") << false;
}

// Four displays with their labels in a grid (label above display) or in a row, shown: each
// has its turned box and shows its scheme's colours there; a later write lays them out anew.
void TestIndicatorComponent::inLayouts() {
    QFETCH(bool, grid);
    const std::array<Setting, 4> settings{{
        {172, 36, 0, csSilver},
        {120, 40, 900, csBlack},
        {100, 30, 1800, csOrvex},
        {80, 24, 2700, csPlasma},
    }};
    QWidget window;
    QGridLayout* gridLayout = grid ? new QGridLayout(&window) : nullptr;
    QHBoxLayout* rowLayout = grid ? nullptr : new QHBoxLayout(&window);
    std::array<TOrvexLiquidIndicator*, 4> lcds{};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QStringLiteral("Display %1").arg(i));
        lcds[i] = Make(settings[i]);
        if (grid) {
            gridLayout->addWidget(label, 2 * (i / 2), i % 2);
            gridLayout->addWidget(lcds[i], 2 * (i / 2) + 1, i % 2);
        } else {
            rowLayout->addWidget(label);
            rowLayout->addWidget(lcds[i]);
        }
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    HandleRefreshes();
    const QImage shown = window.grab().toImage();
    for (int i = 0; i < 4; ++i) {
        const Setting& s = settings[i];
        const QSize box = s.angle % 1800 ? QSize(s.height, s.width) : QSize(s.width, s.height);
        QCOMPARE(lcds[i]->size(), box);
        QCOMPARE(QSize(lcds[i]->IndicatorWidth(), lcds[i]->IndicatorHeight()),
                 QSize(s.width, s.height));
        // The scheme's background just inside the two bevels, at the middle of the box's
        // left edge (upright) or top edge (on its side).
        const QPoint inside =
            s.angle % 1800 ? QPoint(box.width() / 2, 5) : QPoint(5, box.height() / 2);
        QCOMPARE(ShownAt(shown, lcds[i], inside), Pixel(ColorsOfScheme(s.scheme).backColor));
    }
    // No display overlaps another.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            QVERIFY(!lcds[i]->geometry().intersects(lcds[j]->geometry()));

    // A new size or angle is a new box the layout gives it.
    lcds[0]->setIndicatorWidth(220);
    lcds[3]->setIndicatorAngle(0);
    QTRY_COMPARE(lcds[0]->size(), QSize(220, 36));
    QTRY_COMPARE(lcds[3]->size(), QSize(80, 24));
    QTRY_VERIFY(!lcds[0]->geometry().intersects(lcds[1]->geometry()));
    QCOMPARE(QSize(lcds[3]->IndicatorWidth(), lcds[3]->IndicatorHeight()), QSize(80, 24));

    // Allowed to grow, a display follows the layout (the resize rules: upright, the
    // indicator takes the new size), and shrinks again with the window, down to its box.
    lcds[0]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QTRY_VERIFY(lcds[0]->width() >= 220);
    const int before = lcds[0]->width();
    window.resize(window.width() + 200, window.height());
    QTRY_VERIFY(lcds[0]->width() > before);
    QCOMPARE(lcds[0]->IndicatorWidth(), lcds[0]->width());
    window.resize(window.width() - 200, window.height());
    QTRY_COMPARE(lcds[0]->width(), before);
    QCOMPARE(lcds[0]->IndicatorWidth(), before);
}

// A display made on its own and turned before a layout takes it, as in the guide's example:
// once it has a parent, only its turned indicator shows and takes the pointer; the corners
// of its box show the window and do not count as over it.
void TestIndicatorComponent::turnedInLayoutIsShaped() {
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&window);
    auto* lcd = new TOrvexLiquidIndicator;
    lcd->setIndicatorAngle(450);
    lcd->setBackColor(QColor(255, 0, 255));
    layout->addWidget(lcd);
    QSignalSpy entered(lcd, &TOrvexLiquidIndicator::mouseEnter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    HandleRefreshes();
    QCOMPARE(lcd->size(), QSize(147, 147));
    const QImage shown = window.grab().toImage();
    QCOMPARE(ShownAt(shown, lcd, QPoint(2, 2)), qRgb(0, 128, 0));
    QCOMPARE(ShownAt(shown, lcd, QPoint(73, 73)), qRgb(255, 0, 255));
    QTest::mouseMove(&window, lcd->geometry().topLeft() - QPoint(5, 5));
    QTest::mouseMove(&window, lcd->geometry().topLeft() + QPoint(2, 2));
    QCoreApplication::processEvents();
    QCOMPARE(entered.count(), 0);
    QTest::mouseMove(&window, lcd->geometry().center());
    QTRY_COMPARE(entered.count(), 1);
}

void TestIndicatorComponent::writesInAnyOrder_data() {
    QTest::addColumn<QList<int>>("order");
    QList<int> order{0, 1, 2, 3};
    do
        QTest::addRow("%d%d%d%d", order[0], order[1], order[2], order[3]) << order;
    while (std::next_permutation(order.begin(), order.end()));
}

// A control made in code shows its size, angle and scheme whatever the order they are
// written in, with no LoadFinished; a LoadFinished afterwards changes nothing.
void TestIndicatorComponent::writesInAnyOrder() {
    QFETCH(QList<int>, order);
    QWidget parent;
    parent.resize(300, 300);
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->setIndicatorstring(QStringLiteral("12"));
    const std::array<std::function<void()>, 4> writes{
        [lcd] { lcd->setIndicatorWidth(120); }, [lcd] { lcd->setIndicatorHeight(50); },
        [lcd] { lcd->setIndicatorAngle(900); }, [lcd] { lcd->setColorScheme(csOrvex); }};
    for (const int i : order)
        writes[i]();
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    HandleRefreshes();

    QCOMPARE(lcd->size(), QSize(50, 120));
    QCOMPARE(QSize(lcd->IndicatorWidth(), lcd->IndicatorHeight()), QSize(120, 50));
    QCOMPARE(lcd->sizeHint(), QSize(50, 120));
    QCOMPARE(lcd->BackColor(), ColorsOfScheme(csOrvex).backColor);
    QCOMPARE(lcd->NumberForeColor(), ColorsOfScheme(csOrvex).numberForeColor);
    const QImage shown = lcd->grab().toImage();
    QCOMPARE(shown.pixel(25, 5), Pixel(ColorsOfScheme(csOrvex).backColor)); // the gap

    // The same picture as a control given its bounds, the indicator's size and angle and
    // the scheme's colours while loading, as a form loader gives them.
    QWidget other;
    auto* loaded = new TOrvexLiquidIndicator(&other);
    const SchemeColors colors = ColorsOfScheme(csOrvex);
    loaded->BeginLoading();
    loaded->setGeometry(0, 0, 50, 120);
    loaded->setIndicatorWidth(120);
    loaded->setIndicatorHeight(50);
    loaded->setIndicatorAngle(900);
    loaded->setIndicatorstring(QStringLiteral("12"));
    loaded->setBackColor(colors.backColor);
    loaded->setBevelColor(colors.bevelColor);
    loaded->setNumberBackColor(colors.numberBackColor);
    loaded->setNumberForeColor(colors.numberForeColor);
    loaded->LoadFinished();
    QCOMPARE(Composed(lcd).CanvasBitmap(), Composed(loaded).CanvasBitmap());

    lcd->LoadFinished();
    HandleRefreshes();
    QCOMPARE(lcd->size(), QSize(50, 120));
    QCOMPARE(lcd->grab().toImage(), shown);
}

// Colours read and written as QColor: Designer's colour picker, stylesheets' and palettes'
// type. The TColor and QColor forms are the same colour.
void TestIndicatorComponent::colorsAsQColor() {
    TOrvexLiquidIndicator lcd;
    QSignalSpy spy(&lcd, &TOrvexLiquidIndicator::backColorChanged);
    QCOMPARE(lcd.backColor(), QColor(221, 221, 221));
    QCOMPARE(lcd.numberForeColor1(), QColor(255, 0, 0));

    lcd.setBackColor(QColor(10, 20, 30));
    QCOMPARE(lcd.BackColor(), 0x001E140Au);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(10, 20, 30));
    // A Qt colour name is a colour, not a number; alpha is not used.
    lcd.setBackColor(Qt::red);
    QCOMPARE(lcd.BackColor(), 0x000000FFu);
    lcd.setNumberBackColor(QColor(1, 2, 3, 100));
    QCOMPARE(lcd.NumberBackColor(), 0x00030201u);
    QCOMPARE(lcd.numberBackColor().alpha(), 255);
    // An invalid colour changes nothing; the same colour again signals nothing.
    lcd.setBackColor(QColor());
    lcd.setBackColor(QColor(Qt::red));
    QCOMPARE(lcd.BackColor(), 0x000000FFu);
    QCOMPARE(spy.count(), 2);
    // A system colour reads as the palette has it; written as a number it signals too.
    lcd.setBackColor(clBtnFace);
    QCOMPARE(lcd.backColor(), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
    QCOMPARE(spy.count(), 3);
    // By name, as Designer and uic write them.
    QVERIFY(lcd.setProperty("bevelColor", QColor(Qt::blue)));
    QCOMPARE(lcd.BevelColor(), clBlue);
    QCOMPARE(lcd.property("BevelColor").toUInt(), clBlue);
    QCOMPARE(lcd.property("bevelColor").value<QColor>(), QColor(Qt::blue));

    // A scheme signals each colour it changes, and itself.
    QSignalSpy scheme(&lcd, &TOrvexLiquidIndicator::colorSchemeChanged);
    QSignalSpy fore(&lcd, &TOrvexLiquidIndicator::numberForeColorChanged);
    QSignalSpy hover(&lcd, &TOrvexLiquidIndicator::numberForeColor1Changed);
    lcd.setColorScheme(csBlack);
    QCOMPARE(scheme.count(), 1);
    QCOMPARE(fore.count(), 1);
    QCOMPARE(fore.at(0).at(0).value<QColor>(), QColor(Qt::white));
    QCOMPARE(hover.count(), 1);
    lcd.setColorScheme(csBlack); // the colours again, none changed
    QCOMPARE(scheme.count(), 1);
    QCOMPARE(fore.count(), 1);
    QCOMPARE(hover.count(), 1);
}

void TestIndicatorComponent::materialsAsPixmap() {
    LoadedIndicator f;
    QSignalSpy spy(f.lcd, &TOrvexLiquidIndicator::backMaterialChanged);
    QPixmap material(4, 3);
    material.fill(QColor(40, 80, 120));
    f.lcd->setBackMaterial(material);
    QCOMPARE(f.lcd->BackMaterial().size(), QSize(4, 3));
    QCOMPARE(f.lcd->backMaterial().toImage().pixel(0, 0), qRgb(40, 80, 120));
    QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(50, 4), qRgb(40, 80, 120));
    QCOMPARE(spy.count(), 1);
    QVERIFY(f.lcd->setProperty("foreMaterial", QVariant::fromValue(material)));
    QCOMPARE(f.lcd->ForeMaterial().size(), QSize(4, 3));
    f.lcd->setBackMaterial(QPixmap());
    QVERIFY(f.lcd->backMaterial().isNull());
    QCOMPARE(spy.count(), 2);
    // None again, or the same picture made anew, is no change.
    f.lcd->setBackMaterial(QPixmap());
    f.lcd->setBackMaterial(QImage());
    QCOMPARE(spy.count(), 2);
    f.lcd->setBackMaterial(material);
    f.lcd->setBackMaterial(material.toImage());
    QCOMPARE(spy.count(), 3);
}

namespace {

// Sets the index of one pixel in the picture's bytes: setPixel refuses an index past the
// table, and a file's palette can still be short.
void PutIndex(QImage& picture, int x, int y, int index) {
    uchar* row = picture.scanLine(y);
    if (picture.format() == QImage::Format_Indexed8)
        row[x] = uchar(index);
    else if (picture.format() == QImage::Format_Mono)
        row[x / 8] = uchar((row[x / 8] & ~(0x80 >> (x % 8))) | (index << (7 - x % 8)));
    else
        row[x / 8] = uchar((row[x / 8] & ~(1 << (x % 8))) | (index << (x % 8)));
}

// A palette picture of `size` whose pixels take the indices 0 to `indices` - 1 in turn; every
// byte is `fill` first, so that two pictures of other fills differ in their rows' padding
// alone, which is not part of the picture.
QImage PalettePicture(QImage::Format format, QSize size, int indices, QList<QRgb> table,
                      uint fill = 0xFFFFFFFFu) {
    QImage picture(size, format);
    picture.fill(fill);
    picture.setColorTable(table);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            PutIndex(picture, x, y, (x + y) % indices);
    return picture;
}

} // namespace

void TestIndicatorComponent::paletteMaterials_data() {
    QTest::addColumn<QImage>("material");
    QTest::addColumn<QImage>("repadded");    // the same pixels, other padding
    QTest::addColumn<QImage>("sameColours"); // another table and other indices, or none
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const auto row = [](const char* name, QImage::Format format, QSize size, int indices,
                        const QList<QRgb>& table, const QImage& sameColours = {}) {
        QTest::newRow(name) << PalettePicture(format, size, indices, table)
                            << PalettePicture(format, size, indices, table, 0) << sameColours;
    };
    const QImage eight = PalettePicture(QImage::Format_Indexed8, {5, 3}, 2, {red, blue});
    QImage swapped = eight.copy();
    swapped.setColorTable({blue, red});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            swapped.setPixel(x, y, 1 - eight.pixelIndex(x, y));
    row("indexed", QImage::Format_Indexed8, {5, 3}, 2, {red, blue}, swapped);
    // Pixels that point past the colour table.
    row("indexed, short table", QImage::Format_Indexed8, {7, 4}, 200, {red, blue});
    row("indexed, no table", QImage::Format_Indexed8, {4, 4}, 256, {});
    row("mono", QImage::Format_Mono, {9, 3}, 2, {red, blue});
    row("mono, short table", QImage::Format_Mono, {9, 3}, 2, {red});
    row("mono lsb, no table", QImage::Format_MonoLSB, {11, 2}, 2, {});
}

// A palette picture is taken and drawn whatever its colour table holds; written again, the
// same picture or the same colours are no change, another pixel, other colours for the same
// indices or another colour space are one.
void TestIndicatorComponent::paletteMaterials() {
    QFETCH(QImage, material);
    QFETCH(QImage, repadded);
    QFETCH(QImage, sameColours);
    for (const bool back : {true, false}) {
        LoadedIndicator f;
        QSignalSpy spy(f.lcd, back ? &TOrvexLiquidIndicator::backMaterialChanged
                                   : &TOrvexLiquidIndicator::foreMaterialChanged);
        const auto write = [&](const QImage& picture) {
            if (back)
                f.lcd->setBackMaterial(picture);
            else
                f.lcd->setForeMaterial(picture);
        };
        f.lcd->setIndicatorstring(QStringLiteral("8"));
        write(material);
        const QImage drawn = Composed(f.lcd).CanvasBitmap().copy();
        write(material.copy()); // the same bits, not shared
        QCOMPARE(spy.count(), 1);
        write(repadded);
        QCOMPARE(spy.count(), 1);
        if (!sameColours.isNull()) {
            write(sameColours);
            QCOMPARE(spy.count(), 1);
        }
        QImage other = material.copy();
        other.scanLine(0)[0] ^= 0x80;
        write(other);
        QCOMPARE(spy.count(), 2);
        write(material);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(Composed(f.lcd).CanvasBitmap(), drawn);

        const auto signalsChange = [&](const QImage& picture) {
            write(material);
            const int before = spy.count();
            write(picture);
            return spy.count() == before + 1;
        };
        QImage retabled = material.copy();
        retabled.setColorTable(QList<QRgb>(std::max(material.colorCount(), 1), qRgb(7, 7, 7)));
        QVERIFY(signalsChange(retabled));
        // The last pixel of each row, in a byte that the row only partly uses.
        QImage lastPixel = material.copy();
        const int x = material.width() - 1;
        for (int y = 0; y < material.height(); ++y)
            PutIndex(lastPixel, x, y, material.pixelIndex(x, y) == 0 ? 1 : 0);
        QVERIFY(signalsChange(lastPixel));
        QImage linear = material.copy();
        linear.setColorSpace(QColorSpace::SRgbLinear);
        QVERIFY(signalsChange(linear));
    }
}

namespace {

// Deletes whatever sent the signal it is connected to.
class Deleter : public QObject {
    Q_OBJECT
  public slots:
    void deleteSender() { delete sender(); }
};

// What makes the control emit the signal under test.
enum class Cause {
    Scheme,
    HiddenResizeThenWrite,
    HiddenResizeThenLoad,
    Resize,
    HiddenResizeThenShow,
    Write,
    PointerIn,
    PointerOut
};

} // namespace

void TestIndicatorComponent::slotDeletesTheControl_data() {
    QTest::addColumn<QByteArray>("signal"); // its signature
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<QByteArray>("property"); // written by Cause::Write and after a resize
    QTest::addColumn<QVariant>("value");
    // A scheme changes all five colours, one signal after another, then the scheme's own.
    for (const char* signal :
         {"backColorChanged(QColor)", "bevelColorChanged(QColor)", "numberBackColorChanged(QColor)",
          "numberForeColorChanged(QColor)", "numberForeColor1Changed(QColor)",
          "colorSchemeChanged(orvex::TColorScheme)"})
        QTest::addRow("%s by a scheme", signal)
            << QByteArray(signal) << Cause::Scheme << QByteArray() << QVariant();
    // A hidden control takes a resize from outside when it is next written: the indicator's
    // width changes, then its height, and then the write goes on.
    for (const char* signal : {"indicatorWidthChanged(int)", "indicatorHeightChanged(int)"})
        QTest::addRow("%s by a hidden resize", signal)
            << QByteArray(signal) << Cause::HiddenResizeThenWrite << QByteArray("IndicatorGap")
            << QVariant(5);
    // Each write, and the end of loading, takes such a resize first.
    const std::pair<const char*, QVariant> afterResize[] = {
        {"IndicatorWidth", 120},
        {"IndicatorHeight", 40},
        {"IndicatorAngle", 450},
        {"SignNumber", 4},
        {"BackMaterial", QImage(3, 3, QImage::Format_RGB32)},
        {"ColorScheme", QVariant::fromValue(csPlasma)},
    };
    for (const auto& [property, value] : afterResize)
        QTest::addRow("indicatorWidthChanged(int) by a hidden resize, then %s", property)
            << QByteArray("indicatorWidthChanged(int)") << Cause::HiddenResizeThenWrite
            << QByteArray(property) << value;
    // A shown control resized from outside, and a hidden one shown after its resize: Qt
    // goes on with the control after its resize event.
    for (const char* signal : {"indicatorWidthChanged(int)", "indicatorHeightChanged(int)"})
        QTest::addRow("%s by a resize", signal)
            << QByteArray(signal) << Cause::Resize << QByteArray() << QVariant();
    QTest::newRow("indicatorWidthChanged(int) by a hidden resize, then shown")
        << QByteArray("indicatorWidthChanged(int)") << Cause::HiddenResizeThenShow << QByteArray()
        << QVariant();
    QTest::newRow("indicatorWidthChanged(int) by a hidden resize, then LoadFinished")
        << QByteArray("indicatorWidthChanged(int)") << Cause::HiddenResizeThenLoad << QByteArray()
        << QVariant();
    const std::tuple<const char*, const char*, QVariant> writes[] = {
        {"signNumberChanged(int)", "SignNumber", 4},
        {"indicatorWidthChanged(int)", "IndicatorWidth", 120},
        {"indicatorAngleChanged(int)", "IndicatorAngle", 450},
        {"indicatorstringChanged(QString)", "Indicatorstring", QStringLiteral("12")},
        {"indicatorKindChanged(orvex::TIndicatorKind)", "IndicatorKind",
         QVariant::fromValue(ik9segment)},
        {"transparentModeChanged(orvex::TTransparentMode)", "TransparentMode",
         QVariant::fromValue(tmAll)},
        {"backMaterialChanged(QImage)", "BackMaterial", QImage(3, 3, QImage::Format_RGB32)},
    };
    for (const auto& [signal, property, value] : writes)
        QTest::addRow("%s by a write", signal)
            << QByteArray(signal) << Cause::Write << QByteArray(property) << value;
    // A new mode shows the number again in its base: the text changes, then the mode.
    QTest::newRow("indicatorstringChanged(QString) by a new mode")
        << QByteArray("indicatorstringChanged(QString)") << Cause::Write << QByteArray("mode")
        << QVariant::fromValue(TOrvexLiquidIndicator::Bin);
    QTest::newRow("mouseEnter()") << QByteArray("mouseEnter()") << Cause::PointerIn << QByteArray()
                                  << QVariant();
    QTest::newRow("mouseExit()") << QByteArray("mouseExit()") << Cause::PointerOut << QByteArray()
                                 << QVariant();
}

// A slot that deletes the control, as Qt's own widgets allow it, ends what the control was
// doing: nothing of it is touched afterwards (the sanitizer build reads no freed memory).
void TestIndicatorComponent::slotDeletesTheControl() {
    QFETCH(QByteArray, signal);
    QFETCH(Cause, cause);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QWidget window;
    window.resize(300, 100);
    QPointer<TOrvexLiquidIndicator> lcd = new TOrvexLiquidIndicator(&window);
    lcd->move(50, 30);
    lcd->setIndicatorstring(QStringLiteral("88"));
    lcd->LoadFinished();
    lcd->setMouseAction(maBoth);
    Deleter deleter;
    const QMetaObject& mo = TOrvexLiquidIndicator::staticMetaObject;
    const int index = mo.indexOfSignal(signal.constData());
    QVERIFY2(index >= 0, signal.constData());
    const QMetaObject& deleterMo = *deleter.metaObject();
    QVERIFY(connect(lcd, mo.method(index), &deleter,
                    deleterMo.method(deleterMo.indexOfSlot("deleteSender()"))));
    const bool hidden = cause == Cause::HiddenResizeThenWrite ||
                        cause == Cause::HiddenResizeThenLoad ||
                        cause == Cause::HiddenResizeThenShow;
    if (!hidden) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        HandleRefreshes();
    }
    switch (cause) {
    case Cause::Scheme:
        lcd->setColorScheme(csPlasma);
        break;
    case Cause::HiddenResizeThenWrite:
        lcd->resize(200, 50);
        QVERIFY(lcd->setProperty(property.constData(), value));
        break;
    case Cause::HiddenResizeThenLoad:
        lcd->resize(200, 50);
        lcd->LoadFinished();
        break;
    case Cause::Resize:
        lcd->resize(200, 50);
        break;
    case Cause::HiddenResizeThenShow:
        lcd->resize(200, 50);
        window.show();
        break;
    case Cause::Write:
        QVERIFY(lcd->setProperty(property.constData(), value));
        break;
    case Cause::PointerIn:
    case Cause::PointerOut:
        QTest::mouseMove(&window, QPoint(10, 10));
        QTest::mouseMove(&window, QPoint(100, 45));
        if (cause == Cause::PointerOut) {
            QTRY_VERIFY(Composed(lcd).Moused());
            QTest::mouseMove(&window, QPoint(10, 10));
        }
        break;
    }
    QTRY_VERIFY(lcd.isNull());
    // What the control had posted to itself went with it; the window paints without it.
    QCoreApplication::processEvents();
    if (window.isVisible()) window.grab();
}

// A slot that writes another value while the control is still signalling: each signal
// carries its value as it is when that signal comes.
void TestIndicatorComponent::signalsCarryTheValueAsItIs() {
    LoadedIndicator f;
    connect(f.lcd, &TOrvexLiquidIndicator::backColorChanged, this,
            [&] { f.lcd->setBevelColor(QColor(1, 2, 3)); });
    QColor bevel;
    connect(f.lcd, &TOrvexLiquidIndicator::bevelColorChanged, this,
            [&](const QColor& value) { bevel = value; });
    f.lcd->setColorScheme(csPlasma);
    QCOMPARE(f.lcd->bevelColor(), QColor(1, 2, 3));
    QCOMPARE(bevel, f.lcd->bevelColor());

    f.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    connect(f.lcd, &TOrvexLiquidIndicator::indicatorWidthChanged, this,
            [&] { f.lcd->setIndicatorHeight(40); });
    int height = 0;
    connect(f.lcd, &TOrvexLiquidIndicator::indicatorHeightChanged, this,
            [&](int value) { height = value; });
    f.lcd->resize(200, 50);
    QTRY_COMPARE(height, 40);
    QCoreApplication::processEvents();
    QCOMPARE(height, f.lcd->IndicatorHeight());

    // Resizes from outside are signalled once each, for the side that changed.
    LoadedIndicator g;
    g.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.parent));
    QSignalSpy widths(g.lcd, &TOrvexLiquidIndicator::indicatorWidthChanged);
    QSignalSpy heights(g.lcd, &TOrvexLiquidIndicator::indicatorHeightChanged);
    g.lcd->resize(200, 50);
    QTRY_COMPARE(heights.count(), 1);
    g.lcd->resize(200, 60);
    QTRY_COMPARE(heights.count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(widths.count(), 1);
    QCOMPARE(heights.last().first().toInt(), 60);
}

// Every property of the control names a change signal, which a write of a new value emits
// once and a write of the same value does not. (QLCDNumber's names that are not stored are
// other views of these: digitCount of SignNumber, value and intValue of the text.)
void TestIndicatorComponent::everyPropertyNotifies() {
    LoadedIndicator f;
    QImage material(2, 2, QImage::Format_RGB32);
    material.fill(qRgb(1, 2, 3));
    const QMetaObject& mo = TOrvexLiquidIndicator::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        if (!p.isStored()) continue;
        QVERIFY2(p.hasNotifySignal(), p.name());
        QVariant value;
        switch (p.metaType().id()) {
        case QMetaType::Int:
            value = p.read(f.lcd).toInt() + 1;
            break;
        case QMetaType::UInt:
            value = p.read(f.lcd).toUInt() ^ 0x00010101u;
            break;
        case QMetaType::Bool:
            value = !p.read(f.lcd).toBool();
            break;
        case QMetaType::QString:
            value = QStringLiteral("12");
            break;
        case QMetaType::QColor:
            value = QColor(1, 2, 3);
            break;
        case QMetaType::QImage:
            value = material;
            break;
        case QMetaType::QPixmap:
            // Not the picture just written through the QImage property of the same name.
            value = QPixmap::fromImage(material.mirrored(true, false).scaled(3, 2));
            break;
        default:
            QVERIFY2(p.isEnumType(), p.name());
            value = p.read(f.lcd).toInt() == 0 ? 1 : 0;
        }
        QSignalSpy spy(f.lcd, p.notifySignal());
        QVERIFY2(p.write(f.lcd, value), p.name());
        QVERIFY2(spy.count() == 1, p.name());
        // Written again, nothing changes and nothing is signalled; a material is still
        // taken and drawn again.
        const int compositions = Composed(f.lcd).Compositions();
        p.write(f.lcd, value);
        const bool material =
            p.metaType().id() == QMetaType::QImage || p.metaType().id() == QMetaType::QPixmap;
        QVERIFY2(spy.count() == 1, p.name());
        QVERIFY2((Composed(f.lcd).Compositions() > compositions) == material, p.name());
        // Nor later, once the control has handled its own resize.
        QCoreApplication::processEvents();
        QVERIFY2(spy.count() == 1, p.name());
    }
}

// The pointer moved onto the control and off it: the events of the control's own, then
// the Qt signals.
void TestIndicatorComponent::pointerSignals() {
    LoadedIndicator f;
    f.parent.resize(300, 100);
    f.lcd->move(50, 30);
    QStringList seen;
    f.lcd->onMouseEnter = [&seen](TOrvexLiquidIndicator*) { seen << QStringLiteral("onEnter"); };
    f.lcd->onMouseExit = [&seen](TOrvexLiquidIndicator*) { seen << QStringLiteral("onExit"); };
    connect(f.lcd, &TOrvexLiquidIndicator::mouseEnter, this,
            [&seen] { seen << QStringLiteral("entered"); });
    connect(f.lcd, &TOrvexLiquidIndicator::mouseExit, this,
            [&seen] { seen << QStringLiteral("exited"); });
    f.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    QTest::mouseMove(&f.parent, QPoint(10, 10));
    QTest::mouseMove(&f.parent, QPoint(100, 45));
    QTRY_COMPARE(seen, (QStringList{QStringLiteral("onEnter"), QStringLiteral("entered")}));
    QTest::mouseMove(&f.parent, QPoint(10, 10));
    QTRY_COMPARE(seen.size(), 4);
    QCOMPARE(seen.mid(2), (QStringList{QStringLiteral("onExit"), QStringLiteral("exited")}));
    // Qt still uses the control once the control has handled the pointer's arrival or
    // departure: the handler is called then, the signal only from the event loop.
    seen.clear();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(f.lcd, &enter);
    QCOMPARE(seen, QStringList{QStringLiteral("onEnter")});
    QTRY_COMPARE(seen.size(), 2);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.lcd, &leave);
    QCOMPARE(seen.size(), 3);
    QTRY_COMPARE(seen, (QStringList{QStringLiteral("onEnter"), QStringLiteral("entered"),
                                    QStringLiteral("onExit"), QStringLiteral("exited")}));
}

// A new text is signalled once the control shows it: a slot that grabs the control gets
// the picture of the new text.
void TestIndicatorComponent::textSignalledOnceShown() {
    LoadedIndicator f;
    QImage seen;
    connect(f.lcd, &TOrvexLiquidIndicator::indicatorstringChanged, this,
            [&] { seen = f.lcd->grab().toImage(); });
    f.lcd->setIndicatorstring(QStringLiteral("12:34"));
    LoadedIndicator fresh;
    fresh.lcd->setIndicatorstring(QStringLiteral("12:34"));
    QCOMPARE(seen, fresh.lcd->grab().toImage());
}

QTEST_MAIN(TestIndicatorComponent)
#include "tst_indicator_component.moc"
