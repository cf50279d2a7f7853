// The segment display control: a short text shown as seven-, nine- or fourteen-segment or 5x7
// dot-matrix characters inside bevels, turnable by any angle, with colour schemes,
// bitmap materials, transparent modes and hover feedback.
//
// The control's state lives behind a private pointer: this header declares nothing but the
// published interface, so that programs linked against liborvex-display keep working when
// the library's insides change. The comments starting with /// are the API reference.
#pragma once

#include "OrvexTypes.h"

#include <orvex/OrvexDisplayExport.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class TOrvexLiquidIndicatorPrivate;

/// \brief A segment display widget: a short text as seven-, nine- or fourteen-segment or 5×7
/// dot-matrix characters inside bevels.
///
/// Every write acts at once, from construction on: a control made in code, or built from a
/// Qt Designer form by uic, shows what was last written, whatever the order of the writes.
/// A write of the value a property already has does nothing, nor does a size of 0 or less.
/// Each property has a NOTIFY signal, emitted when its value changes.
///
/// The control gives itself the size of its turned indicator (the upright box that holds
/// IndicatorWidth × IndicatorHeight turned by IndicatorAngle): that is its sizeHint(), and
/// its size policy is QSizePolicy::Fixed, so a layout keeps that size unless told otherwise.
/// When its box is resized from outside (a layout with another size policy, or resize()),
/// at 0 and 180 degrees the indicator takes the new width and height, at 90 and 270 degrees
/// the two swapped, and at any other angle the control puts its box back.
///
/// Colours are QColor properties (backColor() …), each also readable and writable as a
/// TColor ($00BBGGRR, or a system colour such as orvex::clBtnFace that follows the
/// application palette): BackColor() … Materials are QPixmap properties (backMaterial() …),
/// also as QImage (BackMaterial() …).
///
/// The largest display. A composition takes at most 2^26 (67,108,864) pixels of work,
/// checked before anything is made: the picture's width × height (in device pixels, or in
/// the control's own where those are more), and the indicator's before turning, each cell
/// counted at least 64 pixels wide and the indicator at least 64 high. One display filling
/// an 8K screen takes half of it. Beyond it the control composes nothing and shows nothing
/// of itself (its window shape covers none of it), at once whatever the machine. It stays
/// usable: every write works as ever, and one that brings it back within the bound shows it
/// again.
///
/// A program that writes a stored set of properties and wants the stored colours to stand
/// whatever ColorScheme says, and the bounds it gave the control to stay, calls
/// BeginLoading() first and LoadFinished() after the writes.
class ORVEX_DISPLAY_EXPORT TOrvexLiquidIndicator : public QWidget {
    Q_OBJECT
    // ColorScheme comes first, so that a form stores it, and uic writes it, before the
    // colours: colours chosen beside a scheme are the ones shown.
    Q_PROPERTY(orvex::TColorScheme ColorScheme READ ColorScheme WRITE setColorScheme NOTIFY
                   colorSchemeChanged)
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber NOTIFY signNumberChanged)
    Q_PROPERTY(
        int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight NOTIFY
                   indicatorHeightChanged)
    Q_PROPERTY(
        int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    Q_PROPERTY(QString Indicatorstring READ Indicatorstring WRITE setIndicatorstring NOTIFY
                   indicatorstringChanged)
    Q_PROPERTY(orvex::TIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind NOTIFY
                   indicatorKindChanged)
    Q_PROPERTY(
        orvex::TBevelKind InnerBevel READ InnerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    Q_PROPERTY(
        orvex::TBevelKind OuterBevel READ OuterBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth NOTIFY
                   innerBevelWidthChanged)
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth NOTIFY
                   outerBevelWidthChanged)
    // Each colour twice: as a TColor number, which older forms store (<UInt>) and which
    // Designer does not show, and as a QColor, which Designer edits with a colour picker.
    Q_PROPERTY(orvex::TColor BevelColor READ BevelColor WRITE setBevelColor NOTIFY bevelColorChanged
                   DESIGNABLE false)
    Q_PROPERTY(QColor bevelColor READ bevelColor WRITE setBevelColor NOTIFY bevelColorChanged)
    Q_PROPERTY(orvex::TColor BackColor READ BackColor WRITE setBackColor NOTIFY backColorChanged
                   DESIGNABLE false)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(orvex::TColor NumberForeColor READ NumberForeColor WRITE setNumberForeColor NOTIFY
                   numberForeColorChanged DESIGNABLE false)
    Q_PROPERTY(QColor numberForeColor READ numberForeColor WRITE setNumberForeColor NOTIFY
                   numberForeColorChanged)
    Q_PROPERTY(orvex::TColor NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1 NOTIFY
                   numberForeColor1Changed DESIGNABLE false)
    Q_PROPERTY(QColor numberForeColor1 READ numberForeColor1 WRITE setNumberForeColor1 NOTIFY
                   numberForeColor1Changed)
    Q_PROPERTY(orvex::TColor NumberBackColor READ NumberBackColor WRITE setNumberBackColor NOTIFY
                   numberBackColorChanged DESIGNABLE false)
    Q_PROPERTY(QColor numberBackColor READ numberBackColor WRITE setNumberBackColor NOTIFY
                   numberBackColorChanged)
    Q_PROPERTY(orvex::TIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle
                   NOTIFY indicatorStyleChanged)
    Q_PROPERTY(orvex::TMouseAction MouseAction READ MouseAction WRITE setMouseAction NOTIFY
                   mouseActionChanged)
    Q_PROPERTY(orvex::TTransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode
                   NOTIFY transparentModeChanged)
    // Each material twice: as a QImage, and as a QPixmap, which Designer edits.
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial NOTIFY
                   backMaterialChanged DESIGNABLE false)
    Q_PROPERTY(
        QPixmap backMaterial READ backMaterial WRITE setBackMaterial NOTIFY backMaterialChanged)
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial NOTIFY
                   foreMaterialChanged DESIGNABLE false)
    Q_PROPERTY(
        QPixmap foreMaterial READ foreMaterial WRITE setForeMaterial NOTIFY foreMaterialChanged)
    Q_PROPERTY(orvex::TMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE
                   setMaterialShadowMode NOTIFY materialShadowModeChanged)
    Q_PROPERTY(orvex::TMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode NOTIFY
                   materialModeChanged)
    Q_PROPERTY(orvex::TMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode
                   NOTIFY foreMaterialModeChanged)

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
    // One constant per enumerator rather than C++20's `using enum`, so that the header
    // compiles at C++17 as Qt's own do, and a program and the library see one class.
    static constexpr TIndicatorKind ik7segment = orvex::ik7segment;
    static constexpr TIndicatorKind ik5x7matrix = orvex::ik5x7matrix;
    static constexpr TIndicatorKind ik9segment = orvex::ik9segment;
    static constexpr TIndicatorKind ik14segment = orvex::ik14segment;
    static constexpr TBevelKind bkUP = orvex::bkUP;
    static constexpr TBevelKind bkDown = orvex::bkDown;
    static constexpr TBevelKind bkNone = orvex::bkNone;
    static constexpr TIndicatorStyle isThin = orvex::isThin;
    static constexpr TIndicatorStyle isNormal = orvex::isNormal;
    static constexpr TIndicatorStyle isThick = orvex::isThick;
    static constexpr TMouseAction maNone = orvex::maNone;
    static constexpr TMouseAction maColor = orvex::maColor;
    static constexpr TMouseAction maWidth = orvex::maWidth;
    static constexpr TMouseAction maBoth = orvex::maBoth;
    static constexpr TTransparentMode tmNone = orvex::tmNone;
    static constexpr TTransparentMode tmBackOnly = orvex::tmBackOnly;
    static constexpr TTransparentMode tmAll = orvex::tmAll;
    static constexpr TColorScheme csSilver = orvex::csSilver;
    static constexpr TColorScheme csInvSilver = orvex::csInvSilver;
    static constexpr TColorScheme csWhite = orvex::csWhite;
    static constexpr TColorScheme csBlack = orvex::csBlack;
    static constexpr TColorScheme csPlasma = orvex::csPlasma;
    static constexpr TColorScheme csInvPlasma = orvex::csInvPlasma;
    static constexpr TColorScheme csOrvex = orvex::csOrvex;
    static constexpr TMaterialShadowMode msmDark = orvex::msmDark;
    static constexpr TMaterialShadowMode msmLight = orvex::msmLight;
    static constexpr TMaterialShadowMode msmNone = orvex::msmNone;
    static constexpr TMaterialMode mmStretch = orvex::mmStretch;
    static constexpr TMaterialMode mmTile = orvex::mmTile;
    /// The type of onMouseEnter and onMouseExit.
    using TMouseInOutEvent = std::function<void(TOrvexLiquidIndicator* sender)>;

    /// A control of ten blank seven-segment cells, 172 × 36 pixels, in the csSilver colours.
    explicit TOrvexLiquidIndicator(QWidget* parent = nullptr);
    ~TOrvexLiquidIndicator() override;

    /// Starts holding writes, as while a stored form loads: from here until LoadFinished(),
    /// writes of SignNumber, IndicatorWidth, IndicatorHeight, IndicatorAngle and ColorScheme
    /// only store their value. Stored colours then stand whatever ColorScheme says, and the
    /// bounds the control was given stay. Call it before the writes it is to hold.
    void BeginLoading();
    /// Ends loading: from here on every write acts at once. The control takes its shape and
    /// picture from what was written, but keeps its size and its five colours. Harmless on a
    /// control that never began loading.
    virtual void LoadFinished();
    /// A host such as a form designer sets this: the writes act at once even while loading.
    void setDesignMode(bool on);
    /// Whether a host set design mode.
    bool designMode() const;
    /// The picture is composed at the screen's own pixels, device pixels per control pixel:
    /// the control's devicePixelRatioF(), which follows the screen the window is on. A
    /// positive finite ratio set here is used instead whatever the screen (a renderer
    /// writing pictures for another screen); 0 or any other value follows the screen again.
    void setPictureRatio(qreal ratio);
    /// The ratio the picture is composed at.
    qreal PictureRatio() const;

    /// The turned indicator's box (see the class description).
    QSize sizeHint() const override;
    /// The same as sizeHint(): a layout does not give the control less than its box.
    QSize minimumSizeHint() const override;

    /// \name Properties
    /// Read here, written by the setters below; edited by these names in Qt Designer.
    ///@{
    /// One of seven five-colour presets (csSilver).
    TColorScheme ColorScheme() const;
    /// Number of character cells (10).
    int SignNumber() const;
    /// Width of the indicator before turning, in pixels (172).
    int IndicatorWidth() const;
    /// Height of the indicator before turning, in pixels (36).
    int IndicatorHeight() const;
    /// Turn in tenths of a degree, counter-clockwise on screen (0).
    int IndicatorAngle() const;
    /// Pixels kept around the cells besides the bevels (2).
    int IndicatorGap() const;
    /// The characters shown (empty).
    QString Indicatorstring() const;
    /// Seven-segment (default), nine-segment, fourteen-segment or 5×7 dot-matrix characters.
    TIndicatorKind IndicatorKind() const;
    /// The inner bevel's kind (bkDown).
    TBevelKind InnerBevel() const;
    /// The outer bevel's kind (bkUP).
    TBevelKind OuterBevel() const;
    /// The inner bevel's width in pixels (2).
    int InnerBevelWidth() const;
    /// The outer bevel's width in pixels (2).
    int OuterBevelWidth() const;
    /// Base colour of both bevels as a TColor ($00DDDDDD).
    TColor BevelColor() const;
    /// Background colour as a TColor ($00DDDDDD).
    TColor BackColor() const;
    /// Colour of lit segments as a TColor ($00363636).
    TColor NumberForeColor() const;
    /// Colour of lit segments under the pointer as a TColor ($000000FF).
    TColor NumberForeColor1() const;
    /// Colour of unlit segments as a TColor ($00D3D3D3).
    TColor NumberBackColor() const;
    /// The colours as QColor: a system colour as the application palette has it now.
    QColor bevelColor() const;
    QColor backColor() const;
    QColor numberForeColor() const;
    QColor numberForeColor1() const;
    QColor numberBackColor() const;
    /// Stroke and dot style (isNormal).
    TIndicatorStyle IndicatorStyle() const;
    /// What the pointer over the control changes (maNone).
    TMouseAction MouseAction() const;
    /// Which parts are left out and show what lies beneath (tmNone).
    TTransparentMode TransparentMode() const;
    /// The back material as kept: opaque, 32 bits per pixel; null for none.
    QImage BackMaterial() const;
    /// The fore material as kept: opaque, 32 bits per pixel; null for none.
    QImage ForeMaterial() const;
    /// The materials as pixmaps; null for none.
    QPixmap backMaterial() const;
    QPixmap foreMaterial() const;
    /// How the unlit segments' shade of the back material is made (msmDark).
    TMaterialShadowMode MaterialShadowMode() const;
    /// Layout of the back material (mmStretch).
    TMaterialMode MaterialMode() const;
    /// Layout of the fore material (mmStretch).
    TMaterialMode ForeMaterialMode() const;
    ///@}

    /// \name Property writes
    /// A write of the value a property already has does nothing, nor does a size of 0 or
    /// less. The writes marked "held" only store their value between BeginLoading() and
    /// LoadFinished() unless in design mode.
    ///@{

    /// Number of character cells, 1 or more. Held.
    virtual void setSignNumber(int value);
    /// Width of the indicator before turning, 1 or more. Held. The control's box grows or
    /// shrinks to the right and downwards to hold the turned indicator.
    virtual void setIndicatorWidth(int value);
    /// Height of the indicator before turning, 1 or more. Held; as setIndicatorWidth().
    virtual void setIndicatorHeight(int value);
    /// Turn in tenths of a degree, counter-clockwise on screen, any value. Held. The box
    /// becomes the turned indicator's bounding box and the rest is cut away.
    virtual void setIndicatorAngle(int value);
    /// Pixels kept around the cells besides the bevels, any value, also negative.
    virtual void setIndicatorGap(int value);
    /// The characters shown, one a cell, right-aligned; '.' and ',' light the decimal point
    /// of the segment cell before them. Compared case-sensitively. Which characters each
    /// kind shows is listed in the README.
    virtual void setIndicatorstring(const QString& value);
    /// ik7segment, ik9segment (with colon dots), ik14segment (letters and digits) or
    /// ik5x7matrix.
    virtual void setIndicatorKind(TIndicatorKind value);
    /// Raised, sunken or no inner bevel; bkNone takes no room.
    virtual void setInnerBevel(TBevelKind value);
    /// Raised, sunken or no outer bevel; bkNone takes no room.
    virtual void setOuterBevel(TBevelKind value);
    /// Inner bevel width in pixels, 1 or more.
    virtual void setInnerBevelWidth(int value);
    /// Outer bevel width in pixels, 1 or more.
    virtual void setOuterBevelWidth(int value);
    /// Colours as $00BBGGRR (red in the low byte) or orvex::clBtnFace / orvex::clWindowText.
    /// Writing one leaves ColorScheme as it was. BevelColor's faces are 32 steps lighter and
    /// darker.
    virtual void setBevelColor(TColor value);
    virtual void setBackColor(TColor value);
    virtual void setNumberForeColor(TColor value);  ///< lit segments
    virtual void setNumberForeColor1(TColor value); ///< lit segments under the pointer (maColor)
    virtual void setNumberBackColor(TColor value);  ///< unlit segments
    /// The same colours as QColor, or as Qt::GlobalColor (Qt::black). The display is opaque:
    /// alpha is not used. An invalid colour is ignored.
    void setBevelColor(const QColor& value);
    void setBackColor(const QColor& value);
    void setNumberForeColor(const QColor& value);
    void setNumberForeColor1(const QColor& value);
    void setNumberBackColor(const QColor& value);
    void setBevelColor(Qt::GlobalColor value) { setBevelColor(QColor(value)); }
    void setBackColor(Qt::GlobalColor value) { setBackColor(QColor(value)); }
    void setNumberForeColor(Qt::GlobalColor value) { setNumberForeColor(QColor(value)); }
    void setNumberForeColor1(Qt::GlobalColor value) { setNumberForeColor1(QColor(value)); }
    void setNumberBackColor(Qt::GlobalColor value) { setNumberBackColor(QColor(value)); }
    /// Thin, normal or thick strokes and dots.
    virtual void setIndicatorStyle(TIndicatorStyle value);
    /// What the pointer over the control changes: nothing, colour, stroke width, both.
    virtual void setMouseAction(TMouseAction value);
    /// tmNone shows the whole picture; tmBackOnly leaves the background out, tmAll also the
    /// unlit segments, and the parent shows through there.
    virtual void setTransparentMode(TTransparentMode value);
    /// Sets the five colours of the scheme, every time, also when it is the scheme already
    /// chosen; the picture follows once the event loop has run. Held: while loading only
    /// the scheme is stored and the colours stay.
    virtual void setColorScheme(TColorScheme value);
    /// Pictures laid over the background, bevels and unlit segments (back) or into the lit
    /// segments (fore); the control keeps a copy. A null picture means no material.
    virtual void setBackMaterial(const QImage& value);
    virtual void setForeMaterial(const QImage& value);
    void setBackMaterial(const QPixmap& value);
    void setForeMaterial(const QPixmap& value);
    /// How the unlit segments' shade of the back material is made: darker, lighter or
    /// unchanged.
    virtual void setMaterialShadowMode(TMaterialShadowMode value);
    /// Back material stretched over the picture or tiled from its corner, a tile as many
    /// control pixels as the material has pixels on any screen.
    virtual void setMaterialMode(TMaterialMode value);
    /// Fore material stretched over the picture or tiled from its corner.
    virtual void setForeMaterialMode(TMaterialMode value);
    ///@}

    /// \name Events
    /// Raised with the control as sender, while Qt delivers the pointer's arrival or
    /// departure; may be empty. Qt still uses the control afterwards, so a handler that
    /// wants the control gone calls deleteLater(). The signals mouseEnter() and mouseExit()
    /// follow each.
    ///@{
    TMouseInOutEvent onMouseEnter; ///< the pointer entered the control
    TMouseInOutEvent onMouseExit;  ///< the pointer left the control
                                   ///@}

  Q_SIGNALS:
    /// \name Change signals
    /// Emitted when a property's value has changed, by a write or, for the indicator's size,
    /// by a resize from outside, with the new value; a scheme's colours each emit their own.
    ///@{
    void colorSchemeChanged(orvex::TColorScheme value);
    void signNumberChanged(int value);
    void indicatorWidthChanged(int value);
    void indicatorHeightChanged(int value);
    void indicatorAngleChanged(int value);
    void indicatorGapChanged(int value);
    void indicatorstringChanged(const QString& value);
    void indicatorKindChanged(orvex::TIndicatorKind value);
    void innerBevelChanged(orvex::TBevelKind value);
    void outerBevelChanged(orvex::TBevelKind value);
    void innerBevelWidthChanged(int value);
    void outerBevelWidthChanged(int value);
    void bevelColorChanged(const QColor& value);
    void backColorChanged(const QColor& value);
    void numberForeColorChanged(const QColor& value);
    void numberForeColor1Changed(const QColor& value);
    void numberBackColorChanged(const QColor& value);
    void indicatorStyleChanged(orvex::TIndicatorStyle value);
    void mouseActionChanged(orvex::TMouseAction value);
    void transparentModeChanged(orvex::TTransparentMode value);
    /// Emitted on every write of the material, with the copy the control keeps.
    void backMaterialChanged(const QImage& value);
    void foreMaterialChanged(const QImage& value);
    void materialShadowModeChanged(orvex::TMaterialShadowMode value);
    void materialModeChanged(orvex::TMaterialMode value);
    void foreMaterialModeChanged(orvex::TMaterialMode value);
    ///@}

    /// The pointer entered the control: emitted from the event loop after onMouseEnter,
    /// once Qt has delivered the pointer's arrival, so a slot may delete the control.
    void mouseEnter();
    /// The pointer left the control, emitted as mouseEnter() is, after onMouseExit.
    void mouseExit();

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
