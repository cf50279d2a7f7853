// The segment display's properties, size rules and composition, for any front end (see
// IndicatorComposer.h).
#include "IndicatorComposer.h"

#include "Geometry.h"
#include "OrvexColors.h"
#include "Transforms.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <algorithm>
#include <array>
#include <bit>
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
    return Enumerated("TIndicatorKind", value) && Store(FIndicatorKind, value);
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
    // A shallow copy: the caller's later changes to its picture detach from it. Nothing of
    // it is converted here, however large it is; the composition takes what it shows.
    FBackMaterial = value;
    BuildMaterialShades();
    return true;
}

bool IndicatorComposer::setForeMaterial(const QImage& value) {
    FForeMaterial = value;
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
    FShades.reset();
}

const MaterialShades& IndicatorComposer::Shades() const {
    if (!FShades) FShades = MakeMaterialShades(FBackMaterial, FMaterialShadowMode);
    return *FShades;
}

bool IndicatorComposer::setMoused(bool on) {
    return Store(FMoused, on);
}

bool IndicatorComposer::setSmallDecimalPoint(bool on) {
    return Store(FSmallDecimalPoint, on);
}

void IndicatorComposer::setPalette(const QPalette& palette) {
    FPalette = palette;
}

void IndicatorComposer::setEnabled(bool on) {
    FEnabled = on;
}

void IndicatorComposer::setLitFollowsPalette(bool on) {
    FLitFollowsPalette = on;
}

TColor IndicatorComposer::Resolved(TColor color) const {
    if ((color & kSystemColorBit) == 0) return ColorToRGB(color);
    return ColorToRGB(color, FPalette ? *FPalette : QGuiApplication::palette(),
                      FEnabled ? QPalette::Active : QPalette::Disabled);
}

QRgb IndicatorComposer::Rgb(TColor color) const {
    return ColorToQRgb(Resolved(color));
}

QRgb IndicatorComposer::LitRgb() const {
    const TColor lit = ColorHighlight() ? FNumberForeColor1 : FNumberForeColor;
    // A lit colour that follows the palette is its disabled text colour already.
    if (FEnabled || FLitFollowsPalette || (lit & kSystemColorBit) != 0) return Rgb(lit);
    return MixHalfway(Rgb(lit), Rgb(FNumberBackColor));
}

bool IndicatorComposer::ForeMaterialShown() const {
    return MaterialPresent(FForeMaterial) && FEnabled && !ColorHighlight();
}

GlyphSettings IndicatorComposer::Settings() const {
    return {FIndicatorKind, FIndicatorStyle, FMouseAction, FMoused && FEnabled, FSmallDecimalPoint};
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

QRegion IndicatorComposer::WindowShape(QSize box, qreal ratio) const {
    // In the box's own pixels whatever the screen's density. Outside the box no pixel can
    // show, so the region stops at its edges.
    if (TooLarge(box, ratio)) return QRegion();
    Trapezoid corners{QPoint(0, 0), QPoint(FIndicatorWidth, 0),
                      QPoint(FIndicatorWidth, FIndicatorHeight), QPoint(0, FIndicatorHeight)};
    PlaceInControl(corners.data(), corners.size(), FrameAt(box, 1));
    return SpansToRegion(RasterizePolygon(corners.data(), 4, QRect(QPoint(), box)));
}

BoxFollow IndicatorComposer::BoxFollowing() const {
    if (FIndicatorAngle % 1800 == 0) return BoxFollow::Size;
    if (FIndicatorAngle % 900 == 0) return BoxFollow::TurnedSize;
    return BoxFollow::RotatedBack;
}

BoxFollow IndicatorComposer::BoxResized(QSize box) {
    const BoxFollow follow = BoxFollowing();
    if (follow == BoxFollow::Size) {
        FIndicatorHeight = box.height();
        FIndicatorWidth = box.width();
    } else if (follow == BoxFollow::TurnedSize) {
        FIndicatorHeight = box.width();
        FIndicatorWidth = box.height();
    }
    return follow;
}

IndicatorComposer::Frame IndicatorComposer::FrameAt(QSize box, qreal ratio) const {
    // A bevel keeps at least one pixel however small the ratio.
    return {PictureSize(box, ratio),
            Scaled(FIndicatorWidth, ratio),
            Scaled(FIndicatorHeight, ratio),
            Scaled(FIndicatorGap, ratio),
            std::max(1, Scaled(FOuterBevelWidth, ratio)),
            std::max(1, Scaled(FInnerBevelWidth, ratio)),
            FIndicatorAngle,
            QPoint(Scaled((box.width() - FIndicatorWidth) / 2, ratio),
                   Scaled((box.height() - FIndicatorHeight) / 2, ratio))};
}

QSize IndicatorComposer::PictureSize(QSize box, qreal ratio) {
    return QSize(Scaled(box.width(), ratio), Scaled(box.height(), ratio));
}

void IndicatorComposer::PlaceInControl(QPoint* points, qsizetype n, const Frame& frame) const {
    const int iw = frame.indicatorWidth;
    const int ih = frame.indicatorHeight;
    // At angle 0 the turn leaves every point where it is.
    if (frame.angle != 0) RotatePointsAbout(points, n, iw / 2, ih / 2, frame.angle);
    OffsetPoints(points, n, frame.offset.x(), frame.offset.y());
}

bool IndicatorComposer::TooLarge(QSize box, qreal ratio) const {
    const Frame f = FrameAt(box, std::max<qreal>(ratio, 1));
    return !WithinPictureBound(
        {f.control.width(), f.control.height(), f.indicatorWidth, f.indicatorHeight, FSignNumber});
}

// --- Composition.

IndicatorLayout IndicatorComposer::LayoutAt(const Frame& frame) const {
    return {FSignNumber, frame.indicatorWidth, frame.indicatorHeight, frame.gap,
            FOuterBevel, FInnerBevel,          frame.outerBevelWidth, frame.innerBevelWidth};
}

IndicatorComposer::Look IndicatorComposer::LookAt(QSize box, qreal ratio) const {
    const bool fore = ForeMaterialShown();
    const bool back = MaterialPresent(FBackMaterial);
    return {FrameAt(box, ratio),
            ratio,
            FSignNumber,
            FIndicatorKind,
            FIndicatorStyle,
            FOuterBevel,
            FInnerBevel,
            Settings().hovered(),
            FSmallDecimalPoint,
            FTransparentMode != tmNone,
            FTransparentMode == tmBackOnly,
            Rgb(FBackColor),
            Rgb(LighterColor(Resolved(FBevelColor))),
            Rgb(DarkerColor(Resolved(FBevelColor))),
            fore ? 0 : LitRgb(),
            Rgb(FNumberBackColor),
            back ? FBackMaterial.cacheKey() : 0,
            fore ? FForeMaterial.cacheKey() : 0,
            FMaterialMode,
            FForeMaterialMode,
            FMaterialShadowMode};
}

bool IndicatorComposer::UpToDate(QSize box, qreal ratio) const {
    return FComposedLook && FComposedString == FIndicatorString && !TooLarge(box, ratio) &&
           *FComposedLook == LookAt(box, ratio);
}

void IndicatorComposer::ComposeDisplay(QSize box, qreal ratio) {
    ++FCompositions;
    FComposedRatio = ratio;
    // In the transparent modes there is a clip region, an empty one where nothing is made.
    FHasClipRGN = FTransparentMode != tmNone;
    try {
        // Beyond the largest display not a cell, polygon or pixel of it is made.
        if (!TooLarge(box, ratio)) {
            const Look look = LookAt(box, ratio);
            if (FComposedLook && *FComposedLook == look && ComposeText()) return;
            FComposedLook.reset(); // kept only once the picture is whole
            ComposePicture(look.frame);
            FComposedLook = look;
            FComposedString = FIndicatorString;
            return;
        }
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
    FSetsStale = false;
    FBevelFaces = {};
    FFrameClip = {};
    FCellClip = {};
    FClipRects.clear();
    FClipRGN = QRegion();
    FCanvasBitmap = QImage();
    FComposedLook.reset();
    FCellMasks = {};
    FCellBoxes = {};
    FComposedWhole = true;
    FChangedRects.clear();
}

void IndicatorComposer::ComposePicture(const Frame& frame) {
    PaintBackground(frame);
    PaintCells(frame);
    BuildClip();
    FComposedWhole = true;
    FChangedRects = {FCanvasBitmap.rect()};
    if (FCanvasBitmap.isNull()) FChangedRects.clear();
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
    PaintBack(FCanvasBitmap.rect());
    const FacingCase facing = FacingCaseOf(FIndicatorAngle);
    DrawBevelRing(FOuterBevel, 0, frame.outerBevelWidth, facing, frame);
    DrawBevelRing(FInnerBevel, FOuterBevel != bkNone ? frame.outerBevelWidth : 0,
                  frame.innerBevelWidth, facing, frame);
    if (FHasClipRGN) FFrameClip = UniteSpans(std::move(FFrameClip));
}

void IndicatorComposer::PaintBack(const QRect& area) {
    if (FCanvasBitmap.isNull() || area.isEmpty()) return;
    if (!MaterialPresent(FBackMaterial)) {
        const QRgb color = Rgb(FBackColor);
        if (area == FCanvasBitmap.rect()) return FCanvasBitmap.fill(color);
        uchar* bits = FCanvasBitmap.bits();
        const qsizetype stride = FCanvasBitmap.bytesPerLine();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + area.left(), row + area.left() + area.width(), color);
        }
        return;
    }
    SpanList rows;
    rows.reserve(std::size_t(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y)
        rows.push_back({y, area.left(), area.left() + area.width()});
    PaintMaterial(rows, FBackMaterial, FMaterialMode);
}

void IndicatorComposer::DrawBevelRing(TBevelKind kind, int inset, int width, FacingCase facing,
                                      const Frame& frame) {
    if (kind == bkNone) return;
    const LightedSides sides = LightedSidesOf(facing);
    const auto pass = [&](const std::array<BevelSide, 2>& pair, bool lightShade) {
        for (const BevelSide side : pair) {
            Trapezoid t =
                BevelTrapezoid(side, frame.indicatorWidth, frame.indicatorHeight, inset, width);
            PlaceInControl(t.data(), qsizetype(t.size()), frame);
            FBevelFaces.push_back({t, lightShade});
            PaintRegion(RasterizePolygon(t.data(), int(t.size()), FCanvasBitmap.rect()), lightShade,
                        FHasClipRGN ? &FFrameClip : nullptr);
        }
    };
    // A raised ring is light towards the top left, a sunk one dark.
    pass(sides.upperLeft, kind == bkUP);
    pass(sides.lowerRight, kind != bkUP);
}

void IndicatorComposer::PaintRegion(const SpanList& spans, bool light, SpanList* clip) {
    if (clip) clip->insert(clip->end(), spans.begin(), spans.end());
    if (MaterialPresent(FBackMaterial))
        PaintMaterial(spans, FBackMaterial, FMaterialMode, light ? LightShade : DarkShade);
    else
        FillSpans(
            FCanvasBitmap, spans,
            Rgb(light ? LighterColor(Resolved(FBevelColor)) : DarkerColor(Resolved(FBevelColor))));
}

void IndicatorComposer::PaintCells(const Frame& frame) {
    FCellClip.clear();
    FBlack.clear();
    FGray.clear();
    FSetsStale = false;
    // The picture is made at the screen's own pixels, so that segment edges are as sharp as
    // text: the same integer geometry runs on every length scaled to them.
    const IndicatorLayout layout = LayoutAt(frame);
    const GlyphSettings settings = Settings();
    FComposedLayout = layout;
    FComposedSettings = settings;
    LayoutCells(layout, FIndicatorString, settings, FBlack, FGray);
    PlaceInControl(FBlack.points.data(), FBlack.points.size(), frame);
    PlaceInControl(FGray.points.data(), FGray.points.size(), frame);
    // What a later composition of another text needs to redo single cells; where each cell
    // lies is only measured when one comes.
    FMetrics = ComputeCellMetrics(layout);
    FShapes = MakeGlyphShapes(FMetrics.cellWidth, FMetrics.cellHeight, settings);
    FCellsMeasured = false;

    const QRect all = FCanvasBitmap.rect();
    PaintSets(FBlack.isEmpty() ? SpanList() : RasterizeSet(FBlack, all),
              FGray.isEmpty() ? SpanList() : RasterizeSet(FGray, all), FCellClip);
    if (FHasClipRGN) FCellClip = UniteSpans(std::move(FCellClip));
}

void IndicatorComposer::PaintSets(const SpanList& lit, const SpanList& unlit, SpanList& clip) {
    if (!lit.empty()) {
        if (FHasClipRGN) clip.insert(clip.end(), lit.begin(), lit.end());
        if (!ForeMaterialShown())
            FillSpans(FCanvasBitmap, lit, LitRgb());
        else
            PaintMaterial(lit, FForeMaterial, FForeMaterialMode);
    }
    if (!unlit.empty()) {
        if (FTransparentMode == tmBackOnly) clip.insert(clip.end(), unlit.begin(), unlit.end());
        if (MaterialPresent(FBackMaterial))
            PaintMaterial(unlit, FBackMaterial, FMaterialMode, UnlitShade(FMaterialShadowMode));
        else
            FillSpans(FCanvasBitmap, unlit, Rgb(FNumberBackColor));
    }
}

void IndicatorComposer::PaintMaterial(const SpanList& spans, const QImage& material,
                                      TMaterialMode mode, int shade) {
    // The material is laid over the whole picture and shows only inside the spans: each of
    // their pixels is looked up where it lands, with no copy of the picture.
    DrawMaterial(FCanvasBitmap, FLaidMaterials.Over(material, FCanvasBitmap, mode), mode, spans,
                 shade);
}

void IndicatorComposer::BuildClip() {
    if (FHasClipRGN) {
        FClipRects = SpansToRects(MergeSpans(FFrameClip, FCellClip));
        FClipRGN = RectsToRegion(FClipRects);
    } else {
        FClipRects.clear();
        FClipRGN = QRegion();
        FFrameClip.clear();
        FCellClip.clear();
    }
}

// --- Redoing the cells whose text changed.

void IndicatorComposer::MeasureCells() {
    // What a cell can cover does not depend on its character: the bounds of all the polygons
    // of its kind. Those it shows are found where the sets hold them (in cell order, the lit
    // ones of a cell as many as its mask has bits); the few it leaves out (colon dots where
    // no colon is, or what a colon's dots lie on) are placed here.
    const std::size_t cells = FCellMasks.size();
    FCellBoxes.assign(cells, QRect());
    FCellReach = 0;
    if (FShapes.polygonCount == 0 || cells == 0) return;
    const int vertices = FShapes.vertexCount;
    const std::uint64_t all = (std::uint64_t{1} << FShapes.polygonCount) - 1;
    const QPoint* lit = FBlack.points.constData();
    const QPoint* unlit = FGray.points.constData();
    const Frame& frame = FComposedLook->frame;
    std::vector<QRect> bounds(cells);
    std::array<QPoint, 6> missing;
    for (std::size_t k = 0; k < cells; ++k) {
        const std::uint64_t shown = ShownPolygons(FShapes, FCellMasks[k]);
        const int litPoints = std::popcount(FCellMasks[k]) * vertices;
        const int unlitPoints = std::popcount(shown & ~FCellMasks[k]) * vertices;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        const auto take = [&](const QPoint* p, int n) {
            for (const QPoint* end = p + n; p != end; ++p) {
                left = std::min(left, p->x());
                right = std::max(right, p->x());
                top = std::min(top, p->y());
                bottom = std::max(bottom, p->y());
            }
        };
        take(lit, litPoints);
        take(unlit, unlitPoints);
        lit += litPoints;
        unlit += unlitPoints;
        const QPoint corner(FMetrics.frame + int(k) * FMetrics.cellWidth, FMetrics.frame);
        for (std::uint64_t leftOut = all & ~shown; leftOut != 0; leftOut &= leftOut - 1) {
            const QPoint* polygon = FShapes.points.data() + std::countr_zero(leftOut) * vertices;
            for (int j = 0; j < vertices; ++j)
                missing[j] = polygon[j] + corner;
            PlaceInControl(missing.data(), vertices, frame);
            take(missing.data(), vertices);
        }
        // A polygon covers no pixel right of or below its last vertex; the box keeps that
        // column and row, one more than needed, so that no rounding is argued about.
        bounds[k] = QRect(QPoint(left, top), QPoint(right, bottom));
        FCellBoxes[k] = bounds[k] & FCanvasBitmap.rect();
    }
    // All cells are one glyph moved along the row, turned, each vertex rounded on its own:
    // two cells k apart lie as far apart as the first and the k-th, give or take two
    // pixels of rounding at each. So cells further apart than the last one within reach of
    // the first, widened by that, never share a pixel.
    const QRect first = bounds.front().adjusted(-6, -6, 6, 6);
    while (FCellReach + 1 < cells && first.intersects(bounds[FCellReach + 1]))
        ++FCellReach;
}

bool IndicatorComposer::ComposeText() {
    if (FCanvasBitmap.isNull()) return false;
    if (FIndicatorString == FComposedString) { // nothing at all changed
        FComposedWhole = false;
        FChangedRects.clear();
        return true;
    }
    if (!FCellsMeasured) {
        // The sets are still those of the whole picture, laid out for its text.
        CellMasks(FComposedString, FSignNumber, FShapes, FCellMasks);
        MeasureCells();
        FCellsMeasured = true;
    }
    CellMasks(FIndicatorString, FSignNumber, FShapes, FNewMasks);
    const std::size_t cells = FCellMasks.size();
    if (FNewMasks.size() != cells) return false;
    // The cells that show something else, and what redoing them costs against a whole
    // picture: their areas, and the cells painted again into each.
    std::vector<std::size_t> changed;
    std::int64_t area = 0;
    std::int64_t repainted = 0;
    for (std::size_t k = 0; k < cells; ++k) {
        if (FNewMasks[k] == FCellMasks[k]) continue;
        changed.push_back(k);
        area += std::int64_t(FCellBoxes[k].width()) * FCellBoxes[k].height();
        repainted += 2 * std::int64_t(FCellReach) + 1;
    }
    const std::int64_t whole = std::int64_t(FCanvasBitmap.width()) * FCanvasBitmap.height();
    if (2 * area > whole || repainted > 2 * std::int64_t(cells) + 8) return false;

    FCellMasks.swap(FNewMasks);
    FComposedString = FIndicatorString;
    FSetsStale = FSetsStale || !changed.empty();
    FComposedWhole = false;
    FChangedRects.clear();
    // Every cell takes its new character first, so each area is painted as it now looks,
    // whichever changed cells reach into it.
    for (const std::size_t k : changed) {
        if (FCellBoxes[k].isEmpty()) continue; // beyond the picture
        RepaintArea(FCellBoxes[k], k);
        FChangedRects.append(FCellBoxes[k]);
    }
    if (FHasClipRGN && !FChangedRects.isEmpty()) BuildClip();
    return true;
}

void IndicatorComposer::RepaintArea(const QRect& area, std::size_t cell) {
    // Pixel by pixel what a whole composition paints there: the background, the bevel faces
    // in their order, then the lit and the unlit sets of every cell that can reach a pixel
    // of it. Those of the others cross none of its pixels, so they change none of them.
    PaintBack(area);
    for (const BevelFace& face : FBevelFaces) {
        QRect bounds(face.points[0], face.points[0]);
        for (const QPoint& p : face.points)
            bounds |= QRect(p, p);
        if (bounds.intersects(area))
            PaintRegion(RasterizePolygon(face.points.data(), int(face.points.size()), area),
                        face.light, nullptr);
    }
    FAreaLit.clear();
    FAreaUnlit.clear();
    const std::size_t from = cell > FCellReach ? cell - FCellReach : 0;
    const std::size_t to = std::min(FCellMasks.size(), cell + FCellReach + 1);
    for (std::size_t k = from; k < to; ++k)
        if (FCellBoxes[k].intersects(area))
            AppendGlyph(FShapes, FMetrics.frame + int(k) * FMetrics.cellWidth, FMetrics.frame,
                        FCellMasks[k], FAreaLit, FAreaUnlit);
    const Frame& frame = FComposedLook->frame;
    PlaceInControl(FAreaLit.points.data(), FAreaLit.points.size(), frame);
    PlaceInControl(FAreaUnlit.points.data(), FAreaUnlit.points.size(), frame);
    SpanList clip;
    PaintSets(FAreaLit.isEmpty() ? SpanList() : RasterizeSet(FAreaLit, area),
              FAreaUnlit.isEmpty() ? SpanList() : RasterizeSet(FAreaUnlit, area), clip);
    if (FHasClipRGN)
        FCellClip = MergeSpans(SpansOutside(FCellClip, area), UniteSpans(std::move(clip)));
}

void IndicatorComposer::LayOutSets(PolygonSet& lit, PolygonSet& unlit) const {
    lit.clear();
    unlit.clear();
    // As the last composition laid them out, whatever has been written since.
    const Frame& frame = FComposedLook->frame;
    LayoutCells(FComposedLayout, FComposedString, FComposedSettings, lit, unlit);
    PlaceInControl(lit.points.data(), lit.points.size(), frame);
    PlaceInControl(unlit.points.data(), unlit.points.size(), frame);
}

const PolygonSet& IndicatorComposer::BlackSet() const {
    if (FSetsStale) {
        LayOutSets(FBlack, FGray);
        FSetsStale = false;
    }
    return FBlack;
}

const PolygonSet& IndicatorComposer::GraySet() const {
    BlackSet();
    return FGray;
}

} // namespace orvex
