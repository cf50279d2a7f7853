// The display control's picture: colours and schemes, bevels, materials, the lit and
// unlit sets, the clip region of the transparent modes and the copy to the screen.

#include "Bevels.h"
#include "MainDisplay.h"
#include "OrvexColors.h"
#include "tst_indicator_support.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QTest>

using namespace indicator_test;
using namespace orvex;

namespace {

// Every pixel of the picture that has the given colour.
QRegion PixelsOf(const QImage& image, QRgb color) {
    QRegion region;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color) region += QRect(x, y, 1, 1);
    return region;
}

QRegion FacesOf(const TOrvexLiquidIndicator& lcd) {
    QRegion region;
    for (const auto& face : Composed(lcd).BevelFaces())
        region +=
            QRegion(QPolygon(Tpoints(face.points.begin(), face.points.end())), Qt::OddEvenFill);
    return region;
}

// A material whose left half is one colour and right half another.
QImage TwoColourMaterial(QRgb left, QRgb right) {
    QImage material(10, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            material.setPixel(x, y, x < 5 ? left : right);
    return material;
}

// A parent that paints its whole area in one colour of its own.
class PaintingParent : public QWidget {
  public:
    explicit PaintingParent(QRgb color) : color_(color) {}

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(color_)); }

  private:
    QRgb color_;
};

// A material whose every pixel differs from its neighbours, mid-grey so that shades of it
// are not cut at 0 or 255.
QImage GradientMaterial(int w, int h) {
    QImage material(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            material.setPixel(x, y, qRgb(80 + 10 * x, 80 + 15 * y, 100));
    return material;
}

// A palette picture larger than the default display, so that only the pixels it shows are
// picked out of it. The indices follow a pattern that reads otherwise from the other end of
// a byte, and may run past the colours given.
QImage PaletteMaterial(QImage::Format format, const QList<QRgb>& colours) {
    QImage material(200, 50, format);
    material.setColorTable(colours);
    for (int y = 0; y < material.height(); ++y)
        for (int x = 0; x < material.width(); ++x) {
            if (format == QImage::Format_Indexed8)
                material.scanLine(y)[x] = uchar((x + 7 * y) % 256); // Qt refuses a missing colour
            else
                material.setPixel(x, y, uint((x + y) % 3 == 0));
        }
    return material;
}

// The palette picture as 32 bits per pixel, read pixel by pixel; an index past its colours
// shows as the grey of that index out of the palette's levels.
QImage AsRGB32(const QImage& material) {
    const QList<QRgb> colours = material.colorTable();
    const int levels = material.depth() == 1 ? 2 : 256;
    QImage rgb(material.size(), QImage::Format_RGB32);
    for (int y = 0; y < material.height(); ++y)
        for (int x = 0; x < material.width(); ++x) {
            const int index = material.pixelIndex(x, y);
            const int grey = 255 * index / (levels - 1);
            rgb.setPixel(x, y, index < colours.size() ? colours[index] : qRgb(grey, grey, grey));
        }
    return rgb;
}

QRgb Shifted(QRgb c, int amount) {
    const auto f = [amount](int v) { return qBound(0, v + amount, 255); };
    return qRgb(f(qRed(c)), f(qGreen(c)), f(qBlue(c)));
}

} // namespace

class TestIndicatorPaint : public QObject {
    Q_OBJECT

  private slots:
    void lighterAndDarker_data();
    void lighterAndDarker();
    void systemColoursFollowThePalette();
    void schemesSetFiveColours();
    void darkenAndLightenBytes();
    void materialShades_data();
    void materialShades();
    void drawMaterialTilesAndStretches();
    void drawMaterialAsThePainterDid_data();
    void drawMaterialAsThePainterDid();
    void drawMaterialReachesTheFarEnd_data();
    void drawMaterialReachesTheFarEnd();
    void drawMaterialInSpansOnly();
    void facingCase_data();
    void facingCase();
    void bevelTrapezoidsOfTheMainDisplay();
    void bevelShadingFollowsTheTurn_data();
    void bevelShadingFollowsTheTurn();
    void pixelsWhereTheRulesPutThem_data();
    void pixelsWhereTheRulesPutThem();
    void hoverColour();
    void clipRegionByTransparentMode();
    void paintCopiesOnlyTheClipRegion();
    void backMaterialAndItsShades();
    void foreMaterialTiled();
    void materialWithoutHeightPaintsNothing();
    void materialsAreOpaqueAndUnscaled();
    void materialAsTheSamePictureInRGB32_data();
    void materialAsTheSamePictureInRGB32();
    void pictureIndependentOfEarlierOnes_data();
    void pictureIndependentOfEarlierOnes();
    void explicitColourIsItsLowBytes();
    void ringShadesAtTurnsAndDiagonals_data();
    void ringShadesAtTurnsAndDiagonals();
    void backMaterialTiledInAComposition();
    void largeMaterialAsDrawnDirectly();
};

void TestIndicatorPaint::lighterAndDarker_data() {
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("lighter");
    QTest::addColumn<TColor>("darker");
    QTest::newRow("silver") << TColor(0x00DDDDDD) << TColor(0x00FDFDFD) << TColor(0x00BDBDBD);
    QTest::newRow("red") << TColor(0x000000FF) << TColor(0x002020FF) << TColor(0x000000DF);
    QTest::newRow("white") << TColor(0x00FFFFFF) << TColor(0x00FFFFFF) << TColor(0x00DFDFDF);
    QTest::newRow("near black") << TColor(0x00101010) << TColor(0x00303030) << TColor(0);
    QTest::newRow("edges 223 and 32")
        << TColor(0x0020DF21) << TColor(0x0040FF41) << TColor(0x0000BF01);
}

void TestIndicatorPaint::lighterAndDarker() {
    QFETCH(TColor, color);
    QFETCH(TColor, lighter);
    QFETCH(TColor, darker);
    QCOMPARE(LighterColor(color), lighter);
    QCOMPARE(DarkerColor(color), darker);
}

void TestIndicatorPaint::systemColoursFollowThePalette() {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(100, 150, 200));
    palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
    QApplication::setPalette(palette);
    QCOMPARE(ColorToRGB(clBtnFace), TColor(0x00C89664));
    QCOMPARE(ColorToRGB(clWindowText), TColor(0x00030201));
    QCOMPARE(ColorToRGB(clBlue), clBlue);
    QCOMPARE(LighterColor(clBtnFace), TColor(0x00E8B684));
    QCOMPARE(DarkerColor(clBtnFace), TColor(0x00A87644));

    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    SetUpMainDisplay(*lcd);
    const QImage& picture = Composed(lcd).CanvasBitmap();
    QCOMPARE(picture.pixel(100, 0), qRgb(132, 182, 232)); // raised outer top
    QCOMPARE(picture.pixel(100, 64), qRgb(68, 118, 168)); // its bottom
    QCOMPARE(picture.pixel(100, 5), qRgb(100, 150, 200)); // the gap
    QCOMPARE(picture.pixel(Inside(Composed(lcd).BlackSet(), 0)), qRgb(1, 2, 3));
    QApplication::setPalette(saved);
}

void TestIndicatorPaint::schemesSetFiveColours() {
    const SchemeColors plasma = ColorsOfScheme(csInvPlasma);
    QCOMPARE(plasma.backColor, TColor(0x0048BFFF));
    QCOMPARE(plasma.bevelColor, TColor(0x0048BFFF));
    QCOMPARE(plasma.numberBackColor, TColor(0x0057A3F7));
    QCOMPARE(plasma.numberForeColor, TColor(0x00000080));
    QCOMPARE(plasma.numberForeColor1, TColor(0x002747FC));
    // The silver scheme is the construction default, and a scheme touches nothing else.
    LoadedIndicator f;
    f.lcd->setColorScheme(csOrvex);
    f.lcd->setColorScheme(csSilver);
    TOrvexLiquidIndicator fresh;
    for (const char* name : {"BackColor", "BevelColor", "NumberBackColor", "NumberForeColor",
                             "NumberForeColor1", "InnerBevel", "MaterialMode"})
        QCOMPARE(f.lcd->property(name), fresh.property(name));
}

void TestIndicatorPaint::darkenAndLightenBytes() {
    // Three pixels a row: nine colour bytes, then three alignment bytes.
    QImage bitmap(3, 2, QImage::Format_BGR888);
    QCOMPARE(bitmap.bytesPerLine(), 12);
    const uchar bytes[12] = {0, 1, 63, 64, 65, 66, 190, 191, 255, 0x77, 0x77, 0x77};
    for (int y = 0; y < 2; ++y)
        std::copy(std::begin(bytes), std::end(bytes), bitmap.scanLine(y));
    QImage dark = bitmap;
    DarkenBitmap(dark, 64);
    QImage light = bitmap;
    LightenBitmap(light, 64);
    const uchar darkBytes[12] = {0, 0, 0, 0, 1, 2, 126, 127, 191, 0x77, 0x77, 0x77};
    const uchar lightBytes[12] = {64, 65, 127, 128, 129, 130, 254, 255, 255, 0x77, 0x77, 0x77};
    for (int y = 0; y < 2; ++y) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(dark.constScanLine(y)), 12),
                 QByteArray(reinterpret_cast<const char*>(darkBytes), 12));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(light.constScanLine(y)), 12),
                 QByteArray(reinterpret_cast<const char*>(lightBytes), 12));
    }

    // 32 bits a pixel, as the shades are kept: red, green and blue alike, the fourth byte
    // left as it is.
    QImage wide(2, 1, QImage::Format_ARGB32);
    wide.setPixel(0, 0, qRgba(0, 64, 65, 7));
    wide.setPixel(1, 0, qRgba(191, 190, 255, 255));
    QImage darkWide = wide;
    DarkenBitmap(darkWide, 64);
    QImage lightWide = wide;
    LightenBitmap(lightWide, 64);
    QCOMPARE(darkWide.pixel(0, 0), qRgba(0, 0, 1, 7));
    QCOMPARE(darkWide.pixel(1, 0), qRgba(127, 126, 191, 255));
    QCOMPARE(lightWide.pixel(0, 0), qRgba(64, 128, 129, 7));
    QCOMPARE(lightWide.pixel(1, 0), qRgba(255, 254, 255, 255));
}

void TestIndicatorPaint::materialShades_data() {
    QTest::addColumn<TMaterialShadowMode>("mode");
    QTest::addColumn<int>("unlitShift");
    QTest::newRow("dark") << msmDark << -32;
    QTest::newRow("light") << msmLight << 32;
    QTest::newRow("none") << msmNone << 0;
}

void TestIndicatorPaint::materialShades() {
    QFETCH(TMaterialShadowMode, mode);
    QFETCH(int, unlitShift);
    QImage material(5, 3, QImage::Format_RGB32);
    material.fill(qRgb(200, 100, 20)); // red, green, blue
    const MaterialShades shades = MakeMaterialShades(material, mode);
    // In the format the picture is painted in, so that drawing them converts nothing.
    for (const QImage* shade : {&shades.dark, &shades.light, &shades.unlit}) {
        QCOMPARE(shade->format(), QImage::Format_RGB32);
        QCOMPARE(shade->size(), QSize(5, 3));
    }
    QCOMPARE(shades.unlit.pixel(0, 0), Shifted(qRgb(200, 100, 20), unlitShift));
    QCOMPARE(shades.dark.pixel(4, 2), qRgb(136, 36, 0));
    QCOMPARE(shades.light.pixel(4, 2), qRgb(255, 164, 84));
    QCOMPARE(material.pixel(0, 0), qRgb(200, 100, 20)); // the material itself is untouched

    const MaterialShades none = MakeMaterialShades(QImage(), mode);
    QVERIFY(none.dark.isNull() && none.light.isNull() && none.unlit.isNull());
}

void TestIndicatorPaint::drawMaterialTilesAndStretches() {
    QImage material(10, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            material.setPixel(x, y, qRgb(x * 20, y * 20, 7));
    for (const int size : {25, 20}) {
        QImage canvas(size, size, QImage::Format_RGB32);
        canvas.fill(0xff000000);
        DrawMaterial(canvas, material, mmTile);
        for (const QPoint p :
             {QPoint(0, 0), QPoint(13, 4), QPoint(size - 1, size - 1), QPoint(21 % size, 9)})
            QCOMPARE(canvas.pixel(p), material.pixel(p.x() % 10, p.y() % 10));
    }
    QImage canvas(40, 20, QImage::Format_RGB32);
    DrawMaterial(canvas, material, mmStretch);
    QCOMPARE(canvas.pixel(0, 0), material.pixel(0, 0));
    QCOMPARE(canvas.pixel(39, 19), material.pixel(9, 9));
    QCOMPARE(canvas.pixel(21, 11), material.pixel(5, 5));
}

void TestIndicatorPaint::drawMaterialAsThePainterDid_data() {
    QTest::addColumn<QSize>("material");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("7x5 over the default picture") << QSize(7, 5) << QSize(172, 36);
    QTest::newRow("halved") << QSize(40, 20) << QSize(20, 10);
    QTest::newRow("shrunk by 7 and 3") << QSize(301, 97) << QSize(43, 32);
    QTest::newRow("2 wide over an odd width") << QSize(2, 3) << QSize(544, 46);
    QTest::newRow("one pixel over a column") << QSize(1, 1) << QSize(1, 300);
    QTest::newRow("wider than 2^15") << QSize(13, 3) << QSize(40000, 2);
}

// Stretched, every pixel is the one Qt's painter puts there, as materials were always
// drawn; tiled, the material pixel at the position modulo its size.
void TestIndicatorPaint::drawMaterialAsThePainterDid() {
    QFETCH(QSize, material);
    QFETCH(QSize, picture);
    const QImage tile = GradientMaterial(material.width(), material.height());
    QImage painted(picture, QImage::Format_RGB32);
    {
        QPainter p(&painted);
        p.drawImage(painted.rect(), tile);
    }
    QImage drawn(picture, QImage::Format_RGB32);
    DrawMaterial(drawn, tile, mmStretch);
    if (picture.width() <= 0x7fff) QCOMPARE(drawn, painted);
    DrawMaterial(drawn, tile, mmTile);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            QCOMPARE(drawn.pixel(x, y), tile.pixel(x % tile.width(), y % tile.height()));
}

void TestIndicatorPaint::drawMaterialReachesTheFarEnd_data() {
    QTest::addColumn<TMaterialMode>("mode");
    QTest::newRow("stretched") << mmStretch;
    QTest::newRow("tiled") << mmTile;
}

// Qt's raster engine paints no further than 2^23 - 1 pixels; the material reaches the last
// column of a picture wider than that.
void TestIndicatorPaint::drawMaterialReachesTheFarEnd() {
    QFETCH(TMaterialMode, mode);
    const int width = (1 << 23) + 3;
    QImage picture(width, 1, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    const QImage material = TwoColourMaterial(qRgb(0, 200, 0), qRgb(0, 0, 200));
    DrawMaterial(picture, material, mode);
    const QRgb last = picture.pixel(width - 1, 0);
    QCOMPARE(last, mode == mmTile ? material.pixel((width - 1) % 10, 0) : qRgb(0, 0, 200));
    QCOMPARE(PixelsOf(picture.copy(width - 2000, 0, 2000, 1), qRgb(255, 0, 0)), QRegion());
}

// Inside the spans the material is as if laid over the whole picture; outside them the
// picture keeps its pixels, also where a span runs past its edges.
void TestIndicatorPaint::drawMaterialInSpansOnly() {
    const QImage tile = GradientMaterial(7, 5);
    const SpanList spans{{-1, 0, 9}, {0, -5, 4}, {3, 10, 200}, {4, 2, 3}, {39, 0, 50}, {40, 0, 9}};
    for (const TMaterialMode mode : {mmStretch, mmTile}) {
        QImage whole(60, 40, QImage::Format_RGB32);
        DrawMaterial(whole, tile, mode);
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(qRgb(1, 2, 3));
        DrawMaterial(picture, tile, mode, spans);
        QImage expected(60, 40, QImage::Format_RGB32);
        expected.fill(qRgb(1, 2, 3));
        CopySpans(expected, whole, spans);
        QCOMPARE(picture, expected);
    }
}

void TestIndicatorPaint::facingCase_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<FacingCase>("facing");
    const std::pair<int, FacingCase> rows[] = {
        {0, FacingCase::Upright},
        {449, FacingCase::Upright},
        {450, FacingCase::QuarterLeft},
        {900, FacingCase::QuarterLeft},
        {1350, FacingCase::QuarterLeft},
        {1351, FacingCase::UpsideDown},
        {2249, FacingCase::UpsideDown},
        {2250, FacingCase::QuarterRight},
        {3150, FacingCase::QuarterRight},
        {3151, FacingCase::Upright},
        {-450, FacingCase::QuarterRight},
        {-449, FacingCase::Upright},
        {3600 + 450, FacingCase::QuarterLeft},
        {-3600 - 1800, FacingCase::UpsideDown},
    };
    for (const auto& [angle, facing] : rows)
        QTest::addRow("%d", angle) << angle << facing;
}

void TestIndicatorPaint::facingCase() {
    QFETCH(int, angle);
    QFETCH(FacingCase, facing);
    QCOMPARE(FacingCaseOf(angle), facing);
}

void TestIndicatorPaint::bevelTrapezoidsOfTheMainDisplay() {
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    SetUpMainDisplay(*lcd);
    const auto& faces = Composed(lcd).BevelFaces();
    QCOMPARE(faces.size(), std::size_t(8));
    using T = Trapezoid;
    // Raised outer ring: Top and Left light first, then Bottom and Right dark.
    QCOMPARE(faces[0].points, (T{QPoint(0, 0), {193, 0}, {192, 1}, {1, 1}}));
    QVERIFY(faces[0].light && faces[1].light && !faces[2].light && !faces[3].light);
    // Sunk inner ring: Top and Left dark, Bottom and Right light.
    QCOMPARE(faces[4].points, (T{QPoint(1, 1), {192, 1}, {190, 3}, {3, 3}}));
    QCOMPARE(faces[7].points, (T{QPoint(192, 64), {190, 62}, {190, 3}, {192, 1}}));
    QVERIFY(!faces[4].light && !faces[5].light && faces[6].light && faces[7].light);
}

void TestIndicatorPaint::bevelShadingFollowsTheTurn_data() {
    QTest::addColumn<int>("angle");
    for (const int angle : {0, 900, 1800, 2700, -900})
        QTest::addRow("%d", angle) << angle;
}

// Whatever the turn, a raised ring is light along the top and left of the screen.
void TestIndicatorPaint::bevelShadingFollowsTheTurn() {
    QFETCH(int, angle);
    LoadedIndicator f;
    f.lcd->setInnerBevel(bkNone);
    f.lcd->setIndicatorAngle(angle);
    const QImage& picture = Composed(f.lcd).CanvasBitmap();
    const int w = picture.width();
    const int h = picture.height();
    const QRgb light = qRgb(253, 253, 253);
    const QRgb dark = qRgb(189, 189, 189);
    QCOMPARE(picture.pixel(w / 2, 0), light);
    QCOMPARE(picture.pixel(0, h / 2), light);
    QCOMPARE(picture.pixel(w / 2, h - 1), dark);
    QCOMPARE(picture.pixel(w - 1, h / 2), dark);
}

void TestIndicatorPaint::pixelsWhereTheRulesPutThem_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<TIndicatorKind>("kind");
    QTest::newRow("upright nine-segment") << 0 << ik9segment;
    QTest::newRow("turned 150 seven-segment") << 150 << ik7segment;
    QTest::newRow("turned 450 dot matrix") << 450 << ik5x7matrix;
    QTest::newRow("turned -1200 nine-segment") << -1200 << ik9segment;
    QTest::newRow("upright fourteen-segment") << 0 << ik14segment;
    QTest::newRow("turned 450 fourteen-segment") << 450 << ik14segment;
    QTest::newRow("turned 900 fourteen-segment") << 900 << ik14segment;
}

// Background, bevel faces, lit and unlit sets each land exactly on the pixels of Qt's own
// even-odd regions of their polygons.
void TestIndicatorPaint::pixelsWhereTheRulesPutThem() {
    QFETCH(int, angle);
    QFETCH(TIndicatorKind, kind);
    LoadedIndicator f;
    TOrvexLiquidIndicator& lcd = *f.lcd;
    lcd.setIndicatorKind(kind);
    lcd.setSignNumber(5);
    lcd.setIndicatorWidth(193);
    lcd.setIndicatorHeight(65);
    lcd.setIndicatorstring(QStringLiteral("12:4"));
    lcd.setBackColor(0x00010101);
    lcd.setNumberForeColor(0x00020202);
    lcd.setNumberBackColor(0x00030303);
    lcd.setIndicatorAngle(angle);
    const QImage& picture = Composed(lcd).CanvasBitmap();
    QCOMPARE(picture.size(), lcd.size());

    // Painted in this order: bevel faces, lit set, unlit set.
    const QRegion unlit = QtRegionOf(Composed(lcd).GraySet());
    const QRegion lit = QtRegionOf(Composed(lcd).BlackSet()) - unlit;
    const QRegion faces = FacesOf(lcd);
    QVERIFY(!lit.isEmpty() && !unlit.isEmpty() && !faces.isEmpty());
    const QRegion whole(picture.rect());
    QVERIFY(SameRegion(PixelsOf(picture, qRgb(2, 2, 2)), lit & whole));
    QVERIFY(SameRegion(PixelsOf(picture, qRgb(3, 3, 3)), unlit & whole));
    QVERIFY(SameRegion(PixelsOf(picture, qRgb(1, 1, 1)), whole - faces - lit - unlit));
    QVERIFY(
        SameRegion(PixelsOf(picture, qRgb(253, 253, 253)) + PixelsOf(picture, qRgb(189, 189, 189)),
                   (faces - lit - unlit) & whole));
}

void TestIndicatorPaint::hoverColour() {
    for (const TMouseAction action : {maColor, maBoth, maWidth}) {
        LoadedIndicator f;
        f.lcd->setIndicatorstring(QStringLiteral("7"));
        f.lcd->setMouseAction(action);
        QImage material(4, 4, QImage::Format_RGB32);
        material.fill(qRgb(9, 9, 9));
        f.lcd->setForeMaterial(material);
        const QPointF inside(1, 1);
        QEnterEvent enter(inside, inside, inside);
        QCoreApplication::sendEvent(f.lcd, &enter);
        HandleRefreshes();
        const QRgb expected = action == maWidth ? qRgb(9, 9, 9) : Pixel(0x000000FF);
        QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(Inside(Composed(f.lcd).BlackSet(), 0)),
                 expected);
    }
}

void TestIndicatorPaint::clipRegionByTransparentMode() {
    LoadedIndicator f;
    TOrvexLiquidIndicator& lcd = *f.lcd;
    lcd.setIndicatorstring(QStringLiteral("1.8"));
    lcd.setIndicatorAngle(300);
    QVERIFY(!Composed(lcd).hasClipRGN());
    QVERIFY(Composed(lcd).ClipRGN().isEmpty());
    // Turned, the rounded corners of the frame may reach a pixel past the control, where
    // nothing is ever painted.
    const QRegion control(lcd.rect());

    lcd.setTransparentMode(tmBackOnly);
    QRegion lit = QtRegionOf(Composed(lcd).BlackSet());
    QRegion unlit = QtRegionOf(Composed(lcd).GraySet());
    QVERIFY(Composed(lcd).hasClipRGN());
    QVERIFY(SameRegion(Composed(lcd).ClipRGN(), (FacesOf(lcd) + lit + unlit) & control));

    lcd.setTransparentMode(tmAll);
    QVERIFY(SameRegion(Composed(lcd).ClipRGN(), (FacesOf(lcd) + lit) & control));

    lcd.setInnerBevel(bkNone);
    lcd.setOuterBevel(bkNone);
    QVERIFY(Composed(lcd).BevelFaces().empty());
    lit = QtRegionOf(Composed(lcd).BlackSet());
    unlit = QtRegionOf(Composed(lcd).GraySet());
    QVERIFY(SameRegion(Composed(lcd).ClipRGN(), lit & control));
    lcd.setTransparentMode(tmBackOnly);
    QVERIFY(SameRegion(Composed(lcd).ClipRGN(), (lit + unlit) & control));
    QCOMPARE(Composed(lcd).ClipRGN(), RectsToRegion(Composed(lcd).ClipRects()));

    lcd.setTransparentMode(tmAll);
    lcd.setIndicatorstring(QString());
    QVERIFY(Composed(lcd).BlackSet().isEmpty());
    QVERIFY(Composed(lcd).hasClipRGN());
    QVERIFY(Composed(lcd).ClipRGN().isEmpty());

    lcd.setTransparentMode(tmNone);
    QVERIFY(!Composed(lcd).hasClipRGN());
    QVERIFY(Composed(lcd).ClipRects().isEmpty());
}

// What the parent shows at the control's place: its own painting around the turned
// indicator, the control's background colour (the parent's, inherited) where the picture
// is not copied, and the picture inside the clip region.
void TestIndicatorPaint::paintCopiesOnlyTheClipRegion() {
    const QRgb painted = qRgb(250, 1, 2);
    const QRgb erased = qRgb(1, 254, 3);
    PaintingParent parent(painted);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, erased);
    parent.setPalette(palette);
    parent.resize(240, 160);
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->LoadFinished();
    lcd->move(10, 10);
    lcd->setIndicatorstring(QStringLiteral("42"));
    lcd->setIndicatorAngle(300);
    const QRegion window = lcd->mask();
    QVERIFY(!window.isEmpty() && window != QRegion(lcd->rect()));
    for (const TTransparentMode mode : {tmNone, tmBackOnly, tmAll}) {
        lcd->setTransparentMode(mode);
        const QImage surface =
            parent.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(lcd->geometry());
        const QRegion shown = mode == tmNone ? window : Composed(lcd).ClipRGN();
        QVERIFY(SameRegion(PixelsOf(surface, painted), QRegion(surface.rect()) - window));
        QVERIFY(SameRegion(PixelsOf(surface, erased), window - shown));
        for (const QRect& r : shown)
            QCOMPARE(surface.copy(r), Composed(lcd).CanvasBitmap().copy(r));
    }
}

void TestIndicatorPaint::backMaterialAndItsShades() {
    LoadedIndicator f;
    TOrvexLiquidIndicator& lcd = *f.lcd;
    lcd.setIndicatorstring(QStringLiteral("1"));
    const QRgb left = qRgb(200, 40, 100);
    const QRgb right = qRgb(20, 220, 120);
    lcd.setBackMaterial(TwoColourMaterial(left, right));
    const QImage& picture = Composed(lcd).CanvasBitmap();
    // Stretched over the whole picture: the left half of the material covers x < 86.
    QCOMPARE(picture.pixel(50, 4), left);                  // background in the gap
    QCOMPARE(picture.pixel(120, 4), right);                // background in the gap
    QCOMPARE(picture.pixel(50, 0), Shifted(left, 64));     // light face
    QCOMPARE(picture.pixel(120, 35), Shifted(right, -64)); // dark face
    // The unlit segments show the material in its shadow shade; a lit segment keeps its
    // colour.
    const QPoint unlit = Inside(Composed(lcd).GraySet(), 0);
    QCOMPARE(picture.pixel(unlit), Shifted(left, -32));
    QCOMPARE(picture.pixel(Inside(Composed(lcd).BlackSet(), 0)), Pixel(lcd.NumberForeColor()));
    lcd.setMaterialShadowMode(msmNone);
    QCOMPARE(picture.pixel(unlit), left);
    lcd.setMaterialShadowMode(msmLight);
    QCOMPARE(picture.pixel(unlit), Shifted(left, 32));

    lcd.setBackMaterial(QImage());
    QCOMPARE(picture.pixel(50, 4), Pixel(lcd.BackColor()));
    QCOMPARE(picture.pixel(50, 0), qRgb(253, 253, 253));
    QCOMPARE(picture.pixel(unlit), Pixel(lcd.NumberBackColor()));
}

// A fore material, tiled or stretched over the whole picture: each lit pixel shows the
// material pixel that lands there, however the material's pixels differ.
void TestIndicatorPaint::foreMaterialTiled() {
    LoadedIndicator f;
    TOrvexLiquidIndicator& lcd = *f.lcd;
    lcd.setIndicatorstring(QStringLiteral("8888888888"));
    const QImage material = GradientMaterial(7, 5);
    lcd.setForeMaterial(material);
    const QImage& picture = Composed(lcd).CanvasBitmap();
    for (const TMaterialMode mode : {mmTile, mmStretch}) {
        lcd.setForeMaterialMode(mode);
        const QImage stretched = material.scaled(picture.size());
        for (int i = 0; i < Composed(lcd).BlackSet().count; i += 3) {
            const QPoint p = Inside(Composed(lcd).BlackSet(), i);
            QCOMPARE(picture.pixel(p),
                     mode == mmTile ? material.pixel(p.x() % 7, p.y() % 5) : stretched.pixel(p));
        }
    }
    // The unlit segments never take the fore material.
    QCOMPARE(picture.pixel(50, 4), Pixel(lcd.BackColor()));
}

void TestIndicatorPaint::materialWithoutHeightPaintsNothing() {
    LoadedIndicator f;
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(0xff102030);
    const QImage flat(10, 0, QImage::Format_RGB32);
    DrawMaterial(canvas, flat, mmTile);
    DrawMaterial(canvas, flat, mmStretch);
    QCOMPARE(PixelsOf(canvas, 0xff102030), QRegion(canvas.rect()));
    f.lcd->setMaterialMode(mmTile);
    f.lcd->setBackMaterial(flat);
    f.lcd->setForeMaterial(flat);
    f.lcd->setForeMaterialMode(mmTile);
    QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(50, 4), Pixel(f.lcd->BackColor()));
}

// A material with alpha is kept as it shows over black; one made for a device-pixel ratio
// of 2 is still drawn pixel for pixel.
void TestIndicatorPaint::materialsAreOpaqueAndUnscaled() {
    QImage half(4, 4, QImage::Format_ARGB32);
    half.fill(qRgba(200, 100, 50, 128));
    const QImage opaque = OpaqueMaterial(half);
    QVERIFY(!opaque.hasAlphaChannel());
    const QRgb overBlack =
        QImage(half).convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(0, 0) | 0xFF000000u;
    QCOMPARE(opaque.pixel(0, 0), overBlack);

    QImage tile = TwoColourMaterial(qRgb(1, 2, 3), qRgb(4, 5, 6));
    tile.setDevicePixelRatio(2);
    LoadedIndicator f;
    f.lcd->setMaterialMode(mmTile);
    f.lcd->setBackMaterial(tile);
    const QImage& picture = Composed(f.lcd).CanvasBitmap();
    for (const int x : {50, 54, 55, 59, 60})
        QCOMPARE(picture.pixel(x, 4), x % 10 < 5 ? qRgb(1, 2, 3) : qRgb(4, 5, 6));
    // The same half-transparent material written again gives the same pixels.
    f.lcd->setBackMaterial(half);
    const QImage first = picture;
    f.lcd->setBackMaterial(half);
    f.lcd->setBackMaterial(half);
    QCOMPARE(picture, first);
    QCOMPARE(picture.pixel(50, 4), overBlack);
    // With msmNone the unlit segments are the background exactly.
    f.lcd->setMaterialShadowMode(msmNone);
    f.lcd->setIndicatorstring(QStringLiteral(" "));
    QCOMPARE(picture.pixel(Inside(Composed(f.lcd).GraySet(), 0)), overBlack);
}

void TestIndicatorPaint::materialAsTheSamePictureInRGB32_data() {
    QTest::addColumn<QImage>("material");
    QTest::addColumn<TMaterialMode>("mode");
    const QList<QRgb> two{qRgb(200, 40, 40), qRgb(30, 90, 200)};
    const QList<QRgb> few{qRgb(250, 0, 0), qRgb(0, 250, 0), qRgb(0, 0, 250)};
    for (const auto& [mode, name] :
         {std::pair{mmStretch, "stretched"}, std::pair{mmTile, "tiled"}}) {
        QTest::addRow("one bit, first pixel in the high bit, %s", name)
            << PaletteMaterial(QImage::Format_Mono, two) << mode;
        QTest::addRow("one bit, first pixel in the low bit, %s", name)
            << PaletteMaterial(QImage::Format_MonoLSB, two) << mode;
        // Indices without a colour show grey; written again, such a picture is told apart
        // from the one before without reading colours it does not have.
        QTest::addRow("indexed, fewer colours than indices, %s", name)
            << PaletteMaterial(QImage::Format_Indexed8, few) << mode;
        QTest::addRow("indexed, no colours, %s", name)
            << PaletteMaterial(QImage::Format_Indexed8, {}) << mode;
    }
}

// A material in another format gives the pixels of the same picture in 32 bits, as back and
// fore material, stretched and tiled. Each is written twice, a picture of its own each time,
// as a form that loads it and a program that sets it again do.
void TestIndicatorPaint::materialAsTheSamePictureInRGB32() {
    QFETCH(QImage, material);
    QFETCH(TMaterialMode, mode);
    const auto dress = [mode](TOrvexLiquidIndicator& lcd, const QImage& picture) {
        lcd.setIndicatorstring(QStringLiteral("8.8:8"));
        lcd.setMaterialMode(mode);
        lcd.setForeMaterialMode(mode);
        for (int write = 0; write < 2; ++write) {
            lcd.setBackMaterial(picture.copy());
            lcd.setForeMaterial(picture.copy());
        }
    };
    LoadedIndicator given;
    dress(*given.lcd, material);
    LoadedIndicator reference;
    dress(*reference.lcd, AsRGB32(material));
    QCOMPARE(Composed(given.lcd).CanvasBitmap(), Composed(reference.lcd).CanvasBitmap());
}

void TestIndicatorPaint::pictureIndependentOfEarlierOnes_data() {
    QTest::addColumn<QStringList>("first");
    QTest::newRow("many cells, wide gap")
        << QStringList{"Indicatorstring=8888888888", "IndicatorGap=0", "IndicatorAngle=300"};
    QTest::newRow("larger, tiled")
        << QStringList{"IndicatorWidth=260", "MaterialMode=mmTile", "IndicatorKind=ik5x7matrix"};
    QTest::newRow("transparent, hovering colours")
        << QStringList{"TransparentMode=tmAll", "ColorScheme=csPlasma", "Indicatorstring=1.2.3"};
}

// A picture composed after others with different values equals the same values composed
// fresh, also with a half-transparent material.
void TestIndicatorPaint::pictureIndependentOfEarlierOnes() {
    QFETCH(QStringList, first);
    QImage half(9, 7, QImage::Format_ARGB32);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            half.setPixel(x, y, qRgba(20 * x, 30 * y, 99, x * 28));
    const auto finalValues = [&](TOrvexLiquidIndicator& lcd) {
        lcd.setBackMaterial(half);
        lcd.setIndicatorstring(QStringLiteral("42"));
        lcd.setIndicatorGap(6);
        lcd.setIndicatorAngle(150);
        HandleRefreshes();
    };
    LoadedIndicator fresh;
    finalValues(*fresh.lcd);
    LoadedIndicator used;
    used.lcd->setBackMaterial(half);
    for (const QString& assignment : first)
        QVERIFY(used.lcd->setProperty(assignment.section(u'=', 0, 0).toLatin1().constData(),
                                      assignment.section(u'=', 1)));
    HandleRefreshes();
    // Back to the first values where they are not set below.
    used.lcd->setIndicatorWidth(172);
    used.lcd->setIndicatorKind(ik7segment);
    used.lcd->setMaterialMode(mmStretch);
    used.lcd->setTransparentMode(tmNone);
    used.lcd->setColorScheme(csSilver);
    finalValues(*used.lcd);
    QCOMPARE(Composed(used.lcd).CanvasBitmap(), Composed(fresh.lcd).CanvasBitmap());
}

void TestIndicatorPaint::explicitColourIsItsLowBytes() {
    QCOMPARE(ColorToRGB(0x02FF0000), TColor(0x00FF0000));
    QCOMPARE(ColorToQRgb(0x02FF0000), qRgb(0, 0, 255));
    QCOMPARE(LighterColor(0x7F0000FF), TColor(0x002020FF));
    LoadedIndicator f;
    f.lcd->setBackColor(0x02FF0000);
    QCOMPARE(Composed(f.lcd).CanvasBitmap().pixel(50, 4), qRgb(0, 0, 255));
}

void TestIndicatorPaint::ringShadesAtTurnsAndDiagonals_data() {
    QTest::addColumn<int>("angle");
    for (const int angle : {0, 450, 449, 900, 1350, 1351, 1800, 2700, -450})
        QTest::addRow("%d", angle) << angle;
}

// A raised outer ring round a sunk inner one: each face of each ring is painted, in
// pixels, in the shade its facing case gives.
void TestIndicatorPaint::ringShadesAtTurnsAndDiagonals() {
    QFETCH(int, angle);
    LoadedIndicator f;
    TOrvexLiquidIndicator& lcd = *f.lcd;
    lcd.setOuterBevelWidth(4);
    lcd.setInnerBevelWidth(4);
    lcd.setIndicatorAngle(angle);
    const QImage& picture = Composed(lcd).CanvasBitmap();
    const auto& faces = Composed(lcd).BevelFaces();
    QCOMPARE(faces.size(), std::size_t(8));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const bool outer = i < 4;
        const bool upperLeft = i % 4 < 2;
        // Raised: light towards the top left; sunk: dark there.
        QCOMPARE(faces[i].light, outer == upperLeft);
        // The face's own pixels, away from its neighbours, carry its shade.
        QPoint centre;
        for (const QPoint& p : faces[i].points)
            centre += p;
        centre /= 4;
        QCOMPARE(picture.pixel(centre), faces[i].light ? qRgb(253, 253, 253) : qRgb(189, 189, 189));
    }
}

// A tiled back material in a whole composition: background, faces and unlit segments all
// show the tile's pixel at (x mod w, y mod h), each in its own shade.
void TestIndicatorPaint::backMaterialTiledInAComposition() {
    LoadedIndicator f;
    TOrvexLiquidIndicator& lcd = *f.lcd;
    lcd.setIndicatorstring(QStringLiteral("1"));
    const QImage tile = GradientMaterial(7, 5);
    lcd.setMaterialMode(mmTile);
    lcd.setBackMaterial(tile);
    const QImage& picture = Composed(lcd).CanvasBitmap();
    const auto at = [&](QPoint p) { return tile.pixel(p.x() % 7, p.y() % 5); };
    QCOMPARE(picture.pixel(50, 4), at({50, 4}));                   // background
    QCOMPARE(picture.pixel(50, 0), Shifted(at({50, 0}), 64));      // light face
    QCOMPARE(picture.pixel(120, 35), Shifted(at({120, 35}), -64)); // dark face
    const QPoint unlit = Inside(Composed(lcd).GraySet(), 0);
    QCOMPARE(picture.pixel(unlit), Shifted(at(unlit), -32));
}

// A material of many more pixels than the picture is picked out once for the picture's
// size, stretched or tiled; every pixel is still the one the material drawn straight over
// the picture gives, after the material, the mode or the size changes too.
void TestIndicatorPaint::largeMaterialAsDrawnDirectly() {
    LoadedIndicator f;
    TOrvexLiquidIndicator& lcd = *f.lcd;
    lcd.setIndicatorstring(QStringLiteral("1.2"));
    for (const int seed : {7, 11}) {
        QImage material(400, 200, QImage::Format_RGB32);
        for (int y = 0; y < material.height(); ++y)
            for (int x = 0; x < material.width(); ++x)
                material.setPixel(x, y,
                                  qRgb(80 + x * seed % 96, 80 + y * 5 % 96, 100 + (x ^ y) % 50));
        lcd.setBackMaterial(material);
        for (const auto& [mode, width] : {std::pair{mmStretch, 172}, std::pair{mmStretch, 150},
                                          std::pair{mmTile, 172}, std::pair{mmTile, 150}}) {
            lcd.setMaterialMode(mode);
            lcd.setIndicatorWidth(width);
            const QImage& picture = Composed(lcd).CanvasBitmap();
            QImage direct(picture.size(), QImage::Format_RGB32);
            DrawMaterial(direct, material, mode);
            QList<std::pair<QRegion, int>> faces; // later faces paint over earlier ones
            for (const auto& face : Composed(lcd).BevelFaces())
                faces.prepend({QRegion(QPolygon(Tpoints(face.points.begin(), face.points.end())),
                                       Qt::OddEvenFill),
                               face.light ? 64 : -64});
            const QRegion lit = QtRegionOf(Composed(lcd).BlackSet());
            const QRegion unlit = QtRegionOf(Composed(lcd).GraySet());
            int differ = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QPoint p(x, y);
                    int shift = 0;
                    for (const auto& [region, faceShift] : faces)
                        if (region.contains(p)) {
                            shift = faceShift;
                            break;
                        }
                    QRgb expected = Shifted(direct.pixel(p), shift);
                    if (lit.contains(p)) expected = Pixel(lcd.NumberForeColor());
                    if (unlit.contains(p)) expected = Shifted(direct.pixel(p), -32);
                    differ += picture.pixel(p) != expected;
                }
            QCOMPARE(differ, 0);
        }
    }
}

QTEST_MAIN(TestIndicatorPaint)
#include "tst_indicator_paint.moc"
