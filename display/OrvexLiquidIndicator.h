// The segment display control: a short text shown as seven-segment, nine-segment or 5x7
// dot-matrix characters inside bevels, turnable by any angle, with colour schemes,
// bitmap materials, transparent modes and hover feedback.
//
// The control's state lives behind a private pointer: this header declares nothing but the
// published interface, so that programs linked against liborvex-display keep working when
// the library's insides change.
#pragma once

#include "OrvexTypes.h"

#include <orvex/OrvexDisplayExport.h>

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class TOrvexLiquidIndicatorPrivate;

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
    Q_PROPERTY(orvex::TColor BevelColor READ BevelColor WRITE setBevelColor)
    Q_PROPERTY(orvex::TColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(orvex::TColor NumberForeColor READ NumberForeColor WRITE setNumberForeColor)
    Q_PROPERTY(orvex::TColor NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1)
    Q_PROPERTY(orvex::TColor NumberBackColor READ NumberBackColor WRITE setNumberBackColor)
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
    using TColor = orvex::TColor;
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
    void setDesignMode(bool on);
    bool designMode() const;
    // The picture is composed at the screen's own pixels, device pixels per control pixel:
    // the control's devicePixelRatioF(), which follows the screen the window is on. A
    // positive finite ratio set here is used instead whatever the screen (a renderer
    // writing pictures for another screen); 0 or any other value follows the screen again.
    void setPictureRatio(qreal ratio);
    qreal PictureRatio() const;

    // The largest display. A composition takes at most 2^26 (67,108,864) pixels of work,
    // checked before anything is made: the picture's width x height (in device pixels, or
    // in the control's own where those are more), and the indicator's before turning, each
    // cell counted at least 64 pixels wide and the indicator at least 64 high. One display
    // filling an 8K screen takes half of it. Beyond it the control composes nothing and
    // shows nothing of itself (its window shape covers none of it), at once whatever the
    // machine. It stays usable: every write works as ever, and one that brings it back
    // within the bound shows it again.

    // --- Published properties: read here, written by the setters below, all edited by these
    // names in Qt Designer.
    TColorScheme ColorScheme() const;
    int SignNumber() const;
    int IndicatorWidth() const;
    int IndicatorHeight() const;
    int IndicatorAngle() const;
    int IndicatorGap() const;
    QString Indicatorstring() const;
    TIndicatorKind IndicatorKind() const;
    TBevelKind InnerBevel() const;
    TBevelKind OuterBevel() const;
    int InnerBevelWidth() const;
    int OuterBevelWidth() const;
    TColor BevelColor() const;
    TColor BackColor() const;
    TColor NumberForeColor() const;
    TColor NumberForeColor1() const;
    TColor NumberBackColor() const;
    TIndicatorStyle IndicatorStyle() const;
    TMouseAction MouseAction() const;
    TTransparentMode TransparentMode() const;
    QImage BackMaterial() const;
    QImage ForeMaterial() const;
    TMaterialShadowMode MaterialShadowMode() const;
    TMaterialMode MaterialMode() const;
    TMaterialMode ForeMaterialMode() const;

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
    // Colours as $00BBGGRR (red in the low byte) or orvex::clBtnFace / orvex::clWindowText. Writing
    // one leaves ColorScheme as it was. BevelColor's faces are 32 steps lighter and darker.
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
    // Back and fore material stretched over the picture (default) or tiled from its corner,
    // a tile as many control pixels as the material has pixels on any screen.
    virtual void setMaterialMode(TMaterialMode value);
    virtual void setForeMaterialMode(TMaterialMode value);

    // --- Events, raised with the control as sender; may be empty.
    TMouseInOutEvent onMouseEnter;
    TMouseInOutEvent onMouseExit;

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    // Everything the control keeps, behind one pointer, so that it can change without
    // changing the class's size or layout (see OrvexLiquidIndicator_p.h).
    const std::unique_ptr<TOrvexLiquidIndicatorPrivate> d_ptr;
    Q_DECLARE_PRIVATE(TOrvexLiquidIndicator)
};
