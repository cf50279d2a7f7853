// The segment display's properties, size rules and composition, for any front end (see
// IndicatorComposer.h).
#include "IndicatorComposer.h"

#include "Geometry.h"
#include "OrvexColors.h"
#include "Transforms.h"

#include <QMetaEnum>
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <numbers>

namespace orvex {

namespace {

// Stores value in field; false when it was already there.
template <typename T> bool Store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Halves round away from zero; a length that no longer fits an int stops at its limit, as
// the largest lengths the control takes already do. At ratio 1 every length is exactly
// the front end's own.
int Scaled(int length, qreal ratio) {
    const double v = std::round(double(length) * double(ratio));
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// Whether value is an enumerator of the published enumeration `name`: a write through the
// property system passes any integer on.
bool Enumerated(const char* name, int value) {
    const QMetaObject& mo = orvex::staticMetaObject;
    return mo.enumerator(mo.indexOfEnumerator(name)).valueToKey(value) != nullptr;
}

} // namespace

// --- Property writes.

bool IndicatorComposer::setSignNumber(int value) {
    return value > 0 && Store(FSignNumber, value);
}

bool IndicatorComposer::setIndicatorWidth(int value) {
    return value > 0 && Store(FIndicatorWidth, value);
}

bool IndicatorComposer::setIndicatorHeight(int value) {
    return value > 0 && Store(FIndicatorHeight, value);
}

bool IndicatorComposer::setIndicatorAngle(int value) {
    return Store(FIndicatorAngle, value);
}

bool IndicatorComposer::setIndicatorGap(int value) {
    return Store(FIndicatorGap, value);
}

bool IndicatorComposer::setIndicatorstring(const QString& value) {
    return Store(FIndicatorString, value);
}

bool IndicatorComposer::setIndicatorKind(TIndicatorKind value) {
    return Store(FIndicatorKind, value);
}

bool IndicatorComposer::setInnerBevel(TBevelKind value) {
    return Enumerated("TBevelKind", value) && Store(FInnerBevel, value);
}

bool IndicatorComposer::setOuterBevel(TBevelKind value) {
    return Enumerated("TBevelKind", value) && Store(FOuterBevel, value);
}

bool IndicatorComposer::setInnerBevelWidth(int value) {
    return value > 0 && Store(FInnerBevelWidth, value);
}

bool IndicatorComposer::setOuterBevelWidth(int value) {
    return value > 0 && Store(FOuterBevelWidth, value);
}

bool IndicatorComposer::setBevelColor(TColor value) {
    return Store(FBevelColor, value);
}

bool IndicatorComposer::setBackColor(TColor value) {
    return Store(FBackColor, value);
}

bool IndicatorComposer::setNumberForeColor(TColor value) {
    return Store(FNumberForeColor, value);
}

bool IndicatorComposer::setNumberForeColor1(TColor value) {
    return Store(FNumberForeColor1, value);
}

bool IndicatorComposer::setNumberBackColor(TColor value) {
    return Store(FNumberBackColor, value);
}

bool IndicatorComposer::setIndicatorStyle(TIndicatorStyle value) {
    return Enumerated("TIndicatorStyle", value) && Store(FIndicatorStyle, value);
}

bool IndicatorComposer::setMouseAction(TMouseAction value) {
    return Enumerated("TMouseAction", value) && Store(FMouseAction, value);
}

bool IndicatorComposer::setTransparentMode(TTransparentMode value) {
    return Enumerated("TTransparentMode", value) && Store(FTransparentMode, value);
}

bool IndicatorComposer::setColorScheme(TColorScheme value) {
    if (!Enumerated("TColorScheme", value)) return false;
    FColorScheme = value;
    return true;
}

void IndicatorComposer::ApplySchemeColors() {
    const SchemeColors colors = ColorsOfScheme(FColorScheme);
    FBackColor = colors.backColor;
    FBevelColor = colors.bevelColor;
    FNumberBackColor = colors.numberBackColor;
    FNumberForeColor = colors.numberForeColor;
    FNumberForeColor1 = colors.numberForeColor1;
}

bool IndicatorComposer::setBackMaterial(const QImage& value) {
    FBackMaterial = OpaqueMaterial(value);
    BuildMaterialShades();
    return true;
}

bool IndicatorComposer::setForeMaterial(const QImage& value) {
    FForeMaterial = OpaqueMaterial(value);
    return true;
}

bool IndicatorComposer::setMaterialShadowMode(TMaterialShadowMode value) {
    if (!Enumerated("TMaterialShadowMode", value) || !Store(FMaterialShadowMode, value))
        return false;
    BuildMaterialShades();
    return true;
}

bool IndicatorComposer::setMaterialMode(TMaterialMode value) {
    return Enumerated("TMaterialMode", value) && Store(FMaterialMode, value);
}

bool IndicatorComposer::setForeMaterialMode(TMaterialMode value) {
    return Enumerated("TMaterialMode", value) && Store(FForeMaterialMode, value);
}

void IndicatorComposer::BuildMaterialShades() {
    MaterialShades shades = MakeMaterialShades(FBackMaterial, FMaterialShadowMode);
    FBackMaterialD = std::move(shades.dark);
    FBackMaterialL = std::move(shades.light);
    FBackMaterialLD = std::move(shades.unlit);
}

bool IndicatorComposer::setMoused(bool on) {
    return Store(FMoused, on);
}

// --- Size rules.

QSize IndicatorComposer::RotatedExtent() const {
    // In extended precision, ties to even, as the box has always been measured.
    const long double theta =
        (long double)FIndicatorAngle * std::numbers::pi_v<long double> / 1800.0L;
    const long double s = std::fabs(std::sin(theta));
    const long double c = std::fabs(std::cos(theta));
    // No window grows past the largest size a widget can take.
    const auto side = [](long double v) {
        return int(std::nearbyint(std::min(v, (long double)LargestBoxSide)));
    };
    return QSize(side(c * FIndicatorWidth + s * FIndicatorHeight),
                 side(s * FIndicatorWidth + c * FIndicatorHeight));
}

QRegion IndicatorComposer::WindowShape(QSize box) const {
    // In the box's own pixels whatever the screen's density. Outside the box no pixel can
    // show, so the region stops at its edges.
    if (TooLarge(box, 1)) return QRegion();
    Trapezoid corners{QPoint(0, 0), QPoint(FIndicatorWidth, 0),
                      QPoint(FIndicatorWidth, FIndicatorHeight), QPoint(0, FIndicatorHeight)};
    PlaceInControl(corners.data(), corners.size(), FrameAt(box, 1));
    return SpansToRegion(RasterizePolygon(corners.data(), 4, QRect(QPoint(), box)));
}

BoxFollow IndicatorComposer::BoxResized(QSize box) {
    if (FIndicatorAngle % 1800 == 0) {
        FIndicatorHeight = box.height();
        FIndicatorWidth = box.width();
        return BoxFollow::Size;
    }
    if (FIndicatorAngle % 900 == 0) {
        FIndicatorHeight = box.width();
        FIndicatorWidth = box.height();
        return BoxFollow::TurnedSize;
    }
    return BoxFollow::RotatedBack;
}

IndicatorComposer::Frame IndicatorComposer::FrameAt(QSize box, qreal ratio) const {
    // A bevel keeps at least one pixel however small the ratio.
    return {PictureSize(box, ratio),
            Scaled(FIndicatorWidth, ratio),
            Scaled(FIndicatorHeight, ratio),
            Scaled(FIndicatorGap, ratio),
            std::max(1, Scaled(FOuterBevelWidth, ratio)),
            std::max(1, Scaled(FInnerBevelWidth, ratio))};
}

QSize IndicatorComposer::PictureSize(QSize box, qreal ratio) {
    return QSize(Scaled(box.width(), ratio), Scaled(box.height(), ratio));
}

void IndicatorComposer::PlaceInControl(QPoint* points, qsizetype n, const Frame& frame) const {
    const int iw = frame.indicatorWidth;
    const int ih = frame.indicatorHeight;
    // At angle 0 the turn leaves every point where it is.
    if (FIndicatorAngle != 0) RotatePointsAbout(points, n, iw / 2, ih / 2, FIndicatorAngle);
    OffsetPoints(points, n, (frame.control.width() - iw) / 2, (frame.control.height() - ih) / 2);
}

bool IndicatorComposer::TooLarge(QSize box, qreal ratio) const {
    const Frame f = FrameAt(box, std::max<qreal>(ratio, 1));
    return !WithinPictureBound(
        {f.control.width(), f.control.height(), f.indicatorWidth, f.indicatorHeight, FSignNumber});
}

// --- Composition.

void IndicatorComposer::ComposeDisplay(QSize box, qreal ratio) {
    ++FCompositions;
    FComposedRatio = ratio;
    try {
        // Beyond the largest display not a cell, polygon or pixel of it is made.
        if (!TooLarge(box, ratio)) return ComposePicture(FrameAt(box, ratio));
    } catch (const std::bad_alloc&) {
        // A picture within the bound that this machine cannot hold is too large all the same.
    }
    // Nothing of it is kept, so the front end shows nothing of it and the next composition
    // starts afresh.
    ClearResults();
}

void IndicatorComposer::ClearResults() {
    FBlack = PolygonSet();
    FGray = PolygonSet();
    FBevelFaces = {};
    FFrameClip = {};
    FCellClip = {};
    FClipRects.clear();
    FClipRGN = QRegion();
    FCanvasBitmap = QImage();
}

void IndicatorComposer::ComposePicture(const Frame& frame) {
    FHasClipRGN = FTransparentMode != tmNone;
    PaintBackground(frame);
    PaintCells(frame);
    BuildClip();
}

void IndicatorComposer::PaintBackground(const Frame& frame) {
    FFrameClip.clear();
    FBevelFaces.clear();
    // Every pixel is painted below, with opaque colours and materials only, so a picture
    // of the right size is simply reused. One too large to be held is left empty: nothing
    // is painted and the front end shows nothing of it.
    if (FCanvasBitmap.size() != frame.control) {
        FCanvasBitmap = QImage();
        FCanvasBitmap = QImage(frame.control, QImage::Format_RGB32);
    }
    FCanvasBitmap.setDevicePixelRatio(FComposedRatio);

    if (MaterialPresent(FBackMaterial))
        DrawMaterial(FCanvasBitmap,
                     FLaidMaterials.Over(FBackMaterial, FCanvasBitmap, FMaterialMode),
                     FMaterialMode);
    else
        FCanvasBitmap.fill(ColorToQRgb(FBackColor));

    const FacingCase facing = FacingCaseOf(FIndicatorAngle);
    DrawBevelRing(FOuterBevel, 0, frame.outerBevelWidth, facing, frame);
    DrawBevelRing(FInnerBevel, FOuterBevel != bkNone ? frame.outerBevelWidth : 0,
                  frame.innerBevelWidth, facing, frame);
}

void IndicatorComposer::DrawBevelRing(TBevelKind kind, int inset, int width, FacingCase facing,
                                      const Frame& frame) {
    if (kind == bkNone) return;
    const LightedSides sides = LightedSidesOf(facing);
    const QRgb light = ColorToQRgb(LighterColor(FBevelColor));
    const QRgb dark = ColorToQRgb(DarkerColor(FBevelColor));
    const auto pass = [&](const std::array<BevelSide, 2>& pair, bool lightShade) {
        for (const BevelSide side : pair) {
            Trapezoid t =
                BevelTrapezoid(side, frame.indicatorWidth, frame.indicatorHeight, inset, width);
            PlaceInControl(t.data(), qsizetype(t.size()), frame);
            FBevelFaces.push_back({t, lightShade});
            PaintRegion(RasterizePolygon(t.data(), int(t.size()), FCanvasBitmap.rect()),
                        lightShade ? FBackMaterialL : FBackMaterialD, lightShade ? light : dark);
        }
    };
    // A raised ring is light towards the top left, a sunk one dark.
    pass(sides.upperLeft, kind == bkUP);
    pass(sides.lowerRight, kind != bkUP);
}

void IndicatorComposer::PaintRegion(const SpanList& spans, const QImage& variant, QRgb color) {
    if (FHasClipRGN) FFrameClip.insert(FFrameClip.end(), spans.begin(), spans.end());
    if (MaterialPresent(FBackMaterial))
        PaintMaterial(spans, variant, FMaterialMode);
    else
        FillSpans(FCanvasBitmap, spans, color);
}

void IndicatorComposer::PaintCells(const Frame& frame) {
    FCellClip.clear();
    FBlack.clear();
    FGray.clear();
    // The picture is made at the screen's own pixels, so that segment edges are as sharp as
    // text: the same integer geometry runs on every length scaled to them.
    const IndicatorLayout layout{
        FSignNumber, frame.indicatorWidth, frame.indicatorHeight, frame.gap,
        FOuterBevel, FInnerBevel,          frame.outerBevelWidth, frame.innerBevelWidth};
    const GlyphSettings settings{FIndicatorKind, FIndicatorStyle, FMouseAction, FMoused};
    LayoutCells(layout, FIndicatorString, settings, FBlack, FGray);
    PlaceInControl(FBlack.points.data(), FBlack.points.size(), frame);
    PlaceInControl(FGray.points.data(), FGray.points.size(), frame);

    if (!FBlack.isEmpty()) {
        const SpanList lit = RasterizeSet(FBlack, FCanvasBitmap.rect());
        if (FHasClipRGN) FCellClip.insert(FCellClip.end(), lit.begin(), lit.end());
        if (!MaterialPresent(FForeMaterial) || ColorHighlight())
            FillSpans(FCanvasBitmap, lit,
                      ColorToQRgb(ColorHighlight() ? FNumberForeColor1 : FNumberForeColor));
        else
            PaintMaterial(lit, FForeMaterial, FForeMaterialMode);
    }

    if (!FGray.isEmpty()) {
        const SpanList unlit = RasterizeSet(FGray, FCanvasBitmap.rect());
        if (FTransparentMode == tmBackOnly)
            FCellClip.insert(FCellClip.end(), unlit.begin(), unlit.end());
        if (MaterialPresent(FBackMaterial))
            PaintMaterial(unlit, FBackMaterialLD, FMaterialMode);
        else
            FillSpans(FCanvasBitmap, unlit, ColorToQRgb(FNumberBackColor));
    }
}

void IndicatorComposer::PaintMaterial(const SpanList& spans, const QImage& material,
                                      TMaterialMode mode) {
    // The material is laid over the whole picture and shows only inside the spans: each of
    // their pixels is looked up where it lands, with no copy of the picture.
    DrawMaterial(FCanvasBitmap, FLaidMaterials.Over(material, FCanvasBitmap, mode), mode, spans);
}

void IndicatorComposer::BuildClip() {
    if (FHasClipRGN) {
        SpanList spans = std::move(FFrameClip);
        spans.insert(spans.end(), FCellClip.begin(), FCellClip.end());
        FClipRects = SpansToRects(UniteSpans(std::move(spans)));
        FClipRGN = RectsToRegion(FClipRects);
    } else {
        FClipRects.clear();
        FClipRGN = QRegion();
    }
    FFrameClip.clear();
    FCellClip.clear();
}

} // namespace orvex
