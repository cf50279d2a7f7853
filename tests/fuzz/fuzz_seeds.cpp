// Writes the seed corpus of both fuzz targets: the command-line examples of the preset
// parser, and display scripts for the cell-layout examples, sizes, angles, materials,
// schemes and hover. Usage: fuzz_seeds DIR (the corpus folder; one subfolder per target).
#include "IndicatorScript.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <climits>
#include <cstdio>

using namespace kettora::fuzz;
using Op = IndicatorOp;

namespace {

// Writes one seed file and tells its caller whether it worked. The folder and its missing parents
// are made first, so the corpus directory need not exist, and the result of mkpath goes unread
// because a folder that could not be made shows up as a failed open. An existing file of the same
// name is truncated and replaced, so a second run refreshes the corpus.
bool Save(const QString& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(dir);
    QFile f(dir + u'/' + name);
    // The write is tried only on an open file. Its result, -1 on an error or the count of bytes
    // taken, must equal the full size, so a partial write is reported as well.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

// The separator byte, then the parameters one a line.
QByteArray PresetSeed(char separator, const QStringList& params) {
    // The first QByteArray argument is a count, so this is one separator byte. {"4:00", "5:00"}
    // under ':' becomes ":4:00\n5:00", and {"", "3:30"} becomes ":\n3:30": the empty parameter
    // survives as an empty first line.
    return QByteArray(1, separator) + params.join(u'\n').toUtf8();
}

// Saves a table of plain seeds, then two whose bytes are put together by hand because PresetSeed
// cannot express them. True only when all of them were written.
bool WritePresetSeeds(const QString& dir) {
    struct Seed {
        const char* name;
        // A single byte. The ratio sign U+2236 does not fit, so its seed below spells the
        // separator out as FF, then 36 22, the low byte first.
        char separator;
        QStringList params;
    };
    // The name becomes the file name, so it must be unique within this folder: a repeated one
    // would replace the earlier seed without a message.
    const QList<Seed> seeds{
        {"time", ':', {"3:30"}},
        {"seconds-only", ':', {"0:45"}},
        {"seconds-over-59", ':', {"1:75"}},
        {"many-seconds", ':', {"0:300"}},
        {"no-minutes", ':', {":30"}},
        {"no-seconds", ':', {"3:"}},
        {"negative-seconds", ':', {"2:-30"}},
        {"longest", ':', {"59:59"}},
        {"hour", ':', {"60:00"}},
        {"zero", ':', {"0:00"}},
        {"leading-minus", ':', {"-1:30"}},
        {"two-separators", ':', {"1:2:3"}},
        {"letter-minutes", ':', {"a:30"}},
        {"bare-number", ':', {"5"}},
        {"full-stop", '.', {"3.30"}},
        {"colon-under-full-stop", '.', {"3:30"}},
        {"switch-first", ':', {"/start", "3:30"}},
        {"switch-last", ':', {"3:30", "/start"}},
        {"switches", ':', {"-Start", "/START", "--start", "/start:1", "START"}},
        {"hexadecimal", ':', {"$A:0x1E"}},
        {"hex-x", ':', {"x3:X10"}},
        {"blanks", ':', {"  3: 5"}},
        {"trailing-blank", ':', {"3:30 "}},
        {"overflow", ':', {"2147483648:0"}},
        {"smallest", ':', {"-2147483648", "0:-2147483648"}},
        {"empty-first", ':', {"", "3:30"}},
        {"second-plain", ':', {"4:00", "5:00"}},
    };
    // Save stands left of the && in each of these lines, so it runs even after a failure. With ok
    // first, one file that could not be written would skip all those after it.
    bool ok = true;
    for (const Seed& s : seeds)
        ok = Save(dir, QString::fromLatin1(s.name), PresetSeed(s.separator, s.params)) && ok;
    // A whole UTF-16 unit as separator, and UTF-16 parameters with a lone surrogate.
    ok = Save(dir, QStringLiteral("ratio-separator"),
              QByteArray("\xFF\x36\x22", 3) + QStringLiteral("3\u22363").toUtf8()) &&
         ok;
    // The length is given so that exactly the separator and the two mark bytes are taken. The text
    // follows as 16-bit units, not through toUtf8, because the lone surrogate 0xD800 has no UTF-8
    // form and would not survive the conversion.
    QByteArray wide(":\xFF\xFE", 3);
    for (const char16_t u : {u'3', u':', u'3', u'0', u'\n', u'/', u's', char16_t(0xD800)})
        PutU16(wide, u);
    ok = Save(dir, QStringLiteral("utf16"), wide) && ok;
    return ok;
}

// Builds all the display scripts in memory first and saves them in one loop at the end, so a new
// seed needs only an add call before that loop.
bool WriteIndicatorSeeds(const QString& dir) {
    QList<std::pair<QString, QByteArray>> seeds;
    // Takes the writer's bytes at the moment of the call, so steps appended to a writer later do
    // not reach the seed. The const reference accepts a chain built in place as well as a named
    // writer.
    const auto add = [&](const QString& name, const IndicatorScriptWriter& w) {
        seeds.append({name, w.bytes()});
    };

    // The cell-layout examples: kind, number of cells, text.
    struct Layout {
        TIndicatorKind kind;
        int signs;
        // Must end in a zero unit, since QStringView finds the length by looking for it; u"" is a
        // text of length 0.
        const char16_t* text;
    };
    // The place in this table gives the seed its name, layout-01 to layout-22, so a row put in the
    // middle renames all the later ones. Append new rows at the end.
    const Layout layouts[] = {
        {ik9segment, 5, u"00:00"},
        {ik9segment, 5, u"3:00"},
        {ik7segment, 4, u"12.5"},
        {ik7segment, 3, u".5"},
        {ik7segment, 4, u"1..2"},
        {ik7segment, 4, u"..5"},
        {ik7segment, 4, u"5.."},
        {ik7segment, 4, u"3,14"},
        {ik7segment, 4, u"8.8.8.8."},
        {ik7segment, 4, u"123456"},
        {ik7segment, 4, u"12.345"},
        {ik7segment, 4, u"1234."},
        {ik7segment, 1, u"12"},
        {ik7segment, 3, u""},
        {ik7segment, 3, u"."},
        {ik5x7matrix, 6, u"12.5"},
        {ik5x7matrix, 4, u"1234567"},
        // The characters added since: every kind's, a colon on seven and fourteen segments.
        {ik7segment, 6, u"21.5°C"},
        {ik7segment, 5, u"12:34"},
        {ik14segment, 6, u"STOP:1."},
        {ik14segment, 5, u"Kw*%°"},
        {ik5x7matrix, 13, u"ČAJ, TEE, ЧАЙ"},
    };
    // Raised before use, so numbering starts at 1; the width of 2 padded with zeros keeps the
    // files in table order when sorted by name.
    int n = 0;
    for (const Layout& l : layouts)
        add(QStringLiteral("layout-%1").arg(++n, 2, 10, QLatin1Char('0')),
            IndicatorScriptWriter()
                .op(Op::LoadFinished)
                .byte(Op::IndicatorKind, l.kind)
                .i32(Op::SignNumber, l.signs)
                .text(QStringView(l.text)));

    // The frame examples: gap, bevels and widths against the cell size.
    add(QStringLiteral("frame-main"), IndicatorScriptWriter()
                                          .op(Op::LoadFinished)
                                          .i32(Op::IndicatorWidth, 193)
                                          .i32(Op::IndicatorHeight, 65)
                                          .i32(Op::SignNumber, 5)
                                          .i32(Op::IndicatorGap, 4)
                                          .i32(Op::OuterBevelWidth, 1));
    // SignNumber is not written, so the ten digits, each with its point, meet whatever number of
    // cells the control starts with.
    add(QStringLiteral("frame-none"), IndicatorScriptWriter()
                                          .op(Op::LoadFinished)
                                          .byte(Op::InnerBevel, bkNone)
                                          .byte(Op::OuterBevel, bkNone)
                                          .i32(Op::IndicatorGap, 0)
                                          .text(u"8.8.8.8.8.8.8.8.8.8."));
    // The same size and cell count as frame-main, but with no bevels, so that nothing beside the
    // gap of -3 takes part in the frame.
    add(QStringLiteral("frame-negative-gap"), IndicatorScriptWriter()
                                                  .op(Op::LoadFinished)
                                                  .i32(Op::IndicatorWidth, 193)
                                                  .i32(Op::IndicatorHeight, 65)
                                                  .i32(Op::SignNumber, 5)
                                                  .byte(Op::InnerBevel, bkNone)
                                                  .byte(Op::OuterBevel, bkNone)
                                                  .i32(Op::IndicatorGap, -3)
                                                  .text(u"12345"));
    // The bevels are left at the control's defaults, so what this seed covers moves with them.
    add(QStringLiteral("frame-too-thick"), IndicatorScriptWriter()
                                               .op(Op::LoadFinished)
                                               .i32(Op::IndicatorHeight, 10)
                                               .i32(Op::IndicatorGap, 2)
                                               .text(u"42"));
    // Three pixels for five cells is less than one pixel a cell; in whole numbers 3 / 5 is 0.
    add(QStringLiteral("narrow-cells"), IndicatorScriptWriter()
                                            .op(Op::LoadFinished)
                                            .i32(Op::IndicatorWidth, 3)
                                            .i32(Op::SignNumber, 5)
                                            .text(u"88888"));
    // Counts and sizes of zero or below. INT_MIN is the hardest of them, as its negation does not
    // fit an int.
    add(QStringLiteral("refused-values"), IndicatorScriptWriter()
                                              .op(Op::LoadFinished)
                                              .i32(Op::SignNumber, 0)
                                              .i32(Op::IndicatorWidth, -1)
                                              .i32(Op::IndicatorHeight, 0)
                                              .i32(Op::InnerBevelWidth, 0)
                                              .i32(Op::OuterBevelWidth, INT_MIN));
    // Adding any positive number to INT_MAX overflows an int. The gap is written twice so that one
    // script meets both ends of the range, the second time after the bevel width was written.
    add(QStringLiteral("extreme-gap"), IndicatorScriptWriter()
                                           .op(Op::LoadFinished)
                                           .i32(Op::IndicatorGap, INT_MAX)
                                           .i32(Op::OuterBevelWidth, INT_MAX)
                                           .i32(Op::IndicatorGap, INT_MIN));

    // The main window's display, then hover with every mouse action.
    IndicatorScriptWriter main;
    // Here the properties are written between BeginLoading and LoadFinished, where most seeds
    // finish loading first. The writer has a name because the loop below goes on appending to it.
    main.op(Op::BeginLoading)
        .i32(Op::SignNumber, 5)
        .i32(Op::IndicatorWidth, 193)
        .i32(Op::IndicatorHeight, 65)
        .i32(Op::IndicatorGap, 4)
        .text(u"00:00")
        .byte(Op::IndicatorKind, ik9segment)
        .i32(Op::OuterBevelWidth, 1)
        .u32(Op::BevelColor, clBtnFace)
        .u32(Op::BackColor, clBtnFace)
        .u32(Op::NumberForeColor, clWindowText)
        .u32(Op::NumberBackColor, clBtnFace)
        .op(Op::LoadFinished);
    // Events are processed after the enter and again after the leave, so that what the enter set
    // off can run before the pointer is gone.
    for (std::uint8_t action = 0; action < 4; ++action)
        main.byte(Op::MouseAction, action)
            .op(Op::MouseEnter)
            .op(Op::ProcessEvents)
            .op(Op::MouseLeave)
            .op(Op::ProcessEvents);
    // Added only after the loop: an earlier call would have stored the script without its hover
    // steps.
    add(QStringLiteral("main-display-hover"), main);

    // Angles, with the window resized from outside at each.
    const std::int32_t angles[] = {450, -450, 300, 900, 1800, 2700, 3600, INT_MAX, INT_MIN};
    // 900 is a quarter turn and 3600 a full one. The last two are no multiple of either: INT_MAX
    // is 596523 full turns and 847 more.
    for (const std::int32_t angle : angles) {
        IndicatorScriptWriter w;
        w.op(Op::LoadFinished).i32(Op::IndicatorAngle, angle).op(Op::Grab);
        // The first grab took the display at its own size. The resize is followed by event
        // processing so that it has been handled when the second grab is taken.
        w.hostResize(50, 200).op(Op::ProcessEvents).op(Op::Grab);
        // The sign stays in the name, so 450 and -450 give angle-450 and angle--450, two files.
        add(QStringLiteral("angle-%1").arg(angle), w);
    }
    // Events are processed while the writes are still inside the loading phase, and only then does
    // loading end.
    add(QStringLiteral("gated-writes"), IndicatorScriptWriter()
                                            .op(Op::BeginLoading)
                                            .i32(Op::IndicatorAngle, 450)
                                            .i32(Op::IndicatorWidth, 100)
                                            .byte(Op::ColorScheme, csPlasma)
                                            .op(Op::ProcessEvents)
                                            .op(Op::LoadFinished));
    // Has no LoadFinished step, and turns design mode on first so that the later writes happen
    // under it.
    add(QStringLiteral("design-mode"), IndicatorScriptWriter()
                                           .byte(Op::DesignMode, 1)
                                           .byte(Op::ColorScheme, csOrvex)
                                           .i32(Op::IndicatorAngle, 900)
                                           .i32(Op::IndicatorHeight, 80));
    // The missing parent is given to the writer's constructor, as it holds for the whole script
    // and is not one of its steps.
    add(QStringLiteral("no-parent"), IndicatorScriptWriter(NoParent)
                                         .op(Op::LoadFinished)
                                         .i32(Op::IndicatorWidth, 300)
                                         .i32(Op::IndicatorAngle, 450)
                                         .hostResize(10, 10)
                                         .op(Op::Grab));

    // Schemes and transparent modes.
    for (std::uint8_t scheme = 0; scheme < 7; ++scheme) {
        IndicatorScriptWriter w;
        // The remainder pairs the seven schemes with modes 0, 1, 2, 0, 1, 2, 0, which reaches each
        // mode without a script for all 21 pairs.
        w.op(Op::LoadFinished)
            .byte(Op::ColorScheme, scheme)
            .byte(Op::TransparentMode, scheme % 3)
            .text(u"-12.3")
            .op(Op::ProcessEvents)
            .op(Op::Grab);
        add(QStringLiteral("scheme-%1").arg(scheme), w);
    }

    // Materials: stretched and tiled, every shadow mode, empty ones, odd formats.
    for (const QImage::Format format : MaterialFormats) {
        // A fresh writer for each format; a shared one would carry the steps of the formats before
        // it.
        IndicatorScriptWriter w;
        // The modes change one at a time, so with KETTORA_FUZZ_EXACT=1 the mixed states between
        // are compared too; otherwise only the last state is. The back material's byte follows the
        // format: Format_RGB32 is 4, which gives 0x40 + 16 = 0x50.
        w.op(Op::LoadFinished)
            .material(Op::BackMaterial, 5, 3, format, std::uint8_t(0x40 + 4 * format))
            .material(Op::ForeMaterial, 2, 7, format, 0xC0)
            .byte(Op::MaterialMode, mmTile)
            .byte(Op::MaterialShadowMode, msmLight)
            .byte(Op::ForeMaterialMode, mmTile)
            .byte(Op::MaterialShadowMode, msmNone)
            .byte(Op::TransparentMode, tmAll)
            .text(u"88");
        add(QStringLiteral("material-%1").arg(int(format)), w);
    }
    // Each of the first two pictures has one side of zero. The 1 by 1 picture is the smallest with
    // a pixel in it, and the last steps take both materials away.
    add(QStringLiteral("material-empty"),
        IndicatorScriptWriter()
            .op(Op::LoadFinished)
            .material(Op::BackMaterial, 0, 8, QImage::Format_RGB32, 0x80)
            .material(Op::ForeMaterial, 8, 0, QImage::Format_RGB32, 0x80)
            .material(Op::BackMaterial, 1, 1, QImage::Format_RGB32, 0x80)
            .noMaterial(Op::BackMaterial)
            .noMaterial(Op::ForeMaterial));
    // At and past the largest display, and pictures only a program would hand over: each
    // short, as the fuzzer's scripts are.
    add(QStringLiteral("cells-past-the-bound"),
        IndicatorScriptWriter().op(Op::LoadFinished).i32(Op::SignNumber, 16385).text(u"1"));
    // Qt limits a widget's side to 16777215 pixels, which this height exceeds.
    add(QStringLiteral("height-past-the-largest-window"),
        IndicatorScriptWriter().op(Op::LoadFinished).i32(Op::IndicatorHeight, 20'000'000));
    // The angle comes first, so the width is written to a display already turned. A line of
    // 1,000,000 pixels at an eighth of a turn spans about 707,000 both across and down, a box of
    // some 5 * 10^11 pixels.
    add(QStringLiteral("wide-and-turned"), IndicatorScriptWriter()
                                               .op(Op::LoadFinished)
                                               .i32(Op::IndicatorAngle, 450)
                                               .i32(Op::IndicatorWidth, 1'000'000));
    // Taller than 2^16 rows: the edge walk fills it (with KETTORA_FUZZ_LARGE=1; else the
    // height is folded).
    add(QStringLiteral("tall-and-thin"), IndicatorScriptWriter()
                                             .op(Op::LoadFinished)
                                             .i32(Op::SignNumber, 1)
                                             .i32(Op::IndicatorWidth, 2)
                                             .i32(Op::IndicatorHeight, 100000)
                                             .text(u"8"));
    // The first picture is 12,000,000 pixels, 48,000,000 bytes at 4 bytes each; the second is a
    // single row, as wide as a 16-bit number can say.
    add(QStringLiteral("photograph-materials"),
        IndicatorScriptWriter()
            .op(Op::LoadFinished)
            .largeMaterial(Op::BackMaterial, 4000, 3000, QImage::Format_RGB32)
            .largeMaterial(Op::ForeMaterial, 65535, 1, QImage::Format_Indexed8)
            .byte(Op::ForeMaterialMode, mmTile));
    add(QStringLiteral("style-kinds"), IndicatorScriptWriter()
                                           .op(Op::LoadFinished)
                                           .byte(Op::IndicatorStyle, isThick)
                                           .byte(Op::IndicatorKind, ik5x7matrix)
                                           .text(u"Tea \u00e9\u0416\xD800")
                                           .byte(Op::IndicatorStyle, isThin)
                                           .byte(Op::MouseAction, maBoth)
                                           .op(Op::MouseEnter)
                                           .op(Op::ProcessEvents));

    bool ok = true;
    for (const auto& [name, bytes] : seeds)
        ok = Save(dir, name, bytes) && ok;
    return ok;
}

} // namespace

// Exit status 2 means a wrong call, 1 a seed that could not be written, and 0 a complete corpus.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Unlike the loops above, this && does stop: if a preset seed fails, no display seed is
    // written.
    const bool ok = WritePresetSeeds(root + QStringLiteral("/fuzz_preset")) &&
                    WriteIndicatorSeeds(root + QStringLiteral("/fuzz_indicator"));
    return ok ? 0 : 1;
}
