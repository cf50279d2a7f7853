// Inputs on which the fuzzer found the display control failing, replayed through the fuzz
// target's own script runner, so that each stays fixed; and every input the fuzz targets
// keep (tests/fuzz/regress: what they found, and a minimised corpus of what they reached),
// replayed through the checks of the target that made it, also where no clang builds them.
#include "../fuzz/IndicatorScript.h"
#include "../fuzz/PresetCheck.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <climits>

using namespace kettora::fuzz;
using Op = IndicatorOp;

class TstFuzzRegress : public QObject {
    Q_OBJECT
  private slots:
    void replay_data();
    void replay();
    void keptScript_data();
    void keptScript();
    void keptPreset_data();
    void keptPreset();
};

namespace {

// One row for every input a fuzz target keeps, named by its file, in the column `column`.
void AddKeptInputs(const char* target, const char* column) {
    QTest::addColumn<QByteArray>(column);
    const QDir dir(QStringLiteral(KETTORA_FUZZ_REGRESS_DIR "/") + QLatin1String(target));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // An empty list would pass every time; one missing folder must not.
    QVERIFY2(!names.isEmpty(), qPrintable(dir.path() + QStringLiteral(" holds no inputs")));
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QTest::newRow(qPrintable(name)) << f.readAll();
    }
}

QString PlayScript(const QByteArray& script) {
    QWidget host;
    host.resize(320, 240);
    host.show();
    return IndicatorScriptRunner::Run(reinterpret_cast<const std::uint8_t*>(script.constData()),
                                      std::size_t(script.size()), &host);
}

} // namespace

void TstFuzzRegress::replay_data() {
    QTest::addColumn<QByteArray>("script");

    // Bevel widths take any positive value, and a ring far wider than the picture must still
    // compose: only its part inside the picture can ever be seen. The first row is the
    // fuzzer's own input: loaded, IndicatorGap 2147483647, OuterBevelWidth 2147483647,
    // IndicatorGap -2147483648.
    QTest::newRow("found: widest gap and outer bevel")
        << QByteArray("\x02\x19\x04\xff\xff\xff\x7f\x0a\xff\xff\xff\x7f\x04\x00\x00\x00\x80", 17);
    QTest::newRow("widest outer bevel")
        << IndicatorScriptWriter().op(Op::LoadFinished).i32(Op::OuterBevelWidth, INT_MAX).bytes();
    QTest::newRow("inner bevel of sixteen million pixels, turned")
        << IndicatorScriptWriter()
               .op(Op::LoadFinished)
               .i32(Op::IndicatorAngle, 300)
               .i32(Op::InnerBevelWidth, 1 << 24)
               .bytes();

    // A control squeezed to no area from outside has an empty picture; a wide ring must
    // still cost nothing there. The first row is the fuzzer's own input (not loaded, the
    // window resized to 193 x 0, the main display's settings, OuterBevelWidth 83886081; read
    // as scripts are read now, it also asks for millions of cells, beyond the largest
    // display).
    QTest::newRow("found: wide outer bevel on a control without height") << QByteArray::fromBase64(
        "AgAFAAAAXcEAAAACQQAAAAQEAAAABQUwADAAOgAwADAABv4KAQAABQAAAF3BAAAAAkEAAAAEBAAAAAUFMA"
        "AwADoAMAAwAAb+CgEAAAALDwAA/wwPAAD/DQgAAP8PDwAAWP8ZEQAaHBscADgALgA4AC4AOAAcEQMaHAAA"
        "Cw8AAP8MDwAA/w0IAAD/Dw8AAFj/GREAGhwbHAA4AC4AOAAuADgAHBEDGhwbHA==");
    QTest::newRow("wide outer bevel on a control without height")
        << IndicatorScriptWriter()
               .op(Op::LoadFinished)
               .hostResize(193, 0)
               .i32(Op::OuterBevelWidth, 1 << 24)
               .bytes();

    // A material is any picture the caller has, also an indexed one whose colour table is
    // empty or too short: Qt's painter looks pixels up in the table unchecked (a short table
    // when it draws unscaled or tiles). An empty table crashes every time; a short one only
    // when the stray read leaves mapped memory, as it did once under the fuzzer, so the
    // runner checks that the copy the control paints from has a colour for every pixel. The first
    // row is the fuzzer's own input: loaded, two empty materials, then a 2 x 1 Indexed8 back
    // material with no colours.
    QTest::newRow("found: indexed back material without colours")
        << QByteArray("\x02\x19\x14\x01\x00\x04\x00\x15\x01\x04\x00\x00\x14\x01\x46\x01\x06\x00"
                      "\x00\x00\x01\x00\x80\x80\x80\x80\x14\x00\x15\x00",
                      30);
    QTest::newRow("indexed back material without colours, tiled")
        << IndicatorScriptWriter()
               .op(Op::LoadFinished)
               .byte(Op::MaterialMode, mmTile)
               .material(Op::BackMaterial, 3, 2, QImage::Format_Indexed8, 0, 0)
               .bytes();
    QTest::newRow("mono back material without colours")
        << IndicatorScriptWriter()
               .op(Op::LoadFinished)
               .material(Op::BackMaterial, 2, 1, QImage::Format_Mono, 0, 0)
               .bytes();
    QTest::newRow("tiled indexed back material with pixels past its one colour")
        << IndicatorScriptWriter()
               .op(Op::LoadFinished)
               .byte(Op::MaterialMode, mmTile)
               .material(Op::BackMaterial, 4, 4, QImage::Format_Indexed8, 0xFF, 1)
               .bytes();
    QTest::newRow("tiled indexed fore material with pixels past its two colours")
        << IndicatorScriptWriter()
               .op(Op::LoadFinished)
               .text(u"8")
               .byte(Op::ForeMaterialMode, mmTile)
               .material(Op::ForeMaterial, 4, 4, QImage::Format_Indexed8, 0x02, 2)
               .bytes();
    QTest::newRow("indexed fore material without colours")
        << IndicatorScriptWriter()
               .op(Op::LoadFinished)
               .text(u"8")
               .material(Op::ForeMaterial, 2, 1, QImage::Format_Indexed8, 0, 0)
               .bytes();
}

void TstFuzzRegress::replay() {
    QFETCH(QByteArray, script);
    const QString failure = PlayScript(script);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TstFuzzRegress::keptScript_data() {
    AddKeptInputs("fuzz_indicator", "script");
}

// Played as the scripts above are.
void TstFuzzRegress::keptScript() {
    replay();
}

void TstFuzzRegress::keptPreset_data() {
    AddKeptInputs("fuzz_preset", "input");
}

void TstFuzzRegress::keptPreset() {
    QFETCH(QByteArray, input);
    const QString failure = CheckPresetCase(DecodePresetInput(
        reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size())));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TstFuzzRegress)
#include "tst_fuzzregress.moc"
