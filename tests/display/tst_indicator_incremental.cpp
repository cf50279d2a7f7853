// A display written to over and over, mostly its text, as a countdown or a dashboard does:
// after every write its picture, clip and polygon sets equal those a new display with the
// same properties composes from scratch, and a composition that redid only some cells
// changed nothing outside the rectangles it names.
#include "../fuzz/ComposerCheck.h"

#include <QTest>
#include <functional>
#include <random>

using namespace orvex;
using kettora::fuzz::ChangedOnlyWhereSaid;
using kettora::fuzz::SameAsFromScratch;

namespace {

using Setup = std::function<void(IndicatorComposer&)>;

// A half-transparent material whose pixels all differ.
QImage Material(int w, int h, QImage::Format format) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(40 + 13 * x % 200, 30 + 7 * y % 210, (x * y) % 256, 90 + x));
    return image.convertToFormat(format);
}

// Mostly the text before with a character or two changed, as a clock's or a counter's
// text changes; now and then another text altogether.
QString NextText(std::mt19937& rng, const QString& text, int signs) {
    static const QString alphabet = QStringLiteral("0123456789 :.,-AbCdEFHLPUr8oKWXZ*\u00e9");
    const auto any = [&] { return alphabet[int(rng() % unsigned(alphabet.size()))]; };
    QString next;
    if (text.isEmpty() || rng() % 5 == 0) {
        for (int n = int(rng() % unsigned(signs + 3)); n > 0; --n)
            next += any();
        return next;
    }
    next = text;
    for (int n = 1 + int(rng() % 2); n > 0; --n)
        next[int(rng() % unsigned(next.size()))] = any();
    return next;
}

// A write of something else than the text, as any program may make between two texts.
void RandomOtherWrite(std::mt19937& rng, IndicatorComposer& c) {
    switch (rng() % 12) {
    case 0:
        c.setIndicatorGap(c.IndicatorGap() + int(rng() % 5) - 2);
        break;
    case 1:
        c.setNumberForeColor(TColor(rng() & 0xFFFFFF));
        break;
    case 2:
        c.setBackColor(rng() % 2 ? TColor(0x00102030) : clBtnFace);
        break;
    case 3:
        c.setTransparentMode(TTransparentMode(rng() % 3));
        break;
    case 4:
        c.setMoused(!c.Moused());
        break;
    case 5:
        c.setMouseAction(TMouseAction(rng() % 4));
        break;
    case 6:
        c.setMaterialShadowMode(TMaterialShadowMode(rng() % 3));
        break;
    case 7:
        c.setIndicatorAngle(c.IndicatorAngle() + int(rng() % 3) - 1);
        break;
    case 8:
        c.setIndicatorWidth(c.IndicatorWidth() + int(rng() % 9) - 4);
        break;
    case 9:
        c.setNumberBackColor(TColor(rng() & 0xFFFFFF));
        break;
    case 10:
        c.setIndicatorStyle(TIndicatorStyle(rng() % 3));
        break;
    default:
        c.setBevelColor(TColor(rng() & 0xFFFFFF));
        break;
    }
}

} // namespace

class TestIndicatorIncremental : public QObject {
    Q_OBJECT
  private slots:
    void sameAsFromScratch_data();
    void sameAsFromScratch();
    void oneDigitRedoesOneCell();
};

void TestIndicatorIncremental::sameAsFromScratch_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("box");       // empty: the turned indicator's own
    QTest::addColumn<bool>("cellByCell"); // most texts are redone cell by cell

    const Setup mainDisplay = [](IndicatorComposer& c) {
        c.setIndicatorKind(ik9segment);
        c.setSignNumber(5);
        c.setIndicatorWidth(193);
        c.setIndicatorHeight(65);
        c.setBackColor(clBtnFace);
    };
    QTest::newRow("main display") << mainDisplay << 1.0 << QSize() << true;
    QTest::newRow("main display at 1.5") << mainDisplay << 1.5 << QSize() << true;
    QTest::newRow("main display at 2") << mainDisplay << 2.0 << QSize() << true;
    QTest::newRow("ten cells, turned 30 degrees") << Setup([](IndicatorComposer& c) {
        c.setIndicatorAngle(300);
        c.setIndicatorGap(6);
    }) << 1.0 << QSize() << true;
    QTest::newRow("on its side, at 1.25") << Setup([](IndicatorComposer& c) {
        c.setIndicatorAngle(900);
        c.setSignNumber(6);
    }) << 1.25 << QSize() << true;
    QTest::newRow("negative gap: cells over the bevels and each other")
        << Setup([](IndicatorComposer& c) {
               c.setIndicatorGap(-5);
               c.setSignNumber(7);
               c.setIndicatorHeight(30);
           })
        << 1.0 << QSize() << true;
    // Every cell covers the others' pixels: each text is composed whole.
    QTest::newRow("cells without width, piled up") << Setup([](IndicatorComposer& c) {
        c.setIndicatorWidth(4);
        c.setSignNumber(6);
        c.setIndicatorHeight(40);
    }) << 1.0 << QSize() << false;
    // Each cell's vertices rounded on their own after a slight turn: a neighbour reaches a
    // pixel or two further into a changed cell than its unturned place says.
    QTest::newRow("six cells, no gap, turned -6 degrees") << Setup([](IndicatorComposer& c) {
        c.setSignNumber(6);
        c.setIndicatorWidth(164);
        c.setIndicatorHeight(64);
        c.setIndicatorGap(0);
        c.setIndicatorAngle(-60);
    }) << 1.0 << QSize() << true;
    QTest::newRow("cells beyond the picture")
        << Setup([](IndicatorComposer& c) { c.setIndicatorAngle(150); }) << 1.0 << QSize(90, 30)
        << true;
    // A colon's cell shows the colon dots in place of the centre verticals and diagonals.
    QTest::newRow("fourteen segments, turned 45 degrees") << Setup([](IndicatorComposer& c) {
        c.setIndicatorKind(ik14segment);
        c.setSignNumber(8);
        c.setIndicatorHeight(48);
        c.setIndicatorAngle(450);
    }) << 1.0 << QSize() << true;
    QTest::newRow("transparent back, 5x7 dots") << Setup([](IndicatorComposer& c) {
        c.setTransparentMode(tmBackOnly);
        c.setIndicatorKind(ik5x7matrix);
        c.setSignNumber(6);
        c.setIndicatorHeight(48);
    }) << 1.0 << QSize() << true;
    QTest::newRow("all transparent, turned") << Setup([](IndicatorComposer& c) {
        c.setTransparentMode(tmAll);
        c.setIndicatorAngle(-450);
    }) << 1.0 << QSize() << true;
    // The cells run past the picture's edges, so a changed cell's area, cut there, ends on
    // a row its segments cover: the clip is redone in that row too.
    QTest::newRow("all transparent, in a smaller box")
        << Setup([](IndicatorComposer& c) { c.setTransparentMode(tmAll); }) << 1.0 << QSize(120, 20)
        << true;
    QTest::newRow("materials: back stretched, fore tiled") << Setup([](IndicatorComposer& c) {
        c.setBackMaterial(Material(300, 80, QImage::Format_ARGB32));
        c.setForeMaterial(Material(7, 5, QImage::Format_RGB888));
        c.setForeMaterialMode(mmTile);
    }) << 1.0 << QSize() << true;
    QTest::newRow("materials: back tiled, transparent, at 1.75") << Setup([](IndicatorComposer& c) {
        c.setBackMaterial(Material(9, 11, QImage::Format_Indexed8));
        c.setMaterialMode(mmTile);
        c.setTransparentMode(tmBackOnly);
        c.setMaterialShadowMode(msmLight);
    }) << 1.75 << QSize() << true;
    QTest::newRow("points in cells of their own") << Setup([](IndicatorComposer& c) {
        c.setSmallDecimalPoint(false);
        c.setSignNumber(6);
    }) << 1.0 << QSize() << true;
    QTest::newRow("hovered, wider strokes") << Setup([](IndicatorComposer& c) {
        c.setMouseAction(maBoth);
        c.setMoused(true);
        c.setIndicatorStyle(isThick);
    }) << 1.0 << QSize() << true;
}

// Random texts with a write of something else now and then: every composition equals a
// composition from scratch, and most of them redo only the cells that changed.
void TestIndicatorIncremental::sameAsFromScratch() {
    QFETCH(Setup, setup);
    QFETCH(qreal, ratio);
    QFETCH(QSize, box);
    QFETCH(bool, cellByCell);
    IndicatorComposer c;
    setup(c);
    std::mt19937 rng(19);
    const auto compose = [&] { c.ComposeDisplay(box.isEmpty() ? c.RotatedExtent() : box, ratio); };
    compose();
    int partial = 0;
    const int steps = 120;
    for (int step = 0; step < steps; ++step) {
        const QImage before = c.CanvasBitmap().copy();
        const QRegion clipBefore = c.ClipRGN();
        if (rng() % 8 == 0)
            RandomOtherWrite(rng, c);
        else
            c.setIndicatorstring(NextText(rng, c.Indicatorstring(), c.SignNumber()));
        compose();
        partial += !c.ComposedWhole();
        const QString whole = SameAsFromScratch(c, box.isEmpty() ? c.RotatedExtent() : box, ratio);
        QVERIFY2(whole.isEmpty(), qPrintable(QStringLiteral("step %1 (text \"%2\"): %3")
                                                 .arg(step)
                                                 .arg(c.Indicatorstring(), whole)));
        const QString said = ChangedOnlyWhereSaid(c, before, clipBefore);
        QVERIFY2(said.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(said)));
    }
    // Most writes were texts, and those are redone cell by cell where cells lie apart.
    if (cellByCell) QVERIFY2(partial > steps / 2, qPrintable(QString::number(partial)));
}

// The countdown's write: one digit changes, one cell is painted again, and nothing else is
// said to have changed; the same text again changes nothing.
void TestIndicatorIncremental::oneDigitRedoesOneCell() {
    IndicatorComposer c;
    c.setIndicatorKind(ik9segment);
    c.setSignNumber(5);
    c.setIndicatorWidth(193);
    c.setIndicatorHeight(65);
    c.setIndicatorstring(QStringLiteral("03:00"));
    c.ComposeDisplay(c.RotatedExtent(), 1);
    QVERIFY(c.ComposedWhole());
    QCOMPARE(c.ChangedRects(), QList<QRect>{QRect(0, 0, 193, 65)});
    c.setIndicatorstring(QStringLiteral("02:59"));
    QVERIFY(!c.UpToDate(c.RotatedExtent(), 1));
    c.ComposeDisplay(c.RotatedExtent(), 1);
    QVERIFY(!c.ComposedWhole());
    // The second, fourth and fifth cells; each within its own 35-pixel column of the row.
    QCOMPARE(c.ChangedRects().size(), 3);
    for (const QRect& r : c.ChangedRects())
        QVERIFY2(r.width() <= 40 && r.top() >= 4 && r.bottom() <= 60,
                 qPrintable(QString::number(r.x())));
    QVERIFY(c.UpToDate(c.RotatedExtent(), 1));
    c.ComposeDisplay(c.RotatedExtent(), 1);
    QVERIFY(c.ChangedRects().isEmpty());
    // A comma lights the same point as a full stop: nothing to redo.
    c.setIndicatorstring(QStringLiteral("02.59"));
    c.ComposeDisplay(c.RotatedExtent(), 1);
    c.setIndicatorstring(QStringLiteral("02,59"));
    c.ComposeDisplay(c.RotatedExtent(), 1);
    QVERIFY(!c.ComposedWhole() && c.ChangedRects().isEmpty());
    QCOMPARE(SameAsFromScratch(c, c.RotatedExtent(), 1), QString());
}

QTEST_MAIN(TestIndicatorIncremental)
#include "tst_indicator_incremental.moc"
