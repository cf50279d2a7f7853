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
//  - A composition keeps what does not depend on the text (the background, the bevels,
//    where each cell lies) for the next one. When nothing but the text has changed since,
//    the next composition redoes only the cells that show something else, and says which
//    rectangles of the picture it changed (ChangedRects), so that the front end repaints
//    only those. The pixels and the clip are always those of a composition from scratch.
#pragma once

#include "Bevels.h"
#include "Geometry.h"
#include "NumberText.h"
#include "OrvexColors.h"
#include "OrvexTypes.h"
#include "PictureBound.h"
#include "Polygons.h"
#include "Spans.h"

#include <orvex/OrvexDisplayExport.h>

#include <QImage>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <optional>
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
    // The pictures as handed over (a shallow copy, as QImage copies; null for none). Only
    // what the picture can show of them is ever converted (LaidMaterials).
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
    // A copy of the picture is kept (a null image means none). Never ignored: always
    // true.
    bool setBackMaterial(const QImage& value);
    bool setForeMaterial(const QImage& value);
    bool setMaterialShadowMode(TMaterialShadowMode value);
    bool setMaterialMode(TMaterialMode value);
    bool setForeMaterialMode(TMaterialMode value);
    // The shades follow the back material and the shadow mode by themselves: the
    // composition shades the material as it draws it, and the pictures below are made on
    // request. Kept for the front ends that call it when a form has loaded; it only lets
    // them be made again.
    void BuildMaterialShades();
    // The shades of the whole back material (MakeMaterialShades): dark and light for the
    // bevel faces, and the unlit segments' shade that MaterialShadowMode chooses; 32 bits
    // per pixel; null without a back material. Made on the first request after a change,
    // as large as the material: for tools and tests, never for a composition.
    const QImage& BackMaterialL() const { return Shades().light; }
    const QImage& BackMaterialD() const { return Shades().dark; }
    const QImage& BackMaterialLD() const { return Shades().unlit; }

    // --- Hover: the pointer is over the indicator. With maColor or maBoth lit segments take
    // NumberForeColor1 and no fore material; with maWidth or maBoth strokes and dots take
    // their hover sizes. True when the flag changed.
    bool setMoused(bool on);
    bool Moused() const { return FMoused; }
    // Hover shows only on an enabled display.
    bool ColorHighlight() const {
        return FMoused && FEnabled && (FMouseAction == maColor || FMouseAction == maBoth);
    }

    // --- Number layout: true (the default) lets a '.' or ',' after a character light that
    // cell's decimal point; false gives every point a cell of its own. True when it changed.
    bool setSmallDecimalPoint(bool on);
    bool SmallDecimalPoint() const { return FSmallDecimalPoint; }
    // Where display() writes a number in a mode (QLCDNumber's order: Hex, Dec, Oct, Bin):
    // that mode's base and these cells.
    NumberCells NumberPlace(int mode) const {
        return {ModeBase(mode), FSignNumber, FIndicatorKind, FSmallDecimalPoint};
    }

    // --- Where the system colours come from, and the disabled look. Neither is a published
    // property: they are the front end's state, and change only what is composed.
    // The palette system colours resolve against: the application's until one is set.
    void setPalette(const QPalette& palette);
    // A disabled display takes its system colours from the palette's disabled group, shows
    // lit segments of a colour of its own halfway to the unlit colour and no fore material,
    // and shows no hover.
    void setEnabled(bool on);
    bool Enabled() const { return FEnabled; }
    // The lit colour, though written as a colour of its own, is the palette's (a Qt Quick
    // binding to the palette, which gives its disabled colour by itself): never dimmed.
    void setLitFollowsPalette(bool on);
    // A colour as this display paints it now: a system colour from its palette's group
    // (disabled while the display is), an explicit one as it is.
    TColor Resolved(TColor color) const;
    QRgb Rgb(TColor color) const;

    // --- Size rules, in the front end's own pixels.
    // The upright box that holds the indicator turned by IndicatorAngle: the size a front
    // end gives itself. No side passes the largest size a widget can take.
    QSize RotatedExtent() const;
    // The turned indicator centred in a box of that size, as the pixels it covers (the
    // window's shape and what the pointer hits), cut at the box's edges. Empty beyond the
    // largest display at the ratio its picture is made at (TooLarge(box, ratio)): nothing
    // of it shows, and the shape is not worked out.
    QRegion WindowShape(QSize box, qreal ratio) const;
    // The box was resized from outside: at 0 and 180 degrees the indicator takes its size,
    // at 90 and 270 degrees its size turned, directly (no write, nothing refused, so a box
    // of 0 gives 0); at any other angle the indicator keeps its size. Composes nothing.
    BoxFollow BoxResized(QSize box);
    // How the indicator follows its box at the present angle, changing nothing.
    BoxFollow BoxFollowing() const;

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
    // Whether the last composition made the whole picture (else it redid only the cells
    // whose text changed, or nothing).
    bool ComposedWhole() const { return FComposedWhole; }
    // The rectangles of the picture, in its pixels, that the last composition may have
    // changed: the whole picture when it made it whole (none when it left none), the
    // changed cells' when only the text had changed, none when nothing had.
    const QList<QRect>& ChangedRects() const { return FChangedRects; }
    // Whether a composition of a box of that size at that ratio now would change nothing:
    // nothing that shows has been written since the last one, nor has a system colour
    // changed.
    bool UpToDate(QSize box, qreal ratio) const;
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
    const PolygonSet& BlackSet() const;
    const PolygonSet& GraySet() const;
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
        int angle; // the turn, in tenths of a degree
        // Where the unturned indicator's corner lies in the control: the offset in control
        // pixels, scaled, so that the picture's indicator lies where the control's shape,
        // worked out in control pixels, says it does, also where the margin is odd.
        QPoint offset;
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    Frame FrameAt(QSize box, qreal ratio) const;
    void PlaceInControl(QPoint* points, qsizetype n, const Frame& frame) const;

    // Everything a composition depends on but the text, colours as they resolve now.
    struct Look {
        Frame frame;
        qreal ratio;
        int signNumber;
        TIndicatorKind kind;
        TIndicatorStyle style;
        TBevelKind outerBevel;
        TBevelKind innerBevel;
        bool hovered; // strokes and dots at their hover sizes
        bool smallPoint;
        bool clip;      // a transparent mode
        bool unlitClip; // the unlit set joins the clip
        QRgb back, light, dark, lit, unlit;
        qint64 backMaterial, foreMaterial; // cache keys, 0 for none
        TMaterialMode materialMode, foreMaterialMode;
        TMaterialShadowMode shadowMode;
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look LookAt(QSize box, qreal ratio) const;
    IndicatorLayout LayoutAt(const Frame& frame) const;

    // The steps of a composition, in this order. What the background step paints does not
    // depend on the text; the cells step paints over it; the clip step joins what both
    // left in the transparent modes.
    void ComposePicture(const Frame& frame);
    // A picture of the frame's size, the background (colour or back material) and the two
    // bevel rings.
    void PaintBackground(const Frame& frame);
    void DrawBevelRing(TBevelKind kind, int inset, int width, FacingCase facing,
                       const Frame& frame);
    // A bevel face's spans in its shade; added to clip, where one is given.
    void PaintRegion(const SpanList& spans, bool light, SpanList* clip);
    // The background colour or back material within area.
    void PaintBack(const QRect& area);
    // The cells' lit and unlit polygons, laid out, placed in the picture and painted.
    void PaintCells(const Frame& frame);
    // The lit and unlit spans painted over what lies there; their visible part appended to
    // clip in the transparent modes.
    void PaintSets(const SpanList& lit, const SpanList& unlit, SpanList& clip);
    void PaintMaterial(const SpanList& spans, const QImage& material, TMaterialMode mode,
                       int shade = 0);
    // The clip region from the spans the two painting steps gathered.
    void BuildClip();
    void ClearResults();

    // Redoing the cells whose text changed: false where that could not be proved to give
    // the picture of a composition from scratch, or would cost more; nothing is changed
    // then.
    bool ComposeText();
    // Everything within area painted again: background, bevels and every cell that
    // reaches into it.
    void RepaintArea(const QRect& area, std::size_t cell);
    // Where each cell lies in the picture, from the placed polygon sets.
    void MeasureCells();
    void LayOutSets(PolygonSet& lit, PolygonSet& unlit) const;
    const MaterialShades& Shades() const;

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
    QImage FForeMaterial;
    mutable std::optional<MaterialShades> FShades; // made on request
    LaidMaterials FLaidMaterials; // the materials as drawn over the present picture
    TMaterialShadowMode FMaterialShadowMode = msmDark;
    TMaterialMode FMaterialMode = mmStretch;
    TMaterialMode FForeMaterialMode = mmStretch;
    bool FMoused = false;
    bool FSmallDecimalPoint = true;
    bool FEnabled = true;
    bool FLitFollowsPalette = false;
    std::optional<QPalette> FPalette; // none: the application's

    // The lit segments' colour, as hover, the palette and the disabled look make it.
    QRgb LitRgb() const;
    // Whether the lit segments show the fore material.
    bool ForeMaterialShown() const;
    GlyphSettings Settings() const;

    int FCompositions = 0;
    qreal FComposedRatio = 1;
    QImage FCanvasBitmap;
    bool FHasClipRGN = false;
    SpanList FFrameClip; // the bevel faces' spans, gathered by the background step
    SpanList FCellClip;  // the lit and unlit spans that stay visible, by the cells step
    QList<QRect> FClipRects;
    QRegion FClipRGN;
    mutable PolygonSet FBlack;
    mutable PolygonSet FGray;
    mutable bool FSetsStale = false; // the sets are laid out again when next asked for
    std::vector<BevelFace> FBevelFaces;

    // Kept from the last composition that made a picture, for the next one.
    std::optional<Look> FComposedLook; // none: the next composition starts afresh
    QString FComposedString;
    IndicatorLayout FComposedLayout;
    GlyphSettings FComposedSettings;
    GlyphShapes FShapes;                   // the cells' glyphs
    CellMetrics FMetrics;                  // where the cells lie in the indicator
    bool FCellsMeasured = false;           // the two below made for the last text
    std::vector<std::uint64_t> FCellMasks; // what each cell lights
    std::vector<QRect> FCellBoxes;         // what each can cover, any character, in the picture
    std::size_t FCellReach = 0;            // cells further apart never share a pixel
    std::vector<std::uint64_t> FNewMasks;  // working storage of the text's compositions
    PolygonSet FAreaLit;
    PolygonSet FAreaUnlit;
    bool FComposedWhole = false;
    QList<QRect> FChangedRects;
};

} // namespace orvex
