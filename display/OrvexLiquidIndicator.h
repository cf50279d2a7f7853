// The segment display control: a short text shown as seven-segment, nine-segment or 5x7
// dot-matrix characters inside bevels, turnable by any angle, with colour schemes,
// bitmap materials, transparent modes and hover feedback.
#pragma once

#include "Bevels.h"
#include "OrvexDisplayExport.h"
#include "OrvexTypes.h"
#include "Spans.h"

#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>

class ORVEX_DISPLAY_EXPORT TOrvexLiquidIndicator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(orvex::TColorScheme ColorScheme READ ColorScheme WRITE setColorScheme)
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber)
    Q_PROPERTY(int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth)
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight)
    Q_PROPERTY(int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle)
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap)
    Q_PROPERTY(QString Indicatorstring READ Indicatorstring WRITE setIndicatorstring)
    Q_PROPERTY(orvex::TIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind)
    Q_PROPERTY(orvex::TBevelKind InnerBevel READ InnerBevel WRITE setInnerBevel)
    Q_PROPERTY(orvex::TBevelKind OuterBevel READ OuterBevel WRITE setOuterBevel)
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth)
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth)
    Q_PROPERTY(TColor BevelColor READ BevelColor WRITE setBevelColor)
    Q_PROPERTY(TColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(TColor NumberForeColor READ NumberForeColor WRITE setNumberForeColor)
    Q_PROPERTY(TColor NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1)
    Q_PROPERTY(TColor NumberBackColor READ NumberBackColor WRITE setNumberBackColor)
    Q_PROPERTY(orvex::TIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle)
    Q_PROPERTY(orvex::TMouseAction MouseAction READ MouseAction WRITE setMouseAction)
    Q_PROPERTY(
        orvex::TTransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode)
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial)
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial)
    Q_PROPERTY(orvex::TMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE
                   setMaterialShadowMode)
    Q_PROPERTY(orvex::TMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode)
    Q_PROPERTY(
        orvex::TMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode)

  public:
    // The enumerations and their enumerators by the control's name too:
    // TOrvexLiquidIndicator::ik9segment is orvex::ik9segment.
    using TIndicatorKind = orvex::TIndicatorKind;
    using TBevelKind = orvex::TBevelKind;
    using TIndicatorStyle = orvex::TIndicatorStyle;
    using TMouseAction = orvex::TMouseAction;
    using TTransparentMode = orvex::TTransparentMode;
    using TColorScheme = orvex::TColorScheme;
    using TMaterialShadowMode = orvex::TMaterialShadowMode;
    using TMaterialMode = orvex::TMaterialMode;
    using enum orvex::TIndicatorKind;
    using enum orvex::TBevelKind;
    using enum orvex::TIndicatorStyle;
    using enum orvex::TMouseAction;
    using enum orvex::TTransparentMode;
    using enum orvex::TColorScheme;
    using enum orvex::TMaterialShadowMode;
    using enum orvex::TMaterialMode;
    using TMouseInOutEvent = std::function<void(TOrvexLiquidIndicator* sender)>;

    explicit TOrvexLiquidIndicator(QWidget* parent = nullptr);
    ~TOrvexLiquidIndicator() override;

    // Called once by whoever builds the control, after its stored properties have
    // been written, as a form loader would (after setupUi of a Designer form): the held
    // writes below take effect from then on, and the control takes its shape and picture.
    virtual void LoadFinished();
    // A host such as a form designer sets this: size, angle and scheme writes then act
    // at once even before loading has finished.
    void setDesignMode(bool on) { FDesigning = on; }
    bool designMode() const { return FDesigning; }
    // The picture is composed at the screen's own pixels, device pixels per control pixel:
    // the control's devicePixelRatioF(), which follows the screen the window is on. A
    // positive finite ratio set here is used instead whatever the screen (a renderer
    // writing pictures for another screen); 0 or any other value follows the screen again.
    void setPictureRatio(qreal ratio);
    qreal PictureRatio() const { return FPictureRatio > 0 ? FPictureRatio : devicePixelRatioF(); }

    // --- Published properties: read here, written by the setters below, all edited by these
    // names in Qt Designer.
    TColorScheme ColorScheme() const { return FColorScheme; }
    int SignNumber() const { return FSignNumber; }
    int IndicatorWidth() const {
        const_cast<TOrvexLiquidIndicator*>(this)->AdoptPendingResize();
        return FIndicatorWidth;
    }
    int IndicatorHeight() const {
        const_cast<TOrvexLiquidIndicator*>(this)->AdoptPendingResize();
        return FIndicatorHeight;
    }
    int IndicatorAngle() const { return FIndicatorAngle; }
    int IndicatorGap() const { return FIndicatorGap; }
    QString Indicatorstring() const { return FIndicatorString; }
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
    QImage BackMaterial() const { return FBackMaterial; }
    QImage ForeMaterial() const { return FForeMaterial; }
    TMaterialShadowMode MaterialShadowMode() const { return FMaterialShadowMode; }
    TMaterialMode MaterialMode() const { return FMaterialMode; }
    TMaterialMode ForeMaterialMode() const { return FForeMaterialMode; }

    // --- Property writes. A write of the value a property already has does nothing, nor does
    // a size of 0 or less. "Held" writes only store their value until LoadFinished has run or
    // while the control is in design mode; every other write redraws at once.

    // Number of character cells, 1 or more (10). Held; then reshapes and redraws.
    virtual void setSignNumber(int value);
    // Width and height of the indicator before turning, in pixels, 1 or more (172 x 36).
    // Held; then the control's box grows or shrinks to the right and downwards to hold the
    // turned indicator. At angles of 0, 90, 180 and 270 degrees resizing the control sets
    // them; at other angles a resize from outside is undone.
    virtual void setIndicatorWidth(int value);
    virtual void setIndicatorHeight(int value);
    // Turn in tenths of a degree, counter-clockwise on screen, any value (0). Held; then the
    // box becomes the turned indicator's bounding box and the rest is cut away.
    virtual void setIndicatorAngle(int value);
    // Pixels kept around the cells besides the bevels, any value, also negative (2).
    virtual void setIndicatorGap(int value);
    // The characters shown, one a cell, ':' included; '.' and ',' light the decimal point of
    // the cell before them. Compared case-sensitively.
    virtual void setIndicatorstring(const QString& value);
    // ik7segment (default), ik9segment (with colon dots) or ik5x7matrix.
    virtual void setIndicatorKind(TIndicatorKind value);
    // Raised, sunken or no bevel, inner (bkDown) and outer (bkUP); bkNone takes no room.
    virtual void setInnerBevel(TBevelKind value);
    virtual void setOuterBevel(TBevelKind value);
    // Bevel widths in pixels, 1 or more (2).
    virtual void setInnerBevelWidth(int value);
    virtual void setOuterBevelWidth(int value);
    // Colours as $00BBGGRR (red in the low byte) or clBtnFace / clWindowText. Writing one
    // leaves ColorScheme as it was. BevelColor's faces are 32 steps lighter and darker.
    virtual void setBevelColor(TColor value);
    virtual void setBackColor(TColor value);
    virtual void setNumberForeColor(TColor value);  // lit segments
    virtual void setNumberForeColor1(TColor value); // lit segments under the pointer (maColor)
    virtual void setNumberBackColor(TColor value);  // unlit segments
    // Thin, normal (default) or thick strokes and dots.
    virtual void setIndicatorStyle(TIndicatorStyle value);
    // What the pointer over the control changes: nothing (default), colour, stroke width, both.
    virtual void setMouseAction(TMouseAction value);
    // tmNone shows the whole picture (default); tmBackOnly leaves the background out,
    // tmAll also the unlit segments, and the parent shows through there.
    virtual void setTransparentMode(TTransparentMode value);
    // One of seven five-colour presets (csSilver). Held: a form's stored colours stand. Once
    // loaded or in design mode every write, even of the same scheme, sets the five colours.
    virtual void setColorScheme(TColorScheme value);
    // Pictures laid over the background, bevels and unlit segments (back) or into the lit
    // segments (fore); the control keeps a copy. A null image means no material.
    virtual void setBackMaterial(const QImage& value);
    virtual void setForeMaterial(const QImage& value);
    // How the unlit segments' shade of the back material is made: darker (default), lighter
    // or unchanged.
    virtual void setMaterialShadowMode(TMaterialShadowMode value);
    // Back and fore material stretched over the picture (default) or tiled from its corner.
    virtual void setMaterialMode(TMaterialMode value);
    virtual void setForeMaterialMode(TMaterialMode value);

    // --- Events, raised with the control as sender; may be empty.
    TMouseInOutEvent onMouseEnter;
    TMouseInOutEvent onMouseExit;

    // --- Read access to the composed state, for tests and the renderer.
    // One painted side of a bevel ring, in painting order.
    struct BevelFace {
        orvex::Trapezoid points; // control coordinates
        bool light;              // light shade (else dark)
    };
    // The composed picture of the whole control, 32 bits per pixel: PictureSize() pixels,
    // carrying PictureRatio() as its device pixel ratio. Everything composed below is in
    // the picture's pixels, which are the control's own at ratio 1.
    const QImage& CanvasBitmap() const { return FCanvasBitmap; }
    // Width x Height times the picture ratio, rounded.
    QSize PictureSize() const;
    // The painted parts that stay visible in the transparent modes; with tmNone there is
    // none and the whole picture is shown.
    bool hasClipRGN() const { return FHasClipRGN; }
    const QRegion& ClipRGN() const { return FClipRGN; }
    // The clip region as banded rectangles, as painting copies them.
    const QList<QRect>& ClipRects() const { return FClipRects; }
    // The lit and unlit polygons in picture coordinates.
    const orvex::PolygonSet& BlackSet() const { return FBlack; }
    const orvex::PolygonSet& GraySet() const { return FGray; }
    const std::vector<BevelFace>& BevelFaces() const { return FBevelFaces; }
    // The shades of the back material (24-bit, empty without a material).
    const QImage& BackMaterialL() const { return FBackMaterialL; }
    const QImage& BackMaterialD() const { return FBackMaterialD; }
    const QImage& BackMaterialLD() const { return FBackMaterialLD; }
    bool Moused() const { return FMoused; }
    bool Imloaded() const { return FImloaded; }
    // Lit segments take NumberForeColor1 and no fore material.
    bool ColorHighlight() const {
        return FMoused && (FMouseAction == maColor || FMouseAction == maBoth);
    }
    // The box that holds the indicator turned by IndicatorAngle.
    QSize RotatedExtent() const;
    // How many times the picture has been composed.
    int Compositions() const { return FCompositions; }
    // The type of the refresh event the control posts to itself.
    static QEvent::Type RefreshEventType();

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    // The lengths of the indicator at one ratio of pixels to control pixels, rounded to
    // whole pixels; at ratio 1 the control's own.
    struct Frame {
        QSize control;
        int indicatorWidth;
        int indicatorHeight;
        int gap;
        int outerBevelWidth;
        int innerBevelWidth;
    };
    Frame FrameAt(qreal ratio) const;
    void ComposeDisplay();
    void ComposePicture();
    void UpdateWindowShape();
    void BuildMaterialShades();
    void DrawBevelRing(TBevelKind kind, int inset, int width, orvex::FacingCase facing,
                       const Frame& frame);
    void PaintRegion(const orvex::SpanList& spans, const QImage& variant, QRgb color);
    void PaintMaterial(const orvex::SpanList& spans, const QImage& material, TMaterialMode mode);
    void PlaceInControl(QPoint* points, qsizetype n, const Frame& frame) const;
    bool FollowScreenRatio();
    void ResizeSequence();
    void RotationSequence();
    void RestoreRotatedExtent();
    void MoveWindow(QSize size);
    void AdoptPendingResize();
    bool Gated() const { return !FImloaded && !FDesigning; }
    void Recompose();
    void PostRefresh();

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
    TMaterialShadowMode FMaterialShadowMode = msmDark;
    TMaterialMode FMaterialMode = mmStretch;
    TMaterialMode FForeMaterialMode = mmStretch;
    bool FMoused = false;
    bool FImloaded = false;
    bool FDesigning = false;
    qreal FPictureRatio = 0;  // 0: the screen's
    qreal FComposedRatio = 1; // the ratio of the last composition
    int FCompositions = 0;
    QSize FHandledSize; // the size the last resize event gave
    QImage FCanvasBitmap;
    bool FHasClipRGN = false;
    orvex::SpanList FClipSpans; // gathered during a composition
    QList<QRect> FClipRects;
    QRegion FClipRGN;
    orvex::PolygonSet FBlack;
    orvex::PolygonSet FGray;
    std::vector<BevelFace> FBevelFaces;
};
