// End-to-end runs of orvex-render: its pictures against a control built here the same
// way, its vector output, and its answers to bad input.

#include "OrvexLiquidIndicator.h"

#include <QEnterEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Result Render(const QStringList& args,
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ORVEX_RENDER), args);
    if (!process.waitForFinished(30000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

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

std::vector<SvgElement> ReadSvg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    std::vector<SvgElement> elements;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            elements.push_back({xml.name().toString(), xml.attributes()});
    return xml.hasError() ? std::vector<SvgElement>{} : elements;
}

QString PointsOf(const PolygonSet& set, int index) {
    qsizetype at = 0;
    for (int i = 0; i < index; ++i)
        at += set.vertex[i];
    QStringList list;
    for (const QPoint& p : set.points.mid(at, set.vertex[index]))
        list << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return list.join(u' ');
}

} // namespace

class TestOrvexRender : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void pngMatchesTheControl_data();
    void pngMatchesTheControl();
    void transparentPixelsHaveAlphaZero();
    void svgListsTheShapes();
    void materialsAreReadFromFiles();
    void refusedValuesAreNotErrors();
    void badInput_data();
    void badInput();
    void helpAndOwnPlatform();

  private:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

void TestOrvexRender::initTestCase() {
    QVERIFY(dir.isValid());
}

void TestOrvexRender::pngMatchesTheControl_data() {
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<bool>("hover");
    QTest::newRow("defaults") << QStringList() << false;
    QTest::newRow("main window") << QStringList{"SignNumber=5",
                                                "IndicatorWidth=193",
                                                "IndicatorHeight=65",
                                                "IndicatorGap=4",
                                                "Indicatorstring=12:59",
                                                "IndicatorKind=ik9segment",
                                                "OuterBevelWidth=1",
                                                "BevelColor=clBtnFace",
                                                "BackColor=clBtnFace",
                                                "NumberForeColor=clWindowText",
                                                "NumberBackColor=clBtnFace"}
                                 << false;
    QTest::newRow("turned, scheme, hover")
        << QStringList{"IndicatorAngle=-450", "ColorScheme=csOrvex", "MouseAction=maBoth",
                       "Indicatorstring=1=2", "IndicatorStyle=isThick"}
        << true;
    QTest::newRow("dot matrix sideways")
        << QStringList{"IndicatorKind=ik5x7matrix", "SignNumber=4",
                       "Indicatorstring=Tée",       "IndicatorAngle=900",
                       "InnerBevel=bkNone",         "NumberForeColor=$000080FF"}
        << false;
}

// The picture is exactly the one a control gets from the same writes.
void TestOrvexRender::pngMatchesTheControl() {
    QFETCH(QStringList, sets);
    QFETCH(bool, hover);
    const QString out = Path(QStringLiteral("picture.png"));
    QStringList args = Sets(sets);
    if (hover) args << QStringLiteral("--hover");
    const Result r = Render(args << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());

    QWidget parent;
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->LoadFinished();
    for (const QString& s : sets) {
        const qsizetype eq = s.indexOf(u'=');
        const QString name = s.left(eq);
        QString value = s.mid(eq + 1);
        if (name.endsWith(u"Color")) {
            const TColor color = value == u"clBtnFace"      ? clBtnFace
                                 : value == u"clWindowText" ? clWindowText
                                                            : value.mid(1).toUInt(nullptr, 16);
            QVERIFY(lcd->setProperty(name.toLatin1().constData(), QVariant::fromValue(color)));
        } else {
            QVERIFY(lcd->setProperty(name.toLatin1().constData(), value));
        }
    }
    if (hover) {
        const QPointF inside(0, 0);
        QEnterEvent enter(inside, inside, inside);
        QCoreApplication::sendEvent(lcd, &enter);
    }
    QCoreApplication::sendPostedEvents();

    const QImage png(out);
    QCOMPARE(png.size(), lcd->size());
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32),
             lcd->CanvasBitmap().convertToFormat(QImage::Format_ARGB32));
}

void TestOrvexRender::transparentPixelsHaveAlphaZero() {
    const QString out = Path(QStringLiteral("transparent.png"));
    const Result r =
        Render(Sets({"TransparentMode=tmAll", "Indicatorstring=8", "BackColor=$00336699"})
               << QStringLiteral("--out") << out);
    QVERIFY2(r.status == 0, r.err.constData());
    const QImage png = QImage(out).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(png.size(), QSize(172, 36));
    QCOMPARE(png.pixel(50, 4), qRgba(0x99, 0x66, 0x33, 0)); // background: hidden
    QCOMPARE(qAlpha(png.pixel(50, 0)), 255);                // bevel: shown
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
    lcd.setSignNumber(5);
    lcd.setIndicatorWidth(193);
    lcd.setIndicatorHeight(65);
    lcd.setIndicatorGap(4);
    lcd.setIndicatorKind(ik9segment);
    lcd.setOuterBevelWidth(1);
    lcd.setIndicatorstring(QStringLiteral("00:00"));
    lcd.setIndicatorAngle(150);

    const std::vector<SvgElement> svg = ReadSvg(out);
    const std::size_t bevels = lcd.BevelFaces().size();
    const std::size_t lit = std::size_t(lcd.BlackSet().count);
    const std::size_t unlit = std::size_t(lcd.GraySet().count);
    QCOMPARE(svg.size(), 2 + bevels + lit + unlit);
    QCOMPARE(svg[0].name, QStringLiteral("svg"));
    QCOMPARE(svg[0].attributes.value("width").toInt(), lcd.width());
    QCOMPARE(svg[0].attributes.value("height").toInt(), lcd.height());
    QCOMPARE(svg[1].name, QStringLiteral("rect"));
    QCOMPARE(svg[1].attributes.value("class"), QStringLiteral("background"));
    QCOMPARE(svg[1].attributes.value("fill"), QStringLiteral("#dddddd"));
    for (std::size_t i = 0; i < bevels; ++i) {
        const SvgElement& e = svg[2 + i];
        const auto& face = lcd.BevelFaces()[i];
        QCOMPARE(e.attributes.value("class"), QStringLiteral("bevel"));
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
    for (std::size_t i = 0; i < lit; ++i) {
        const SvgElement& e = svg[2 + bevels + i];
        QCOMPARE(e.attributes.value("class"), QStringLiteral("lit"));
        QCOMPARE(e.attributes.value("fill"), QStringLiteral("#563412"));
        QCOMPARE(e.attributes.value("points"), PointsOf(lcd.BlackSet(), int(i)));
    }
    for (std::size_t i = 0; i < unlit; ++i) {
        const SvgElement& e = svg[2 + bevels + lit + i];
        QCOMPARE(e.attributes.value("class"), QStringLiteral("unlit"));
        QCOMPARE(e.attributes.value("fill"), QStringLiteral("#d3d3d3"));
        QCOMPARE(e.attributes.value("points"), PointsOf(lcd.GraySet(), int(i)));
    }
}

void TestOrvexRender::materialsAreReadFromFiles() {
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
    QCOMPARE(picture.pixel(50, 4), qRgb(10, 120, 200));
    QCOMPARE(picture.pixel(50, 0), qRgb(74, 184, 255));

    const QString svg = Path(QStringLiteral("material.svg"));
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
}

void TestOrvexRender::refusedValuesAreNotErrors() {
    const QString refused = Path(QStringLiteral("refused.png"));
    const QString plain = Path(QStringLiteral("plain.png"));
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
    QTest::newRow("inherited property") << QStringList{"--set", "width=10", out, png};
    QTest::newRow("no equals sign") << QStringList{"--set", "SignNumber", out, png};
    QTest::newRow("not an integer") << QStringList{"--set", "SignNumber=abc", out, png};
    QTest::newRow("not this enumeration") << QStringList{"--set", "IndicatorKind=bkUP", out, png};
    QTest::newRow("not a colour") << QStringList{"--set", "BevelColor=red", out, png};
    QTest::newRow("unreadable image")
        << QStringList{"--set", "BackMaterial=" + dir.filePath("missing.png"), out, png};
    QTest::newRow("unwritable output")
        << QStringList{out, dir.filePath(QStringLiteral("no/such/folder/x.png"))};
    QTest::newRow("unwritable svg")
        << QStringList{out, dir.filePath(QStringLiteral("no/such/folder/x.svg"))};
    QTest::newRow("unknown format") << QStringList{out, dir.filePath(QStringLiteral("x.txt"))};
    QTest::newRow("no output") << QStringList{"--set", "SignNumber=3"};
    QTest::newRow("missing value") << QStringList{out, png, "--set"};
}

void TestOrvexRender::badInput() {
    QFETCH(QStringList, args);
    const Result r = Render(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.err.contains("orvex-render: "));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bad.png"))));
}

void TestOrvexRender::helpAndOwnPlatform() {
    const Result help = Render({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Usage: orvex-render"));
    QVERIFY(help.out.contains("ik9segment"));

    // Without any platform chosen, the renderer still needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString out = Path(QStringLiteral("own.png"));
    const Result r = Render({QStringLiteral("--out"), out}, env);
    QVERIFY2(r.status == 0, r.err.constData());
    QCOMPARE(QImage(out).size(), QSize(172, 36));
}

QTEST_MAIN(TestOrvexRender)
#include "tst_orvex_render.moc"
