// The segment display as a Qt Quick item: SegmentDisplay in the QML module Orvex.Display.
//
// It holds the same composer as the widget TOrvexLiquidIndicator, so the same properties give
// the same pixels. Its properties are the widget's under QML's names (lower-case first letter,
// indicatorString for Indicatorstring), its enumerators the widget's with an upper-case first
// letter (SegmentDisplay.Ik9segment for ik9segment), colours are QML colours and materials
// image URLs. How it differs from the widget, as QML items do:
//  - The indicator's size is its own (indicatorWidth, indicatorHeight); the item's implicit
//    size is the box that holds it turned. An item given another size by anchors or a layout
//    keeps its indicator and shows it centred, cut at the item's edges.
//  - Writes only store and ask for a new picture, which is composed once before the next
//    frame, at the window's device pixel ratio, however many writes came before it. A frame
//    in which nothing of the display changed costs it nothing.
//  - A colorScheme written where the item is declared gives the colours not declared beside
//    it; any later write sets all five, as on a loaded widget.
//  - The pointer is over it only inside the turned indicator; hoverEnabled switches that off.
//  - Where the widget would let its parent show through (around the turned indicator, and in
//    the transparent modes) the item is transparent.
// The type's page in the API reference, display/doc/SegmentDisplay.md, lists every property,
// enumerator, method and signal declared here; tests/quick/tst_quick_reference holds it to
// this class.
#pragma once

#include "IndicatorComposer.h"
#include "NumberText.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QRegion>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <bitset>

namespace orvex {

class SegmentDisplay : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        ColorScheme colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(int signNumber READ signNumber WRITE setSignNumber NOTIFY signNumberChanged)
    Q_PROPERTY(
        int indicatorWidth READ indicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    Q_PROPERTY(int indicatorHeight READ indicatorHeight WRITE setIndicatorHeight NOTIFY
                   indicatorHeightChanged)
    Q_PROPERTY(
        int indicatorAngle READ indicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    Q_PROPERTY(int indicatorGap READ indicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    Q_PROPERTY(QString indicatorString READ indicatorString WRITE setIndicatorString NOTIFY
                   indicatorStringChanged)
    Q_PROPERTY(IndicatorKind indicatorKind READ indicatorKind WRITE setIndicatorKind NOTIFY
                   indicatorKindChanged)
    Q_PROPERTY(BevelKind innerBevel READ innerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    Q_PROPERTY(BevelKind outerBevel READ outerBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    Q_PROPERTY(int innerBevelWidth READ innerBevelWidth WRITE setInnerBevelWidth NOTIFY
                   innerBevelWidthChanged)
    Q_PROPERTY(int outerBevelWidth READ outerBevelWidth WRITE setOuterBevelWidth NOTIFY
                   outerBevelWidthChanged)
    Q_PROPERTY(QColor bevelColor READ bevelColor WRITE setBevelColor NOTIFY bevelColorChanged)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor numberForeColor READ numberForeColor WRITE setNumberForeColor NOTIFY
                   numberForeColorChanged)
    Q_PROPERTY(QColor numberForeColor1 READ numberForeColor1 WRITE setNumberForeColor1 NOTIFY
                   numberForeColor1Changed)
    Q_PROPERTY(QColor numberBackColor READ numberBackColor WRITE setNumberBackColor NOTIFY
                   numberBackColorChanged)
    Q_PROPERTY(IndicatorStyle indicatorStyle READ indicatorStyle WRITE setIndicatorStyle NOTIFY
                   indicatorStyleChanged)
    Q_PROPERTY(
        MouseAction mouseAction READ mouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    Q_PROPERTY(TransparentMode transparentMode READ transparentMode WRITE setTransparentMode NOTIFY
                   transparentModeChanged)
    Q_PROPERTY(QUrl backMaterial READ backMaterial WRITE setBackMaterial NOTIFY backMaterialChanged)
    Q_PROPERTY(QUrl foreMaterial READ foreMaterial WRITE setForeMaterial NOTIFY foreMaterialChanged)
    Q_PROPERTY(MaterialShadowMode materialShadowMode READ materialShadowMode WRITE
                   setMaterialShadowMode NOTIFY materialShadowModeChanged)
    Q_PROPERTY(MaterialMode materialMode READ materialMode WRITE setMaterialMode NOTIFY
                   materialModeChanged)
    Q_PROPERTY(MaterialMode foreMaterialMode READ foreMaterialMode WRITE setForeMaterialMode NOTIFY
                   foreMaterialModeChanged)
    // Qt Quick's and QLCDNumber's names: text is indicatorString, digitCount signNumber.
    Q_PROPERTY(
        QString text READ indicatorString WRITE setIndicatorString NOTIFY indicatorStringChanged)
    Q_PROPERTY(int digitCount READ signNumber WRITE setSignNumber NOTIFY signNumberChanged)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool smallDecimalPoint READ smallDecimalPoint WRITE setSmallDecimalPoint NOTIFY
                   smallDecimalPointChanged)
    Q_PROPERTY(double value READ value WRITE display NOTIFY valueChanged)
    Q_PROPERTY(int intValue READ intValue WRITE display NOTIFY valueChanged)
    Q_PROPERTY(bool hoverEnabled READ hoverEnabled WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)

  public:
    // The widget's enumerations, each enumerator with the widget's value: QML names an
    // enumerator only by an upper-case first letter.
    enum IndicatorKind : int {
        Ik7segment = ik7segment,
        Ik5x7matrix = ik5x7matrix,
        Ik9segment = ik9segment,
        Ik14segment = ik14segment,
    };
    Q_ENUM(IndicatorKind)
    enum BevelKind : int { BkUP = bkUP, BkDown = bkDown, BkNone = bkNone };
    Q_ENUM(BevelKind)
    enum IndicatorStyle : int { IsThin = isThin, IsNormal = isNormal, IsThick = isThick };
    Q_ENUM(IndicatorStyle)
    enum MouseAction : int {
        MaNone = maNone,
        MaColor = maColor,
        MaWidth = maWidth,
        MaBoth = maBoth
    };
    Q_ENUM(MouseAction)
    enum TransparentMode : int {
        TmNone = tmNone,
        TmBackOnly = tmBackOnly,
        TmAll = tmAll,
    };
    Q_ENUM(TransparentMode)
    enum ColorScheme : int {
        CsSilver = csSilver,
        CsInvSilver = csInvSilver,
        CsWhite = csWhite,
        CsBlack = csBlack,
        CsPlasma = csPlasma,
        CsInvPlasma = csInvPlasma,
        CsOrvex = csOrvex,
    };
    Q_ENUM(ColorScheme)
    enum MaterialShadowMode : int { MsmDark = msmDark, MsmLight = msmLight, MsmNone = msmNone };
    Q_ENUM(MaterialShadowMode)
    enum MaterialMode : int { MmStretch = mmStretch, MmTile = mmTile };
    Q_ENUM(MaterialMode)
    // The base of display()'s numbers, as QLCDNumber::Mode names them.
    enum Mode : int { Hex, Dec, Oct, Bin };
    Q_ENUM(Mode)

    explicit SegmentDisplay(QQuickItem* parent = nullptr);
    ~SegmentDisplay() override;

    ColorScheme colorScheme() const { return ColorScheme(composer.ColorScheme()); }
    int signNumber() const { return composer.SignNumber(); }
    int indicatorWidth() const { return composer.IndicatorWidth(); }
    int indicatorHeight() const { return composer.IndicatorHeight(); }
    int indicatorAngle() const { return composer.IndicatorAngle(); }
    int indicatorGap() const { return composer.IndicatorGap(); }
    QString indicatorString() const { return composer.Indicatorstring(); }
    IndicatorKind indicatorKind() const { return IndicatorKind(composer.IndicatorKind()); }
    BevelKind innerBevel() const { return BevelKind(composer.InnerBevel()); }
    BevelKind outerBevel() const { return BevelKind(composer.OuterBevel()); }
    int innerBevelWidth() const { return composer.InnerBevelWidth(); }
    int outerBevelWidth() const { return composer.OuterBevelWidth(); }
    QColor bevelColor() const;
    QColor backColor() const;
    QColor numberForeColor() const;
    QColor numberForeColor1() const;
    QColor numberBackColor() const;
    IndicatorStyle indicatorStyle() const { return IndicatorStyle(composer.IndicatorStyle()); }
    MouseAction mouseAction() const { return MouseAction(composer.MouseAction()); }
    TransparentMode transparentMode() const { return TransparentMode(composer.TransparentMode()); }
    QUrl backMaterial() const { return backMaterialUrl; }
    QUrl foreMaterial() const { return foreMaterialUrl; }
    MaterialShadowMode materialShadowMode() const {
        return MaterialShadowMode(composer.MaterialShadowMode());
    }
    MaterialMode materialMode() const { return MaterialMode(composer.MaterialMode()); }
    MaterialMode foreMaterialMode() const { return MaterialMode(composer.ForeMaterialMode()); }
    Mode mode() const { return FMode; }
    bool smallDecimalPoint() const { return composer.SmallDecimalPoint(); }
    double value() const { return shownNumber.Value(composer.Indicatorstring()); }
    int intValue() const { return RoundedToInt(value()); }
    // Whether display() would find the number too long for the cells.
    Q_INVOKABLE bool checkOverflow(double number) const;
    Q_INVOKABLE bool checkOverflow(int number) const;
    bool hoverEnabled() const { return acceptHoverEvents(); }
    bool hovered() const { return composer.Moused(); }

    // Writes as the widget takes them: a size, count or bevel width of 0 or less, a value
    // outside its enumeration and an invalid colour change nothing.
    void setColorScheme(ColorScheme value);
    void setSignNumber(int value);
    void setIndicatorWidth(int value);
    void setIndicatorHeight(int value);
    void setIndicatorAngle(int value);
    void setIndicatorGap(int value);
    void setIndicatorString(const QString& value);
    void setIndicatorKind(IndicatorKind value);
    void setInnerBevel(BevelKind value);
    void setOuterBevel(BevelKind value);
    void setInnerBevelWidth(int value);
    void setOuterBevelWidth(int value);
    // Colours are opaque: their alpha is not used.
    void setBevelColor(const QColor& value);
    void setBackColor(const QColor& value);
    void setNumberForeColor(const QColor& value);
    void setNumberForeColor1(const QColor& value);
    void setNumberBackColor(const QColor& value);
    void setIndicatorStyle(IndicatorStyle value);
    void setMouseAction(MouseAction value);
    void setTransparentMode(TransparentMode value);
    // A picture file or a qrc: resource, relative to the QML file that names it; an empty URL
    // or one that cannot be read (with a warning) means no material.
    void setBackMaterial(const QUrl& value);
    void setForeMaterial(const QUrl& value);
    void setMaterialShadowMode(MaterialShadowMode value);
    void setMaterialMode(MaterialMode value);
    void setForeMaterialMode(MaterialMode value);
    void setHoverEnabled(bool on);
    void setMode(Mode value);
    void setSmallDecimalPoint(bool on);

  public slots:
    // QLCDNumber's: a text, or a number in the mode's base fitted to the cells (the widget's
    // rules); a number too long changes nothing and emits overflow().
    void display(const QString& text);
    void display(int number);
    void display(double number);
    void setHexMode() { setMode(Hex); }
    void setDecMode() { setMode(Dec); }
    void setOctMode() { setMode(Oct); }
    void setBinMode() { setMode(Bin); }

  public:
    // Inside the turned indicator as shown, unless a containmentMask says otherwise.
    bool contains(const QPointF& point) const override;

  signals:
    void colorSchemeChanged();
    void signNumberChanged();
    void indicatorWidthChanged();
    void indicatorHeightChanged();
    void indicatorAngleChanged();
    void indicatorGapChanged();
    void indicatorStringChanged();
    void indicatorKindChanged();
    void innerBevelChanged();
    void outerBevelChanged();
    void innerBevelWidthChanged();
    void outerBevelWidthChanged();
    void bevelColorChanged();
    void backColorChanged();
    void numberForeColorChanged();
    void numberForeColor1Changed();
    void numberBackColorChanged();
    void indicatorStyleChanged();
    void mouseActionChanged();
    void transparentModeChanged();
    void backMaterialChanged();
    void foreMaterialChanged();
    void materialShadowModeChanged();
    void materialModeChanged();
    void foreMaterialModeChanged();
    void modeChanged();
    void smallDecimalPointChanged();
    void valueChanged();
    void overflow();
    void hoverEnabledChanged();
    void hoveredChanged();
    // The pointer came over the turned indicator, or left it: the widget's onMouseEnter and
    // onMouseExit. hovered has changed already; the picture changes before the next frame.
    void mouseEnter();
    void mouseExit();

  protected:
    void componentComplete() override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

  private:
    // The five colours, in the order of the bits that say which were declared.
    enum ColorIndex { kBevel, kBack, kNumberFore, kNumberFore1, kNumberBack, kColorCount };

    // Hands the write to the composer; when it took effect, asks for a new picture and tells
    // QML. True when it took effect and the item is still there (a slot may delete it).
    template <typename T, typename V>
    bool Write(bool (IndicatorComposer::*set)(T), const V& value,
               void (SegmentDisplay::*changed)());
    void WriteColor(ColorIndex index, const QColor& value);
    void WriteMaterial(QUrl& url, const QUrl& value, void (SegmentDisplay::*changed)(),
                       bool (IndicatorComposer::*set)(const QImage&));
    // Sets the scheme's colours but those in keep, telling QML of each that changed.
    void ApplyScheme(std::bitset<kColorCount> keep);
    // False when a slot deleted the item.
    bool SetHovered(bool on);
    void Recompose();
    void UpdateImplicitSize();
    // In a Qt Quick layout, the implicit size is the least the layout gives, unless the
    // developer set another least size there.
    void HoldMinimumInLayout();
    // The disabled look: lit segments dimmed, unless their colour is the palette's disabled
    // text colour already (bound to the item's palette).
    void FollowEnabled();
    // Writes the text, telling QML of the text and of value() where they changed.
    void WriteText(const QString& text, double valueBefore);
    void ShowNumber(double number, bool integral);
    // The item's box in whole pixels, and the device pixels per pixel of its window, that
    // the picture and the shape are made for.
    QSize Box() const;
    qreal Ratio() const;

    IndicatorComposer composer;
    ShownNumber shownNumber;
    Mode FMode = Dec;
    // The least size this item gave its layout's attached properties, to keep up to date
    // while the developer has not set another.
    QSizeF minimumGiven{-1, -1};
    QUrl backMaterialUrl;
    QUrl foreMaterialUrl;
    // While the declaration is read: a scheme was written, and which colours were.
    bool schemeDeclared = false;
    std::bitset<kColorCount> colorsDeclared;

    // The turned indicator in the item's pixels, as written now: what the pointer is over
    // is known before the next frame composes it. Remade when asked after a write.
    const QRegion& Shape() const;
    mutable QRegion shape;
    mutable bool shapeStale = true;
    // What the last composition left: the picture as shown, transparent where the widget
    // would show its parent.
    QImage shown;
    bool shownChanged = false;
};

} // namespace orvex
