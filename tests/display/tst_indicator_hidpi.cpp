// The display control on a screen of more device pixels than control pixels: its picture
// is composed at the device's pixels, while its window shape stays in control pixels. The
// test runs with the whole application scaled by 2, as on a HiDPI screen.

#include "MainDisplay.h"
#include "tst_indicator_support.h"

#include <QPaintEvent>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <cmath>

using namespace indicator_test;
using namespace orvex;

namespace {

// The same picture with every pixel doubled: what a screen shows of a picture composed at
// control pixels.
QImage Doubled(const QImage& picture) {
    QImage plain = picture;
    plain.setDevicePixelRatio(1);
    return plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the two same-sized pictures differ.
int DifferentPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Where a level edge of the picture lies between rows: each row that differs from the one
// above, on the column through x.
QList<int> RowEdges(const QImage& picture, int x) {
    QList<int> edges;
    for (int y = 1; y < picture.height(); ++y)
        if (picture.pixel(x, y) != picture.pixel(x, y - 1)) edges << y;
    return edges;
}

QSet<QRgb> Colours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return colours;
}

} // namespace

class TestIndicatorHiDpi : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void composesAtTheScreensPixels();
    void paintsEachDevicePixelOnce();
    void paintsEachDevicePixelOnceAtAnyRatio_data();
    void paintsEachDevicePixelOnceAtAnyRatio();
    void partOfAPictureOfAnotherDensity_data();
    void partOfAPictureOfAnotherDensity();
    void tilesInControlPixels_data();
    void tilesInControlPixels();
    void tileLaidAnewAtAnotherRatio();
    void shapeStaysInControlPixels();
    void lengthsAreScaledAndRounded_data();
    void lengthsAreScaledAndRounded();
    void ratioFollowsTheScreenUnlessSet();
    void repaintsOnlyTheChangedCells_data();
    void repaintsOnlyTheChangedCells();
};

void TestIndicatorHiDpi::initTestCase() {
    // Set for this test through its environment; without it the test proves nothing.
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
}

void TestIndicatorHiDpi::composesAtTheScreensPixels() {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    SetUpMainDisplay(*lcd);
    QCOMPARE(lcd->devicePixelRatioF(), 2.0);
    QCOMPARE(lcd->size(), QSize(193, 65));
    const QImage& picture = Composed(lcd).CanvasBitmap();
    QCOMPARE(picture.size(), QSize(386, 130));
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(Private(lcd)->PictureSize(), picture.size());

    // The same display composed at control pixels, as before, then doubled.
    auto* plain = new TOrvexLiquidIndicator(&parent);
    plain->setPictureRatio(1);
    SetUpMainDisplay(*plain);
    QCOMPARE(Composed(plain).CanvasBitmap().size(), QSize(193, 65));
    const QImage doubled = Doubled(Composed(plain).CanvasBitmap());
    const QImage dense = picture.convertToFormat(QImage::Format_RGB32);
    // The colours are the same ones; only where the edges lie differs, by whole device
    // pixels along the slanted segment ends and the bevels' odd widths.
    QCOMPARE(Colours(dense), Colours(doubled));
    QVERIFY2(DifferentPixels(dense, doubled) > 200,
             qPrintable(QString::number(DifferentPixels(dense, doubled))));
    // The outer bevel, 1 control pixel wide, is 2 device pixels wide; the inner one 4: the
    // column through the middle of the top edge changes colour at the same rows as in the
    // doubled picture, so the frame is not moved.
    QCOMPARE(RowEdges(dense, 193).mid(0, 2), RowEdges(doubled, 193).mid(0, 2));
    // A picture composed at 2 has an edge on an odd device row somewhere; a doubled one
    // never has.
    bool oddEdge = false;
    for (int x = 0; x < dense.width() && !oddEdge; ++x)
        for (const int y : RowEdges(dense, x))
            oddEdge = oddEdge || y % 2 == 1;
    QVERIFY(oddEdge);
    for (int x = 0; x < doubled.width(); ++x)
        for (const int y : RowEdges(doubled, x))
            QVERIFY(y % 2 == 0);
}

// On screen, each device pixel of the window shows exactly its pixel of the picture, also
// through the clip region of the transparent modes.
void TestIndicatorHiDpi::paintsEachDevicePixelOnce() {
    QWidget parent;
    parent.resize(260, 120);
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->move(10, 20);
    lcd->LoadFinished();
    lcd->setIndicatorstring(QStringLiteral("8.8:"));
    for (const auto mode : {tmNone, tmAll}) {
        lcd->setTransparentMode(mode);
        const QImage screen = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), QSize(520, 240));
        const QImage picture = Composed(lcd).CanvasBitmap().convertToFormat(QImage::Format_RGB32);
        // Where the picture is not copied, the control's own background shows.
        const QRgb background = lcd->palette().window().color().rgb();
        const QRegion shown =
            Composed(lcd).hasClipRGN() ? Composed(lcd).ClipRGN() : QRegion(picture.rect());
        int mismatches = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb expected =
                    shown.contains(QPoint(x, y)) ? picture.pixel(x, y) : background;
                mismatches += screen.pixel(20 + x, 40 + y) != expected;
            }
        QCOMPARE(mismatches, 0);
    }
}

void TestIndicatorHiDpi::paintsEachDevicePixelOnceAtAnyRatio_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<TTransparentMode>("mode");
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
        for (const auto mode : {tmNone, tmBackOnly, tmAll})
            QTest::addRow("%g, mode %d", ratio, int(mode)) << ratio << mode;
}

// Painted onto a surface of any density, fractional ones included, each device pixel of
// the control shows its pixel of a picture composed at that density, or, in the transparent
// modes, the control's background where the clip region leaves the picture out: the clip's
// rectangles land exactly, side by side, in device pixels. Where the control's position
// falls between device pixels, its picture starts on the nearest one.
void TestIndicatorHiDpi::paintsEachDevicePixelOnceAtAnyRatio() {
    QFETCH(double, ratio);
    QFETCH(TTransparentMode, mode);
    QWidget parent;
    parent.resize(260, 240);
    // Upright, and turned so that the clip region is many small rectangles; at odd places,
    // which fall between device pixels at the fractional ratios.
    const std::pair<QPoint, int> placements[] = {{{10, 22}, 0}, {{41, 63}, 300}, {{9, 201}, 0}};
    std::vector<TOrvexLiquidIndicator*> controls;
    for (const auto& [pos, angle] : placements) {
        auto* lcd = new TOrvexLiquidIndicator(&parent);
        lcd->move(pos);
        lcd->setPictureRatio(ratio);
        lcd->LoadFinished();
        lcd->setIndicatorstring(QStringLiteral("8.8:1"));
        lcd->setIndicatorAngle(angle);
        lcd->setTransparentMode(mode);
        controls.push_back(lcd);
    }
    HandleRefreshes();

    QImage screen((QSizeF(parent.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::transparent);
    parent.render(&screen);
    screen = screen.convertToFormat(QImage::Format_RGB32);
    for (const TOrvexLiquidIndicator* lcd : controls) {
        const QImage picture = Composed(lcd).CanvasBitmap().convertToFormat(QImage::Format_RGB32);
        const QRgb background = lcd->palette().window().color().rgb();
        const QRegion shown =
            Composed(lcd).hasClipRGN() ? Composed(lcd).ClipRGN() : QRegion(picture.rect());
        // Outside the window shape (the turned indicator) the parent shows; only device
        // pixels well inside it are compared.
        const QRegion shape = lcd->mask();
        const QPoint at = (QPointF(lcd->pos()) * ratio).toPoint();
        int compared = 0;
        int mismatches = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRect around(QPoint(qFloor(x / ratio) - 1, qFloor(y / ratio) - 1),
                                   QPoint(qCeil((x + 1) / ratio), qCeil((y + 1) / ratio)));
                if ((shape & around) != QRegion(around)) continue;
                const QRgb expected =
                    shown.contains(QPoint(x, y)) ? picture.pixel(x, y) : background;
                ++compared;
                mismatches += screen.pixel(at + QPoint(x, y)) != expected;
            }
        QVERIFY(compared > picture.width() * picture.height() / 5);
        QCOMPARE(mismatches, 0);
    }
}

void TestIndicatorHiDpi::partOfAPictureOfAnotherDensity_data() {
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 1.5, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// On a surface of another density than its picture's (a ratio set for the picture, or a
// screen changed before the refresh), a part that a paint event exposes shows what the
// whole picture painted there shows.
void TestIndicatorHiDpi::partOfAPictureOfAnotherDensity() {
    QFETCH(double, ratio);
    LoadedIndicator f;
    f.lcd->setPictureRatio(ratio);
    f.lcd->setIndicatorstring(QStringLiteral("8.8:1"));
    const auto surface = [&] {
        QImage image(f.lcd->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        return image;
    };
    QImage whole = surface();
    f.lcd->render(&whole);
    const QRect part(61, 9, 80, 20);
    QImage partly = surface();
    f.lcd->render(&partly, part.topLeft(), QRegion(part));
    const QRect devicePart(part.topLeft() * 2, part.size() * 2);
    QCOMPARE(DifferentPixels(partly.copy(devicePart), whole.copy(devicePart)), 0);
}

void TestIndicatorHiDpi::tilesInControlPixels_data() {
    QTest::addColumn<double>("ratio"); // 0: the screen's, 2
    QTest::newRow("screen, 2") << 0.0;
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// A tiled material is measured in control pixels, as every length of the control: a 40 x 40
// tile repeats every 40 control pixels whatever the density, each device pixel showing the
// material pixel under its centre.
void TestIndicatorHiDpi::tilesInControlPixels() {
    QFETCH(double, ratio);
    LoadedIndicator f;
    if (ratio > 0) f.lcd->setPictureRatio(ratio);
    const double r = f.lcd->PictureRatio();
    QImage back(40, 40, QImage::Format_RGB32);
    QImage fore(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            back.setPixel(x, y, qRgb(x * 6, y * 6, 100));
            fore.setPixel(x, y, qRgb(100, x * 6, y * 6));
        }
    f.lcd->setMaterialMode(mmTile);
    f.lcd->setForeMaterialMode(mmTile);
    f.lcd->setBackMaterial(back);
    f.lcd->setForeMaterial(fore);
    f.lcd->setIndicatorstring(QStringLiteral("8"));
    const QImage& picture = Composed(f.lcd).CanvasBitmap();
    const auto under = [&](const QImage& tile, QPoint p) {
        return tile.pixel(qFloor((p.x() + 0.5) / r) % 40, qFloor((p.y() + 0.5) / r) % 40);
    };
    // The first row of the gap between the bevels and the cells shows the background.
    const int bevel = qRound(2 * r);
    const int y = 2 * bevel;
    for (int x = y; x < picture.width() - y; ++x)
        QCOMPARE(picture.pixel(x, y), under(back, {x, y}));
    const QPoint lit = Inside(Composed(f.lcd).BlackSet(), 0);
    QCOMPARE(picture.pixel(lit), under(fore, lit));
}

// A window moved to a screen of another density, and resized, can get a picture of the
// same size in device pixels as before; the tile it shows is still measured in control
// pixels, as a control made there shows it.
void TestIndicatorHiDpi::tileLaidAnewAtAnotherRatio() {
    QImage back(150, 60, QImage::Format_RGB32);
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            back.setPixel(x, y, qRgb(x, y * 4, (x * y) % 256));
    const auto tiled = [&](TOrvexLiquidIndicator& lcd) {
        lcd.setMaterialMode(mmTile);
        lcd.setBackMaterial(back);
    };
    LoadedIndicator moved;
    moved.lcd->setPictureRatio(1.25);
    moved.lcd->setIndicatorWidth(80);
    moved.lcd->setIndicatorHeight(32);
    tiled(*moved.lcd);
    QCOMPARE(Composed(moved.lcd).CanvasBitmap().size(), QSize(100, 40));
    moved.lcd->setPictureRatio(1);
    moved.lcd->setIndicatorWidth(100);
    moved.lcd->setIndicatorHeight(40);
    LoadedIndicator there;
    there.lcd->setPictureRatio(1);
    there.lcd->setIndicatorWidth(100);
    there.lcd->setIndicatorHeight(40);
    tiled(*there.lcd);
    QCOMPARE(Composed(moved.lcd).CanvasBitmap(), Composed(there.lcd).CanvasBitmap());
}

// What the pointer hits and where the parent shows through stays in control pixels.
void TestIndicatorHiDpi::shapeStaysInControlPixels() {
    QWidget parent;
    auto* dense = new TOrvexLiquidIndicator(&parent);
    auto* plain = new TOrvexLiquidIndicator(&parent);
    plain->setPictureRatio(1);
    for (TOrvexLiquidIndicator* lcd : {dense, plain}) {
        lcd->LoadFinished();
        lcd->setIndicatorAngle(450);
    }
    QCOMPARE(dense->size(), QSize(147, 147));
    QCOMPARE(Private(dense)->PictureSize(), QSize(294, 294));
    QVERIFY(!dense->mask().isEmpty());
    QCOMPARE(dense->mask(), plain->mask());
}

void TestIndicatorHiDpi::lengthsAreScaledAndRounded_data() {
    QTest::addColumn<double>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
    QTest::newRow("3") << 3.0;
}

// At any ratio the picture is the one a control at ratio 1 composes for every length
// scaled by the ratio and rounded (halves away from zero).
void TestIndicatorHiDpi::lengthsAreScaledAndRounded() {
    QFETCH(double, ratio);
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->setPictureRatio(ratio);
    SetUpMainDisplay(*lcd);
    lcd->setIndicatorstring(QStringLiteral("1.2:5"));

    auto* scaled = new TOrvexLiquidIndicator(&parent);
    scaled->setPictureRatio(1);
    SetUpMainDisplay(*scaled);
    scaled->setIndicatorWidth(qRound(193 * ratio));
    scaled->setIndicatorHeight(qRound(65 * ratio));
    scaled->setIndicatorGap(qRound(4 * ratio));
    scaled->setOuterBevelWidth(qRound(1 * ratio));
    scaled->setInnerBevelWidth(qRound(2 * ratio));
    scaled->setIndicatorstring(QStringLiteral("1.2:5"));

    QCOMPARE(lcd->size(), QSize(193, 65));
    QCOMPARE(Composed(lcd).CanvasBitmap().size(), QSize(qRound(193 * ratio), qRound(65 * ratio)));
    QCOMPARE(Composed(lcd).CanvasBitmap().devicePixelRatio(), ratio);
    QCOMPARE(Composed(lcd).CanvasBitmap().size(), Composed(scaled).CanvasBitmap().size());
    QCOMPARE(Composed(lcd).BlackSet().points, Composed(scaled).BlackSet().points);
    QCOMPARE(Composed(lcd).GraySet().points, Composed(scaled).GraySet().points);
    QCOMPARE(Composed(lcd).BevelFaces().size(), Composed(scaled).BevelFaces().size());
    for (std::size_t i = 0; i < Composed(lcd).BevelFaces().size(); ++i)
        QCOMPARE(Composed(lcd).BevelFaces()[i].points, Composed(scaled).BevelFaces()[i].points);
    QImage picture = Composed(lcd).CanvasBitmap();
    picture.setDevicePixelRatio(1);
    QCOMPARE(picture, Composed(scaled).CanvasBitmap());
}

void TestIndicatorHiDpi::ratioFollowsTheScreenUnlessSet() {
    LoadedIndicator c;
    QCOMPARE(c.lcd->PictureRatio(), 2.0);
    c.lcd->setPictureRatio(1.5);
    QCOMPARE(Composed(c.lcd).CanvasBitmap().size(), QSize(258, 54));
    const int compositions = Composed(c.lcd).Compositions();
    c.lcd->setPictureRatio(1.5);
    QCOMPARE(Composed(c.lcd).Compositions(), compositions);
    // Nothing that is not a positive ratio can be set: the screen's ratio holds again.
    for (const double bad : {0.0, -1.0, std::nan(""), double(INFINITY)}) {
        c.lcd->setPictureRatio(1.5);
        c.lcd->setPictureRatio(bad);
        QCOMPARE(c.lcd->PictureRatio(), 2.0);
        QCOMPARE(Composed(c.lcd).CanvasBitmap().size(), QSize(344, 72));
    }
}

void TestIndicatorHiDpi::repaintsOnlyTheChangedCells_data() {
    QTest::addColumn<double>("ratio"); // 0: the screen's, 2
    QTest::addColumn<TTransparentMode>("mode");
    for (const double ratio : {0.0, 1.0, 1.25, 1.5, 1.75})
        for (const auto mode : {tmNone, tmBackOnly})
            QTest::addRow("%g, mode %d", ratio, int(mode)) << ratio << mode;
}

// A new text on shown controls repaints only the cells that changed, and those wholly: the
// picture painted over an earlier one only where the control asked to be repainted equals
// the whole new picture, in every device pixel, at fractional densities and at odd places
// too.
void TestIndicatorHiDpi::repaintsOnlyTheChangedCells() {
    QFETCH(double, ratio);
    QFETCH(TTransparentMode, mode);
    QWidget parent;
    parent.resize(260, 240);
    const std::pair<QPoint, int> placements[] = {{{10, 22}, 0}, {{41, 63}, 300}};
    std::vector<TOrvexLiquidIndicator*> controls;
    for (const auto& [pos, angle] : placements) {
        auto* lcd = new TOrvexLiquidIndicator(&parent);
        lcd->move(pos);
        if (ratio > 0) lcd->setPictureRatio(ratio);
        lcd->LoadFinished();
        lcd->setIndicatorstring(QStringLiteral("8.8:1"));
        lcd->setIndicatorAngle(angle);
        lcd->setTransparentMode(mode);
        controls.push_back(lcd);
    }
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    HandleRefreshes();
    parent.repaint(); // nothing left to be painted
    const double scale = ratio > 0 ? ratio : 2;
    const auto screen = [&] {
        QImage image((QSizeF(parent.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        return image;
    };
    QImage repainted = screen();
    parent.render(&repainted);

    std::vector<std::unique_ptr<PaintRegions>> regions;
    for (TOrvexLiquidIndicator* lcd : controls) {
        regions.push_back(std::make_unique<PaintRegions>());
        lcd->installEventFilter(regions.back().get());
        lcd->setIndicatorstring(QStringLiteral("8.8:7"));
    }
    QRegion painted;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QTRY_VERIFY(!regions[i]->painted.isEmpty());
        const QRegion& own = regions[i]->painted;
        // One cell of five, and a little around it.
        QVERIFY2(own.boundingRect().width() * 3 < controls[i]->width() ||
                     own.boundingRect().height() * 3 < controls[i]->height(),
                 qPrintable(QStringLiteral("%1 x %2")
                                .arg(own.boundingRect().width())
                                .arg(own.boundingRect().height())));
        painted += own.translated(controls[i]->pos());
    }
    // What the window repaints: the parent and the controls, there only.
    parent.render(&repainted, painted.boundingRect().topLeft(), painted);
    QImage whole = screen();
    parent.render(&whole);
    QCOMPARE(DifferentPixels(repainted, whole), 0);
}

QTEST_MAIN(TestIndicatorHiDpi)
#include "tst_indicator_hidpi.moc"
