// The segment display's look without a widget: every published property of the control, the
// hover flag, the size rules of the turned indicator, and the composition of its picture.
//
// Private API of liborvex-display, not installed and with no promise of a stable ABI, like
// Qt's _p.h classes: the widget TOrvexLiquidIndicator holds one composer, and any other
// front end (a Qt Quick item, a renderer) holds its own, so that the same properties always
// give the same pixels.
//
// How a front end uses it:
//  - A property write goes to the setter here first. Each returns true when it took effect
//    (stored a new value; a scheme and the materials always do), false when it was refused
//    (a size of 0 or less, a value outside its enumeration) or changed nothing. The front
//    end does its own work (emits, resizes, recomposes, repaints) only on true.
//  - ComposeDisplay(box, ratio) composes the whole picture for a box of that size in the
//    front end's own (logical) pixels at that many device pixels per pixel. Nothing here
//    composes on its own: writes only store. When to compose, the box's size, the hover
//    events and putting the picture on screen are the front end's.
//  - The results (picture, clip, polygon sets, bevel faces) stay as the last composition
//    left them until the next one, whatever is written in between.
#pragma once

#include "Bevels.h"
#include "OrvexColors.h"
#include "OrvexTypes.h"
#include "PictureBound.h"
#include "Polygons.h"
#include "Spans.h"

#include <orvex/OrvexDisplayExport.h>

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <vector>

namespace orvex {

// One painted side of a bevel ring, in painting order.
struct BevelFace {
    Trapezoid points; // picture coordinates
    bool light;       // light shade (else dark)
};

// How the indicator follows a box that was resized from outside (a layout, a designer,
// the window system): see BoxResized.
enum class BoxFollow : std::uint8_t {
    Size,        // at 0 and 180 degrees the indicator took the box's width and height
    TurnedSize,  // at 90 and 270 degrees it took them swapped
    RotatedBack, // at any other angle it kept its size: the box belongs at RotatedExtent()
};

// The largest side of a box: the largest size a widget can take (QWIDGETSIZE_MAX).
inline constexpr int LargestBoxSide = (1 << 24) - 1;

class ORVEX_DISPLAY_EXPORT IndicatorComposer {
  public:
    // --- Published properties, with the control's defaults until written.
    TColorScheme ColorScheme() const { return FColorScheme; }
    int SignNumber() const { return FSignNumber; }
    int IndicatorWidth() const { return FIndicatorWidth; }
    int IndicatorHeight() const { return FIndicatorHeight; }
    int IndicatorAngle() const { return FIndicatorAngle; }
    int IndicatorGap() const { return FIndicatorGap; }
    const QString& Indicatorstring() const { return FIndicatorString; }
    TIndicatorKind IndicatorKind() const { return FIndicatorKind; }
    TBevelKind InnerBevel() const { return FInnerBevel; }
    TBevelKind OuterBevel() const { return FOuterBevel; }
    int InnerBevelWidth() const { return FInnerBevelWidth; }
    int OuterBevelWidth() const { return FOuterBevelWidth; }
    TColor BevelColor() const { return FBevelColor; }
    TColor BackColor() const { return FBackColor; }
    TColor NumberForeColor() const { return FNumberForeColor; }
    TColor NumberForeColor1() const { return FNumberForeColor1; }
    TColor NumberBackColor() const { return FNumberBackColor; }
    TIndicatorStyle IndicatorStyle() const { return FIndicatorStyle; }
    TMouseAction MouseAction() const { return FMouseAction; }
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    // As kept: opaque, 32 bits per pixel, unscaled; null for none.
    const QImage& BackMaterial() const { return FBackMaterial; }
    const QImage& ForeMaterial() const { return FForeMaterial; }
    TMaterialShadowMode MaterialShadowMode() const { return FMaterialShadowMode; }
    TMaterialMode MaterialMode() const { return FMaterialMode; }
    TMaterialMode ForeMaterialMode() const { return FForeMaterialMode; }

    // --- Property writes: true when the stored value changed what is composed.
    // Sizes and counts of 0 or less and values outside an enumeration are refused (false);
    // the angle and the gap take any value. An unknown indicator kind is stored and shows
    // no cells.
    bool setSignNumber(int value);
    bool setIndicatorWidth(int value);
    bool setIndicatorHeight(int value);
    bool setIndicatorAngle(int value);
    bool setIndicatorGap(int value);
    bool setIndicatorstring(const QString& value); // compared case-sensitively
    bool setIndicatorKind(TIndicatorKind value);
    bool setInnerBevel(TBevelKind value);
    bool setOuterBevel(TBevelKind value);
    bool setInnerBevelWidth(int value);
    bool setOuterBevelWidth(int value);
    bool setBevelColor(TColor value);
    bool setBackColor(TColor value);
    bool setNumberForeColor(TColor value);
    bool setNumberForeColor1(TColor value);
    bool setNumberBackColor(TColor value);
    bool setIndicatorStyle(TIndicatorStyle value);
    bool setMouseAction(TMouseAction value);
    bool setTransparentMode(TTransparentMode value);
    // Stores a known scheme, even the one already there (true); the five colours stay as
    // they are until ApplySchemeColors, so that a front end can hold them back while a
    // form with stored colours loads.
    bool setColorScheme(TColorScheme value);
    // Sets the five colours of ColorScheme(). Writing one colour never changes the scheme.
    void ApplySchemeColors();
    // A copy of the picture is kept (a null image means none) and the back material's
    // shades are made again. Never ignored: always true.
    bool setBackMaterial(const QImage& value);
    bool setForeMaterial(const QImage& value);
    // Makes the shades again when it changes.
    bool setMaterialShadowMode(TMaterialShadowMode value);
    bool setMaterialMode(TMaterialMode value);
    bool setForeMaterialMode(TMaterialMode value);
    // Makes the back material's three shades from it (the back material's and the shadow
    // mode's writes already do).
    void BuildMaterialShades();
    // The shades: dark and light for the bevel faces, and the unlit segments' shade that
    // MaterialShadowMode chooses; 32 bits per pixel as the picture, so that drawing them
    // converts nothing; null without a back material.
    const QImage& BackMaterialL() const { return FBackMaterialL; }
    const QImage& BackMaterialD() const { return FBackMaterialD; }
    const QImage& BackMaterialLD() const { return FBackMaterialLD; }

    // --- Hover: the pointer is over the indicator. With maColor or maBoth lit segments take
    // NumberForeColor1 and no fore material; with maWidth or maBoth strokes and dots take
    // their hover sizes. True when the flag changed.
    bool setMoused(bool on);
    bool Moused() const { return FMoused; }
    bool ColorHighlight() const {
        return FMoused && (FMouseAction == maColor || FMouseAction == maBoth);
    }

    // --- Size rules, in the front end's own pixels.
    // The upright box that holds the indicator turned by IndicatorAngle: the size a front
    // end gives itself. No side passes the largest size a widget can take.
    QSize RotatedExtent() const;
    // The turned indicator centred in a box of that size, as the pixels it covers (the
    // window's shape and what the pointer hits), cut at the box's edges. Empty beyond the
    // largest display in the box's own pixels (TooLarge(box, 1)): it is not worked out.
    QRegion WindowShape(QSize box) const;
    // The box was resized from outside: at 0 and 180 degrees the indicator takes its size,
    // at 90 and 270 degrees its size turned, directly (no write, nothing refused, so a box
    // of 0 gives 0); at any other angle the indicator keeps its size. Composes nothing.
    BoxFollow BoxResized(QSize box);

    // --- The largest display. Whether a box at a ratio is beyond it: more than
    // LargestPicture pixels of work (PictureBound.h), counted in device pixels or in the
    // box's own where those are more (the window's shape is made in them), and with each
    // cell counted at least LeastCellWork pixels wide. Nothing is composed beyond it.
    bool TooLarge(QSize box, qreal ratio) const;

    // --- Composition.
    // Composes the picture of a box of that size (normally RotatedExtent(), but any size
    // the front end has) at `ratio` device pixels per pixel: the indicator turned about its
    // centre and centred in the box, every length scaled by the ratio and rounded. Beyond
    // the largest display (TooLarge), or where this machine cannot hold the picture, every
    // result is left empty without anything being made, and the next composition starts
    // afresh.
    void ComposeDisplay(QSize box, qreal ratio);
    // The picture's size for a box at a ratio: the box times the ratio, rounded.
    static QSize PictureSize(QSize box, qreal ratio);
    // How many times the picture has been composed.
    int Compositions() const { return FCompositions; }
    // The ratio of the last composition.
    qreal ComposedRatio() const { return FComposedRatio; }

    // --- What the last composition left, in the picture's pixels (the box's own at ratio 1).
    // The whole picture, 32 bits per pixel (RGB32), carrying the ratio as its device pixel
    // ratio; every pixel painted. Null when the box has no area or is too large.
    const QImage& CanvasBitmap() const { return FCanvasBitmap; }
    // The painted parts that stay visible in the transparent modes; in tmNone there is
    // none and the whole picture shows.
    bool hasClipRGN() const { return FHasClipRGN; }
    const QRegion& ClipRGN() const { return FClipRGN; }
    // The same as banded rectangles, the cheapest way to copy it.
    const QList<QRect>& ClipRects() const { return FClipRects; }
    // The lit and unlit polygons.
    const PolygonSet& BlackSet() const { return FBlack; }
    const PolygonSet& GraySet() const { return FGray; }
    const std::vector<BevelFace>& BevelFaces() const { return FBevelFaces; }

  private:
    // The lengths of the indicator at one ratio, rounded to whole pixels; at ratio 1 the
    // front end's own.
    struct Frame {
        QSize control;
        int indicatorWidth;
        int indicatorHeight;
        int gap;
        int outerBevelWidth;
        int innerBevelWidth;
    };
    Frame FrameAt(QSize box, qreal ratio) const;
    void PlaceInControl(QPoint* points, qsizetype n, const Frame& frame) const;

    // The steps of a composition, in this order. What the background step paints does not
    // depend on the text; the cells step paints over it; the clip step joins what both
    // left in the transparent modes.
    void ComposePicture(const Frame& frame);
    // A picture of the frame's size, the background (colour or back material) and the two
    // bevel rings.
    void PaintBackground(const Frame& frame);
    void DrawBevelRing(TBevelKind kind, int inset, int width, FacingCase facing,
                       const Frame& frame);
    void PaintRegion(const SpanList& spans, const QImage& variant, QRgb color);
    // The cells' lit and unlit polygons, laid out, placed in the picture and painted.
    void PaintCells(const Frame& frame);
    void PaintMaterial(const SpanList& spans, const QImage& material, TMaterialMode mode);
    // The clip region from the spans the two painting steps gathered.
    void BuildClip();
    void ClearResults();

    int FSignNumber = 10;
    int FIndicatorWidth = 172;
    int FIndicatorHeight = 36;
    int FIndicatorAngle = 0;
    int FIndicatorGap = 2;
    QString FIndicatorString;
    TIndicatorKind FIndicatorKind = ik7segment;
    TBevelKind FInnerBevel = bkDown;
    TBevelKind FOuterBevel = bkUP;
    int FInnerBevelWidth = 2;
    int FOuterBevelWidth = 2;
    TColor FBevelColor = 0x00DDDDDD;
    TColor FBackColor = 0x00DDDDDD;
    TColor FNumberForeColor = 0x00363636;
    TColor FNumberBackColor = 0x00D3D3D3;
    TIndicatorStyle FIndicatorStyle = isNormal;
    TColor FNumberForeColor1 = 0x000000FF;
    TMouseAction FMouseAction = maNone;
    TTransparentMode FTransparentMode = tmNone;
    TColorScheme FColorScheme = csSilver;
    QImage FBackMaterial;
    QImage FBackMaterialD;
    QImage FBackMaterialL;
    QImage FBackMaterialLD;
    QImage FForeMaterial;
    LaidMaterials FLaidMaterials; // the materials as drawn over the present picture
    TMaterialShadowMode FMaterialShadowMode = msmDark;
    TMaterialMode FMaterialMode = mmStretch;
    TMaterialMode FForeMaterialMode = mmStretch;
    bool FMoused = false;

    int FCompositions = 0;
    qreal FComposedRatio = 1;
    QImage FCanvasBitmap;
    bool FHasClipRGN = false;
    SpanList FFrameClip; // the bevel faces' spans, gathered by the background step
    SpanList FCellClip;  // the lit and unlit spans that stay visible, by the cells step
    QList<QRect> FClipRects;
    QRegion FClipRGN;
    PolygonSet FBlack;
    PolygonSet FGray;
    std::vector<BevelFace> FBevelFaces;
};

} // namespace orvex
