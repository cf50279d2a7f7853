#include "OrvexLiquidIndicator.h"

#include "Geometry.h"
#include "OrvexColors.h"
#include "Transforms.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <numbers>

using namespace orvex;

namespace {

// Stores value in field; false when it was already there.
template <typename T> bool Store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Whether value is an enumerator of the published enumeration `name`: a write through the
// property system passes any integer on.
bool Enumerated(const char* name, int value) {
    const QMetaObject& mo = orvex::staticMetaObject;
    return mo.enumerator(mo.indexOfEnumerator(name)).valueToKey(value) != nullptr;
}

} // namespace

QEvent::Type TOrvexLiquidIndicator::RefreshEventType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TOrvexLiquidIndicator::TOrvexLiquidIndicator(QWidget* parent) : QWidget(parent) {
    // Opaque while nothing is transparent: every pixel comes from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(FIndicatorWidth, FIndicatorHeight);
    FHandledSize = size();
    UpdateWindowShape();
    ComposeDisplay();
}

TOrvexLiquidIndicator::~TOrvexLiquidIndicator() = default;

void TOrvexLiquidIndicator::LoadFinished() {
    AdoptPendingResize();
    FImloaded = true;
    BuildMaterialShades(); // a back material stored with the form gets its shades
    UpdateWindowShape();
    ComposeDisplay();
    update();
}

// --- Property writes.

void TOrvexLiquidIndicator::setSignNumber(int value) {
    if (value <= 0 || !Store(FSignNumber, value) || Gated()) return;
    UpdateWindowShape();
    Recompose();
}

void TOrvexLiquidIndicator::setIndicatorWidth(int value) {
    AdoptPendingResize();
    if (value <= 0 || !Store(FIndicatorWidth, value) || Gated()) return;
    ResizeSequence();
}

void TOrvexLiquidIndicator::setIndicatorHeight(int value) {
    AdoptPendingResize();
    if (value <= 0 || !Store(FIndicatorHeight, value) || Gated()) return;
    ResizeSequence();
}

void TOrvexLiquidIndicator::setIndicatorAngle(int value) {
    AdoptPendingResize();
    if (!Store(FIndicatorAngle, value) || Gated()) return;
    RotationSequence();
}

void TOrvexLiquidIndicator::setIndicatorGap(int value) {
    if (Store(FIndicatorGap, value)) Recompose();
}

void TOrvexLiquidIndicator::setIndicatorstring(const QString& value) {
    if (!Store(FIndicatorString, value)) return;
    setAccessibleName(FIndicatorString);
    Recompose();
}

void TOrvexLiquidIndicator::setIndicatorKind(TIndicatorKind value) {
    if (Store(FIndicatorKind, value)) Recompose();
}

void TOrvexLiquidIndicator::setInnerBevel(TBevelKind value) {
    if (Enumerated("TBevelKind", value) && Store(FInnerBevel, value)) Recompose();
}

void TOrvexLiquidIndicator::setOuterBevel(TBevelKind value) {
    if (Enumerated("TBevelKind", value) && Store(FOuterBevel, value)) Recompose();
}

void TOrvexLiquidIndicator::setInnerBevelWidth(int value) {
    if (value > 0 && Store(FInnerBevelWidth, value)) Recompose();
}

void TOrvexLiquidIndicator::setOuterBevelWidth(int value) {
    if (value > 0 && Store(FOuterBevelWidth, value)) Recompose();
}

void TOrvexLiquidIndicator::setBevelColor(TColor value) {
    if (Store(FBevelColor, value)) Recompose();
}

void TOrvexLiquidIndicator::setBackColor(TColor value) {
    if (Store(FBackColor, value)) Recompose();
}

void TOrvexLiquidIndicator::setNumberForeColor(TColor value) {
    if (Store(FNumberForeColor, value)) Recompose();
}

void TOrvexLiquidIndicator::setNumberForeColor1(TColor value) {
    if (Store(FNumberForeColor1, value)) Recompose();
}

void TOrvexLiquidIndicator::setNumberBackColor(TColor value) {
    if (Store(FNumberBackColor, value)) Recompose();
}

void TOrvexLiquidIndicator::setIndicatorStyle(TIndicatorStyle value) {
    if (Enumerated("TIndicatorStyle", value) && Store(FIndicatorStyle, value)) Recompose();
}

void TOrvexLiquidIndicator::setMouseAction(TMouseAction value) {
    if (Enumerated("TMouseAction", value) && Store(FMouseAction, value)) Recompose();
}

void TOrvexLiquidIndicator::setTransparentMode(TTransparentMode value) {
    if (!Enumerated("TTransparentMode", value) || !Store(FTransparentMode, value)) return;
    // Transparent modes leave parts unpainted, so what lies beneath must show there.
    setAttribute(Qt::WA_OpaquePaintEvent, value == tmNone);
    Recompose();
}

void TOrvexLiquidIndicator::setColorScheme(TColorScheme value) {
    if (!Enumerated("TColorScheme", value)) return;
    // Always stored; while a form is still loading, its stored colours stay in effect.
    FColorScheme = value;
    if (Gated()) return;
    const SchemeColors colors = ColorsOfScheme(value);
    FBackColor = colors.backColor;
    FBevelColor = colors.bevelColor;
    FNumberBackColor = colors.numberBackColor;
    FNumberForeColor = colors.numberForeColor;
    FNumberForeColor1 = colors.numberForeColor1;
    PostRefresh();
}

void TOrvexLiquidIndicator::setBackMaterial(const QImage& value) {
    FBackMaterial = OpaqueMaterial(value);
    BuildMaterialShades();
    Recompose();
}

void TOrvexLiquidIndicator::setForeMaterial(const QImage& value) {
    FForeMaterial = OpaqueMaterial(value);
    Recompose();
}

void TOrvexLiquidIndicator::setMaterialShadowMode(TMaterialShadowMode value) {
    if (!Enumerated("TMaterialShadowMode", value) || !Store(FMaterialShadowMode, value)) return;
    BuildMaterialShades();
    Recompose();
}

void TOrvexLiquidIndicator::setMaterialMode(TMaterialMode value) {
    if (Enumerated("TMaterialMode", value) && Store(FMaterialMode, value)) Recompose();
}

void TOrvexLiquidIndicator::setForeMaterialMode(TMaterialMode value) {
    if (Enumerated("TMaterialMode", value) && Store(FForeMaterialMode, value)) Recompose();
}

void TOrvexLiquidIndicator::Recompose() {
    AdoptPendingResize();
    ComposeDisplay();
    update();
}

void TOrvexLiquidIndicator::setPictureRatio(qreal ratio) {
    if (!(ratio > 0 && std::isfinite(ratio))) ratio = 0;
    if (Store(FPictureRatio, ratio)) Recompose();
}

bool TOrvexLiquidIndicator::FollowScreenRatio() {
    // A window moved to a screen of another pixel density gets a picture at the new one.
    if (PictureRatio() == FComposedRatio) return false;
    ComposeDisplay();
    return true;
}

void TOrvexLiquidIndicator::PostRefresh() {
    // One recomposition per post, when the event loop gets to it.
    QCoreApplication::postEvent(this, new QEvent(RefreshEventType()));
}

void TOrvexLiquidIndicator::BuildMaterialShades() {
    MaterialShades shades = MakeMaterialShades(FBackMaterial, FMaterialShadowMode);
    FBackMaterialD = std::move(shades.dark);
    FBackMaterialL = std::move(shades.light);
    FBackMaterialLD = std::move(shades.unlit);
}

// --- Window shape, size and rotation.

QSize TOrvexLiquidIndicator::RotatedExtent() const {
    // In extended precision, ties to even, as the box has always been measured.
    const long double theta =
        (long double)FIndicatorAngle * std::numbers::pi_v<long double> / 1800.0L;
    const long double s = std::fabs(std::sin(theta));
    const long double c = std::fabs(std::cos(theta));
    // No window grows past the largest size a widget can take.
    const auto side = [](long double v) {
        return int(std::nearbyint(std::min(v, (long double)QWIDGETSIZE_MAX)));
    };
    return QSize(side(c * FIndicatorWidth + s * FIndicatorHeight),
                 side(s * FIndicatorWidth + c * FIndicatorHeight));
}

TOrvexLiquidIndicator::Frame TOrvexLiquidIndicator::FrameAt(qreal ratio) const {
    // Halves round away from zero; a length that no longer fits an int stops at its limit,
    // as the largest lengths the control takes already do. At ratio 1 every length is
    // exactly the control's own.
    const auto scaled = [ratio](int length) {
        const double v = std::round(double(length) * double(ratio));
        return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
    };
    // A bevel keeps at least one pixel however small the ratio.
    return {QSize(scaled(width()), scaled(height())),
            scaled(FIndicatorWidth),
            scaled(FIndicatorHeight),
            scaled(FIndicatorGap),
            std::max(1, scaled(FOuterBevelWidth)),
            std::max(1, scaled(FInnerBevelWidth))};
}

QSize TOrvexLiquidIndicator::PictureSize() const {
    return FrameAt(PictureRatio()).control;
}

void TOrvexLiquidIndicator::PlaceInControl(QPoint* points, qsizetype n, const Frame& frame) const {
    const int iw = frame.indicatorWidth;
    const int ih = frame.indicatorHeight;
    // At angle 0 the turn leaves every point where it is.
    if (FIndicatorAngle != 0) RotatePointsAbout(points, n, iw / 2, ih / 2, FIndicatorAngle);
    OffsetPoints(points, n, (frame.control.width() - iw) / 2, (frame.control.height() - ih) / 2);
}

void TOrvexLiquidIndicator::UpdateWindowShape() {
    // The window's shape, and with it what the pointer hits, is in the control's own pixels
    // whatever the screen's density.
    Trapezoid corners{QPoint(0, 0), QPoint(FIndicatorWidth, 0),
                      QPoint(FIndicatorWidth, FIndicatorHeight), QPoint(0, FIndicatorHeight)};
    PlaceInControl(corners.data(), corners.size(), FrameAt(1));
    // A control without a parent has no window to shape yet. Outside the window no pixel
    // can show, so the region stops at its edges.
    if (!parentWidget()) return;
    const QRegion shape = SpansToRegion(RasterizePolygon(corners.data(), 4, rect()));
    // An empty mask would mean no mask, the whole box shown; a turned indicator that covers
    // no pixel shows none, so its mask is a pixel outside the control.
    setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}

void TOrvexLiquidIndicator::MoveWindow(QSize size) {
    AdoptPendingResize(); // a resize by others comes first, with its own sizes
    setGeometry(x(), y(), size.width(), size.height());
    AdoptPendingResize();
}

void TOrvexLiquidIndicator::AdoptPendingResize() {
    // A hidden widget keeps its resize event until it is shown, but every resize must
    // reach the indicator's size at once, shown or not.
    if (!testAttribute(Qt::WA_PendingResizeEvent) || size() == FHandledSize) return;
    setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent e(size(), FHandledSize);
    QCoreApplication::sendEvent(this, &e);
}

void TOrvexLiquidIndicator::RestoreRotatedExtent() {
    // The area the control covered, in the parent's coordinates.
    QRegion old = mask().isEmpty() ? QRegion(rect()) : mask();
    old.translate(pos());
    MoveWindow(RotatedExtent());
    if (QWidget* parent = parentWidget()) parent->update(old);
}

void TOrvexLiquidIndicator::ResizeSequence() {
    RestoreRotatedExtent();
    UpdateWindowShape();
    ComposeDisplay();
    if (QWidget* parent = parentWidget())
        parent->update();
    else
        update();
}

void TOrvexLiquidIndicator::RotationSequence() {
    MoveWindow(RotatedExtent());
    UpdateWindowShape();
    Recompose();
}

void TOrvexLiquidIndicator::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const QSize size = e->size();
    FHandledSize = size;
    if (FIndicatorAngle % 1800 == 0) {
        // Upright or upside down: the indicator takes the window's size.
        FIndicatorHeight = size.height();
        FIndicatorWidth = size.width();
        UpdateWindowShape();
        PostRefresh();
    } else if (FIndicatorAngle % 900 == 0) {
        // On its side: the window's size with width and height swapped.
        FIndicatorHeight = size.width();
        FIndicatorWidth = size.height();
        UpdateWindowShape();
        Recompose();
    } else {
        // At any other angle the indicator keeps its size and the window is put back.
        RestoreRotatedExtent();
        if (QWidget* parent = parentWidget()) parent->update();
        PostRefresh();
    }
}

// --- Mouse feedback.

void TOrvexLiquidIndicator::enterEvent(QEnterEvent* e) {
    FMoused = true;
    PostRefresh();
    QWidget::enterEvent(e);
    if (onMouseEnter) onMouseEnter(this);
}

void TOrvexLiquidIndicator::leaveEvent(QEvent* e) {
    FMoused = false;
    PostRefresh();
    QWidget::leaveEvent(e);
    if (onMouseExit) onMouseExit(this);
}

bool TOrvexLiquidIndicator::event(QEvent* e) {
    if (e->type() != QEvent::Resize) AdoptPendingResize();
    if (e->type() == RefreshEventType()) {
        Recompose();
        return true;
    }
    if (e->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || e->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        if (FollowScreenRatio()) update();
    }
    return QWidget::event(e);
}

// --- Composition and painting.

void TOrvexLiquidIndicator::ComposeDisplay() {
    ++FCompositions;
    try {
        ComposePicture();
    } catch (const std::bad_alloc&) {
        // Cells or polygons too many to be held: the picture is too large, as one whose
        // pixels cannot be held. Nothing of it is kept, so the control shows nothing of
        // itself and the next composition starts afresh.
        FBlack = PolygonSet();
        FGray = PolygonSet();
        FBevelFaces = {};
        FClipSpans = {};
        FClipRects.clear();
        FClipRGN = QRegion();
        FCanvasBitmap = QImage();
    }
}

void TOrvexLiquidIndicator::ComposePicture() {
    FHasClipRGN = FTransparentMode != tmNone;
    FClipSpans.clear();
    FBlack.clear();
    FGray.clear();
    FBevelFaces.clear();

    // The picture is made at the screen's own pixels, so that segment edges are as sharp as
    // text: the same integer geometry runs on every length scaled to them.
    FComposedRatio = PictureRatio();
    const Frame frame = FrameAt(FComposedRatio);
    const IndicatorLayout layout{
        FSignNumber, frame.indicatorWidth, frame.indicatorHeight, frame.gap,
        FOuterBevel, FInnerBevel,          frame.outerBevelWidth, frame.innerBevelWidth};
    const GlyphSettings settings{FIndicatorKind, FIndicatorStyle, FMouseAction, FMoused};
    LayoutCells(layout, FIndicatorString, settings, FBlack, FGray);
    PlaceInControl(FBlack.points.data(), FBlack.points.size(), frame);
    PlaceInControl(FGray.points.data(), FGray.points.size(), frame);

    // Every pixel is painted below, with opaque colours and materials only, so a picture
    // of the right size is simply reused. One too large to be held is left empty: nothing
    // is painted and the control shows nothing of itself.
    if (FCanvasBitmap.size() != frame.control) {
        FCanvasBitmap = QImage();
        FCanvasBitmap = QImage(frame.control, QImage::Format_RGB32);
    }
    FCanvasBitmap.setDevicePixelRatio(FComposedRatio);

    if (MaterialPresent(FBackMaterial))
        DrawMaterial(FCanvasBitmap, FBackMaterial, FMaterialMode);
    else
        FCanvasBitmap.fill(ColorToQRgb(FBackColor));

    const FacingCase facing = FacingCaseOf(FIndicatorAngle);
    DrawBevelRing(FOuterBevel, 0, frame.outerBevelWidth, facing, frame);
    DrawBevelRing(FInnerBevel, FOuterBevel != bkNone ? frame.outerBevelWidth : 0,
                  frame.innerBevelWidth, facing, frame);

    if (!FBlack.isEmpty()) {
        const SpanList lit = RasterizeSet(FBlack, FCanvasBitmap.rect());
        if (FHasClipRGN) FClipSpans.insert(FClipSpans.end(), lit.begin(), lit.end());
        if (!MaterialPresent(FForeMaterial) || ColorHighlight())
            FillSpans(FCanvasBitmap, lit,
                      ColorToQRgb(ColorHighlight() ? FNumberForeColor1 : FNumberForeColor));
        else
            PaintMaterial(lit, FForeMaterial, FForeMaterialMode);
    }

    if (!FGray.isEmpty()) {
        const SpanList unlit = RasterizeSet(FGray, FCanvasBitmap.rect());
        if (FTransparentMode == tmBackOnly)
            FClipSpans.insert(FClipSpans.end(), unlit.begin(), unlit.end());
        if (MaterialPresent(FBackMaterial))
            PaintMaterial(unlit, FBackMaterialLD, FMaterialMode);
        else
            FillSpans(FCanvasBitmap, unlit, ColorToQRgb(FNumberBackColor));
    }

    if (FHasClipRGN) {
        FClipRects = SpansToRects(UniteSpans(std::move(FClipSpans)));
        FClipRGN = RectsToRegion(FClipRects);
    } else {
        FClipRects.clear();
        FClipRGN = QRegion();
    }
    FClipSpans.clear();
}

void TOrvexLiquidIndicator::DrawBevelRing(TBevelKind kind, int inset, int width, FacingCase facing,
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

void TOrvexLiquidIndicator::PaintRegion(const SpanList& spans, const QImage& variant, QRgb color) {
    if (FHasClipRGN) FClipSpans.insert(FClipSpans.end(), spans.begin(), spans.end());
    if (MaterialPresent(FBackMaterial))
        PaintMaterial(spans, variant, FMaterialMode);
    else
        FillSpans(FCanvasBitmap, spans, color);
}

void TOrvexLiquidIndicator::PaintMaterial(const SpanList& spans, const QImage& material,
                                          TMaterialMode mode) {
    // The material is laid over the whole picture and shows only inside the spans: each of
    // their pixels is looked up where it lands, with no copy of the picture.
    DrawMaterial(FCanvasBitmap, material, mode, spans);
}

void TOrvexLiquidIndicator::paintEvent(QPaintEvent*) {
    // Qt 6.4 tells a widget of no density change on its own screen; the picture made for
    // another density is made again before it is shown.
    FollowScreenRatio();
    QPainter p(this);
    // Where the picture is not copied, the control shows its own background colour, which
    // follows the parent's unless set otherwise; the window region keeps the parent
    // showing around the turned indicator.
    if (FHasClipRGN || FCanvasBitmap.isNull()) p.fillRect(rect(), palette().window());
    if (FCanvasBitmap.isNull()) return;
    if (!FHasClipRGN) {
        p.drawImage(0, 0, FCanvasBitmap);
        return;
    }
    // Copying the region's rectangles one by one is far cheaper than a complex clip. They
    // are in the picture's pixels, so the edges of what shows are as sharp as the picture;
    // each goes to its place in control pixels.
    const qreal ratio = FCanvasBitmap.devicePixelRatio();
    for (const QRect& r : FClipRects)
        p.drawImage(QPointF(r.topLeft()) / ratio, FCanvasBitmap, r);
}
