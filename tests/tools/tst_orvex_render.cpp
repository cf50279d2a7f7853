// End-to-end runs of orvex-render: its pictures against a control built here the same
// way, its vector output, and its answers to bad input.

#include "Geometry.h"
#include "MainDisplay.h"
#include "OrvexLiquidIndicator_p.h"

#include <QDir>
#include <QEnterEvent>
#include <QMap>
#include <QMetaEnum>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace orvex;

namespace {

// What a control composed: its picture, clip region, polygon sets and bevel faces.
const IndicatorComposer& Composed(const TOrvexLiquidIndicator* lcd) {
    // The reference points into the control, so it holds only while the control lives, and it
    // shows whatever the control composed last. Tests therefore make all their writes before they
    // read from it.
    return TOrvexLiquidIndicatorPrivate::get(lcd)->composer;
}
const IndicatorComposer& Composed(const TOrvexLiquidIndicator& lcd) {
    return Composed(&lcd);
}

// The status stays -1 unless the program ran and exited normally, so a run that never started,
// crashed or timed out matches neither 0 nor the 2 that the tests expect for bad input.
struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the renderer once and waits for it, blocking the test. The environment defaults to the
// test's own; helpAndOwnPlatform passes a reduced one.
Result Render(const QStringList& args,
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ORVEX_RENDER), args);
    // Also false when the program could not be started. The default Result then has an empty err,
    // so a failure message without text points here rather than to a complaint of the renderer.
    if (!process.waitForFinished(30000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Puts "--set" before each assignment and keeps their order: "SignNumber=5" becomes the two words
// --set and SignNumber=5. The order matters where one property is written twice, as
// materialsAreReadFromFiles does with BackMaterial.
QStringList Sets(const QStringList& assignments) {
    QStringList args;
    for (const QString& a : assignments)
        args << QStringLiteral("--set") << a;
    return args;
}

struct SvgElement {
    QString name;
    QXmlStreamAttributes attributes;
};

// Flattens the document into its start tags in document order, dropping nesting and text. Tests
// rely on that order: the root is element 0, the background rectangle 1, then the bevel faces,
// then the lit and unlit paths.
std::vector<SvgElement> ReadSvg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    std::vector<SvgElement> elements;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            elements.push_back({xml.name().toString(), xml.attributes()});
    // A syntax error anywhere discards what was read before it, so a malformed or cut-off file
    // looks like an unreadable one: an empty list, which callers must rule out before they index
    // into it.
    return xml.hasError() ? std::vector<SvgElement>{} : elements;
}

// The path data of a whole set: a subpath per polygon, in the set's order.
QString PathOf(const PolygonSet& set) {
    // The set keeps the points of all its polygons in one list, and vertex holds how many belong
    // to each; at is where the current polygon begins. A triangle 0,0 4,0 4,4 gives "M 0,0 L 4,0 L
    // 4,4 Z". The result is compared as text, so spacing and order must match the renderer's
    // exactly.
    QStringList subpaths;
    qsizetype at = 0;
    for (const int n : set.vertex) {
        QStringList steps;
        for (const QPoint& p : set.points.mid(at, n))
            steps << QStringLiteral("%1 %2,%3")
                         .arg(steps.isEmpty() ? "M" : "L")
                         .arg(p.x())
                         .arg(p.y());
        subpaths << steps.join(u' ') + QStringLiteral(" Z");
        at += n;
    }
    return subpaths.join(u' ');
}

// The orvex-render commands of the display's README, each as the words a shell passes on
// (continued lines joined): what a reader copies.
QList<QStringList> ReadmeCommands(const QString& readme) {
    // An unreadable file and a command the shell rejects both give an empty list, never a partial
    // one, so the caller's check on the number of commands catches either.
    QFile file(readme);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> commands;
    // The lazy group stops at the first closing fence; a greedy one would run on to the last fence
    // and take in the prose between blocks. The dot has to match line ends because a block spans
    // several lines.
    static const QRegularExpression block(QStringLiteral("```sh\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto m = block.globalMatch(text); m.hasNext();) {
        // Removing each backslash with the line end after it joins continued lines before the
        // split below; otherwise the continuation would be taken for a line of its own and
        // skipped.
        const QString lines = m.next().captured(1).replace(QStringLiteral("\\\n"), QString());
        for (const QString& line : lines.split(u'\n')) {
            if (!line.startsWith(QStringLiteral("orvex-render "))) continue;
            // The shell itself splits and unquotes the words.
            QProcess shell;
            // printf repeats its format for each argument, so every word comes back followed by a
            // NUL. Words that contain spaces or line ends stay whole, which splitting on blanks
            // would not give.
            shell.start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") +
                                                   line.mid(int(strlen("orvex-render ")))});
            if (!shell.waitForFinished(30000) || shell.exitCode() != 0) return {};
            QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(u'\0');
            // The NUL after the last word leaves an empty piece at the end of the split: "a", NUL,
            // "b", NUL splits into a, b and an empty string. Only that piece is dropped; an empty
            // word in the middle stays.
            words.removeLast();
            commands.append(words);
        }
    }
    return commands;
}

} // namespace

// Each test runs the renderer as a separate process and reads back the files it wrote. The tests
// share only the temporary folder, so a file left by one test or data row is still there for the
// next.
class TestOrvexRender : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void pngMatchesTheControl_data();
    void pngMatchesTheControl();
    void transparentPixelsHaveAlphaZero();
    void svgListsTheShapes();
    void mainWindowDisplay();
    void svgLooksLikeThePng();
    void scaledIsNotDoubled();
    void tooLargeToPicture_data();
    void tooLargeToPicture();
    void emptyPictureIsNotTooLarge();
    void materialsAreReadFromFiles();
    void qtStyleColoursAndPictures();
    void refusedValuesAreNotErrors();
    void badInput_data();
    void badInput();
    void helpAndOwnPlatform();
    void readmePictures();

  private:
    // Deleted with its contents when the test object is destroyed. File names are shared by all
    // tests, so a check that a file is absent needs a name that no earlier test leaves behind.
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

void TestOrvexRender::initTestCase() {
    // Qt Test runs this slot before all others and skips them if it fails, so no test has to check
    // the folder again.
    QVERIFY(dir.isValid());
}

void TestOrvexRender::pngMatchesTheControl_data() {
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QString>("scale"); // empty: none given
    const QStringList mainWindow{"SignNumber=5",
                                 "IndicatorWidth=193",
                                 "IndicatorHeight=65",
                                 "IndicatorGap=4",
                                 "Indicatorstring=12:59",
                                 "IndicatorKind=ik9segment",
                                 "OuterBevelWidth=1",
                                 "BevelColor=clBtnFace",
                                 "BackColor=clBtnFace",
                                 "NumberForeColor=clWindowText",
                                 "NumberBackColor=clBtnFace"};
    // The text "1=2" holds an equals sign itself, so this row fails if an assignment is split
    // anywhere but at its first one.
    const QStringList turned{"IndicatorAngle=-450", "ColorScheme=csOrvex", "MouseAction=maBoth",
                             "Indicatorstring=1=2", "IndicatorStyle=isThick"};
    QTest::newRow("defaults") << QStringList() << false << QString();
    QTest::newRow("main window") << mainWindow << false << QString();
    QTest::newRow("turned, scheme, hover") << turned << true << QString();
    QTest::newRow("dot matrix sideways")
        << QStringList{"IndicatorKind=ik5x7matrix", "SignNumber=4",
                       "Indicatorstring=Tée",       "IndicatorAngle=900",
                       "InnerBevel=bkNone",         "NumberForeColor=$000080FF"}
        << false << QString();
    // The same writes are repeated at a whole and at a fractional ratio. At 1.25 sizes no longer
    // come out even: a width of 193 becomes 241.25 and is expected as 241 pixels.
    QTest::newRow("main window at 2") << mainWindow << false << QStringLiteral("2");
    QTest::newRow("main window at 1.25") << mainWindow << false << QStringLiteral("1.25");
    QTest::newRow("turned, hover at 1.5") << turned << true << QStringLiteral("1.5");
    // The upper end of the accepted range; badInput_data has 16.01 as the first value beyond it.
    QTest::newRow("main window at 16, the largest scale")
        << mainWindow << false << QStringLiteral("16");
    QTest::newRow("transparent at 2")
        << QStringList{"TransparentMode=tmBackOnly", "Indicatorstring=8.8"} << false
        << QStringLiteral("2");
}

// The picture is exactly the one a control gets from the same writes.
void TestOrvexRender::pngMatchesTheControl() {
    QFETCH(QStringList, sets);
    QFETCH(bool, hover);
    QFETCH(QString, scale);
    const QString out = Path(QStringLiteral("picture.png"));
    QStringList args = Sets(sets);
    if (hover) args << QStringLiteral("--hover");
    if (!scale.isEmpty()) args << QStringLiteral("--scale") << scale;
    const Result r = Render(args << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());

    // The parent is never shown. It owns the control, which is why the control is created with new
    // and not deleted here.
    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    // The ratio is set before LoadFinished and before any property, then the properties follow in
    // command-line order. Another order could compose a different picture than the renderer's.
    lcd->setPictureRatio(scale.isEmpty() ? 1 : scale.toDouble());
    lcd->LoadFinished();
    for (const QString& s : sets) {
        // Splits at the first equals sign only: "Indicatorstring=1=2" has it at 15, which gives
        // the name Indicatorstring and the value 1=2.
        const qsizetype eq = s.indexOf(u'=');
        const QString name = s.left(eq);
        QString value = s.mid(eq + 1);
        // Colour properties need a TColor and not text, and are recognised by the end of their
        // name. ColorScheme does not end that way and takes the text branch with the other
        // enumerations.
        if (name.endsWith(u"Color")) {
            // Two names are known here; anything else loses its first character and is read as
            // hexadecimal, so $000080FF becomes 0x000080FF. Another colour name in the data would
            // turn into 0 or a wrong number without a message, so it has to be added here first.
            const TColor color = value == u"clBtnFace"      ? clBtnFace
                                 : value == u"clWindowText" ? clWindowText
                                                            : value.mid(1).toUInt(nullptr, 16);
            QVERIFY(lcd->setProperty(name.toLatin1().constData(), QVariant::fromValue(color)));
        } else {
            // Qt converts the text to the property's type, including enumeration names such as
            // ik9segment. setProperty returns false for an undeclared name or a value it cannot
            // convert, so a misspelt data row fails here and not as an unexplained difference in
            // pixels.
            QVERIFY(lcd->setProperty(name.toLatin1().constData(), value));
        }
    }
    // No pointer moves in the test, so the enter event is sent straight to the control, with the
    // same point as its local, window and global position.
    if (hover) {
        const QPointF inside(0, 0);
        QEnterEvent enter(inside, inside, inside);
        QCoreApplication::sendEvent(lcd, &enter);
    }
    // Delivers whatever the writes or the enter event queued, as no event loop runs here to do so
    // before the picture is read.
    QCoreApplication::sendPostedEvents();

    const QImage png(out);
    const qreal ratio = lcd->PictureRatio();
    QCOMPARE(png.size(), QSize(qRound(lcd->width() * ratio), qRound(lcd->height() * ratio)));
    // Both sides are compared as plain ARGB32. That format is not premultiplied, so a pixel with
    // alpha 0 keeps its colour, and the comparison covers the colours of hidden pixels too.
    QImage picture = Composed(lcd).CanvasBitmap().convertToFormat(QImage::Format_ARGB32);
    // The image read from the file has a ratio of 1, so the composed one is given the same; its
    // pixels do not change.
    picture.setDevicePixelRatio(1);
    // Builds the expected transparency from the clip region, which is looked up in the picture's
    // own pixels. A pixel outside it loses only its alpha: 0xFF336699 becomes 0x00336699.
    if (Composed(lcd).hasClipRGN()) { // hidden pixels have alpha 0
        const QRegion shown = Composed(lcd).ClipRGN();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (!shown.contains(QPoint(x, y)))
                    picture.setPixel(x, y, picture.pixel(x, y) & 0x00FFFFFFu);
    }
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), picture);
}

void TestOrvexRender::transparentPixelsHaveAlphaZero() {
    const QString out = Path(QStringLiteral("transparent.png"));
    const Result r =
        Render(Sets({"TransparentMode=tmAll", "Indicatorstring=8", "BackColor=$00336699"})
               << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());
    const QImage png = QImage(out).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(png.size(), QSize(172, 36));
    // A TColor has red in its lowest byte, so $00336699 is red 0x99, green 0x66 and blue 0x33. The
    // colour is checked along with the alpha because it has to survive in the hidden pixel.
    QCOMPARE(png.pixel(50, 4), qRgba(0x99, 0x66, 0x33, 0)); // background: hidden
    QCOMPARE(qAlpha(png.pixel(50, 0)), 255);                // bevel: shown
    // qRgb sets alpha to 255, so this line checks colour and opacity together.
    QCOMPARE(png.pixel(50, 0), qRgb(253, 253, 253));
}

void TestOrvexRender::svgListsTheShapes() {
    const QString out = Path(QStringLiteral("shapes.svg"));
    const Result r =
        Render(Sets({"SignNumber=5", "IndicatorWidth=193", "IndicatorHeight=65", "IndicatorGap=4",
                     "IndicatorKind=ik9segment", "OuterBevelWidth=1", "Indicatorstring=00:00",
                     "IndicatorAngle=150", "NumberForeColor=$00123456"})
               << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());

    QWidget parent;
    TOrvexLiquidIndicator lcd(&parent);
    lcd.LoadFinished();
    // The control gets the same writes through its setters, except the lit colour: it is left out
    // because only shapes are taken from this control, while the fill is compared with a fixed
    // value below.
    lcd.setSignNumber(5);
    lcd.setIndicatorWidth(193);
    lcd.setIndicatorHeight(65);
    lcd.setIndicatorGap(4);
    lcd.setIndicatorKind(ik9segment);
    lcd.setOuterBevelWidth(1);
    lcd.setIndicatorstring(QStringLiteral("00:00"));
    lcd.setIndicatorAngle(150);

    const std::vector<SvgElement> svg = ReadSvg(out);
    const std::size_t bevels = Composed(lcd).BevelFaces().size();
    // The root, the background rectangle, one element for each bevel face and the two paths:
    // nothing else may appear, and the indices below depend on it.
    QCOMPARE(svg.size(), 2 + bevels + 2);
    QCOMPARE(svg[0].name, QStringLiteral("svg"));
    QCOMPARE(svg[0].attributes.value("width").toInt(), lcd.width());
    QCOMPARE(svg[0].attributes.value("height").toInt(), lcd.height());
    QCOMPARE(svg[1].name, QStringLiteral("rect"));
    QCOMPARE(svg[1].attributes.value("class"), QStringLiteral("background"));
    QCOMPARE(svg[1].attributes.value("fill"), QStringLiteral("#dddddd"));
    for (std::size_t i = 0; i < bevels; ++i) {
        const SvgElement& e = svg[2 + i];
        const auto& face = Composed(lcd).BevelFaces()[i];
        QCOMPARE(e.attributes.value("class"), QStringLiteral("bevel"));
        // The light and dark faces lie 32 above and below the background in each channel: 0xdd is
        // 221, 253 is 0xfd and 189 is 0xbd.
        QCOMPARE(e.attributes.value("fill"),
                 face.light ? QStringLiteral("#fdfdfd") : QStringLiteral("#bdbdbd"));
        QCOMPARE(e.attributes.value("points"), QStringLiteral("%1,%2 %3,%4 %5,%6 %7,%8")
                                                   .arg(face.points[0].x())
                                                   .arg(face.points[0].y())
                                                   .arg(face.points[1].x())
                                                   .arg(face.points[1].y())
                                                   .arg(face.points[2].x())
                                                   .arg(face.points[2].y())
                                                   .arg(face.points[3].x())
                                                   .arg(face.points[3].y()));
    }
    // Each set is one even-odd path.
    const SvgElement& lit = svg[2 + bevels];
    QCOMPARE(lit.name, QStringLiteral("path"));
    QCOMPARE(lit.attributes.value("class"), QStringLiteral("lit"));
    QCOMPARE(lit.attributes.value("fill-rule"), QStringLiteral("evenodd"));
    // $00123456 has its red in the low byte, so it is written in the opposite byte order here: 56,
    // 34, 12.
    QCOMPARE(lit.attributes.value("fill"), QStringLiteral("#563412"));
    QCOMPARE(lit.attributes.value("d"), PathOf(Composed(lcd).BlackSet()));
    const SvgElement& unlit = svg[3 + bevels];
    QCOMPARE(unlit.attributes.value("class"), QStringLiteral("unlit"));
    QCOMPARE(unlit.attributes.value("fill-rule"), QStringLiteral("evenodd"));
    QCOMPARE(unlit.attributes.value("fill"), QStringLiteral("#d3d3d3"));
    QCOMPARE(unlit.attributes.value("d"), PathOf(Composed(lcd).GraySet()));
}

// The end-to-end tests read the main window's display through this option: the same
// display as the window sets it up, in the same place, with the text written afterwards.
void TestOrvexRender::mainWindowDisplay() {
    const QString out = Path(QStringLiteral("main.svg"));
    const Result r = Render(QStringList{"--main-window-display"} << Sets({"Indicatorstring=12:34"})
                                                                 << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());

    QWidget parent;
    TOrvexLiquidIndicator lcd(&parent);
    // Uses the shared setup function instead of a list of values, so the expected shapes follow
    // when the window's display is changed. The position and width below are fixed numbers and do
    // not.
    SetUpMainDisplay(lcd);
    lcd.setIndicatorstring(QStringLiteral("12:34"));

    const std::vector<SvgElement> svg = ReadSvg(out);
    QVERIFY(!svg.empty());
    QCOMPARE(svg[0].attributes.value("data-x").toInt(), 8);
    QCOMPARE(svg[0].attributes.value("data-y").toInt(), 8);
    QCOMPARE(svg[0].attributes.value("width").toInt(), 193);
    // Gives the path data of the first element of a class, or an empty string if there is none,
    // which then differs from the control's path as long as that set has polygons.
    const auto path = [&](const char* cls) {
        for (const SvgElement& e : svg)
            if (e.attributes.value("class") == QLatin1String(cls))
                return e.attributes.value("d").toString();
        return QString();
    };
    QCOMPARE(path("lit"), PathOf(Composed(lcd).BlackSet()));
    QCOMPARE(path("unlit"), PathOf(Composed(lcd).GraySet()));

    // Scaled, where it sits is in the picture's pixels too.
    const Result scaled =
        Render(QStringList{"--main-window-display", "--scale", "1.5", "--out", out});
    QVERIFY2(scaled.status == 0, scaled.err.constData());
    // This run overwrote the first file; the earlier elements are already in memory, so the checks
    // above are not affected.
    const std::vector<SvgElement> scaledSvg = ReadSvg(out);
    QVERIFY(!scaledSvg.empty());
    // The place 8,8 at scale 1.5 becomes 12,12.
    QCOMPARE(scaledSvg[0].attributes.value("data-x").toInt(), 12);
    QCOMPARE(scaledSvg[0].attributes.value("data-y").toInt(), 12);
}

// Thick dots on small cells overlap; the overlaps are outside the set in the picture, and
// the vector picture drawn by an SVG renderer must show them the same. Inside the bevels
// every edge is upright or level on whole pixels, so the two agree pixel for pixel.
void TestOrvexRender::svgLooksLikeThePng() {
    const QStringList sets{"IndicatorKind=ik5x7matrix", "IndicatorStyle=isThick", "SignNumber=20",
                           "Indicatorstring=88888888888888888888", "NumberForeColor=$00000080"};
    const QString png = Path(QStringLiteral("overlap.png"));
    const QString svg = Path(QStringLiteral("overlap.svg"));
    Result r = Render(Sets(sets) << QStringLiteral("--out") << png);
    QVERIFY2(r.status == 0, r.err.constData());
    r = Render(Sets(sets) << QStringLiteral("--out") << svg);
    QVERIFY2(r.status == 0, r.err.constData());

    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QImage drawn(picture.size(), QImage::Format_RGB32);
    // Gives every pixel a defined value before drawing, since a new QImage starts out
    // uninitialised and the renderer paints only where there are shapes.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    // The painter has to be finished before its image is read.
    painter.end();
    // Cuts four pixels from each side to leave out the bevels, whose faces may have slanting edges
    // that an SVG renderer smooths differently.
    const QRect inside = picture.rect().adjusted(4, 4, -4, -4);
    QCOMPARE(drawn.copy(inside), picture.copy(inside));

    // The test has teeth: the lit dots do overlap, so a plain union would differ.
    QWidget parent;
    TOrvexLiquidIndicator lcd(&parent);
    lcd.LoadFinished();
    // The one value with a dollar sign in the list is the lit colour, so its number is written out
    // here. If that colour changes in sets, or a second one is added, this line has to follow.
    for (const QString& s : sets)
        QVERIFY(lcd.setProperty(s.section(u'=', 0, 0).toLatin1().constData(),
                                s.section(u'=', 1).startsWith(u'$')
                                    ? QVariant::fromValue<TColor>(0x00000080)
                                    : QVariant(s.section(u'=', 1))));
    // The union keeps a point covered by any polygon, while the exclusive or keeps it only if an
    // odd number cover it. A point under two dots is thus in united but not in evenOdd; under
    // three it is in both.
    QRegion united;
    QRegion evenOdd;
    qsizetype at = 0;
    for (const int n : Composed(lcd).BlackSet().vertex) {
        const QRegion one(QPolygon(Composed(lcd).BlackSet().points.mid(at, n)), Qt::OddEvenFill);
        united += one;
        evenOdd ^= one;
        at += n;
    }
    // Without such an overlap the comparison above would pass for either fill rule and prove
    // nothing about it.
    QVERIFY(!(united - evenOdd).isEmpty());
}

// At --scale 2 the picture is composed at twice the size, not the picture at 1 doubled;
// the vector picture's coordinates are the scaled ones.
void TestOrvexRender::scaledIsNotDoubled() {
    const QStringList sets = Sets({"Indicatorstring=1.2:5", "IndicatorAngle=150"});
    const QString plain = Path(QStringLiteral("plain1.png"));
    const QString dense = Path(QStringLiteral("dense2.png"));
    const QString svg = Path(QStringLiteral("dense2.svg"));
    Result r = Render(QStringList(sets) << QStringLiteral("--out") << plain);
    QVERIFY2(r.status == 0, r.err.constData());
    for (const QString& out : {dense, svg}) {
        r = Render(QStringList(sets) << QStringLiteral("--scale") << QStringLiteral("2")
                                     << QStringLiteral("--out") << out);
        QVERIFY2(r.status == 0, r.err.constData());
    }
    const QImage one = QImage(plain).convertToFormat(QImage::Format_ARGB32);
    const QImage two = QImage(dense).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(two.size(), one.size() * 2);
    // The fast transformation repeats each pixel as a block of two by two and blends nothing, so a
    // renderer that merely enlarged the picture would give exactly this image.
    const QImage doubled =
        one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differ = 0;
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x)
            differ += two.pixel(x, y) != doubled.pixel(x, y);
    // A doubled picture would give a count of 0. The margin of 100 asks for more than a few stray
    // pixels; the count is printed on failure.
    QVERIFY2(differ > 100, qPrintable(QString::number(differ)));

    QWidget parent;
    TOrvexLiquidIndicator lcd(&parent);
    lcd.setPictureRatio(2);
    lcd.LoadFinished();
    lcd.setIndicatorstring(QStringLiteral("1.2:5"));
    lcd.setIndicatorAngle(150);
    const std::vector<SvgElement> elements = ReadSvg(svg);
    QVERIFY(!elements.empty());
    QCOMPARE(elements[0].attributes.value("width").toInt(), two.width());
    QCOMPARE(elements[0].attributes.value("height").toInt(), two.height());
    // The view box equals the size in pixels, so one unit of the coordinates is one pixel and no
    // viewer scaling hides unscaled numbers.
    QCOMPARE(elements[0].attributes.value("viewBox"),
             QStringLiteral("0 0 %1 %2").arg(two.width()).arg(two.height()));
    QCOMPARE(elements[1].attributes.value("width").toInt(), two.width());
    QStringList paths;
    for (const SvgElement& e : elements)
        if (e.name == u"path") paths << e.attributes.value("d").toString();
    const IndicatorComposer& composed = Composed(lcd);
    // Compares the whole list, so a third path or the two in the other order fails as well.
    QCOMPARE(paths, (QStringList{PathOf(composed.BlackSet()), PathOf(composed.GraySet())}));
    const Trapezoid& face = composed.BevelFaces()[0].points;
    QCOMPARE(elements[2].attributes.value("points"), QStringLiteral("%1,%2 %3,%4 %5,%6 %7,%8")
                                                         .arg(face[0].x())
                                                         .arg(face[0].y())
                                                         .arg(face[1].x())
                                                         .arg(face[1].y())
                                                         .arg(face[2].x())
                                                         .arg(face[2].y())
                                                         .arg(face[3].x())
                                                         .arg(face[3].y()));
}

// However large the indicator at whatever angle, however many its cells, the renderer ends
// with a message at once, never by running out of memory; at the bound it writes the picture.
void TestOrvexRender::tooLargeToPicture_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("tooLarge");
    const auto sets = [](const QStringList& assignments) { return Sets(assignments); };
    QTest::newRow("width at 450") << sets({"IndicatorAngle=450", "IndicatorWidth=1000000"}) << true;
    // Level, this would fit: 100000 by the default height of 36 is 3600000 pixels. It is the turn
    // that makes the enclosing picture too large, so a check on the unturned size would miss it.
    QTest::newRow("width 100000 at 450")
        << sets({"IndicatorAngle=450", "IndicatorWidth=100000"}) << true;
    QTest::newRow("window shape of width 2e7 at 450")
        << sets({"IndicatorAngle=450", "IndicatorWidth=20000000"}) << true;
    QTest::newRow("height at 1350")
        << sets({"IndicatorAngle=1350", "IndicatorHeight=1000000"}) << true;
    QTest::newRow("both at -2250")
        << sets({"IndicatorAngle=-2250", "IndicatorWidth=900000", "IndicatorHeight=900000"})
        << true;
    QTest::newRow("a million cells") << sets({"SignNumber=1000000"}) << true;
    // The largest 32-bit int. Multiplying it by a cell's width in int arithmetic would overflow,
    // so a size check done that way could let it pass.
    QTest::newRow("every cell an int holds") << sets({"SignNumber=2147483647"}) << true;
    // The only row that must succeed. With the next one it pins the bound exactly: 16384 cells are
    // drawn and 16385 are refused.
    QTest::newRow("cells at the bound") << sets({"SignNumber=16384"}) << false;
    QTest::newRow("cells just past it") << sets({"SignNumber=16385"}) << true;
    // The limit counts pixels after scaling: 8192 by 8194 is 67125248, just over 67108864,
    // although the same indicator at scale 1 has only 16781312.
    QTest::newRow("device pixels just past it at scale 2")
        << (sets({"IndicatorWidth=4096", "IndicatorHeight=4097"}) << "--scale"
                                                                  << "2")
        << true;
}

void TestOrvexRender::tooLargeToPicture() {
    QFETCH(QStringList, args);
    QFETCH(bool, tooLarge);
    for (const char* name : {"large.png", "large.svg"}) {
        // The same two names serve every row, so a picture written by an earlier row, such as the
        // one at the bound, would otherwise upset the checks on existence below.
        QFile::remove(Path(name));
        const Result r = Render(QStringList(args) << QStringLiteral("--out") << Path(name));
        if (!tooLarge) {
            QVERIFY2(r.status == 0, r.err.constData());
            QVERIFY(QFile::exists(Path(name)));
            continue;
        }
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains("orvex-render: the picture is too large"), r.err.constData());
        QVERIFY2(r.err.contains("67108864 pixels"), r.err.constData());
        // Nothing in the command line is wrong: no pointer to --help.
        QVERIFY2(!r.err.contains("--help"), r.err.constData());
        QVERIFY(!QFile::exists(Path(name)));
    }
}

// A scale so small that no whole pixel is left gives an empty picture, which is no picture
// too large and is said to be what it is.
void TestOrvexRender::emptyPictureIsNotTooLarge() {
    // The default 172 by 36 at 0.01 is 1.72 by 0.36, which rounds to 2 by 0: one side left is not
    // enough for a picture.
    const Result r = Render({QStringLiteral("--scale"), QStringLiteral("0.01"),
                             QStringLiteral("--out"), Path(QStringLiteral("empty.png"))});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains("orvex-render: the picture is empty: 2 x 0 pixels at scale 0.01"),
             r.err.constData());
    QVERIFY2(!r.err.contains("too large"), r.err.constData());
}

void TestOrvexRender::materialsAreReadFromFiles() {
    // A material of one colour makes the expected pixel independent of where the tiles begin.
    QImage material(6, 6, QImage::Format_RGB32);
    material.fill(qRgb(10, 120, 200));
    const QString png = Path(QStringLiteral("material.png"));
    const QString bmp = Path(QStringLiteral("material.bmp"));
    QVERIFY(material.save(png));
    QVERIFY(material.save(bmp));

    const QString out = Path(QStringLiteral("material.png.out.png"));
    Result r = Render(Sets({"BackMaterial=" + png, "ForeMaterial=" + bmp, "Indicatorstring=8"})
                      << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());
    const QImage picture(out);
    // The first point lies in the background and shows the material unchanged. The second lies on
    // a light bevel face, where each channel is 64 higher and stops at 255: 10, 120, 200 becomes
    // 74, 184, 255.
    QCOMPARE(picture.pixel(50, 4), qRgb(10, 120, 200));
    QCOMPARE(picture.pixel(50, 0), qRgb(74, 184, 255));

    const QString svg = Path(QStringLiteral("material.svg"));
    // BackMaterial is written twice, and the later, empty value has to take the first one away.
    // This works only if the assignments are applied in the order given.
    r = Render(
        Sets({"BackMaterial=" + png, "ForeMaterial=" + bmp, "Indicatorstring=8", "BackMaterial="})
        << QStringLiteral("--out") << svg);
    QVERIFY2(r.status == 0, r.err.constData());
    QStringList materials;
    for (const SvgElement& e : ReadSvg(svg))
        if (e.attributes.hasAttribute("data-material"))
            materials << e.attributes.value("data-material").toString();
    materials.removeDuplicates();
    // The back material was emptied again; the fore material stays.
    QCOMPARE(materials, QStringList{QStringLiteral("ForeMaterial")});

    // Each area of the back material names its shade and stands in that shade's colour;
    // with only the back transparent, only the background is hidden.
    const QString shaded = Path(QStringLiteral("material-back-only.svg"));
    r = Render(Sets({"BackMaterial=" + png, "TransparentMode=tmBackOnly", "Indicatorstring=8"})
               << QStringLiteral("--out") << shaded);
    QVERIFY2(r.status == 0, r.err.constData());
    // Keyed by shade name, so several areas of one shade count once, and the last fill read stands
    // for them all.
    QMap<QString, QString> fills;
    QStringList hidden;
    for (const SvgElement& e : ReadSvg(shaded)) {
        if (e.attributes.hasAttribute("data-material"))
            fills.insert(e.attributes.value("data-material").toString(),
                         e.attributes.value("fill").toString());
        if (e.attributes.value("visibility") == QLatin1String("hidden"))
            hidden << e.attributes.value("class").toString();
    }
    // From 10, 120, 200 the shades add 64 for L, subtract 64 for D and subtract 32 for LD, each
    // channel held between 0 and 255. D, for example, is 0, 56, 136, which is #003888.
    QCOMPARE(fills, (QMap<QString, QString>{{"BackMaterial", "#0a78c8"},
                                            {"BackMaterialL", "#4ab8ff"},
                                            {"BackMaterialD", "#003888"},
                                            {"BackMaterialLD", "#0058a8"}}));
    QCOMPARE(hidden, QStringList{QStringLiteral("background")});
}

// The QColor and QPixmap properties take Qt's colour names and picture files.
void TestOrvexRender::qtStyleColoursAndPictures() {
    QImage material(6, 6, QImage::Format_RGB32);
    material.fill(qRgb(10, 120, 200));
    const QString png = Path(QStringLiteral("qt-material.png"));
    QVERIFY(material.save(png));
    const QString out = Path(QStringLiteral("qt-names.png"));
    // Names that begin with a small letter are the properties that take Qt's notation. Those with
    // a capital take the $ notation, and badInput_data checks that neither accepts the other's.
    const Result r = Render(Sets({"backColor=#336699", "numberBackColor=darkred",
                                  "foreMaterial=" + png, "Indicatorstring=8"})
                            << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());
    const QImage picture(out);
    // Here red comes first, so #336699 is red 0x33, whereas $00336699 in
    // transparentPixelsHaveAlphaZero has red 0x99.
    QCOMPARE(picture.pixel(50, 4), qRgb(0x33, 0x66, 0x99));
    QCOMPARE(picture.pixel(13, 18), qRgb(0x8B, 0, 0));    // unlit: the first, blank cell
    QCOMPARE(picture.pixel(157, 18), qRgb(10, 120, 200)); // lit: the 8 in the last cell
}

void TestOrvexRender::refusedValuesAreNotErrors() {
    const QString refused = Path(QStringLiteral("refused.png"));
    const QString plain = Path(QStringLiteral("plain.png"));
    // These values have the right type but are out of range. The properties keep their defaults,
    // the run still succeeds, and the picture equals one drawn without any option.
    Result r = Render(Sets({"SignNumber=0", "IndicatorWidth=-5", "OuterBevelWidth=0"})
                      << QStringLiteral("--out") << refused);
    QVERIFY2(r.status == 0, r.err.constData());
    r = Render({QStringLiteral("--out"), plain});
    QVERIFY2(r.status == 0, r.err.constData());
    QCOMPARE(QImage(refused), QImage(plain));
}

void TestOrvexRender::badInput_data() {
    QTest::addColumn<QStringList>("args");
    const QString out = QStringLiteral("--out");
    const QString png = dir.filePath(QStringLiteral("bad.png"));
    QTest::newRow("unknown option") << QStringList{"--bogus", out, png};
    QTest::newRow("unknown property") << QStringList{"--set", "Nope=1", out, png};
    // width is a property every QWidget has. It has to be refused, although a plain lookup by name
    // on the control would find it.
    QTest::newRow("inherited property") << QStringList{"--set", "width=10", out, png};
    QTest::newRow("no equals sign") << QStringList{"--set", "SignNumber", out, png};
    QTest::newRow("not an integer") << QStringList{"--set", "SignNumber=abc", out, png};
    QTest::newRow("not this enumeration") << QStringList{"--set", "IndicatorKind=bkUP", out, png};
    QTest::newRow("not a colour") << QStringList{"--set", "BevelColor=red", out, png};
    QTest::newRow("not a Qt colour") << QStringList{"--set", "bevelColor=$00FF0000", out, png};
    QTest::newRow("unreadable pixmap")
        << QStringList{"--set", "backMaterial=" + dir.filePath("missing.png"), out, png};
    QTest::newRow("unreadable image")
        << QStringList{"--set", "BackMaterial=" + dir.filePath("missing.png"), out, png};
    // The folder does not exist, so this fails only when the picture is written, after all the
    // options have been accepted.
    QTest::newRow("unwritable output")
        << QStringList{out, dir.filePath(QStringLiteral("no/such/folder/x.png"))};
    QTest::newRow("unwritable svg")
        << QStringList{out, dir.filePath(QStringLiteral("no/such/folder/x.svg"))};
    QTest::newRow("unknown format") << QStringList{out, dir.filePath(QStringLiteral("x.txt"))};
    QTest::newRow("no output") << QStringList{"--set", "SignNumber=3"};
    QTest::newRow("missing value") << QStringList{out, png, "--set"};
    // Besides values out of range this covers text left over after a number, as in 2x, and nan.
    // Every comparison with nan is false, so a test for too small or too large alone would let it
    // through.
    for (const char* scale : {"0", "-2", "two", "nan", "inf", "16.01", "17", "", "2x"})
        QTest::addRow("scale '%s'", scale) << QStringList{"--scale", scale, out, png};
    QTest::newRow("scale without value") << QStringList{out, png, "--scale"};
}

void TestOrvexRender::badInput() {
    QFETCH(QStringList, args);
    const Result r = Render(args);
    // The same status for every kind of mistake, so callers can tell them from a crash, which
    // Render reports as -1.
    QCOMPARE(r.status, 2);
    QVERIFY(r.err.contains("orvex-render: "));
    // All rows share this file name and none may create it, so a picture written by one row also
    // fails the rows after it.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bad.png"))));
}

void TestOrvexRender::helpAndOwnPlatform() {
    const Result help = Render({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Usage: orvex-render"));
    QVERIFY(help.out.contains("ik9segment"));

    // Without any platform chosen, the renderer still needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test itself may run with a platform set for it, and the renderer would inherit that.
    // Removing all three variables makes it choose for itself.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString out = Path(QStringLiteral("own.png"));
    const Result r = Render({QStringLiteral("--out"), out}, env);
    QVERIFY2(r.status == 0, r.err.constData());
    QCOMPARE(QImage(out).size(), QSize(172, 36));
}

// The pictures of the display's README are what its commands draw, pixel for pixel, and
// together show every character each kind shows: a change of a glyph, or a glyph added,
// that the pictures do not follow fails here.
void TestOrvexRender::readmePictures() {
    const QDir folder(QStringLiteral(KETTORA_SOURCE_DIR "/display"));
    const QList<QStringList> commands =
        ReadmeCommands(folder.filePath(QStringLiteral("README.md")));
    // ReadmeCommands returns an empty list when the file cannot be read or a command cannot be
    // split, and this is where that shows.
    QVERIFY(commands.size() > 4);
    QMap<QString, QString> shown; // the characters of the pictures of each kind
    for (QStringList words : commands) {
        // indexOf gives -1 when the option is missing, so adding 1 makes 0, which the check below
        // rejects together with an option that has no value after it.
        const qsizetype out = words.indexOf(QStringLiteral("--out")) + 1;
        QVERIFY2(out > 0 && out < words.size(), qPrintable(words.join(u' ')));
        const QString picture = words[out];
        // The output goes to the temporary folder, so the stored picture is compared and never
        // overwritten. words is a copy, which leaves the list of commands as it was.
        words[out] = Path(QStringLiteral("readme.png"));
        const Result r = Render(words);
        QVERIFY2(r.status == 0, r.err.constData());
        // Both are brought to one format first, as files with equal pixels may load in different
        // ones. A stored picture that cannot be loaded is a null image and fails here too.
        QVERIFY2(QImage(words[out]).convertToFormat(QImage::Format_ARGB32) ==
                     QImage(folder.filePath(picture)).convertToFormat(QImage::Format_ARGB32),
                 qPrintable(QStringLiteral("display/%1 is not what its command in "
                                           "display/README.md draws; run the command in display/")
                                .arg(picture)));
        // A command that names no kind is counted under this one. If the control's default kind
        // changes, this line has to change with it.
        QString kind = QStringLiteral("ik7segment");
        QString text;
        for (qsizetype i = 0; i + 1 < words.size(); ++i) {
            if (words[i] != u"--set") continue;
            // 14 and 16 are the lengths of "IndicatorKind=" and "Indicatorstring=". If a command
            // sets either twice, the last value counts.
            if (words[i + 1].startsWith(u"IndicatorKind=")) kind = words[i + 1].mid(14);
            if (words[i + 1].startsWith(u"Indicatorstring=")) text = words[i + 1].mid(16);
        }
        // Text from several commands of one kind adds up, so the glyphs of a kind may be spread
        // over more than one picture.
        shown[kind] += text;
    }
    const QMetaEnum kinds = QMetaEnum::fromType<TIndicatorKind>();
    for (int k = 0; k < kinds.keyCount(); ++k) {
        const auto kind = TIndicatorKind(kinds.value(k));
        QString missing;
        // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and
        // the loop would never end. A mask of 0 counts as nothing to show, and a kind without any
        // picture has an empty text here, so all its glyphs are reported.
        for (char32_t ch = 1; ch <= 0xFFFF; ++ch)
            if (GlyphMask(kind, char16_t(ch), false) != 0 &&
                !shown[kinds.key(k)].contains(QChar(ch)))
                missing += QChar(ch);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 shows %2, which no picture in "
                                                              "display/README.md shows")
                                                   .arg(kinds.key(k), missing)));
    }
}

// Supplies main with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestOrvexRender)
#include "tst_orvex_render.moc"
