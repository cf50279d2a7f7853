// The display control's lifecycle, property writes, window shape, resizing and hover.

#include "Geometry.h"
#include "MainDisplay.h"
#include "Transforms.h"
#include "tst_indicator_support.h"

#include <QMetaProperty>

#include <QAccessible>
#include <QEnterEvent>
#include <QPaintEvent>
#include <QTest>
#include <climits>
#include <memory>

// Under AddressSanitizer an allocation too large to be served ends the program unless told
// otherwise; the control must see it fail as it does anywhere else.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

using namespace indicator_test;
using namespace orvex;

namespace {

constexpr QRgb kLight221 = qRgb(253, 253, 253);
constexpr QRgb kDark221 = qRgb(189, 189, 189);

void Enter(QWidget* w) {
    const QPointF inside(1, 1);
    QEnterEvent e(inside, inside, inside);
    QCoreApplication::sendEvent(w, &e);
}

void Leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class TestIndicator : public QObject {
    Q_OBJECT

  private slots:
    void constructionDefaults();
    void enumeratorsWrittenByName();
    void recomposingWrites_data();
    void recomposingWrites();
    void refusedWrites_data();
    void refusedWrites();
    void gatedWrites_data();
    void gatedWrites();
    void colorSchemeBeforeAndAfterLoading();
    void colorSchemePostsOneRefreshPerWrite();
    void loadFinishedKeepsStoredSizeAndColours();
    void materialWritesCopyAndEmpty();
    void transparentModeSwitchesOpaquePainting();
    void rotatedExtent_data();
    void rotatedExtent();
    void windowRegionIsTheTurnedIndicator();
    void indicatorCoveringNoPixelShowsNone();
    void resizingByOthers_data();
    void resizingByOthers();
    void sizeWritesComposeOnce_data();
    void sizeWritesComposeOnce();
    void hiddenResizeThenWriteThenRead_data();
    void hiddenResizeThenWriteThenRead();
    void writesWithoutParentDoNotFail();
    void enumerationsOutOfRange_data();
    void enumerationsOutOfRange();
    void sizesTooLargeForAPicture_data();
    void sizesTooLargeForAPicture();
    void hoverEventOrder();
    void hoverWithoutActionRecomposesTwice();
    void destructionWithPendingRefresh();
    void accessibleNameFollowsText();
};

void TestIndicator::constructionDefaults() {
    TOrvexLiquidIndicator lcd;
    QCOMPARE(lcd.size(), QSize(172, 36));
    QCOMPARE(lcd.SignNumber(), 10);
    QCOMPARE(lcd.IndicatorWidth(), 172);
    QCOMPARE(lcd.IndicatorHeight(), 36);
    QCOMPARE(lcd.IndicatorAngle(), 0);
    QCOMPARE(lcd.IndicatorGap(), 2);
    QCOMPARE(lcd.Indicatorstring(), QString());
    QCOMPARE(lcd.IndicatorKind(), ik7segment);
    QCOMPARE(lcd.InnerBevel(), bkDown);
    QCOMPARE(lcd.OuterBevel(), bkUP);
    QCOMPARE(lcd.InnerBevelWidth(), 2);
    QCOMPARE(lcd.OuterBevelWidth(), 2);
    QCOMPARE(lcd.BevelColor(), 0x00DDDDDDu);
    QCOMPARE(lcd.BackColor(), 0x00DDDDDDu);
    QCOMPARE(lcd.NumberForeColor(), 0x00363636u);
    QCOMPARE(lcd.NumberForeColor1(), 0x000000FFu);
    QCOMPARE(lcd.NumberBackColor(), 0x00D3D3D3u);
    QCOMPARE(lcd.ColorScheme(), csSilver);
    QCOMPARE(lcd.IndicatorStyle(), isNormal);
    QCOMPARE(lcd.MouseAction(), maNone);
    QCOMPARE(lcd.TransparentMode(), tmNone);
    QCOMPARE(lcd.MaterialShadowMode(), msmDark);
    QCOMPARE(lcd.MaterialMode(), mmStretch);
    QCOMPARE(lcd.ForeMaterialMode(), mmStretch);
    QVERIFY(lcd.BackMaterial().isNull());
    QVERIFY(lcd.ForeMaterial().isNull());
    QVERIFY(!Private(lcd)->Imloaded());
    QVERIFY(!Composed(lcd).Moused());
    QVERIFY(!lcd.onMouseEnter && !lcd.onMouseExit);
    QVERIFY(lcd.testAttribute(Qt::WA_OpaquePaintEvent));

    // Ten blank seven-segment cells: nothing lit, every segment and point unlit.
    QCOMPARE(Composed(lcd).Compositions(), 1);
    QVERIFY(Composed(lcd).BlackSet().isEmpty());
    QCOMPARE(Composed(lcd).GraySet().count, 10 * 8);
    QVERIFY(!Composed(lcd).hasClipRGN());
    const QImage& picture = Composed(lcd).CanvasBitmap();
    QCOMPARE(picture.size(), QSize(172, 36));
    QCOMPARE(picture.depth(), 32);
    // A raised outer rim around a sunk inner well, then the gap in the back colour.
    QCOMPARE(picture.pixel(50, 0), kLight221);
    QCOMPARE(picture.pixel(0, 18), kLight221);
    QCOMPARE(picture.pixel(50, 35), kDark221);
    QCOMPARE(picture.pixel(171, 18), kDark221);
    QCOMPARE(picture.pixel(50, 2), kDark221);
    QCOMPARE(picture.pixel(50, 33), kLight221);
    QCOMPARE(picture.pixel(50, 4), Pixel(0x00DDDDDD));
    QCOMPARE(picture.pixel(Inside(Composed(lcd).GraySet(), 0)), Pixel(0x00D3D3D3));
    // The published names carry the same values.
    QCOMPARE(lcd.property("SignNumber").toInt(), 10);
    QCOMPARE(lcd.property("InnerBevel").value<TBevelKind>(), bkDown);
}

// The meta-object knows the enumerations by name: a write by enumerator name, as forms and
// orvex-render make it, reaches the typed setter.
void TestIndicator::enumeratorsWrittenByName() {
    const QMetaEnum kind = QMetaEnum::fromType<TIndicatorKind>();
    QCOMPARE(kind.keyCount(), 4);
    QCOMPARE(kind.keyToValue("ik9segment"), int(ik9segment));
    TOrvexLiquidIndicator lcd;
    QVERIFY(lcd.setProperty("IndicatorKind", QStringLiteral("ik5x7matrix")));
    QCOMPARE(lcd.IndicatorKind(), ik5x7matrix);
    QVERIFY(lcd.setProperty("MaterialMode", QStringLiteral("mmTile")));
    QCOMPARE(lcd.MaterialMode(), mmTile);
    QVERIFY(!lcd.setProperty("ColorScheme", QStringLiteral("csNoSuch")));
    QCOMPARE(lcd.ColorScheme(), csSilver);
}

void TestIndicator::recomposingWrites_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("loaded");
    const std::pair<const char*, QVariant> writes[] = {
        {"IndicatorGap", 0},
        {"IndicatorGap", -3},
        {"Indicatorstring", QStringLiteral("12.5")},
        {"IndicatorKind", QVariant::fromValue(ik9segment)},
        {"InnerBevel", QVariant::fromValue(bkNone)},
        {"OuterBevel", QVariant::fromValue(bkDown)},
        {"InnerBevelWidth", 3},
        {"OuterBevelWidth", 1},
        {"BevelColor", QVariant::fromValue<TColor>(0x00102030)},
        {"BackColor", QVariant::fromValue<TColor>(clBtnFace)},
        {"NumberForeColor", QVariant::fromValue<TColor>(0x00000001)},
        {"NumberForeColor1", QVariant::fromValue<TColor>(0x00FF0000)},
        {"NumberBackColor", QVariant::fromValue<TColor>(0x00ABCDEF)},
        {"IndicatorStyle", QVariant::fromValue(isThick)},
        {"MouseAction", QVariant::fromValue(maBoth)},
        {"TransparentMode", QVariant::fromValue(tmAll)},
        {"MaterialShadowMode", QVariant::fromValue(msmLight)},
        {"MaterialMode", QVariant::fromValue(mmTile)},
        {"ForeMaterialMode", QVariant::fromValue(mmTile)},
    };
    for (const bool loaded : {false, true})
        for (const auto& [name, value] : writes)
            QTest::addRow("%s %s %s", name, qPrintable(value.toString()),
                          loaded ? "loaded" : "loading")
                << QByteArray(name) << value << loaded;
}

// These writes act at once whether the control is loading or loaded, and a second write of
// the same value is ignored.
void TestIndicator::recomposingWrites() {
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, loaded);
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    if (loaded)
        lcd->LoadFinished();
    else
        lcd->BeginLoading();
    const int before = Composed(lcd).Compositions();
    QVERIFY(lcd->setProperty(name.constData(), value));
    QCOMPARE(lcd->property(name.constData()), value);
    QCOMPARE(Composed(lcd).Compositions(), before + 1);
    QVERIFY(lcd->setProperty(name.constData(), value));
    QCOMPARE(Composed(lcd).Compositions(), before + 1);
    HandleRefreshes();
    QCOMPARE(Composed(lcd).Compositions(), before + 1); // nothing was posted
}

void TestIndicator::refusedWrites_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("value");
    for (const char* name : {"SignNumber", "IndicatorWidth", "IndicatorHeight", "InnerBevelWidth",
                             "OuterBevelWidth"}) {
        QTest::addRow("%s 0", name) << QByteArray(name) << 0;
        QTest::addRow("%s -1", name) << QByteArray(name) << -1;
    }
}

void TestIndicator::refusedWrites() {
    QFETCH(QByteArray, name);
    QFETCH(int, value);
    LoadedIndicator f;
    f.lcd->setIndicatorstring(QStringLiteral("42"));
    const QVariant old = f.lcd->property(name.constData());
    const QImage picture = Composed(f.lcd).CanvasBitmap().copy();
    const int before = Composed(f.lcd).Compositions();
    f.lcd->setProperty(name.constData(), value);
    HandleRefreshes();
    QCOMPARE(f.lcd->property(name.constData()), old);
    QCOMPARE(Composed(f.lcd).Compositions(), before);
    QCOMPARE(Composed(f.lcd).CanvasBitmap(), picture);
    QCOMPARE(f.lcd->size(), QSize(172, 36));
}

void TestIndicator::gatedWrites_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("actedSize"); // the control's size once the write acts
    QTest::newRow("SignNumber") << QByteArray("SignNumber") << 5 << QSize(172, 36);
    QTest::newRow("IndicatorWidth") << QByteArray("IndicatorWidth") << 100 << QSize(100, 36);
    QTest::newRow("IndicatorHeight") << QByteArray("IndicatorHeight") << 50 << QSize(172, 50);
    QTest::newRow("IndicatorAngle") << QByteArray("IndicatorAngle") << 900 << QSize(36, 172);
}

// Made in code these writes act at once; between BeginLoading and LoadFinished they only
// store, unless in design mode; LoadFinished then keeps the size the control has.
void TestIndicator::gatedWrites() {
    QFETCH(QByteArray, name);
    QFETCH(int, value);
    QFETCH(QSize, actedSize);
    enum Mode { MadeInCode, Loading, LoadingInDesignMode };
    for (const Mode mode : {MadeInCode, Loading, LoadingInDesignMode}) {
        QWidget parent;
        auto* lcd = new TOrvexLiquidIndicator(&parent);
        if (mode != MadeInCode) lcd->BeginLoading();
        lcd->setDesignMode(mode == LoadingInDesignMode);
        const int before = Composed(lcd).Compositions();
        lcd->setProperty(name.constData(), value);
        HandleRefreshes();
        QCOMPARE(lcd->property(name.constData()).toInt(), value);
        QVERIFY(!Private(lcd)->Imloaded());
        if (mode == Loading) {
            QCOMPARE(Composed(lcd).Compositions(), before);
            QCOMPARE(lcd->size(), QSize(172, 36));
            lcd->LoadFinished();
            QCOMPARE(lcd->size(), QSize(172, 36));
        } else {
            QVERIFY(Composed(lcd).Compositions() > before);
            QCOMPARE(lcd->size(), actedSize);
            QCOMPARE(Composed(lcd).CanvasBitmap().size(), actedSize);
        }
    }
}

void TestIndicator::colorSchemeBeforeAndAfterLoading() {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    // While loading, the scheme is only recorded: stored colours stand.
    lcd->BeginLoading();
    lcd->setBackColor(0x00123456);
    lcd->setColorScheme(csBlack);
    HandleRefreshes();
    QCOMPARE(lcd->ColorScheme(), csBlack);
    QCOMPARE(lcd->BackColor(), 0x00123456u);
    QCOMPARE(lcd->NumberForeColor(), 0x00363636u);
    lcd->LoadFinished();
    QCOMPARE(lcd->BackColor(), 0x00123456u);

    // Loaded: the five colours change at once, the picture once the refresh is handled.
    lcd->setColorScheme(csBlack);
    QCOMPARE(lcd->BackColor(), 0x00000000u);
    QCOMPARE(lcd->BevelColor(), 0x00808080u);
    QCOMPARE(lcd->NumberBackColor(), 0x00000000u);
    QCOMPARE(lcd->NumberForeColor(), 0x00FFFFFFu);
    QCOMPARE(lcd->NumberForeColor1(), 0x000080FFu);
    QCOMPARE(Composed(lcd).CanvasBitmap().pixel(50, 4), Pixel(0x00123456));
    HandleRefreshes();
    QCOMPARE(Composed(lcd).CanvasBitmap().pixel(50, 4), qRgb(0, 0, 0));

    // A single colour leaves the scheme; writing the scheme again restores its colours.
    lcd->setNumberForeColor(0x00FF00FF);
    QCOMPARE(lcd->ColorScheme(), csBlack);
    lcd->setColorScheme(csBlack);
    QCOMPARE(lcd->NumberForeColor(), 0x00FFFFFFu);

    // Design mode applies a scheme while loading.
    TOrvexLiquidIndicator designed(&parent);
    designed.BeginLoading();
    designed.setDesignMode(true);
    designed.setColorScheme(csOrvex);
    QCOMPARE(designed.BackColor(), 0x00A00000u);
    QCOMPARE(designed.NumberForeColor(), 0x00DAF376u);
}

void TestIndicator::colorSchemePostsOneRefreshPerWrite() {
    LoadedIndicator f;
    const int before = Composed(f.lcd).Compositions();
    f.lcd->setColorScheme(csWhite);
    f.lcd->setColorScheme(csWhite);
    f.lcd->setColorScheme(csPlasma);
    QCOMPARE(Composed(f.lcd).Compositions(), before);
    HandleRefreshes();
    QCOMPARE(Composed(f.lcd).Compositions(), before + 3);
}

void TestIndicator::loadFinishedKeepsStoredSizeAndColours() {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    QImage material(4, 4, QImage::Format_RGB32);
    material.fill(qRgb(100, 100, 100));
    lcd->setColorScheme(csPlasma);
    lcd->setBackMaterial(material);
    SetUpMainDisplay(*lcd);
    QVERIFY(Private(lcd)->Imloaded());
    QCOMPARE(lcd->geometry(), QRect(8, 8, 193, 65));
    QCOMPARE(Composed(lcd).CanvasBitmap().size(), QSize(193, 65));
    QCOMPARE(lcd->ColorScheme(), csPlasma);
    QCOMPARE(lcd->BackColor(), clBtnFace);
    QVERIFY(!Composed(lcd).BackMaterialD().isNull());
    // An upright indicator fills its window: the window region is the whole rectangle.
    QCOMPARE(lcd->mask(), QRegion(0, 0, 193, 65));
    // Nine-segment 00:00: each digit lights six segments, the colon its two dots.
    QCOMPARE(Composed(lcd).BlackSet().count, 4 * 6 + 2);
}

void TestIndicator::materialWritesCopyAndEmpty() {
    LoadedIndicator f;
    QImage material(3, 2, QImage::Format_RGB32);
    material.fill(qRgb(10, 20, 30));
    int before = Composed(f.lcd).Compositions();
    f.lcd->setBackMaterial(material);
    material.fill(qRgb(0, 0, 0)); // the control holds its own copy
    QCOMPARE(f.lcd->BackMaterial().pixel(0, 0), qRgb(10, 20, 30));
    QCOMPARE(Composed(f.lcd).BackMaterialLD().size(), QSize(3, 2));
    f.lcd->setBackMaterial(f.lcd->BackMaterial()); // never ignored
    QCOMPARE(Composed(f.lcd).Compositions(), before + 2);
    // The unlit shade follows the shadow mode: darker by default, then lighter, then as is.
    QCOMPARE(Composed(f.lcd).BackMaterialLD().pixel(0, 0), qRgb(0, 0, 0));
    f.lcd->setMaterialShadowMode(msmLight);
    QCOMPARE(Composed(f.lcd).BackMaterialLD().pixel(0, 0), qRgb(42, 52, 62));
    f.lcd->setMaterialShadowMode(msmNone);
    QCOMPARE(Composed(f.lcd).BackMaterialLD().pixel(0, 0), qRgb(10, 20, 30));
    f.lcd->setBackMaterial(QImage());
    QVERIFY(f.lcd->BackMaterial().isNull());
    QVERIFY(Composed(f.lcd).BackMaterialL().isNull() && Composed(f.lcd).BackMaterialD().isNull() &&
            Composed(f.lcd).BackMaterialLD().isNull());
    QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(50, 4), Pixel(0x00DDDDDD));
    before = Composed(f.lcd).Compositions();
    f.lcd->setForeMaterial(QImage());
    f.lcd->setForeMaterial(QImage());
    QCOMPARE(Composed(f.lcd).Compositions(), before + 2);
}

void TestIndicator::transparentModeSwitchesOpaquePainting() {
    LoadedIndicator f;
    f.lcd->setTransparentMode(tmBackOnly);
    QVERIFY(!f.lcd->testAttribute(Qt::WA_OpaquePaintEvent));
    f.lcd->setTransparentMode(tmAll);
    QVERIFY(!f.lcd->testAttribute(Qt::WA_OpaquePaintEvent));
    f.lcd->setTransparentMode(tmNone);
    QVERIFY(f.lcd->testAttribute(Qt::WA_OpaquePaintEvent));
}

void TestIndicator::rotatedExtent_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0") << 0 << QSize(172, 36);
    QTest::newRow("450") << 450 << QSize(147, 147);
    QTest::newRow("-450") << -450 << QSize(147, 147);
    QTest::newRow("300") << 300 << QSize(167, 117);
    QTest::newRow("900") << 900 << QSize(36, 172);
    QTest::newRow("1800") << 1800 << QSize(172, 36);
    QTest::newRow("3600") << 3600 << QSize(172, 36);
}

void TestIndicator::rotatedExtent() {
    QFETCH(int, angle);
    QFETCH(QSize, size);
    for (const bool shown : {false, true}) {
        LoadedIndicator f;
        f.lcd->move(10, 20);
        if (shown) f.parent.show();
        f.lcd->setIndicatorAngle(angle);
        HandleRefreshes();
        QCOMPARE(Composed(f.lcd).RotatedExtent(), size);
        QCOMPARE(f.lcd->geometry(), QRect(QPoint(10, 20), size));
        QCOMPARE(Composed(f.lcd).CanvasBitmap().size(), size);
        QCOMPARE(f.lcd->IndicatorWidth(), 172);
        QCOMPARE(f.lcd->IndicatorHeight(), 36);
    }
}

void TestIndicator::windowRegionIsTheTurnedIndicator() {
    LoadedIndicator f;
    f.lcd->setIndicatorAngle(450);
    // The corners turned about the indicator's centre, then centred in the 147 x 147 box.
    Tpoints corners{{0, 0}, {172, 0}, {172, 36}, {0, 36}};
    orvex::RotatePointsAbout(corners, 86, 18, 450);
    orvex::OffsetPoints(corners, -12, 55);
    const QRegion expected(QPolygon(corners), Qt::OddEvenFill);
    QVERIFY(SameRegion(f.lcd->mask(), expected));
    QCOMPARE(f.lcd->mask().boundingRect(), expected.boundingRect());
    QVERIFY(!f.lcd->mask().contains(QPoint(0, 0)));
    QVERIFY(f.lcd->mask().contains(QPoint(73, 73)));
}

// A 100 x 1 indicator on its side lies between the pixel centres of its 1-pixel-wide box:
// the window shows none of the control, only the parent.
void TestIndicator::indicatorCoveringNoPixelShowsNone() {
    LoadedIndicator f;
    f.parent.resize(50, 150);
    f.parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    f.parent.setPalette(palette);
    f.lcd->move(10, 10);
    f.lcd->setBackColor(0x000000FF);
    f.lcd->setIndicatorWidth(100);
    f.lcd->setIndicatorHeight(1);
    f.lcd->setIndicatorAngle(900);
    HandleRefreshes();
    QCOMPARE(f.lcd->size(), QSize(1, 100));
    f.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    const QImage shown = f.parent.grab().toImage();
    for (int y = 10; y < 110; y += 9)
        QCOMPARE(shown.pixel(10, y), QColor(Qt::blue).rgb());
}

void TestIndicator::resizingByOthers_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<QSize>("finalSize");
    QTest::addColumn<QSize>("indicator"); // W x H afterwards
    QTest::addColumn<int>("posted");      // compositions left to the posted refresh
    const struct {
        int angle;
        QSize newSize, finalSize, indicator;
        int posted;
    } rows[] = {
        {0, {200, 50}, {200, 50}, {200, 50}, 1},
        {1800, {200, 50}, {200, 50}, {200, 50}, 1},
        {-1800, {200, 50}, {200, 50}, {200, 50}, 1},
        {900, {50, 200}, {50, 200}, {200, 50}, 0},
        {2700, {50, 200}, {50, 200}, {200, 50}, 0},
        {-900, {50, 200}, {50, 200}, {200, 50}, 0},
        {-2700, {50, 200}, {50, 200}, {200, 50}, 0},
        // Putting the window back is itself a resize, which posts once more.
        {300, {250, 90}, {167, 117}, {172, 36}, 2},
    };
    for (const auto& row : rows)
        for (const bool shown : {true, false})
            QTest::addRow("%d %s", row.angle, shown ? "shown" : "hidden")
                << row.angle << row.newSize << row.finalSize << row.indicator << row.posted;
}

// A resize by others reaches W and H at once, whether the control is shown or not: at
// multiples of 1800 a refresh is posted, at odd multiples of 900 the picture is composed
// at once, and at other angles the window is put back.
void TestIndicator::resizingByOthers() {
    QFETCH(int, angle);
    QFETCH(QSize, newSize);
    QFETCH(QSize, finalSize);
    QFETCH(QSize, indicator);
    QFETCH(int, posted);
    const bool shown = QByteArray(QTest::currentDataTag()).endsWith("shown");
    LoadedIndicator f;
    f.parent.resize(400, 400);
    f.parent.show();
    if (!shown) f.lcd->hide();
    f.lcd->setIndicatorAngle(angle);
    HandleRefreshes();
    const QRegion before = f.lcd->mask();
    const int composed = Composed(f.lcd).Compositions();
    f.lcd->resize(newSize);
    QCOMPARE(QSize(f.lcd->IndicatorWidth(), f.lcd->IndicatorHeight()), indicator);
    const int atOnce = Composed(f.lcd).Compositions() - composed;
    HandleRefreshes();
    QCOMPARE(Composed(f.lcd).Compositions() - composed - atOnce, posted);
    if (angle % 900 == 0) QCOMPARE(atOnce, 1 - posted);
    QCOMPARE(f.lcd->size(), finalSize);
    QCOMPARE(Composed(f.lcd).CanvasBitmap().size(), finalSize);
    // The window region follows a new upright or sideways size; an oblique one is kept.
    if (angle % 900 == 0)
        QVERIFY(SameRegion(f.lcd->mask(), QRegion(QRect(QPoint(), finalSize))));
    else
        QVERIFY(SameRegion(f.lcd->mask(), before));
    // A later write works from the new size, not from the one before the resize.
    f.lcd->setIndicatorAngle(angle + 3600);
    QCOMPARE(QSize(f.lcd->IndicatorWidth(), f.lcd->IndicatorHeight()), indicator);
    QCOMPARE(f.lcd->size(), finalSize);
}

void TestIndicator::sizeWritesComposeOnce_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("size");
    QTest::newRow("width") << 0 << QByteArray("IndicatorWidth") << 100 << QSize(100, 36);
    QTest::newRow("height, upside down")
        << 1800 << QByteArray("IndicatorHeight") << 50 << QSize(172, 50);
    QTest::newRow("width, on its side")
        << 900 << QByteArray("IndicatorWidth") << 100 << QSize(36, 100);
    QTest::newRow("width, oblique") << 300 << QByteArray("IndicatorWidth") << 100 << QSize(105, 81);
    QTest::newRow("turned to its side")
        << 0 << QByteArray("IndicatorAngle") << 2700 << QSize(36, 172);
}

// A write of the size or the turn moves the window and composes its picture once, shown or
// not; the refresh the move posts composes nothing more unless something is written before
// it comes.
void TestIndicator::sizeWritesComposeOnce() {
    QFETCH(int, angle);
    QFETCH(QByteArray, name);
    QFETCH(int, value);
    QFETCH(QSize, size);
    for (const bool shown : {false, true}) {
        LoadedIndicator f;
        f.parent.resize(400, 400);
        if (shown) f.parent.show();
        f.lcd->setIndicatorAngle(angle);
        HandleRefreshes();
        const int before = Composed(f.lcd).Compositions();
        f.lcd->setProperty(name.constData(), value);
        HandleRefreshes();
        QCOMPARE(Composed(f.lcd).Compositions(), before + 1);
        QCOMPARE(f.lcd->size(), size);
        QCOMPARE(Composed(f.lcd).CanvasBitmap().size(), size);
    }
    // In a designer, while loading: a cell count written while the designer is off only
    // stores its value. Where the window took a new upright or oblique size, the resize
    // handler posted a refresh, which composes it; on its side it composed at once.
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->BeginLoading();
    lcd->setDesignMode(true);
    lcd->setIndicatorAngle(angle);
    HandleRefreshes();
    const int before = Composed(lcd).Compositions();
    lcd->setProperty(name.constData(), value);
    lcd->setDesignMode(false);
    lcd->setSignNumber(3);
    QCOMPARE(Composed(lcd).Compositions(), before + 1);
    HandleRefreshes();
    const bool posted = lcd->IndicatorAngle() % 1800 != 900;
    QCOMPARE(Composed(lcd).Compositions(), before + (posted ? 2 : 1));
    if (posted) QCOMPARE(Composed(lcd).BlackSet().count + Composed(lcd).GraySet().count, 3 * 8);
}

void TestIndicator::hiddenResizeThenWriteThenRead_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<QSize>("indicator"); // W x H afterwards
    QTest::addColumn<QString>("read");
    const struct {
        int angle;
        QSize newSize, indicator;
    } rows[] = {
        {0, {200, 50}, {200, 50}}, {900, {50, 200}, {200, 50}}, {300, {250, 90}, {172, 36}}};
    for (const auto& row : rows)
        for (const char* read : {"picture", "grab", "render"})
            QTest::addRow("%d, %s", row.angle, read)
                << row.angle << row.newSize << row.indicator << QString::fromLatin1(read);
}

// A hidden control keeps a resize by others from itself until it is shown. A write that
// follows, and a read before any event has reached the control, see the new size all the
// same: the picture, and what grab() and render() paint, are those of a control given that
// size through its properties.
void TestIndicator::hiddenResizeThenWriteThenRead() {
    QFETCH(int, angle);
    QFETCH(QSize, newSize);
    QFETCH(QSize, indicator);
    QFETCH(QString, read);
    LoadedIndicator f;
    f.lcd->setIndicatorAngle(angle);
    f.lcd->hide();
    HandleRefreshes();
    f.lcd->resize(newSize);
    f.lcd->setIndicatorstring(QStringLiteral("1.2"));

    LoadedIndicator reference;
    reference.lcd->setIndicatorAngle(angle);
    reference.lcd->setIndicatorWidth(indicator.width());
    reference.lcd->setIndicatorHeight(indicator.height());
    reference.lcd->setIndicatorstring(QStringLiteral("1.2"));
    HandleRefreshes();
    const auto readOf = [&](TOrvexLiquidIndicator* lcd) {
        if (read == u"picture") return Composed(lcd).CanvasBitmap().copy();
        if (read == u"grab") return lcd->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage target(lcd->size(), QImage::Format_RGB32);
        target.fill(Qt::black);
        lcd->render(&target);
        return target;
    };
    const QImage got = readOf(f.lcd);
    QCOMPARE(got.size(), Composed(reference.lcd).RotatedExtent());
    QCOMPARE(got, readOf(reference.lcd));
    QCOMPARE(QSize(f.lcd->IndicatorWidth(), f.lcd->IndicatorHeight()), indicator);
}

void TestIndicator::enumerationsOutOfRange_data() {
    QTest::addColumn<int>("value");
    for (const int value : {4, 9, 99, 200, -1})
        QTest::addRow("%d", value) << value;
}

// The property system passes any integer on; a value outside the enumeration is ignored,
// the indicator kind's too.
void TestIndicator::enumerationsOutOfRange() {
    QFETCH(int, value);
    LoadedIndicator f;
    f.lcd->setIndicatorstring(QStringLiteral("88"));
    const QImage picture = Composed(f.lcd).CanvasBitmap().copy();
    const QMetaObject& mo = *f.lcd->metaObject();
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        if (!p.isEnumType()) continue;
        // 4 is an enumerator of some enumerations.
        if (p.enumerator().valueToKey(value)) continue;
        const QVariant before = p.read(f.lcd);
        const int composed = Composed(f.lcd).Compositions();
        QVERIFY(p.write(f.lcd, value));
        HandleRefreshes();
        QVERIFY2(p.read(f.lcd) == before, p.name());
        QVERIFY2(Composed(f.lcd).Compositions() == composed, p.name());
    }
    f.lcd->setIndicatorKind(static_cast<TIndicatorKind>(value));
    QCOMPARE(f.lcd->IndicatorKind(), ik7segment);
    QCOMPARE(Composed(f.lcd).CanvasBitmap(), picture);
}

void TestIndicator::sizesTooLargeForAPicture_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cells");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("width at 450") << 450 << 1'000'000 << 36 << 10 << 1.0 << true;
    QTest::newRow("height at 1350") << 1350 << 172 << 1'000'000 << 10 << 1.0 << true;
    QTest::newRow("both at -2250") << -2250 << 900'000 << 900'000 << 10 << 1.0 << true;
    QTest::newRow("width 30000 at 450") << 450 << 30'000 << 36 << 10 << 1.0 << true;
    QTest::newRow("window shape of width 2e7 at 450")
        << 450 << 20'000'000 << 36 << 10 << 1.0 << true;
    // Past the largest window: the window stops at its largest, the indicator keeps its size.
    QTest::newRow("height past the largest window") << 0 << 172 << 20'000'000 << 10 << 1.0 << true;
    QTest::newRow("width past it, on its side") << 900 << 33'686'018 << 36 << 10 << 1.0 << true;
    QTest::newRow("a million cells") << 0 << 172 << 36 << 1'000'000 << 1.0 << true;
    QTest::newRow("every cell an int holds") << 0 << 172 << 36 << INT_MAX << 1.0 << true;
    // The bound itself: 2^26 pixels of work, each cell counted 64 wide on 64 rows at least.
    QTest::newRow("cells at the bound") << 0 << 172 << 36 << 16384 << 1.0 << false;
    QTest::newRow("cells just past it") << 0 << 172 << 36 << 16385 << 1.0 << true;
    QTest::newRow("device pixels at the bound") << 0 << 4096 << 4096 << 10 << 2.0 << false;
    QTest::newRow("device pixels just past it") << 0 << 4096 << 4097 << 10 << 2.0 << true;
    QTest::newRow("control pixels past it at 0.5") << 0 << 8192 << 8193 << 10 << 0.5 << true;
}

// Beyond the largest display nothing of the control is made and it shows nothing of
// itself, while it stays usable: back within the bound, it shows what a fresh control
// shows. At the bound it is composed as ever.
void TestIndicator::sizesTooLargeForAPicture() {
    QFETCH(int, angle);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, cells);
    QFETCH(double, ratio);
    QFETCH(bool, tooLarge);
    LoadedIndicator f;
    f.parent.show();
    f.lcd->setPictureRatio(ratio);
    f.lcd->setIndicatorstring(QStringLiteral("12"));
    f.lcd->setIndicatorAngle(angle);
    f.lcd->setIndicatorWidth(width);
    f.lcd->setIndicatorHeight(height);
    f.lcd->setSignNumber(cells);
    HandleRefreshes();
    QCOMPARE(f.lcd->IndicatorWidth(), width);
    QCOMPARE(f.lcd->IndicatorHeight(), height);
    QCOMPARE(Composed(f.lcd).TooLarge(f.lcd->size(), ratio), tooLarge);
    QCOMPARE(Composed(f.lcd).CanvasBitmap().isNull(), tooLarge);
    // Its window shape covers none of it, or the turned indicator.
    QCOMPARE((f.lcd->mask() & f.lcd->rect()).isEmpty(), tooLarge);
    if (!tooLarge) QCOMPARE(Composed(f.lcd).CanvasBitmap().size(), Private(f.lcd)->PictureSize());
    f.lcd->repaint();
    f.lcd->setIndicatorstring(QStringLiteral("34"));
    QCOMPARE(Composed(f.lcd).CanvasBitmap().isNull(), tooLarge);

    f.lcd->setSignNumber(10);
    f.lcd->setIndicatorWidth(172);
    f.lcd->setIndicatorHeight(36);
    HandleRefreshes();
    LoadedIndicator fresh;
    fresh.lcd->setPictureRatio(ratio);
    fresh.lcd->setIndicatorstring(QStringLiteral("34"));
    fresh.lcd->setIndicatorAngle(angle);
    QCOMPARE(f.lcd->size(), fresh.lcd->size());
    QCOMPARE(Composed(f.lcd).CanvasBitmap(), Composed(fresh.lcd).CanvasBitmap());
    QVERIFY(SameRegion(f.lcd->mask(), fresh.lcd->mask()));
}

void TestIndicator::writesWithoutParentDoNotFail() {
    TOrvexLiquidIndicator lcd;
    lcd.LoadFinished();
    lcd.setIndicatorWidth(100);
    lcd.setIndicatorHeight(40);
    lcd.setIndicatorAngle(300);
    HandleRefreshes();
    QCOMPARE(lcd.size(), Composed(lcd).RotatedExtent());
    QCOMPARE(Composed(lcd).CanvasBitmap().size(), lcd.size());
    QVERIFY(lcd.mask().isEmpty()); // no window to shape

    // A window of its own taken beyond the largest display by a write is painted again, to
    // show nothing of the picture it had.
    lcd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lcd));
    lcd.repaint();
    PaintRegions paints;
    lcd.installEventFilter(&paints);
    lcd.setSignNumber(1 << 20);
    QVERIFY(Composed(lcd).CanvasBitmap().isNull());
    QTRY_COMPARE(paints.painted, QRegion(lcd.rect()));
}

void TestIndicator::hoverEventOrder() {
    LoadedIndicator f;
    f.lcd->setIndicatorstring(QStringLiteral("8"));
    f.lcd->setMouseAction(maColor);
    const QPoint lit = Inside(Composed(f.lcd).BlackSet(), 0);
    const QRgb fore = Pixel(f.lcd->NumberForeColor());
    const QRgb hover = Pixel(f.lcd->NumberForeColor1());
    QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(lit), fore);

    std::vector<std::pair<bool, QRgb>> seen; // Moused and the lit pixel, per event
    const auto record = [&](TOrvexLiquidIndicator* sender) {
        QCOMPARE(sender, f.lcd);
        seen.emplace_back(Composed(sender).Moused(), Composed(sender).CanvasBitmap().pixel(lit));
    };
    f.lcd->onMouseEnter = record;
    f.lcd->onMouseExit = record;

    Enter(f.lcd);
    QCOMPARE(seen.size(), std::size_t(1));
    QVERIFY(seen[0].first);
    QCOMPARE(seen[0].second, fore); // not yet recomposed
    HandleRefreshes();
    QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(lit), hover);

    Leave(f.lcd);
    QCOMPARE(seen.size(), std::size_t(2));
    QVERIFY(!seen[1].first);
    QCOMPARE(seen[1].second, hover);
    HandleRefreshes();
    QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(lit), fore);
}

void TestIndicator::hoverWithoutActionRecomposesTwice() {
    LoadedIndicator f;
    f.lcd->setIndicatorstring(QStringLiteral("12"));
    const QImage picture = Composed(f.lcd).CanvasBitmap().copy();
    const int before = Composed(f.lcd).Compositions();
    Enter(f.lcd);
    HandleRefreshes();
    QVERIFY(Composed(f.lcd).Moused());
    Leave(f.lcd);
    HandleRefreshes();
    QCOMPARE(Composed(f.lcd).Compositions(), before + 2);
    QCOMPARE(Composed(f.lcd).CanvasBitmap(), picture);
}

void TestIndicator::destructionWithPendingRefresh() {
    auto parent = std::make_unique<QWidget>();
    auto* lcd = new TOrvexLiquidIndicator(parent.get());
    lcd->LoadFinished();
    QImage material(8, 8, QImage::Format_ARGB32);
    material.fill(qRgba(1, 2, 3, 128));
    lcd->setBackMaterial(material);
    lcd->setForeMaterial(material);
    lcd->setTransparentMode(tmAll);
    lcd->setColorScheme(csBlack);
    Enter(lcd);
    parent.reset(); // refreshes still pending: they go with the control
    HandleRefreshes();
}

// What a screen reader reads: the text shown, unless the program names the control, whose
// name then stays whatever is shown.
void TestIndicator::accessibleNameFollowsText() {
    LoadedIndicator f;
    f.lcd->setIndicatorstring(QStringLiteral("03:00"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(f.lcd);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("03:00"));
    f.lcd->setIndicatorstring(QStringLiteral("02:59"));
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("02:59"));
    f.lcd->setAccessibleName(QStringLiteral("Time left"));
    f.lcd->setIndicatorstring(QStringLiteral("02:58"));
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Time left"));
    QCOMPARE(reader->textInterface()->text(0, 5), QStringLiteral("02:58"));
}

QTEST_MAIN(TestIndicator)
#include "tst_indicator.moc"
