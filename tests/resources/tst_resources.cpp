// The compiled-in files: that a program linking only the resources library finds them,
// that the sound has the exact format the player expects and sounds like a low gong, that
// the icon and glyphs offer every size, each the very pixels of its PNG, and that the desktop
// files validate.

#include "PixelFile.h"
#include "Resources.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using kettora::Glyph;

namespace {

constexpr int kSampleRate = 44100;
constexpr qint64 kHeaderBytes = 44;

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

std::vector<int> Samples(const QByteArray& wave) {
    std::vector<int> samples;
    for (qsizetype i = kHeaderBytes; i + 1 < wave.size(); i += 2) {
        const auto lo = static_cast<std::uint8_t>(wave[i]);
        const auto hi = static_cast<std::uint8_t>(wave[i + 1]);
        samples.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
    return samples;
}

// Power of one frequency over the samples (Goertzel).
double PowerAt(const std::vector<int>& samples, std::size_t count, double frequency) {
    const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / kSampleRate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
        const double s0 = samples[n] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

int PeakIn(const std::vector<int>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t n = from; n < to; ++n)
        peak = std::max(peak, std::abs(samples[n]));
    return peak;
}

// Opaque pixels, and those of them that are clearly green or clearly red.
struct HueCount {
    int opaque = 0;
    int green = 0;
    int red = 0;
};

HueCount CountHues(const QImage& image) {
    HueCount count;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            ++count.opaque;
            count.green += c.green() > c.red() + 40;
            count.red += c.red() > c.green() + 40;
        }
    }
    return count;
}

// A committed image, as the build and the desktop read it: "icons/kettora-16.png".
QImage SourceImage(const QString& name) {
    return QImage(QStringLiteral(KETTORA_IMAGES_DIR "/") + name)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Premultiplied(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

  private slots:
    void soundHasTheExactWaveFormat();
    void soundIsALowToneFadingToSilence();
    void appIconHasEverySize();
    void pixelFileKeepsEveryPixel();
    void pixelFileRejectsDamagedData_data();
    void pixelFileRejectsDamagedData();
    void glyphHasSharpImagesAtOneAndTwoTimes_data();
    void glyphHasSharpImagesAtOneAndTwoTimes();
    void desktopFilesValidate_data();
    void desktopFilesValidate();
};

void TestResources::soundHasTheExactWaveFormat() {
    QCOMPARE(kettora::SoundResourcePath(), QStringLiteral(":/sound/gong.wav"));
    QCOMPARE(kettora::SoundUrl(), QUrl(QStringLiteral("qrc:/sound/gong.wav")));

    const QByteArray wave = ReadResource(kettora::SoundResourcePath());
    QCOMPARE(wave.size(), 331040);
    // RIFF, size of the rest; "fmt " of 16 bytes: PCM, 1 channel, 44100 Hz, 88200 bytes
    // per second, block align 2, 16 bits; then "data" of 330996 bytes, and nothing else.
    const unsigned char expected[kHeaderBytes] = {
        'R',  'I',  'F',  'F',  0x18, 0x0D, 0x05, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',  't',
        ' ',  0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x88, 0x58,
        0x01, 0x00, 0x02, 0x00, 0x10, 0x00, 'd',  'a',  't',  'a',  0xF4, 0x0C, 0x05, 0x00};
    QCOMPARE(wave.left(kHeaderBytes),
             QByteArray(reinterpret_cast<const char*>(expected), kHeaderBytes));
}

void TestResources::soundIsALowToneFadingToSilence() {
    const std::vector<int> samples = Samples(ReadResource(kettora::SoundResourcePath()));
    QCOMPARE(samples.size(), std::size_t{165498});

    // The strongest frequency of the first second, scanned from 50 to 1000 Hz.
    double bestPower = 0.0;
    int bestFrequency = 0;
    for (int frequency = 50; frequency <= 1000; ++frequency) {
        const double power = PowerAt(samples, kSampleRate, frequency);
        if (power > bestPower) {
            bestPower = power;
            bestFrequency = frequency;
        }
    }
    QVERIFY2(std::abs(bestFrequency - 130) <= 5, qPrintable(QString::number(bestFrequency)));

    // Full scale at the strike, then quarter-second peaks that only fall, through the
    // middle of the range halfway, to silence at the end.
    QVERIFY(PeakIn(samples, 0, kSampleRate / 20) >= 32000);
    constexpr std::size_t kWindow = kSampleRate / 4;
    int previous = 32767;
    for (std::size_t from = 0; from < samples.size(); from += kWindow) {
        const int peak = PeakIn(samples, from, std::min(from + kWindow, samples.size()));
        QVERIFY2(peak <= previous + previous / 50, qPrintable(QString::number(from)));
        previous = peak;
    }
    const std::size_t half = samples.size() / 2;
    const int middle = PeakIn(samples, half - kWindow / 2, half + kWindow / 2);
    QVERIFY2(middle > 32767 / 4 && middle < 32767 * 2 / 3, qPrintable(QString::number(middle)));
    QVERIFY(PeakIn(samples, samples.size() - kSampleRate / 20, samples.size()) < 400);
}

void TestResources::appIconHasEverySize() {
    for (int size : {KETTORA_ICON_SIZES}) {
        const QImage image = SourceImage(QStringLiteral("icons/kettora-%1.png").arg(size));
        QCOMPARE(image.size(), QSize(size, size));
        // The bowl stands free: the corners are clear, the middle is solid.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
    // The window icon: the task bar and switcher sizes, each the image drawn for it.
    const QIcon icon = kettora::WindowIcon();
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(available, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    for (QSize size : available) {
        const QImage drawn = SourceImage(QStringLiteral("icons/kettora-%1.png").arg(size.width()));
        QCOMPARE(Premultiplied(icon.pixmap(size, 1.0)), drawn);
        QCOMPARE(Premultiplied(kettora::AppIconPixmap(size.width())), drawn);
    }
    QVERIFY(kettora::AppIconPixmap(256).isNull());

    QSvgRenderer svg(QStringLiteral(KETTORA_IMAGES_DIR "/icons/kettora.svg"));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.defaultSize(), QSize(256, 256));
}

void TestResources::pixelFileKeepsEveryPixel() {
    // Half-transparent colours too: premultiplying is the one step that could round.
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgba(255, 0, 0, 255),   qRgba(0, 255, 0, 128),
                            qRgba(10, 20, 30, 1),    qRgba(0, 0, 0, 0),
                            qRgba(200, 100, 50, 77), qRgba(255, 255, 255, 254)};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    const QByteArray file = kettora::pixel_file::Encode(image);
    QCOMPARE(file.size(), kettora::pixel_file::HeaderBytes + 3 * 2 * 4);
    QCOMPARE(file.left(8), QByteArray("\x03\0\0\0\x02\0\0\0", 8));
    QCOMPARE(kettora::pixel_file::Decode(file).convertToFormat(QImage::Format_ARGB32_Premultiplied),
             image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestResources::pixelFileRejectsDamagedData_data() {
    QTest::addColumn<QByteArray>("data");
    const QByteArray whole = kettora::pixel_file::Encode(QImage(2, 2, QImage::Format_ARGB32));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << whole.left(8);
    QTest::newRow("a byte short") << whole.chopped(1);
    QTest::newRow("a byte over") << whole + '\0';
    QTest::newRow("no width") << QByteArray(8, '\0');
    // 65536 x 65536 would be 16 GiB; the header alone must not make it so.
    QTest::newRow("huge") << QByteArray("\0\0\x01\0\0\0\x01\0", 8);
}

void TestResources::pixelFileRejectsDamagedData() {
    QFETCH(QByteArray, data);
    QVERIFY(kettora::pixel_file::Decode(data).isNull());
}

void TestResources::glyphHasSharpImagesAtOneAndTwoTimes_data() {
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("hue"); // the colour most of the glyph is drawn in

    QTest::newRow("plus") << Glyph::Plus << "plus" << 14 << "green";
    QTest::newRow("minus") << Glyph::Minus << "minus" << 14 << "red";
    QTest::newRow("stopwatch") << Glyph::Stopwatch << "stopwatch" << 16 << "";
    QTest::newRow("stop") << Glyph::Stop << "stop" << 16 << "red";
    QTest::newRow("check") << Glyph::Check << "check" << 18 << "green";
}

void TestResources::glyphHasSharpImagesAtOneAndTwoTimes() {
    QFETCH(Glyph, glyph);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, hue);

    const QIcon icon = kettora::GlyphIcon(glyph);
    const QImage one = SourceImage(QStringLiteral("glyphs/%1.png").arg(name));
    const QImage two = SourceImage(QStringLiteral("glyphs/%1@2x.png").arg(name));
    QCOMPARE(one.size(), QSize(size, size));
    QCOMPARE(two.size(), QSize(2 * size, 2 * size));

    // Each ratio gets its own drawing, not a scaled copy of the other.
    const QSize logical(size, size);
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    QCOMPARE(icon.pixmap(logical, 1.0).toImage().convertToFormat(argb), one.convertToFormat(argb));
    QCOMPARE(icon.pixmap(logical, 2.0).toImage().convertToFormat(argb), two.convertToFormat(argb));

    const HueCount normal = CountHues(one);
    if (hue == "green")
        QVERIFY(normal.green > 4 * normal.red + 10);
    else if (hue == "red")
        QVERIFY(normal.red > 4 * normal.green + 10);

    // The widget style greys the disabled state; nothing of the colour is left.
    const HueCount disabled = CountHues(icon.pixmap(logical, 1.0, QIcon::Disabled).toImage());
    QCOMPARE(disabled.opaque, normal.opaque);
    QCOMPARE(disabled.green + disabled.red, 0);
}

void TestResources::desktopFilesValidate_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    const QString dir = QStringLiteral(KETTORA_DESKTOP_DIR "/");
    QTest::newRow("desktop entry")
        << "desktop-file-validate" << QStringList{dir + "com.example.Kettora.desktop"};
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList{"validate", "--no-net",
                                             dir + "com.example.Kettora.metainfo.xml"};
}

void TestResources::desktopFilesValidate() {
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(60000));
    const QByteArray output = process.readAll();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             output.constData());
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
