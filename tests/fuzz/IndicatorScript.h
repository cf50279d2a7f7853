// One fuzz case of the display control: a script of property writes, loading, hover and
// event processing, decoded from raw bytes and played on a new control, with the rules
// every write and every composition must keep checked as it goes. Shared by the fuzz target,
// the seed writer and the regression tests, so that a saved input replays the same way.
#pragma once

#include "ComposerCheck.h"
#include "FuzzBytes.h"
#include "Geometry.h"
#include "OrvexColors.h"
#include "OrvexLiquidIndicator_p.h"
#include "Transforms.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace kettora::fuzz {

using namespace orvex;

// What one step of a script does; the step's byte modulo Count picks it. The operands that
// follow are given beside each.
enum class IndicatorOp : std::uint8_t {
    SignNumber,         // i32
    IndicatorWidth,     // i32
    IndicatorHeight,    // i32
    IndicatorAngle,     // i32
    IndicatorGap,       // i32
    Indicatorstring,    // length byte, then that many UTF-16LE units
    IndicatorKind,      // byte
    InnerBevel,         // byte
    OuterBevel,         // byte
    InnerBevelWidth,    // i32
    OuterBevelWidth,    // i32
    BevelColor,         // u32
    BackColor,          // u32
    NumberForeColor,    // u32
    NumberForeColor1,   // u32
    NumberBackColor,    // u32
    IndicatorStyle,     // byte
    MouseAction,        // byte
    TransparentMode,    // byte
    ColorScheme,        // byte
    BackMaterial,       // material (see ReadMaterial)
    ForeMaterial,       // material
    MaterialShadowMode, // byte
    MaterialMode,       // byte
    ForeMaterialMode,   // byte
    LoadFinished,       // -
    MouseEnter,         // -
    MouseLeave,         // -
    ProcessEvents,      // -
    HostResize,         // u16 width, u16 height: the window resized from outside
    DesignMode,         // byte: on when odd
    Grab,               // -: paint the control into a picture
    BeginLoading,       // -
    Count
};

// The script's first byte.
enum IndicatorScriptFlag : std::uint8_t {
    NoParent = 1, // the control has no parent window
    Shown = 2,    // the control is shown (on its parent)
};

inline constexpr int MaxMaterialSide = 16;

// Where the script runner holds inputs back. The control bounds its own work (beyond the
// largest display it composes nothing, which costs nothing), but a composition just within
// that bound takes a good part of a second under the sanitizers, and a script composes at
// every step: a size, turn or cell count that would make one composition cost more than
// `work` pixels (as the bound counts them) and still lie within the bound is folded to an
// ordinary one. Every value beyond the bound, and every one the control has to refuse (0
// and negative ones), passes unchanged; so does every value up to `work`: 2^20 pixels take
// stretched materials past 32767 pixels, while the span fill's edge walk needs a picture of
// more than 2^16 rows (2^22 pixels of cell work, a fifth of a second under the sanitizers
// each), which LargeWork lets through. When the fuzzer finds a fault, a guard here can steer
// it clear of that fault until it is fixed, so that it looks for new ones; the regression
// tests (tests/display/tst_fuzzregress.cpp) replay the inputs it found.
inline constexpr std::int64_t LargeWork = std::int64_t(1) << 23;
struct ScriptLimits {
    std::int64_t work = std::int64_t(1) << 20;
    int size = 400;  // what a size folds into
    int signs = 100; // what a cell count folds into
    // The caller's pictures a script hands over are made up to this many pixels.
    std::int64_t materialPixels = std::int64_t(1) << 20;
    // After every step, what the control composed is held to a composition from scratch
    // (ComposerCheck.h); without it only after the last.
    bool exact = false;
};

inline int BoundedPositive(std::int32_t v, int most) {
    return v > most ? 1 + v % most : v;
}

inline constexpr std::array<QImage::Format, 11> MaterialFormats{
    QImage::Format_RGB32,    QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB888,   QImage::Format_BGR888, QImage::Format_RGB16,
    QImage::Format_Indexed8, QImage::Format_Mono,   QImage::Format_Grayscale8,
    QImage::Format_RGBA64,   QImage::Format_Alpha8};

// A large material, as a program may hand over a photograph: its width and height as u16
// (together at most `most` pixels, the height cut down to fit), a format byte; its pixels
// are made from their places, not read.
inline QImage MakeLargeMaterial(ByteReader& in, std::int64_t most) {
    const int w = in.u16();
    int h = in.u16();
    if (w > 0 && std::int64_t(w) * h > most) h = int(std::max<std::int64_t>(1, most / w));
    const QImage::Format format = MaterialFormats[in.byte() % MaterialFormats.size()];
    QImage image(w, h, format);
    if (image.isNull()) return image;
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) image.setColorCount(2);
    // Each row a window of one longer row of varied bytes, so that rows differ too.
    const qsizetype bytes = image.bytesPerLine();
    QByteArray pattern(bytes + 256, Qt::Uninitialized);
    for (qsizetype i = 0; i < pattern.size(); ++i)
        pattern[i] = char(i * 7 + i / 251);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), pattern.constData() + y % 256, std::size_t(bytes));
    return image;
}

// A material: a byte that is 0 for no bitmap, LargeMaterial for one made by
// MakeLargeMaterial; else width and height bytes (modulo MaxMaterialSide + 1, so 0 occurs),
// a format byte, for the indexed formats a colour count byte and that many u32 colours, then
// the pixel bytes row by row.
inline constexpr std::uint8_t LargeMaterial = 2;
inline QImage ReadMaterial(ByteReader& in, std::int64_t largest) {
    const std::uint8_t kind = in.byte();
    if (kind == 0) return QImage();
    if (kind == LargeMaterial) return MakeLargeMaterial(in, largest);
    const int w = in.byte() % (MaxMaterialSide + 1);
    const int h = in.byte() % (MaxMaterialSide + 1);
    const QImage::Format format = MaterialFormats[in.byte() % MaterialFormats.size()];
    QImage image(w, h, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        const int colours = in.byte();
        image.setColorCount(colours);
        for (int i = 0; i < colours; ++i)
            image.setColor(i, in.u32());
    }
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x)
            line[x] = in.byte();
    }
    return image;
}

class IndicatorScriptRunner {
  public:
    using Lcd = TOrvexLiquidIndicator;

    // Plays the script on a new control on host (or on none); the text says which rule
    // broke first, empty when none did. With trace, every step is also written down as it
    // is taken, one line each, to show what a saved input does.
    using Trace = std::function<void(const QString&)>;
    static QString Run(const std::uint8_t* data, std::size_t size, QWidget* host,
                       const Trace& trace = {}, const ScriptLimits& limits = {}) {
        ByteReader in(data, size);
        const std::uint8_t flags = in.byte();
        std::unique_ptr<Lcd> lcd(new Lcd((flags & NoParent) || !host ? nullptr : host));
        if ((flags & Shown) && lcd->parentWidget()) lcd->show();
        IndicatorScriptRunner run(*lcd, trace, limits);
        run.note(QStringLiteral("control %1%2")
                     .arg(lcd->parentWidget() ? "on a parent" : "without a parent",
                          lcd->isVisible() ? ", shown" : ""));
        QString failure;
        while (failure.isEmpty() && !in.atEnd()) {
            QImage before;
            QRegion clipBefore;
            const int composed = run.K.Compositions();
            if (limits.exact) {
                before = run.K.CanvasBitmap().copy();
                clipBefore = run.K.ClipRGN();
            }
            failure = run.step(in);
            if (failure.isEmpty() && limits.exact)
                failure = run.exactness(before, clipBefore, run.K.Compositions() - composed);
        }
        if (failure.isEmpty()) failure = run.finish();
        lcd.reset();
        QCoreApplication::processEvents();
        // What the control's going leaves to repaint is repainted now, not during the next
        // script: each script frees what it made, and the fuzzer finds no leak to look into.
        if (host && host->isVisible()) host->repaint();
        return failure;
    }

  private:
    IndicatorScriptRunner(Lcd& lcd, const Trace& trace, const ScriptLimits& limits)
        : C(lcd), D(*TOrvexLiquidIndicatorPrivate::get(&lcd)), K(D.composer), Tracer(trace),
          Limits(limits) {}

    void note(const QString& line) {
        if (Tracer) Tracer(line);
    }
    template <class T> static QString shown(const T& value) {
        if constexpr (std::is_same_v<T, QString>) {
            QString out;
            for (const QChar ch : value)
                out +=
                    ch.unicode() >= 0x20 && ch.unicode() < 0x7F && ch != u'\\'
                        ? QString(ch)
                        : QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QLatin1Char('0'));
            return u'"' + out + u'"';
        } else if constexpr (std::is_same_v<T, TColor>) {
            return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0'));
        } else {
            return QString::number(qint64(value));
        }
    }

    bool gated() const { return D.Gated(); }

    // A write of a property with an equality test: stored unless refused; composed at once
    // when it changed something, unless gated.
    template <class T, class Arg>
    QString write(const char* name, T (Lcd::*get)() const, void (Lcd::*set)(Arg), T value,
                  bool refused = false, bool gatedWrite = false) {
        note(QStringLiteral("%1 %2").arg(name, shown(value)));
        // A resize held back for a hidden window reaches the control at its next read or
        // write, with the composition it asks for: it comes first, and is not this write's.
        C.IndicatorWidth();
        const T old = (C.*get)();
        const int before = K.Compositions();
        const bool wasGated = gated();
        (C.*set)(value);
        const T now = (C.*get)();
        const bool changed = !refused && !(old == value);
        if (!(now == (refused ? old : value)))
            return QStringLiteral("%1: the write did not store its value").arg(name);
        const bool composes = changed && !(gatedWrite && wasGated);
        if ((K.Compositions() > before) != composes)
            return QStringLiteral("%1: composed %2 times where %3 expected")
                .arg(name)
                .arg(K.Compositions() - before)
                .arg(composes ? "some were" : "none was");
        return shapeOfSets();
    }

    QString writeColorScheme(TColorScheme scheme) {
        note(QStringLiteral("ColorScheme %1").arg(int(scheme)));
        const bool wasGated = gated();
        const orvex::SchemeColors old{C.BackColor(), C.BevelColor(), C.NumberBackColor(),
                                      C.NumberForeColor(), C.NumberForeColor1()};
        C.setColorScheme(scheme);
        const orvex::SchemeColors expected = wasGated ? old : orvex::ColorsOfScheme(scheme);
        if (C.ColorScheme() != scheme) return QStringLiteral("ColorScheme: not stored");
        if (C.BackColor() != expected.backColor || C.BevelColor() != expected.bevelColor ||
            C.NumberBackColor() != expected.numberBackColor ||
            C.NumberForeColor() != expected.numberForeColor ||
            C.NumberForeColor1() != expected.numberForeColor1)
            return QStringLiteral("ColorScheme: the five colours are not the expected ones");
        return {};
    }

    QString writeMaterial(bool back, const QImage& image) {
        note(QStringLiteral("%1 %2x%3 format %4")
                 .arg(back ? "BackMaterial" : "ForeMaterial")
                 .arg(image.width())
                 .arg(image.height())
                 .arg(int(image.format())));
        const int before = K.Compositions();
        if (back)
            C.setBackMaterial(image);
        else
            C.setForeMaterial(image);
        // The control keeps the picture as handed over (a copy shares its pixels until
        // either changes) and converts only what the picture shows of it.
        const QImage stored = back ? C.BackMaterial() : C.ForeMaterial();
        if (stored.isNull() != image.isNull() ||
            (!image.isNull() && stored.cacheKey() != image.cacheKey()))
            return QStringLiteral("material: not stored as given");
        if (K.Compositions() == before) return QStringLiteral("material: not composed");
        // The shades are made on request from the whole material: asked for only of small
        // ones, which the composition never needs.
        if (back && qint64(image.width()) * image.height() <= MaxMaterialSide * MaxMaterialSide) {
            const bool present = orvex::MaterialPresent(C.BackMaterial());
            for (const QImage* shade :
                 {&K.BackMaterialL(), &K.BackMaterialD(), &K.BackMaterialLD()})
                if (orvex::MaterialPresent(*shade) != present)
                    return QStringLiteral("material: shades do not follow the back material");
        }
        return shapeOfSets();
    }

    template <class E> static E choice(ByteReader& in, int count) { return E(in.byte() % count); }

    // Whether the control, given `change`, composes a box of that size (its turned extent
    // where none is given) beyond the largest display or within the script's work.
    template <class Change> bool affordable(Change change, QSize box = QSize()) const {
        // A resize held back for a hidden window reaches the control at its next read; taken
        // now, the probe starts from the box the control will compose.
        C.IndicatorWidth();
        IndicatorComposer probe = FreshComposer(K);
        change(probe);
        if (!box.isValid()) box = probe.RotatedExtent();
        const qreal ratio = C.PictureRatio();
        if (probe.TooLarge(box, ratio)) return true;
        const QSize picture = IndicatorComposer::PictureSize(box, ratio);
        const auto scaled = [ratio](int v) { return std::int64_t(std::llround(v * ratio)); };
        const std::int64_t cells =
            std::max(scaled(probe.IndicatorWidth()), std::int64_t(probe.SignNumber()) * 64) *
            std::max<std::int64_t>(scaled(probe.IndicatorHeight()), 64);
        return std::max(std::int64_t(picture.width()) * picture.height(), cells) <= Limits.work;
    }
    // A size or count as the script may ask for it: v unless that costs too much, else an
    // ordinary one; where even that costs too much (a window made large while the cells lay
    // beyond the largest display), 0, which the control refuses.
    int held(int v, int fold, bool (IndicatorComposer::*set)(int)) const {
        const auto fits = [&](int n) {
            return affordable([&](IndicatorComposer& p) { (p.*set)(n); });
        };
        if (v <= 0 || fits(v)) return v;
        const int folded = BoundedPositive(v, fold);
        return fits(folded) ? folded : 0;
    }

    // The picture and the clip are those of a composition from scratch, whenever the
    // control's composition is up to date with its properties; a step that composed once,
    // redoing only some cells, changed nothing outside the rectangles that composition named,
    // and one that composed nothing changed nothing.
    QString exactness(const QImage& before, const QRegion& clipBefore, int compositions) const {
        if (compositions == 0 && K.CanvasBitmap() != before)
            return QStringLiteral("the picture changed without a composition");
        if (!K.UpToDate(C.size(), C.PictureRatio())) return {};
        if (QString e = SameAsFromScratch(K, C.size(), C.PictureRatio()); !e.isEmpty())
            return QStringLiteral("not as from scratch: ") + e;
        if (compositions == 1 && before.size() == K.CanvasBitmap().size())
            if (QString e = ChangedOnlyWhereSaid(K, before, clipBefore); !e.isEmpty()) return e;
        return {};
    }

    QString step(ByteReader& in) {
        switch (IndicatorOp(in.byte() % std::uint8_t(IndicatorOp::Count))) {
        case IndicatorOp::SignNumber: {
            const int v = held(in.i32(), Limits.signs, &IndicatorComposer::setSignNumber);
            return write("SignNumber", &Lcd::SignNumber, &Lcd::setSignNumber, v, v <= 0, true);
        }
        case IndicatorOp::IndicatorWidth: {
            const int v = held(in.i32(), Limits.size, &IndicatorComposer::setIndicatorWidth);
            return write("IndicatorWidth", &Lcd::IndicatorWidth, &Lcd::setIndicatorWidth, v, v <= 0,
                         true);
        }
        case IndicatorOp::IndicatorHeight: {
            const int v = held(in.i32(), Limits.size, &IndicatorComposer::setIndicatorHeight);
            return write("IndicatorHeight", &Lcd::IndicatorHeight, &Lcd::setIndicatorHeight, v,
                         v <= 0, true);
        }
        case IndicatorOp::IndicatorAngle: {
            // A turn that costs too much is taken back to upright.
            int v = in.i32();
            if (!affordable([v](IndicatorComposer& p) { p.setIndicatorAngle(v); })) v = 0;
            return write("IndicatorAngle", &Lcd::IndicatorAngle, &Lcd::setIndicatorAngle, v, false,
                         true);
        }
        case IndicatorOp::IndicatorGap:
            return write("IndicatorGap", &Lcd::IndicatorGap, &Lcd::setIndicatorGap, int(in.i32()));
        case IndicatorOp::Indicatorstring: {
            QString text;
            for (int n = in.byte(); n > 0; --n)
                text.append(QChar(char16_t(in.u16())));
            return write("Indicatorstring", &Lcd::Indicatorstring, &Lcd::setIndicatorstring, text);
        }
        case IndicatorOp::IndicatorKind:
            return write("IndicatorKind", &Lcd::IndicatorKind, &Lcd::setIndicatorKind,
                         choice<TIndicatorKind>(in, 4));
        case IndicatorOp::InnerBevel:
            return write("InnerBevel", &Lcd::InnerBevel, &Lcd::setInnerBevel,
                         choice<TBevelKind>(in, 3));
        case IndicatorOp::OuterBevel:
            return write("OuterBevel", &Lcd::OuterBevel, &Lcd::setOuterBevel,
                         choice<TBevelKind>(in, 3));
        case IndicatorOp::InnerBevelWidth: {
            const int v = in.i32();
            return write("InnerBevelWidth", &Lcd::InnerBevelWidth, &Lcd::setInnerBevelWidth, v,
                         v <= 0);
        }
        case IndicatorOp::OuterBevelWidth: {
            const int v = in.i32();
            return write("OuterBevelWidth", &Lcd::OuterBevelWidth, &Lcd::setOuterBevelWidth, v,
                         v <= 0);
        }
        case IndicatorOp::BevelColor:
            return write("BevelColor", &Lcd::BevelColor, qOverload<TColor>(&Lcd::setBevelColor),
                         TColor(in.u32()));
        case IndicatorOp::BackColor:
            return write("BackColor", &Lcd::BackColor, qOverload<TColor>(&Lcd::setBackColor),
                         TColor(in.u32()));
        case IndicatorOp::NumberForeColor:
            return write("NumberForeColor", &Lcd::NumberForeColor,
                         qOverload<TColor>(&Lcd::setNumberForeColor), TColor(in.u32()));
        case IndicatorOp::NumberForeColor1:
            return write("NumberForeColor1", &Lcd::NumberForeColor1,
                         qOverload<TColor>(&Lcd::setNumberForeColor1), TColor(in.u32()));
        case IndicatorOp::NumberBackColor:
            return write("NumberBackColor", &Lcd::NumberBackColor,
                         qOverload<TColor>(&Lcd::setNumberBackColor), TColor(in.u32()));
        case IndicatorOp::IndicatorStyle:
            return write("IndicatorStyle", &Lcd::IndicatorStyle, &Lcd::setIndicatorStyle,
                         choice<TIndicatorStyle>(in, 3));
        case IndicatorOp::MouseAction:
            return write("MouseAction", &Lcd::MouseAction, &Lcd::setMouseAction,
                         choice<TMouseAction>(in, 4));
        case IndicatorOp::TransparentMode:
            return write("TransparentMode", &Lcd::TransparentMode, &Lcd::setTransparentMode,
                         choice<TTransparentMode>(in, 3));
        case IndicatorOp::ColorScheme:
            return writeColorScheme(choice<TColorScheme>(in, 7));
        case IndicatorOp::BackMaterial:
            return writeMaterial(true, ReadMaterial(in, Limits.materialPixels));
        case IndicatorOp::ForeMaterial:
            return writeMaterial(false, ReadMaterial(in, Limits.materialPixels));
        case IndicatorOp::MaterialShadowMode:
            return write("MaterialShadowMode", &Lcd::MaterialShadowMode,
                         &Lcd::setMaterialShadowMode, choice<TMaterialShadowMode>(in, 3));
        case IndicatorOp::MaterialMode:
            return write("MaterialMode", &Lcd::MaterialMode, &Lcd::setMaterialMode,
                         choice<TMaterialMode>(in, 2));
        case IndicatorOp::ForeMaterialMode:
            return write("ForeMaterialMode", &Lcd::ForeMaterialMode, &Lcd::setForeMaterialMode,
                         choice<TMaterialMode>(in, 2));
        case IndicatorOp::LoadFinished:
            note(QStringLiteral("LoadFinished"));
            C.LoadFinished();
            return D.Imloaded() && !D.Gated() ? shapeOfSets()
                                              : QStringLiteral("LoadFinished: not loaded");
        case IndicatorOp::BeginLoading:
            note(QStringLiteral("BeginLoading"));
            C.BeginLoading();
            return D.Gated() || C.designMode() ? QString()
                                               : QStringLiteral("BeginLoading: writes not held");
        case IndicatorOp::MouseEnter: {
            note(QStringLiteral("mouse enters"));
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(&C, &e);
            return K.Moused() ? QString() : QStringLiteral("enter: not moused");
        }
        case IndicatorOp::MouseLeave: {
            note(QStringLiteral("mouse leaves"));
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(&C, &e);
            return K.Moused() ? QStringLiteral("leave: still moused") : QString();
        }
        case IndicatorOp::ProcessEvents:
            note(QStringLiteral("process events"));
            QCoreApplication::processEvents();
            return shapeOfSets();
        case IndicatorOp::HostResize: {
            int w = in.u16();
            int h = in.u16();
            // Upright or on its side the indicator takes the window's size; at other angles
            // the window is put back, and this size never composed: held back all the same.
            const auto fits = [&] {
                return affordable([&](IndicatorComposer& p) { p.BoxResized(QSize(w, h)); },
                                  QSize(w, h));
            };
            if (!fits()) {
                w %= Limits.size + 1;
                h %= Limits.size + 1;
            }
            // Many cells make even a small window costly: the window keeps its size.
            if (!fits()) {
                w = C.width();
                h = C.height();
            }
            note(QStringLiteral("window resized to %1x%2").arg(w).arg(h));
            C.resize(w, h);
            return shapeOfSets();
        }
        case IndicatorOp::DesignMode:
            C.setDesignMode(in.byte() & 1);
            note(QStringLiteral("design mode %1").arg(C.designMode() ? "on" : "off"));
            return {};
        case IndicatorOp::Grab: {
            // A picture of the whole window, made by Qt for the caller: one of a window past
            // the largest display is the caller's own excess, not the control's. The resize
            // event a hidden window still holds reaches it first and may put it back to the
            // turned indicator's extent.
            const qreal ratio = C.devicePixelRatioF();
            const auto area = [ratio](QSize s) {
                return double(s.width()) * s.height() * ratio * ratio;
            };
            const bool held =
                std::max(area(C.size()), area(K.RotatedExtent())) > double(Limits.work);
            note(QStringLiteral("grab of %1x%2%3")
                     .arg(C.width())
                     .arg(C.height())
                     .arg(held ? QStringLiteral(", held back") : QString()));
            if (!held) C.grab();
            return {};
        }
        case IndicatorOp::Count:
            break;
        }
        return {};
    }

    // The two polygon sets keep their invariants between compositions: the counts add up
    // to the points and there is one count per polygon.
    QString shapeOfSets() const {
        for (const PolygonSet* set : {&K.BlackSet(), &K.GraySet()}) {
            if (set->count != set->vertex.size())
                return QStringLiteral("polygon set: count %1 for %2 vertex counts")
                    .arg(set->count)
                    .arg(set->vertex.size());
            qsizetype points = 0;
            for (const int n : set->vertex)
                points += n;
            if (points != set->points.size())
                return QStringLiteral("polygon set: counts add up to %1 for %2 points")
                    .arg(points)
                    .arg(set->points.size());
        }
        if (K.hasClipRGN() != (C.TransparentMode() != tmNone))
            return QStringLiteral("clip region present in the wrong mode");
        return {};
    }

    // A last composition, then what any composed picture must look like.
    QString finish() {
        note(QStringLiteral("last composition: %1x%2 control, indicator %3x%4 at %5, %6 cells, "
                            "gap %7")
                 .arg(C.width())
                 .arg(C.height())
                 .arg(C.IndicatorWidth())
                 .arg(C.IndicatorHeight())
                 .arg(C.IndicatorAngle())
                 .arg(C.SignNumber())
                 .arg(C.IndicatorGap()));
        QEvent refresh(TOrvexLiquidIndicatorPrivate::RefreshEventType());
        QCoreApplication::sendEvent(&C, &refresh);
        if (QString e = shapeOfSets(); !e.isEmpty()) return e;
        // A control without area, or beyond the largest display, has an empty (null) picture
        // and no polygons.
        const bool tooLarge = K.TooLarge(C.size(), C.PictureRatio());
        const QSize expectedPicture =
            C.width() > 0 && C.height() > 0 && !tooLarge ? C.size() : QSize(0, 0);
        if (K.CanvasBitmap().size() != expectedPicture)
            return QStringLiteral("picture %1x%2 for a %3x%4 control")
                .arg(K.CanvasBitmap().width())
                .arg(K.CanvasBitmap().height())
                .arg(C.width())
                .arg(C.height());
        // Every cell shows the whole layout of its kind; the seven-segment kind adds its colon
        // dots in a colon's cell, where the fourteen-segment kind puts them in place of its
        // centre verticals and the four diagonals beside them. The cells that show the text
        // are never more than its units, so however many cells there are, only those are cut.
        const int perCell = C.IndicatorKind() == ik5x7matrix   ? 35
                            : C.IndicatorKind() == ik9segment  ? 10
                            : C.IndicatorKind() == ik14segment ? 15
                                                               : 8;
        qsizetype cellPolygons = qsizetype(C.SignNumber()) * perCell;
        if ((C.IndicatorKind() == ik7segment || C.IndicatorKind() == ik14segment) &&
            !K.BlackSet().points.isEmpty())
            for (const orvex::DisplayUnit& unit : orvex::CellUnits(
                     C.Indicatorstring(),
                     int(std::min<qsizetype>(C.SignNumber(), C.Indicatorstring().size())),
                     C.IndicatorKind()))
                if (unit.ch == u':') cellPolygons += C.IndicatorKind() == ik7segment ? 2 : -4;
        const int vertices = C.IndicatorKind() == ik5x7matrix ? 4 : 6;
        const qsizetype polygons = K.BlackSet().count + K.GraySet().count;
        if (polygons != 0 && polygons != cellPolygons)
            return QStringLiteral("%1 polygons for %2 cells").arg(polygons).arg(C.SignNumber());
        for (const PolygonSet* set : {&K.BlackSet(), &K.GraySet()})
            for (const int n : set->vertex)
                if (n != vertices) return QStringLiteral("a polygon of %1 vertices").arg(n);
        if (tooLarge) {
            if (polygons != 0) return QStringLiteral("polygons beyond the largest display");
        } else if (QString e = sameAsCellByCell(); !e.isEmpty()) {
            return e;
        }
        if (!tooLarge)
            if (QString e = SameAsFromScratch(K, C.size(), C.PictureRatio()); !e.isEmpty())
                return QStringLiteral("last composition not as from scratch: ") + e;
        if (C.testAttribute(Qt::WA_OpaquePaintEvent) != (C.TransparentMode() == tmNone))
            return QStringLiteral("opaque in a transparent mode, or the other way round");
        if (C.TransparentMode() == tmNone && !K.ClipRects().isEmpty())
            return QStringLiteral("clip rectangles without a transparent mode");
        QCoreApplication::processEvents();
        return {};
    }

    // The composed polygon sets are what laying out the cells one at a time gives: each
    // cell's glyph at its place in the row, the row shifted inside the frame, then everything
    // turned about the indicator's centre and centred in the control.
    QString sameAsCellByCell() const {
        const orvex::IndicatorLayout layout{
            C.SignNumber(), C.IndicatorWidth(), C.IndicatorHeight(), C.IndicatorGap(),
            C.OuterBevel(), C.InnerBevel(),     C.OuterBevelWidth(), C.InnerBevelWidth()};
        const orvex::GlyphSettings settings{C.IndicatorKind(), C.IndicatorStyle(), C.MouseAction(),
                                            K.Moused()};
        const orvex::CellMetrics m = orvex::ComputeCellMetrics(layout);
        const QList<orvex::DisplayUnit> units =
            orvex::CellUnits(C.Indicatorstring(), layout.signNumber, settings.kind);
        PolygonSet lit, unlit, cellLit, cellUnlit;
        for (int k = 0; k < int(units.size()); ++k) {
            const TRect cell{k * m.cellWidth, 0, (k + 1) * m.cellWidth, m.cellHeight};
            orvex::BuildGlyph(cell, units[k].ch, units[k].point, settings, cellLit, cellUnlit);
            orvex::AppendPolygonSet(lit, cellLit);
            orvex::AppendPolygonSet(unlit, cellUnlit);
        }
        for (PolygonSet* set : {&lit, &unlit}) {
            orvex::OffsetPoints(set->points, m.frame, m.frame);
            orvex::RotatePointsAbout(set->points, layout.indicatorWidth / 2,
                                     layout.indicatorHeight / 2, C.IndicatorAngle());
            orvex::OffsetPoints(set->points, (C.width() - layout.indicatorWidth) / 2,
                                (C.height() - layout.indicatorHeight) / 2);
        }
        // Element by element: QList's own comparison hands memcmp a null pointer when empty.
        const auto same = [](const PolygonSet& a, const PolygonSet& b) {
            return std::ranges::equal(a.points, b.points) && std::ranges::equal(a.vertex, b.vertex);
        };
        if (!same(lit, K.BlackSet()))
            return QStringLiteral("the lit set differs from the cells laid out one by one");
        if (!same(unlit, K.GraySet()))
            return QStringLiteral("the unlit set differs from the cells laid out one by one");
        return {};
    }

    Lcd& C;
    const TOrvexLiquidIndicatorPrivate& D; // the control's private side
    const IndicatorComposer& K;            // what it composed
    const Trace& Tracer;
    const ScriptLimits& Limits;
};

// Writes scripts in the runner's encoding, for seeds and regression cases.
class IndicatorScriptWriter {
  public:
    explicit IndicatorScriptWriter(std::uint8_t flags = Shown) { Bytes.push_back(char(flags)); }

    IndicatorScriptWriter& op(IndicatorOp op) {
        Bytes.push_back(char(op));
        return *this;
    }
    IndicatorScriptWriter& i32(IndicatorOp o, std::int32_t v) {
        op(o);
        PutU32(Bytes, std::uint32_t(v));
        return *this;
    }
    IndicatorScriptWriter& u32(IndicatorOp o, std::uint32_t v) {
        op(o);
        PutU32(Bytes, v);
        return *this;
    }
    IndicatorScriptWriter& byte(IndicatorOp o, std::uint8_t v) {
        op(o);
        Bytes.push_back(char(v));
        return *this;
    }
    IndicatorScriptWriter& text(QStringView t) {
        op(IndicatorOp::Indicatorstring);
        Bytes.push_back(char(std::min<qsizetype>(t.size(), 255)));
        for (qsizetype i = 0; i < t.size() && i < 255; ++i)
            PutU16(Bytes, t[i].unicode());
        return *this;
    }
    IndicatorScriptWriter& hostResize(int w, int h) {
        op(IndicatorOp::HostResize);
        PutU16(Bytes, std::uint16_t(w));
        PutU16(Bytes, std::uint16_t(h));
        return *this;
    }
    // A material of w x h in format (one of MaterialFormats), every pixel byte fill; an
    // indexed format gets that many grey colours.
    IndicatorScriptWriter& material(IndicatorOp o, int w, int h, QImage::Format format,
                                    std::uint8_t fill, int colours = 2) {
        op(o);
        Bytes.push_back(char(1));
        Bytes.push_back(char(w));
        Bytes.push_back(char(h));
        const auto at = std::find(MaterialFormats.begin(), MaterialFormats.end(), format);
        Bytes.push_back(char(at - MaterialFormats.begin()));
        if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
            Bytes.push_back(char(colours));
            for (int i = 0; i < colours; ++i)
                PutU32(Bytes, 0xFF000000u | 0x010101u * std::uint32_t(i * 255 / colours));
        }
        Bytes.append(QImage(w, h, format).sizeInBytes(), char(fill));
        return *this;
    }
    // A material of w x h pixels in format, made by MakeLargeMaterial.
    IndicatorScriptWriter& largeMaterial(IndicatorOp o, int w, int h, QImage::Format format) {
        op(o);
        Bytes.push_back(char(LargeMaterial));
        PutU16(Bytes, std::uint16_t(w));
        PutU16(Bytes, std::uint16_t(h));
        const auto at = std::find(MaterialFormats.begin(), MaterialFormats.end(), format);
        Bytes.push_back(char(at - MaterialFormats.begin()));
        return *this;
    }
    IndicatorScriptWriter& noMaterial(IndicatorOp o) {
        op(o);
        Bytes.push_back(char(0));
        return *this;
    }

    const QByteArray& bytes() const { return Bytes; }

  private:
    QByteArray Bytes;
};

} // namespace kettora::fuzz
