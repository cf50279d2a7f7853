// The segment display control: a short text shown as seven-, nine- or fourteen-segment or 5x7
// dot-matrix characters inside bevels, turnable by any angle, with colour schemes,
// bitmap materials, transparent modes and hover feedback.
//
// The control's state lives behind a private pointer: this header declares nothing but the
// published interface, so that programs linked against liborvex-display keep working when
// the library's insides change. The comments starting with /// are the API reference; the
// order of the declarations is the library's binary interface and stays as it is.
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
/// \headerfile OrvexLiquidIndicator.h <orvex/OrvexLiquidIndicator.h>
///
/// The control shows a text in SignNumber cells, right-aligned: whatever setIndicatorstring()
/// or display(const QString&) writes, or a number that display(int) and display(double)
/// write in the base of the mode, as QLCDNumber does. It offers QLCDNumber's interface under
/// QLCDNumber's names (display(), the modes, value(), digitCount, smallDecimalPoint,
/// checkOverflow() and overflow()), so a program changes only the class name and how the
/// control is made to use it in place of one:
///
/// \code{.cpp}
/// #include <orvex/OrvexLiquidIndicator.h>
///
/// auto* lcd = new TOrvexLiquidIndicator(4, window); // four cells, as QLCDNumber(4, window)
/// lcd->setColorScheme(TOrvexLiquidIndicator::csBlack);
/// lcd->setIndicatorHeight(48);                      // a box of 172 x 48 pixels
/// lcd->setHexMode();                                // display(int) writes hex digits
///
/// auto* spin = new QSpinBox(window);
/// spin->setRange(0, 0xfffff);
/// QObject::connect(spin, &QSpinBox::valueChanged, lcd,
///                  qOverload<int>(&TOrvexLiquidIndicator::display));
/// // From 0x10000 on a number takes five cells: the display keeps what it shows and says so.
/// QObject::connect(lcd, &TOrvexLiquidIndicator::overflow, lcd,
///                  [lcd] { lcd->display(QStringLiteral("Err")); });
/// \endcode
///
/// Every property write is a public slot, so a signal can drive it, also through Qt
/// Designer's connection editor or an old-style connection such as
/// `connect(spin, SIGNAL(valueChanged(int)), lcd, SLOT(display(int)))`.
///
/// Every write acts at once, from construction on: a control made in code, or built from a
/// Qt Designer form by uic, shows what was last written, whatever the order of the writes.
/// A write of the value a property already has does nothing, nor does a size of 0 or less,
/// nor a value outside its enumeration. Each property but value and intValue has a notifier
/// signal, emitted when its value changes.
///
/// The control gives itself the size of its turned indicator (the upright box that holds
/// IndicatorWidth × IndicatorHeight turned by IndicatorAngle): that is its sizeHint(), and
/// its size policy is QSizePolicy::Fixed, so a layout keeps that size unless told otherwise.
/// When its box is resized from outside (a layout with another size policy, or resize()),
/// at 0 and 180 degrees the indicator takes the new width and height, at 90 and 270 degrees
/// the two swapped, and at any other angle the control puts its box back.
///
/// Colours are QColor properties (backColor …), each also readable and writable as a
/// TColor ($00BBGGRR, or a system colour such as orvex::clBtnFace): BackColor … A system
/// colour follows the control's palette, so a palette or a style sheet set on the control
/// or its parent applies, and a palette change repaints it. A disabled control looks
/// disabled: the system colours take the palette's disabled colours, lit segments of a
/// colour of their own are dimmed halfway to the unlit colour, and the fore material and the
/// pointer's feedback are not shown. Materials are QPixmap properties (backMaterial …), also
/// as QImage (BackMaterial …).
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
///
/// In Qt Quick the same display is the QML type \ref qml_SegmentDisplay "SegmentDisplay".
class ORVEX_DISPLAY_EXPORT TOrvexLiquidIndicator : public QWidget {
    Q_OBJECT
    // ColorScheme comes first, so that a form stores it, and uic writes it, before the
    // colours: colours chosen beside a scheme are the ones shown.

    /// \brief One of seven five-colour presets (csSilver).
    ///
    /// Each write sets BackColor, BevelColor, NumberBackColor, NumberForeColor and
    /// NumberForeColor1 to the scheme's colours, also when the scheme is the one already
    /// chosen; a colour written later stands until the next scheme is written. The picture
    /// follows once the event loop has run. Held: between BeginLoading() and LoadFinished()
    /// a write only stores the scheme, and the colours stay. The notifier signal comes when
    /// the scheme is another one; each colour that changed signals too.
    /// \propertyaccess{ColorScheme() const, setColorScheme(), colorSchemeChanged()}
    Q_PROPERTY(orvex::TColorScheme ColorScheme READ ColorScheme WRITE setColorScheme NOTIFY
                   colorSchemeChanged)
    /// \brief The number of character cells (10): 1 or more.
    ///
    /// The text is right-aligned in the cells; what does not fit is cut. digitCount is the
    /// same property by QLCDNumber's name. Held: between BeginLoading() and LoadFinished() a
    /// write only stores the count.
    /// \propertyaccess{SignNumber() const, setSignNumber(), signNumberChanged()}
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber NOTIFY signNumberChanged)
    /// \brief The width of the indicator before turning, in pixels (172): 1 or more.
    ///
    /// A write grows or shrinks the control's box to the right and downwards to hold the
    /// turned indicator. A resize from outside at 0 or 180 degrees sets it to the new width,
    /// at 90 or 270 degrees to the new height; its notifier signal then comes from the event
    /// loop. Held: between BeginLoading() and LoadFinished() a write only stores the width.
    /// \propertyaccess{IndicatorWidth() const, setIndicatorWidth(), indicatorWidthChanged()}
    Q_PROPERTY(
        int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    /// \brief The height of the indicator before turning, in pixels (36): 1 or more.
    ///
    /// Written and followed as IndicatorWidth is. Held.
    /// \propertyaccess{IndicatorHeight() const, setIndicatorHeight(), indicatorHeightChanged()}
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight NOTIFY
                   indicatorHeightChanged)
    /// \brief The turn in tenths of a degree, counter-clockwise on screen (0): any value.
    ///
    /// The control's box becomes the turned indicator's bounding box, and the rest of the
    /// box is cut away: the parent shows there. Held: between BeginLoading() and
    /// LoadFinished() a write only stores the angle.
    /// \propertyaccess{IndicatorAngle() const, setIndicatorAngle(), indicatorAngleChanged()}
    Q_PROPERTY(
        int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    /// \brief Pixels kept around the cells besides the bevels (2): any value, also negative.
    /// \propertyaccess{IndicatorGap() const, setIndicatorGap(), indicatorGapChanged()}
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    /// \brief The characters shown (empty).
    ///
    /// One character a cell, right-aligned, cut where it does not fit. A '.' or ',' after a
    /// character lights the decimal point of that character's cell, or takes a cell of its
    /// own (see smallDecimalPoint). Which characters each kind shows is listed on the
    /// \ref index "main page". Compared case-sensitively. display(const QString&) writes it
    /// too, and display(int) and display(double) write the text of a number.
    /// \propertyaccess{Indicatorstring() const, setIndicatorstring(), indicatorstringChanged()}
    Q_PROPERTY(QString Indicatorstring READ Indicatorstring WRITE setIndicatorstring NOTIFY
                   indicatorstringChanged)
    /// \brief Seven-segment (ik7segment, the default), nine-segment (ik9segment),
    /// fourteen-segment (ik14segment) or 5×7 dot-matrix (ik5x7matrix) characters.
    /// \propertyaccess{IndicatorKind() const, setIndicatorKind(), indicatorKindChanged()}
    Q_PROPERTY(orvex::TIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind NOTIFY
                   indicatorKindChanged)
    /// \brief The inner bevel (bkDown): raised, sunken, or none, which takes no room.
    /// \propertyaccess{InnerBevel() const, setInnerBevel(), innerBevelChanged()}
    Q_PROPERTY(
        orvex::TBevelKind InnerBevel READ InnerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    /// \brief The outer bevel (bkUP): raised, sunken, or none, which takes no room.
    /// \propertyaccess{OuterBevel() const, setOuterBevel(), outerBevelChanged()}
    Q_PROPERTY(
        orvex::TBevelKind OuterBevel READ OuterBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    /// \brief The inner bevel's width in pixels (2): 1 or more.
    /// \propertyaccess{InnerBevelWidth() const, setInnerBevelWidth(), innerBevelWidthChanged()}
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth NOTIFY
                   innerBevelWidthChanged)
    /// \brief The outer bevel's width in pixels (2): 1 or more.
    /// \propertyaccess{OuterBevelWidth() const, setOuterBevelWidth(), outerBevelWidthChanged()}
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth NOTIFY
                   outerBevelWidthChanged)
    // Each colour twice: as a TColor number, which older forms store (<UInt>) and which
    // Designer does not show, and as a QColor, which Designer edits with a colour picker.

    /// \brief The base colour of both bevels as a TColor ($00DDDDDD).
    ///
    /// The bevels' faces are 32 steps lighter and darker in each of red, green and blue.
    /// bevelColor is the same colour as a QColor: Qt Designer edits it by that name, and forms
    /// from before 3.0 store it as a number.
    /// \propertyaccess{BevelColor() const, setBevelColor(TColor), bevelColorChanged()}
    Q_PROPERTY(orvex::TColor BevelColor READ BevelColor WRITE setBevelColor NOTIFY bevelColorChanged
                   DESIGNABLE false)
    /// \brief The base colour of both bevels as a QColor: BevelColor.
    ///
    /// Read, a system colour is the colour the control's palette has for it now, in its active
    /// group. Written, the colour is opaque (alpha is not used); an invalid colour is ignored.
    /// \propertyaccess{bevelColor() const, setBevelColor(const QColor&), bevelColorChanged()}
    Q_PROPERTY(QColor bevelColor READ bevelColor WRITE setBevelColor NOTIFY bevelColorChanged)
    /// \brief The background colour as a TColor ($00DDDDDD); backColor as a QColor.
    ///
    /// Qt Designer edits it as backColor, and forms from before 3.0 store it as a number.
    /// \propertyaccess{BackColor() const, setBackColor(TColor), backColorChanged()}
    Q_PROPERTY(orvex::TColor BackColor READ BackColor WRITE setBackColor NOTIFY backColorChanged
                   DESIGNABLE false)
    /// \brief The background colour as a QColor: BackColor.
    ///
    /// Read, a system colour is the colour the control's palette has for it now, in its active
    /// group. Written, the colour is opaque (alpha is not used); an invalid colour is ignored.
    /// \propertyaccess{backColor() const, setBackColor(const QColor&), backColorChanged()}
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    /// \brief The colour of lit segments and dots as a TColor ($00363636); numberForeColor
    /// as a QColor.
    ///
    /// Qt Designer edits it as numberForeColor, and forms from before 3.0 store it as a number.
    /// \propertyaccess{NumberForeColor() const, setNumberForeColor(TColor),
    /// numberForeColorChanged()}
    Q_PROPERTY(orvex::TColor NumberForeColor READ NumberForeColor WRITE setNumberForeColor NOTIFY
                   numberForeColorChanged DESIGNABLE false)
    /// \brief The colour of lit segments and dots as a QColor: NumberForeColor.
    ///
    /// Read, a system colour is the colour the control's palette has for it now, in its active
    /// group. Written, the colour is opaque (alpha is not used); an invalid colour is ignored.
    /// \propertyaccess{numberForeColor() const, setNumberForeColor(const QColor&),
    /// numberForeColorChanged()}
    Q_PROPERTY(QColor numberForeColor READ numberForeColor WRITE setNumberForeColor NOTIFY
                   numberForeColorChanged)
    /// \brief The colour of lit segments and dots under the pointer, with maColor or maBoth,
    /// as a TColor ($000000FF); numberForeColor1 as a QColor.
    ///
    /// Qt Designer edits it as numberForeColor1, and forms from before 3.0 store it as a number.
    /// \propertyaccess{NumberForeColor1() const, setNumberForeColor1(TColor),
    /// numberForeColor1Changed()}
    Q_PROPERTY(orvex::TColor NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1 NOTIFY
                   numberForeColor1Changed DESIGNABLE false)
    /// \brief The colour of lit segments and dots under the pointer as a QColor:
    /// NumberForeColor1.
    ///
    /// Read, a system colour is the colour the control's palette has for it now, in its active
    /// group. Written, the colour is opaque (alpha is not used); an invalid colour is ignored.
    /// \propertyaccess{numberForeColor1() const, setNumberForeColor1(const QColor&),
    /// numberForeColor1Changed()}
    Q_PROPERTY(QColor numberForeColor1 READ numberForeColor1 WRITE setNumberForeColor1 NOTIFY
                   numberForeColor1Changed)
    /// \brief The colour of unlit segments and dots as a TColor ($00D3D3D3);
    /// numberBackColor as a QColor.
    ///
    /// Qt Designer edits it as numberBackColor, and forms from before 3.0 store it as a number.
    /// \propertyaccess{NumberBackColor() const, setNumberBackColor(TColor),
    /// numberBackColorChanged()}
    Q_PROPERTY(orvex::TColor NumberBackColor READ NumberBackColor WRITE setNumberBackColor NOTIFY
                   numberBackColorChanged DESIGNABLE false)
    /// \brief The colour of unlit segments and dots as a QColor: NumberBackColor.
    ///
    /// Read, a system colour is the colour the control's palette has for it now, in its active
    /// group. Written, the colour is opaque (alpha is not used); an invalid colour is ignored.
    /// \propertyaccess{numberBackColor() const, setNumberBackColor(const QColor&),
    /// numberBackColorChanged()}
    Q_PROPERTY(QColor numberBackColor READ numberBackColor WRITE setNumberBackColor NOTIFY
                   numberBackColorChanged)
    /// \brief Thin, normal (isNormal, the default) or thick strokes and dots.
    /// \propertyaccess{IndicatorStyle() const, setIndicatorStyle(), indicatorStyleChanged()}
    Q_PROPERTY(orvex::TIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle
                   NOTIFY indicatorStyleChanged)
    /// \brief What the pointer over the control changes (maNone): nothing, the lit colour,
    /// the strokes and dots, or both.
    ///
    /// With maColor or maBoth lit segments take NumberForeColor1 and show no fore material;
    /// with maWidth or maBoth strokes grow thicker and dots smaller. A disabled control shows
    /// neither.
    /// \propertyaccess{MouseAction() const, setMouseAction(), mouseActionChanged()}
    Q_PROPERTY(orvex::TMouseAction MouseAction READ MouseAction WRITE setMouseAction NOTIFY
                   mouseActionChanged)
    /// \brief Which parts are left out, showing what lies beneath (tmNone).
    ///
    /// tmNone shows the whole picture; tmBackOnly leaves the background out, tmAll also the
    /// unlit segments, and the parent shows through there.
    /// \propertyaccess{TransparentMode() const, setTransparentMode(), transparentModeChanged()}
    Q_PROPERTY(orvex::TTransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode
                   NOTIFY transparentModeChanged)
    // Each material twice: as a QImage, and as a QPixmap, which Designer edits.

    /// \brief The picture laid over the background, the bevels and the unlit segments, as a
    /// QImage (null: none).
    ///
    /// The control keeps the picture as handed over (a copy, as QImage copies) and shows it
    /// opaque: a translucent pixel shows as it would over black. The unlit segments show it
    /// shaded as MaterialShadowMode says, the bevels' faces darker and lighter; MaterialMode
    /// lays it out. backMaterial is the same picture as a QPixmap.
    /// \propertyaccess{BackMaterial() const, setBackMaterial(const QImage&), backMaterialChanged()}
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial NOTIFY
                   backMaterialChanged DESIGNABLE false)
    /// \brief The back material as a QPixmap (null: none): BackMaterial.
    /// \propertyaccess{backMaterial() const, setBackMaterial(const QPixmap&),
    /// backMaterialChanged()}
    Q_PROPERTY(
        QPixmap backMaterial READ backMaterial WRITE setBackMaterial NOTIFY backMaterialChanged)
    /// \brief The picture laid into the lit segments and dots, as a QImage (null: none).
    ///
    /// Kept and shown as BackMaterial is, laid out as ForeMaterialMode says. It is not shown
    /// where the pointer's feedback colours the lit segments, nor on a disabled control.
    /// foreMaterial is the same picture as a QPixmap.
    /// \propertyaccess{ForeMaterial() const, setForeMaterial(const QImage&), foreMaterialChanged()}
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial NOTIFY
                   foreMaterialChanged DESIGNABLE false)
    /// \brief The fore material as a QPixmap (null: none): ForeMaterial.
    /// \propertyaccess{foreMaterial() const, setForeMaterial(const QPixmap&),
    /// foreMaterialChanged()}
    Q_PROPERTY(
        QPixmap foreMaterial READ foreMaterial WRITE setForeMaterial NOTIFY foreMaterialChanged)
    // Doxygen reads a WRITE only on the line of its function's name.
    // clang-format off
    /// \brief How the unlit segments' shade of the back material is made (msmDark): darker,
    /// lighter or unchanged.
    /// \propertyaccess{MaterialShadowMode() const, setMaterialShadowMode(),
    /// materialShadowModeChanged()}
    Q_PROPERTY(orvex::TMaterialShadowMode MaterialShadowMode READ MaterialShadowMode
                   WRITE setMaterialShadowMode NOTIFY materialShadowModeChanged)
    // clang-format on
    /// \brief The back material stretched over the picture (mmStretch) or tiled from its
    /// top-left corner (mmTile).
    ///
    /// A tile is as many control pixels as the material has pixels, on any screen.
    /// \propertyaccess{MaterialMode() const, setMaterialMode(), materialModeChanged()}
    Q_PROPERTY(orvex::TMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode NOTIFY
                   materialModeChanged)
    /// \brief The fore material stretched over the picture (mmStretch) or tiled from its
    /// top-left corner (mmTile), as MaterialMode lays out the back material.
    /// \propertyaccess{ForeMaterialMode() const, setForeMaterialMode(), foreMaterialModeChanged()}
    Q_PROPERTY(orvex::TMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode
                   NOTIFY foreMaterialModeChanged)
    // QLCDNumber's properties by its names: digitCount is SignNumber (stored once, by that
    // name), value and intValue the number last displayed.

    /// \brief The number of cells (10): SignNumber by QLCDNumber's name.
    ///
    /// Forms store it as SignNumber, and Qt Designer edits it by that name.
    /// \propertyaccess{digitCount() const, setDigitCount(), signNumberChanged()}
    Q_PROPERTY(int digitCount READ digitCount WRITE setDigitCount NOTIFY signNumberChanged
                   DESIGNABLE false STORED false)
    /// \brief The base display(int) and display(double) write numbers in (Dec).
    ///
    /// A write of another mode shows the number shown again in the new base: the number
    /// display() wrote while its text is shown, else the number the text reads as; a text
    /// that reads as no number stays. Where the number does not fit the cells in the new
    /// base, overflow() is emitted and the text stays. setHexMode(), setDecMode(),
    /// setOctMode() and setBinMode() write it too.
    /// \propertyaccess{mode() const, setMode(), modeChanged()}
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    /// \brief Whether a point lights the decimal point of the cell before it (true, the
    /// default) or takes a cell of its own (false, QLCDNumber's default).
    ///
    /// Applies to a '.' or ',' after a character on the segment kinds; on the 5×7 kind a
    /// point always takes a cell of its own. display() fits numbers to the cells by it.
    /// \propertyaccess{smallDecimalPoint() const, setSmallDecimalPoint(),
    /// smallDecimalPointChanged()}
    Q_PROPERTY(bool smallDecimalPoint READ smallDecimalPoint WRITE setSmallDecimalPoint NOTIFY
                   smallDecimalPointChanged)
    /// \brief QLCDNumber's segment style, kept for forms and programs made for it (Filled).
    ///
    /// It changes nothing drawn: the control's look comes from IndicatorStyle, the bevels
    /// and the colours. An unknown style is ignored.
    /// \propertyaccess{segmentStyle() const, setSegmentStyle(), segmentStyleChanged()}
    Q_PROPERTY(SegmentStyle segmentStyle READ segmentStyle WRITE setSegmentStyle NOTIFY
                   segmentStyleChanged)
    /// \brief The number last displayed (0).
    ///
    /// The number last given to display(int) or display(double), while the text shown is the
    /// one it wrote, or left as it was because the number was too long for the cells (as in
    /// QLCDNumber); else the number the text reads as (" 3.5", "-1e3"; a '.' is the point in
    /// every locale), or 0 for a text that is no number ("12:30", "ff"). A text given to
    /// display(const QString&) always reads as itself. A write displays it, as
    /// display(double) does. Neither stored in forms nor signalled, as in QLCDNumber:
    /// indicatorstringChanged() follows the text.
    /// \propertyaccess{value() const, display(double)}
    Q_PROPERTY(double value READ value WRITE display DESIGNABLE false STORED false)
    /// \brief value rounded to the nearest int, halves away from zero, held to the int range.
    ///
    /// A write displays it, as display(int) does. Neither stored in forms nor signalled.
    /// \propertyaccess{intValue() const, display(int)}
    Q_PROPERTY(int intValue READ intValue WRITE display DESIGNABLE false STORED false)

  public:
    /// \name The types and enumerators by the control's name
    /// The enumerations of namespace orvex and each of their enumerators are named through
    /// the control too: TOrvexLiquidIndicator::ik9segment is orvex::ik9segment. These are
    /// constants rather than C++20's `using enum`, so that the header compiles at C++17, as
    /// Qt's own do, and a program and the library see one class.
    ///@{

    /// \copybrief orvex::TIndicatorKind
    using TIndicatorKind = orvex::TIndicatorKind;
    /// \copybrief orvex::TBevelKind
    using TBevelKind = orvex::TBevelKind;
    /// \copybrief orvex::TIndicatorStyle
    using TIndicatorStyle = orvex::TIndicatorStyle;
    /// \copybrief orvex::TMouseAction
    using TMouseAction = orvex::TMouseAction;
    /// \copybrief orvex::TTransparentMode
    using TTransparentMode = orvex::TTransparentMode;
    /// \copybrief orvex::TColorScheme
    using TColorScheme = orvex::TColorScheme;
    /// \copybrief orvex::TMaterialShadowMode
    using TMaterialShadowMode = orvex::TMaterialShadowMode;
    /// \copybrief orvex::TMaterialMode
    using TMaterialMode = orvex::TMaterialMode;
    /// \copybrief orvex::TColor
    using TColor = orvex::TColor;
    /// \copybrief orvex::ik7segment
    static constexpr TIndicatorKind ik7segment = orvex::ik7segment;
    /// \copybrief orvex::ik5x7matrix
    static constexpr TIndicatorKind ik5x7matrix = orvex::ik5x7matrix;
    /// \copybrief orvex::ik9segment
    static constexpr TIndicatorKind ik9segment = orvex::ik9segment;
    /// \copybrief orvex::ik14segment
    static constexpr TIndicatorKind ik14segment = orvex::ik14segment;
    /// \copybrief orvex::bkUP
    static constexpr TBevelKind bkUP = orvex::bkUP;
    /// \copybrief orvex::bkDown
    static constexpr TBevelKind bkDown = orvex::bkDown;
    /// \copybrief orvex::bkNone
    static constexpr TBevelKind bkNone = orvex::bkNone;
    /// \copybrief orvex::isThin
    static constexpr TIndicatorStyle isThin = orvex::isThin;
    /// \copybrief orvex::isNormal
    static constexpr TIndicatorStyle isNormal = orvex::isNormal;
    /// \copybrief orvex::isThick
    static constexpr TIndicatorStyle isThick = orvex::isThick;
    /// \copybrief orvex::maNone
    static constexpr TMouseAction maNone = orvex::maNone;
    /// \copybrief orvex::maColor
    static constexpr TMouseAction maColor = orvex::maColor;
    /// \copybrief orvex::maWidth
    static constexpr TMouseAction maWidth = orvex::maWidth;
    /// \copybrief orvex::maBoth
    static constexpr TMouseAction maBoth = orvex::maBoth;
    /// \copybrief orvex::tmNone
    static constexpr TTransparentMode tmNone = orvex::tmNone;
    /// \copybrief orvex::tmBackOnly
    static constexpr TTransparentMode tmBackOnly = orvex::tmBackOnly;
    /// \copybrief orvex::tmAll
    static constexpr TTransparentMode tmAll = orvex::tmAll;
    /// \copybrief orvex::csSilver
    static constexpr TColorScheme csSilver = orvex::csSilver;
    /// \copybrief orvex::csInvSilver
    static constexpr TColorScheme csInvSilver = orvex::csInvSilver;
    /// \copybrief orvex::csWhite
    static constexpr TColorScheme csWhite = orvex::csWhite;
    /// \copybrief orvex::csBlack
    static constexpr TColorScheme csBlack = orvex::csBlack;
    /// \copybrief orvex::csPlasma
    static constexpr TColorScheme csPlasma = orvex::csPlasma;
    /// \copybrief orvex::csInvPlasma
    static constexpr TColorScheme csInvPlasma = orvex::csInvPlasma;
    /// \copybrief orvex::csOrvex
    static constexpr TColorScheme csOrvex = orvex::csOrvex;
    /// \copybrief orvex::msmDark
    static constexpr TMaterialShadowMode msmDark = orvex::msmDark;
    /// \copybrief orvex::msmLight
    static constexpr TMaterialShadowMode msmLight = orvex::msmLight;
    /// \copybrief orvex::msmNone
    static constexpr TMaterialShadowMode msmNone = orvex::msmNone;
    /// \copybrief orvex::mmStretch
    static constexpr TMaterialMode mmStretch = orvex::mmStretch;
    /// \copybrief orvex::mmTile
    static constexpr TMaterialMode mmTile = orvex::mmTile;
    ///@}
    /// The base display(int) and display(double) write numbers in, as QLCDNumber::Mode names
    /// them.
    // Of a fixed type, so that any int the property system hands over is a value of it,
    // which setMode() can refuse.
    enum Mode : int {
        Hex, ///< Hexadecimal: the digits 0–9 and a–f, in small letters.
        Dec, ///< Decimal, the default: also a fraction and an exponent (3.1416, 1e10).
        Oct, ///< Octal: the digits 0–7.
        Bin  ///< Binary: the digits 0 and 1.
    };
    Q_ENUM(Mode)
    /// QLCDNumber's segment styles, taken and kept so that a form or program made for it
    /// keeps working; the control's own look stands whichever is chosen.
    enum SegmentStyle : int {
        Outline, ///< QLCDNumber's raised segments in the background colour.
        Filled,  ///< QLCDNumber's raised segments in the text colour, the default.
        Flat     ///< QLCDNumber's flat segments in the text colour.
    };
    Q_ENUM(SegmentStyle)
    /// The type of onMouseEnter and onMouseExit: a function called with the control.
    using TMouseInOutEvent = std::function<void(TOrvexLiquidIndicator* sender)>;

    /// A control of ten blank seven-segment cells, 172 × 36 pixels, in the csSilver colours,
    /// a child of parent.
    explicit TOrvexLiquidIndicator(QWidget* parent = nullptr);
    /// The same control with numDigits cells, as QLCDNumber(numDigits, parent) makes one; a
    /// count of 0 keeps the ten.
    explicit TOrvexLiquidIndicator(uint numDigits, QWidget* parent = nullptr);
    /// Destroys the control.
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
    /// The ratio the picture is composed at: the one set with setPictureRatio(), else the
    /// control's devicePixelRatioF().
    qreal PictureRatio() const;

    /// The turned indicator's box (see the class description), as the size and the angle
    /// written make it; a resize from outside does not change it.
    QSize sizeHint() const override;
    /// The same as sizeHint(): a layout does not give the control less than its box.
    QSize minimumSizeHint() const override;

    /// \name Reading the properties
    /// Each returns the value of the property of its name; the property says more.
    ///@{

    /// The colour scheme last written (\ref ColorScheme).
    TColorScheme ColorScheme() const;
    /// The number of character cells (\ref SignNumber).
    int SignNumber() const;
    /// The width of the indicator before turning, in pixels (\ref IndicatorWidth).
    int IndicatorWidth() const;
    /// The height of the indicator before turning, in pixels (\ref IndicatorHeight).
    int IndicatorHeight() const;
    /// The turn in tenths of a degree, counter-clockwise (\ref IndicatorAngle).
    int IndicatorAngle() const;
    /// The pixels kept around the cells besides the bevels (\ref IndicatorGap).
    int IndicatorGap() const;
    /// The characters shown (\ref Indicatorstring).
    QString Indicatorstring() const;
    /// The kind of the characters (\ref IndicatorKind).
    TIndicatorKind IndicatorKind() const;
    /// The inner bevel's kind (\ref InnerBevel).
    TBevelKind InnerBevel() const;
    /// The outer bevel's kind (\ref OuterBevel).
    TBevelKind OuterBevel() const;
    /// The inner bevel's width in pixels (\ref InnerBevelWidth).
    int InnerBevelWidth() const;
    /// The outer bevel's width in pixels (\ref OuterBevelWidth).
    int OuterBevelWidth() const;
    /// The bevels' base colour as written, a system colour as such (\ref BevelColor).
    TColor BevelColor() const;
    /// The background colour as written, a system colour as such (\ref BackColor).
    TColor BackColor() const;
    /// The colour of lit segments as written, a system colour as such (\ref NumberForeColor).
    TColor NumberForeColor() const;
    /// The colour of lit segments under the pointer as written, a system colour as such
    /// (\ref NumberForeColor1).
    TColor NumberForeColor1() const;
    /// The colour of unlit segments as written, a system colour as such
    /// (\ref NumberBackColor).
    TColor NumberBackColor() const;
    /// The bevels' base colour as a QColor, a system colour as the control's palette has it
    /// now, its disabled colours while the control is
    /// disabled (\ref bevelColor).
    QColor bevelColor() const;
    /// The background colour as a QColor, a system colour as the control's palette has it
    /// now, its disabled colours while the control is
    /// disabled (\ref backColor).
    QColor backColor() const;
    /// The colour of lit segments as a QColor, a system colour as the control's palette has
    /// it now, its disabled colours while the control is
    /// disabled (\ref numberForeColor).
    QColor numberForeColor() const;
    /// The colour of lit segments under the pointer as a QColor, a system colour as the
    /// control's palette has it now, its disabled colours while the control is
    /// disabled (\ref numberForeColor1).
    QColor numberForeColor1() const;
    /// The colour of unlit segments as a QColor, a system colour as the control's palette
    /// has it now, its disabled colours while the control is
    /// disabled (\ref numberBackColor).
    QColor numberBackColor() const;
    /// The stroke and dot style (\ref IndicatorStyle).
    TIndicatorStyle IndicatorStyle() const;
    /// What the pointer over the control changes (\ref MouseAction).
    TMouseAction MouseAction() const;
    /// Which parts are left out (\ref TransparentMode).
    TTransparentMode TransparentMode() const;
    /// The back material as handed over; null for none (\ref BackMaterial).
    QImage BackMaterial() const;
    /// The fore material as handed over; null for none (\ref ForeMaterial).
    QImage ForeMaterial() const;
    /// The back material as a pixmap; null for none (\ref backMaterial).
    QPixmap backMaterial() const;
    /// The fore material as a pixmap; null for none (\ref foreMaterial).
    QPixmap foreMaterial() const;
    /// How the unlit segments' shade of the back material is made (\ref MaterialShadowMode).
    TMaterialShadowMode MaterialShadowMode() const;
    /// The layout of the back material (\ref MaterialMode).
    TMaterialMode MaterialMode() const;
    /// The layout of the fore material (\ref ForeMaterialMode).
    TMaterialMode ForeMaterialMode() const;
    ///@}

    /// \name Numbers
    /// QLCDNumber's interface: numbers written with display() in the base of mode(), what
    /// was last displayed, and whether a number fits the cells.
    ///@{

    /// The number of cells, SignNumber() by QLCDNumber's name (\ref digitCount).
    int digitCount() const;
    /// The base display(int) and display(double) write numbers in (\ref mode).
    Mode mode() const;
    /// Whether a point after a character lights the decimal point of that character's cell
    /// or takes a cell of its own (\ref smallDecimalPoint).
    bool smallDecimalPoint() const;
    /// The number last displayed, or the number the text reads as, or 0 (\ref value).
    double value() const;
    /// value() rounded to the nearest int, halves away from zero, held to the int range
    /// (\ref intValue).
    int intValue() const;
    /// QLCDNumber's segment style as last written (\ref segmentStyle).
    SegmentStyle segmentStyle() const;
    /// Whether display(double) would find num too long for the cells, in the present mode,
    /// digitCount() and smallDecimalPoint(); an infinite number or one that is not a number
    /// is too long, and outside Dec so is one whose whole part is beyond the int range.
    bool checkOverflow(double num) const;
    /// Whether display(int) would find num too long for the cells, in the present mode,
    /// digitCount() and smallDecimalPoint().
    bool checkOverflow(int num) const;
    ///@}

  public Q_SLOTS:
    /// \name Writing the properties
    /// Each is a slot, so a signal can drive it, also through Qt Designer's connection
    /// editor. A write of the value a property already has does nothing, nor does a size of
    /// 0 or less, nor a value outside its enumeration. The writes marked "held" only store
    /// their value between BeginLoading() and LoadFinished() unless in design mode.
    ///@{

    /// Sets the number of character cells, 1 or more (\ref SignNumber). Held.
    virtual void setSignNumber(int value);
    /// Sets the width of the indicator before turning, 1 or more (\ref IndicatorWidth). Held.
    /// The control's box grows or shrinks to the right and downwards to hold the turned
    /// indicator.
    virtual void setIndicatorWidth(int value);
    /// Sets the height of the indicator before turning, 1 or more (\ref IndicatorHeight).
    /// Held; as setIndicatorWidth().
    virtual void setIndicatorHeight(int value);
    /// Sets the turn in tenths of a degree, counter-clockwise on screen, any value
    /// (\ref IndicatorAngle). Held. The box becomes the turned indicator's bounding box and
    /// the rest is cut away.
    virtual void setIndicatorAngle(int value);
    /// Sets the pixels kept around the cells besides the bevels, any value, also negative
    /// (\ref IndicatorGap).
    virtual void setIndicatorGap(int value);
    /// Sets the characters shown, one a cell, right-aligned (\ref Indicatorstring). Compared
    /// case-sensitively.
    virtual void setIndicatorstring(const QString& value);
    /// Sets the kind of the characters: ik7segment, ik9segment (with colon dots),
    /// ik14segment (letters and digits) or ik5x7matrix (\ref IndicatorKind).
    virtual void setIndicatorKind(TIndicatorKind value);
    /// Sets the inner bevel: raised, sunken, or none, which takes no room (\ref InnerBevel).
    virtual void setInnerBevel(TBevelKind value);
    /// Sets the outer bevel: raised, sunken, or none, which takes no room (\ref OuterBevel).
    virtual void setOuterBevel(TBevelKind value);
    /// Sets the inner bevel's width in pixels, 1 or more (\ref InnerBevelWidth).
    virtual void setInnerBevelWidth(int value);
    /// Sets the outer bevel's width in pixels, 1 or more (\ref OuterBevelWidth).
    virtual void setOuterBevelWidth(int value);
    /// Sets the bevels' base colour (\ref BevelColor): $00BBGGRR (red in the low byte), or a
    /// system colour such as orvex::clBtnFace, which follows the control's palette. Writing a
    /// colour leaves ColorScheme as it was; the next scheme written sets it again.
    virtual void setBevelColor(TColor value);
    /// Sets the background colour (\ref BackColor), as setBevelColor(TColor) takes it.
    virtual void setBackColor(TColor value);
    /// Sets the colour of lit segments (\ref NumberForeColor), as setBevelColor(TColor)
    /// takes it.
    virtual void setNumberForeColor(TColor value);
    /// Sets the colour of lit segments under the pointer (\ref NumberForeColor1), as
    /// setBevelColor(TColor) takes it.
    virtual void setNumberForeColor1(TColor value);
    /// Sets the colour of unlit segments (\ref NumberBackColor), as setBevelColor(TColor)
    /// takes it.
    virtual void setNumberBackColor(TColor value);
    /// Sets the bevels' base colour as a QColor (\ref bevelColor). The display is opaque: alpha is
    /// not used. An invalid colour is ignored.
    void setBevelColor(const QColor& value);
    /// Sets the background colour as a QColor (\ref backColor), as
    /// setBevelColor(const QColor&) takes it.
    void setBackColor(const QColor& value);
    /// Sets the colour of lit segments as a QColor (\ref numberForeColor), as
    /// setBevelColor(const QColor&) takes it.
    void setNumberForeColor(const QColor& value);
    /// Sets the colour of lit segments under the pointer as a QColor (\ref numberForeColor1), as
    /// setBevelColor(const QColor&) takes it.
    void setNumberForeColor1(const QColor& value);
    /// Sets the colour of unlit segments as a QColor (\ref numberBackColor), as
    /// setBevelColor(const QColor&) takes it.
    void setNumberBackColor(const QColor& value);
    /// Sets the bevels' base colour as a Qt::GlobalColor, such as Qt::black.
    void setBevelColor(Qt::GlobalColor value) { setBevelColor(QColor(value)); }
    /// Sets the background colour as a Qt::GlobalColor, such as Qt::black.
    void setBackColor(Qt::GlobalColor value) { setBackColor(QColor(value)); }
    /// Sets the colour of lit segments as a Qt::GlobalColor, such as Qt::black.
    void setNumberForeColor(Qt::GlobalColor value) { setNumberForeColor(QColor(value)); }
    /// Sets the colour of lit segments under the pointer as a Qt::GlobalColor, such as Qt::black.
    void setNumberForeColor1(Qt::GlobalColor value) { setNumberForeColor1(QColor(value)); }
    /// Sets the colour of unlit segments as a Qt::GlobalColor, such as Qt::black.
    void setNumberBackColor(Qt::GlobalColor value) { setNumberBackColor(QColor(value)); }
    /// Sets thin, normal or thick strokes and dots (\ref IndicatorStyle).
    virtual void setIndicatorStyle(TIndicatorStyle value);
    /// Sets what the pointer over the control changes: nothing, colour, stroke width, both
    /// (\ref MouseAction).
    virtual void setMouseAction(TMouseAction value);
    /// Sets which parts are left out (\ref TransparentMode): tmNone shows the whole picture;
    /// tmBackOnly leaves the background out, tmAll also the unlit segments, and the parent
    /// shows through there.
    virtual void setTransparentMode(TTransparentMode value);
    /// Sets the colour scheme and the five colours of the scheme, every time, also when it
    /// is the scheme already chosen; the picture follows once the event loop has run
    /// (\ref ColorScheme). Held: while loading only the scheme is stored and the colours
    /// stay.
    virtual void setColorScheme(TColorScheme value);
    /// Sets the picture laid over the background, bevels and unlit segments; the control
    /// keeps a copy. A null picture means no material (\ref BackMaterial). Every write
    /// composes the picture again, also of a picture already set.
    virtual void setBackMaterial(const QImage& value);
    /// Sets the picture laid into the lit segments; the control keeps a copy. A null picture
    /// means no material (\ref ForeMaterial). Every write composes the picture again.
    virtual void setForeMaterial(const QImage& value);
    /// Sets the back material as a QPixmap (\ref backMaterial), as setBackMaterial(const QImage&)
    /// takes it.
    void setBackMaterial(const QPixmap& value);
    /// Sets the fore material as a QPixmap (\ref foreMaterial), as setForeMaterial(const QImage&)
    /// takes it.
    void setForeMaterial(const QPixmap& value);
    /// Sets how the unlit segments' shade of the back material is made: darker, lighter or
    /// unchanged (\ref MaterialShadowMode).
    virtual void setMaterialShadowMode(TMaterialShadowMode value);
    /// Sets the back material stretched over the picture or tiled from its corner, a tile as
    /// many control pixels as the material has pixels on any screen (\ref MaterialMode).
    virtual void setMaterialMode(TMaterialMode value);
    /// Sets the fore material stretched over the picture or tiled from its corner
    /// (\ref ForeMaterialMode).
    virtual void setForeMaterialMode(TMaterialMode value);
    /// Sets the number of cells, as setSignNumber() does: QLCDNumber's name
    /// (\ref digitCount).
    void setDigitCount(int numDigits);
    /// Sets the base of display(int) and display(double) (\ref mode). A number shown is
    /// shown again in the new base, as QLCDNumber does; a text that is no number stays as it
    /// is.
    void setMode(Mode mode);
    /// Sets whether a point lights the cell before it (true) or takes a cell of its own
    /// (\ref smallDecimalPoint).
    void setSmallDecimalPoint(bool on);
    /// Keeps QLCDNumber's segment style; an unknown one is ignored (\ref segmentStyle).
    void setSegmentStyle(SegmentStyle style);
    ///@}

    /// \name Numbers and text as QLCDNumber takes them
    ///@{

    /// Shows text as setIndicatorstring() does; value() becomes the number it reads as.
    void display(const QString& text);
    /// Shows num in the present mode (hex digits in small letters, a '-' before a negative
    /// number). A number too long for the cells leaves the text shown as it is and emits
    /// overflow(), as QLCDNumber does; value() is that number from then on, also as there.
    void display(int num);
    /// Shows num: in Dec with as many significant digits as the cells hold ("3.1416" in
    /// five small-point cells, "1e10" where the digits do not fit); in the other modes its
    /// whole part. Too long: overflow(), as display(int). Infinite or not a number: overflow()
    /// too, and value() stays.
    void display(double num);
    /// Sets the mode to Hex, as setMode() does.
    void setHexMode();
    /// Sets the mode to Dec, as setMode() does.
    void setDecMode();
    /// Sets the mode to Oct, as setMode() does.
    void setOctMode();
    /// Sets the mode to Bin, as setMode() does.
    void setBinMode();
    ///@}

  public:
    /// \name Events
    /// Raised with the control as sender, while Qt delivers the pointer's arrival or
    /// departure; may be empty. Qt still uses the control afterwards, so a handler that
    /// wants the control gone calls deleteLater(). The signals mouseEnter() and mouseExit()
    /// follow each.
    ///@{

    /// Called when the pointer entered the control.
    TMouseInOutEvent onMouseEnter;
    /// Called when the pointer left the control.
    TMouseInOutEvent onMouseExit;
    ///@}

  Q_SIGNALS:
    /// \name Change signals
    /// The notifier signals of the properties, emitted when a property's value has changed,
    /// by a write or, for the indicator's size, by a resize from outside, with the new value;
    /// a scheme's colours each emit their own.
    ///@{

    /// The colour scheme changed to another one (\ref ColorScheme).
    void colorSchemeChanged(orvex::TColorScheme value);
    /// The number of cells changed (\ref SignNumber, \ref digitCount).
    void signNumberChanged(int value);
    /// The indicator's width changed, by a write or, from the event loop, by a resize from
    /// outside (\ref IndicatorWidth).
    void indicatorWidthChanged(int value);
    /// The indicator's height changed, by a write or, from the event loop, by a resize from
    /// outside (\ref IndicatorHeight).
    void indicatorHeightChanged(int value);
    /// The turn changed (\ref IndicatorAngle).
    void indicatorAngleChanged(int value);
    /// The gap around the cells changed (\ref IndicatorGap).
    void indicatorGapChanged(int value);
    /// The characters shown changed (\ref Indicatorstring), also by display().
    void indicatorstringChanged(const QString& value);
    /// The kind of the characters changed (\ref IndicatorKind).
    void indicatorKindChanged(orvex::TIndicatorKind value);
    /// The inner bevel's kind changed (\ref InnerBevel).
    void innerBevelChanged(orvex::TBevelKind value);
    /// The outer bevel's kind changed (\ref OuterBevel).
    void outerBevelChanged(orvex::TBevelKind value);
    /// The inner bevel's width changed (\ref InnerBevelWidth).
    void innerBevelWidthChanged(int value);
    /// The outer bevel's width changed (\ref OuterBevelWidth).
    void outerBevelWidthChanged(int value);
    /// The bevels' base colour changed, by a write or a scheme; value is bevelColor()
    /// (\ref BevelColor, \ref bevelColor).
    void bevelColorChanged(const QColor& value);
    /// The background colour changed, by a write or a scheme; value is backColor()
    /// (\ref BackColor, \ref backColor).
    void backColorChanged(const QColor& value);
    /// The colour of lit segments changed, by a write or a scheme; value is
    /// numberForeColor() (\ref NumberForeColor, \ref numberForeColor).
    void numberForeColorChanged(const QColor& value);
    /// The colour of lit segments under the pointer changed, by a write or a scheme; value
    /// is numberForeColor1() (\ref NumberForeColor1, \ref numberForeColor1).
    void numberForeColor1Changed(const QColor& value);
    /// The colour of unlit segments changed, by a write or a scheme; value is
    /// numberBackColor() (\ref NumberBackColor, \ref numberBackColor).
    void numberBackColorChanged(const QColor& value);
    /// The stroke and dot style changed (\ref IndicatorStyle).
    void indicatorStyleChanged(orvex::TIndicatorStyle value);
    /// What the pointer changes changed (\ref MouseAction).
    void mouseActionChanged(orvex::TMouseAction value);
    /// The parts left out changed (\ref TransparentMode).
    void transparentModeChanged(orvex::TTransparentMode value);
    /// Another back material was written, one that shows other pixels; value is the picture
    /// the control keeps (\ref BackMaterial, \ref backMaterial).
    void backMaterialChanged(const QImage& value);
    /// Another fore material was written, one that shows other pixels; value is the picture
    /// the control keeps (\ref ForeMaterial, \ref foreMaterial).
    void foreMaterialChanged(const QImage& value);
    /// The back material's shadow mode changed (\ref MaterialShadowMode).
    void materialShadowModeChanged(orvex::TMaterialShadowMode value);
    /// The back material's layout changed (\ref MaterialMode).
    void materialModeChanged(orvex::TMaterialMode value);
    /// The fore material's layout changed (\ref ForeMaterialMode).
    void foreMaterialModeChanged(orvex::TMaterialMode value);
    /// The base of display()'s numbers changed (\ref mode).
    void modeChanged(TOrvexLiquidIndicator::Mode value);
    /// Whether a point takes a cell of its own changed (\ref smallDecimalPoint).
    void smallDecimalPointChanged(bool value);
    /// QLCDNumber's segment style changed (\ref segmentStyle).
    void segmentStyleChanged(TOrvexLiquidIndicator::SegmentStyle value);
    ///@}

    /// display(int) or display(double) was given a number too long for the cells, or one
    /// that is not a finite number, or a new mode found the number shown too long; the text
    /// shown did not change.
    void overflow();

    /// The pointer entered the control: emitted from the event loop after onMouseEnter,
    /// once Qt has delivered the pointer's arrival, so a slot may delete the control.
    void mouseEnter();
    /// The pointer left the control, emitted as mouseEnter() is, after onMouseExit.
    void mouseExit();

  protected:
    /// Handles the control's own posted refresh, which composes the picture again where
    /// anything changed, and passes every other event to QWidget::event(), following on the
    /// way a screen of another pixel density, a new parent (whose window the control shapes)
    /// and a change of palette or of enabled state. A subclass that reimplements it calls this one
    /// for the events it does not handle itself.
    bool event(QEvent* e) override;
    /// Paints what is to be repainted of the composed picture, inside the turned indicator;
    /// around a turned indicator the parent shows.
    void paintEvent(QPaintEvent* e) override;
    /// The indicator follows a resize from outside, as the class description says.
    void resizeEvent(QResizeEvent* e) override;
    /// The pointer's feedback starts; onMouseEnter is called and mouseEnter() follows.
    void enterEvent(QEnterEvent* e) override;
    /// The pointer's feedback ends; onMouseExit is called and mouseExit() follows.
    void leaveEvent(QEvent* e) override;

  private:
    // Everything the control keeps, behind one pointer, so that it can change without
    // changing the class's size or layout (see OrvexLiquidIndicator_p.h).
    const std::unique_ptr<TOrvexLiquidIndicatorPrivate> d_ptr;
    Q_DECLARE_PRIVATE(TOrvexLiquidIndicator)
};
