// The windows in a dark desktop theme: the links keep text contrast against their window,
// and the button glyphs keep their shape readable on a dark button face. In the light
// theme they were drawn for, nothing changes.
#include "About.h"
#include "BitBtn.h"
#include "Contrast.h"
#include "F_Tea.h"
#include "F_Tea2.h"
#include "LinkColor.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kettora;

namespace {

const QColor Blue(0, 0, 255);

// A dark theme's colours, as Breeze Dark sets them, with the link colour given.
QPalette DarkPalette(const QColor& link) {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    p.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    p.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    p.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Link, link);
    return p;
}

// The least contrast against `face` along the glyph's silhouette: its mostly opaque pixels
// next to a mostly transparent one, laid over the face. (Where a glyph fills its box to the
// edge, as the stopwatch's crown does, there is no room for an outline beyond it.)
double EdgeContrast(const QImage& glyph, const QColor& face) {
    const QImage img = glyph.convertToFormat(QImage::Format_ARGB32);
    const auto opaque = [&img](int x, int y) {
        return x < 0 || y < 0 || x >= img.width() || y >= img.height() ||
               qAlpha(img.pixel(x, y)) >= 128;
    };
    double least = 21;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) < 128 ||
                (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                continue;
            const QRgb p = img.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            const QColor over = QColor::fromRgbF(a * qRed(p) / 255.0 + (1 - a) * face.redF(),
                                                 a * qGreen(p) / 255.0 + (1 - a) * face.greenF(),
                                                 a * qBlue(p) / 255.0 + (1 - a) * face.blueF());
            least = std::min(least, ContrastRatio(over, face));
        }
    return least;
}

struct Buttons {
    TFTea main{QStringList{QStringLiteral("kettora")}, QChar(':')};
    TFTea2 alert{&main};
    QList<QPushButton*> all() {
        return {main.BBInc, main.BBDec, main.BBStart, main.BBStop, alert.findChild<QPushButton*>()};
    }
};

} // namespace

class TstDarkTheme : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }
    void linkColor_data();
    void linkColor();
    void linksReadInADarkTheme_data();
    void linksReadInADarkTheme();
    void webAddressDrawnAsALink_data();
    void webAddressDrawnAsALink();
    void glyphsReadOnADarkButton();
    void glyphsUnchangedInALightTheme();
};

void TstDarkTheme::linkColor_data() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("link");
    QTest::addColumn<QColor>("expected"); // invalid: any colour with text contrast

    QTest::newRow("light face keeps pure blue")
        << QColor(0xef, 0xef, 0xef) << QColor(0x1d, 0x99, 0xf3) << Blue;
    QTest::newRow("white face keeps pure blue") << QColor(Qt::white) << QColor(Qt::red) << Blue;
    QTest::newRow("dark face takes the theme's readable link colour")
        << QColor(0x31, 0x36, 0x3b) << QColor(0x3d, 0xae, 0xe9) << QColor(0x3d, 0xae, 0xe9);
    QTest::newRow("dark face, blue link role: a lighter blue")
        << QColor(0x35, 0x35, 0x35) << Blue << QColor();
    QTest::newRow("black face, link as dark as the face")
        << QColor(Qt::black) << QColor(0x10, 0x10, 0x40) << QColor();
    QTest::newRow("mid grey face: a darker blue") << QColor(0x80, 0x80, 0x80) << Blue << QColor();
    QTest::newRow("blue face") << Blue << Blue << QColor();
}

void TstDarkTheme::linkColor() {
    QFETCH(QColor, face);
    QFETCH(QColor, link);
    QFETCH(QColor, expected);
    QPalette palette;
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Link, link);
    const QColor got = LinkColor(palette, QPalette::Button);
    QVERIFY2(ContrastRatio(got, face) >= TextContrast,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(got.name(), face.name())
                            .arg(ContrastRatio(got, face), 0, 'f', 2)));
    if (expected.isValid())
        QCOMPARE(got, expected);
    else if (got != link) // still recognisably a blue: blue is its strongest channel
        QVERIFY2(got.blue() >= got.red() && got.blue() >= got.green(), qPrintable(got.name()));
}

void TstDarkTheme::linksReadInADarkTheme_data() {
    QTest::addColumn<QPalette>("palette");
    // Blue as the theme's link colour too, so that only a mixed blue can read.
    QTest::newRow("dark theme") << DarkPalette(Blue);
    // The main window shows the button face: its link is read against that, not the window's.
    QPalette darkButtons = DarkPalette(Blue);
    darkButtons.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    darkButtons.setColor(QPalette::WindowText, Qt::black);
    QTest::newRow("dark button face, light window") << darkButtons;
}

void TstDarkTheme::linksReadInADarkTheme() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    std::unique_ptr<TFAbout> about(CreateAbout(nullptr));
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    TFTea main{QStringList{QStringLiteral("kettora")}, QChar(':')};
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QList<QLabel*> links{about->findChild<QLabel*>(QStringLiteral("LWeb")),
                               about->findChild<QLabel*>(QStringLiteral("LEmail")), main.LWeb};
    for (QLabel* link : links) {
        QVERIFY(link);
        const QString name = link->window()->objectName() + u'/' + link->text();
        const QColor face = link->window()->palette().color(link->window()->backgroundRole());
        const QColor color = link->palette().color(link->foregroundRole());
        QVERIFY2(ContrastRatio(color, face) >= TextContrast, qPrintable(name));
        // What the label really paints, not only what it was told.
        const QImage shot = link->grab().toImage();
        double best = 1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                best = std::max(best, ContrastRatio(shot.pixelColor(x, y), face));
        QVERIFY2(best >= TextContrast, qPrintable(name));
    }
}

void TstDarkTheme::webAddressDrawnAsALink_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("link"); // as drawn
    QTest::newRow("light theme: blue") << false << Blue;
    QTest::newRow("dark theme: the theme's readable link colour")
        << true << QColor(0x3d, 0xae, 0xe9);
}

// What the main window's web address really paints: its text in the link colour, mixed only
// towards the window's face at the edges of the letters, never in the window's text colour.
void TstDarkTheme::webAddressDrawnAsALink() {
    QFETCH(bool, dark);
    QFETCH(QColor, link);
    if (dark) QApplication::setPalette(DarkPalette(link));
    TFTea main{QStringList{QStringLiteral("kettora")}, QChar(':')};
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QColor face = main.palette().color(main.backgroundRole());
    const QImage shot = main.LWeb->grab().toImage();
    QColor strongest = face;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (ContrastRatio(shot.pixelColor(x, y), face) > ContrastRatio(strongest, face))
                strongest = shot.pixelColor(x, y);
    // strongest = face + a * (link - face), with a near 1, read off the widest channel.
    const int channels[3][2] = {
        {face.red(), link.red()}, {face.green(), link.green()}, {face.blue(), link.blue()}};
    const int seen[3] = {strongest.red(), strongest.green(), strongest.blue()};
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(channels[c][1] - channels[c][0]) >
            std::abs(channels[widest][1] - channels[widest][0]))
            widest = c;
    const double a =
        double(seen[widest] - channels[widest][0]) / (channels[widest][1] - channels[widest][0]);
    const QString what =
        QStringLiteral("drew %1 on %2 for %3").arg(strongest.name(), face.name(), link.name());
    QVERIFY2(a > 0.6 && a < 1.05, qPrintable(what));
    for (int c = 0; c < 3; ++c)
        QVERIFY2(std::abs(channels[c][0] + a * (channels[c][1] - channels[c][0]) - seen[c]) < 20,
                 qPrintable(what));
}

void TstDarkTheme::glyphsReadOnADarkButton() {
    QApplication::setPalette(DarkPalette(QColor(0x3d, 0xae, 0xe9)));
    Buttons buttons;
    const QStringList names{"+", "-", "Start", "Stop", "OK"};
    const QList<QPushButton*> all = buttons.all();
    for (int i = 0; i < all.size(); ++i) {
        QPushButton* button = all[i];
        const QColor face = button->palette().color(QPalette::Button);
        for (int scale : {1, 2}) {
            const QImage glyph = button->icon().pixmap(scale * button->iconSize()).toImage();
            QCOMPARE(glyph.size(), scale * button->iconSize());
            const double contrast = EdgeContrast(glyph, face);
            QVERIFY2(contrast >= GraphicContrast, qPrintable(QStringLiteral("%1 at %2x: %3:1")
                                                                 .arg(names[i])
                                                                 .arg(scale)
                                                                 .arg(contrast, 0, 'f', 2)));
        }
    }
}

void TstDarkTheme::glyphsUnchangedInALightTheme() {
    Buttons buttons;
    const QStringList files{"plus", "minus", "stopwatch", "stop", "check"};
    const QList<QPushButton*> all = buttons.all();
    for (int i = 0; i < all.size(); ++i) {
        const QSize size = all[i]->iconSize();
        QCOMPARE(all[i]->icon().pixmap(size).toImage(),
                 QPixmap(KETTORA_IMAGES_DIR "/glyphs/" + files[i] + ".png").toImage());
    }
}

QTEST_MAIN(TstDarkTheme)
#include "tst_darktheme.moc"
