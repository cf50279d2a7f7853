// The segment display as a Qt Quick item: QML's property writes handed to the composer, one
// composition before the next frame after any change, the picture put on screen as a
// texture, and hover inside the turned indicator (see SegmentDisplay.h).
#include "SegmentDisplay.h"

#include "MaterialFile.h"
#include "OrvexColors.h"
#include "ShownPicture.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcSegmentDisplay, "orvex.display.quick", QtWarningMsg)

namespace orvex {

namespace {

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToQRgb(color));
}

// A QML enumerator as the display's own. QML writes any integer to an enumeration property,
// and a cast could wrap one that is none of the enumeration's onto one that is; such a value
// becomes one that no enumeration of the display has, which the write then ignores.
template <typename T, typename E> T AsDisplayEnum(E value) {
    static_assert(sizeof(T) == 1);
    return QMetaEnum::fromType<E>().valueToKey(int(value)) ? T(value) : T(UINT8_MAX);
}

// The composer's five colours by their index, for reading and writing them in turn.
struct ColorAccess {
    TColor (IndicatorComposer::*get)() const;
    bool (IndicatorComposer::*set)(TColor);
    void (SegmentDisplay::*changed)();
};

} // namespace

// In the order of SegmentDisplay's ColorIndex.
static const ColorAccess kColors[] = {
    {&IndicatorComposer::BevelColor, &IndicatorComposer::setBevelColor,
     &SegmentDisplay::bevelColorChanged},
    {&IndicatorComposer::BackColor, &IndicatorComposer::setBackColor,
     &SegmentDisplay::backColorChanged},
    {&IndicatorComposer::NumberForeColor, &IndicatorComposer::setNumberForeColor,
     &SegmentDisplay::numberForeColorChanged},
    {&IndicatorComposer::NumberForeColor1, &IndicatorComposer::setNumberForeColor1,
     &SegmentDisplay::numberForeColor1Changed},
    {&IndicatorComposer::NumberBackColor, &IndicatorComposer::setNumberBackColor,
     &SegmentDisplay::numberBackColorChanged},
};

SegmentDisplay::SegmentDisplay(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    // As the widget, the display follows the pointer unless told not to.
    setAcceptHoverEvents(true);
    UpdateImplicitSize();
}

SegmentDisplay::~SegmentDisplay() = default;

QColor SegmentDisplay::bevelColor() const {
    return ToQColor(composer.BevelColor());
}
QColor SegmentDisplay::backColor() const {
    return ToQColor(composer.BackColor());
}
QColor SegmentDisplay::numberForeColor() const {
    return ToQColor(composer.NumberForeColor());
}
QColor SegmentDisplay::numberForeColor1() const {
    return ToQColor(composer.NumberForeColor1());
}
QColor SegmentDisplay::numberBackColor() const {
    return ToQColor(composer.NumberBackColor());
}

// --- Property writes.

template <typename T, typename V>
bool SegmentDisplay::Write(bool (IndicatorComposer::*set)(T), const V& value,
                           void (SegmentDisplay::*changed)()) {
    if (!(composer.*set)(value)) return false;
    Recompose();
    // A slot may delete the item; the caller does no more then.
    const QPointer<SegmentDisplay> alive(this);
    emit(this->*changed)();
    return alive;
}

void SegmentDisplay::setSignNumber(int value) {
    Write(&IndicatorComposer::setSignNumber, value, &SegmentDisplay::signNumberChanged);
}

void SegmentDisplay::setIndicatorWidth(int value) {
    if (Write(&IndicatorComposer::setIndicatorWidth, value, &SegmentDisplay::indicatorWidthChanged))
        UpdateImplicitSize();
}

void SegmentDisplay::setIndicatorHeight(int value) {
    if (Write(&IndicatorComposer::setIndicatorHeight, value,
              &SegmentDisplay::indicatorHeightChanged))
        UpdateImplicitSize();
}

void SegmentDisplay::setIndicatorAngle(int value) {
    if (Write(&IndicatorComposer::setIndicatorAngle, value, &SegmentDisplay::indicatorAngleChanged))
        UpdateImplicitSize();
}

void SegmentDisplay::setIndicatorGap(int value) {
    Write(&IndicatorComposer::setIndicatorGap, value, &SegmentDisplay::indicatorGapChanged);
}

void SegmentDisplay::setIndicatorString(const QString& value) {
    WriteText(value, this->value());
}

void SegmentDisplay::WriteText(const QString& text, double valueBefore) {
    shownNumber.Shown(text);
    // Either signal may be the last thing the item does: a slot may delete it.
    const QPointer<SegmentDisplay> alive(this);
    if (composer.setIndicatorstring(text)) {
        Recompose();
        emit indicatorStringChanged();
        if (!alive) return;
    }
    if (value() != valueBefore) emit valueChanged();
}

// --- Numbers.

bool SegmentDisplay::checkOverflow(double number) const {
    return !NumberText(number, composer.NumberPlace(FMode));
}

bool SegmentDisplay::checkOverflow(int number) const {
    return !NumberText(number, composer.NumberPlace(FMode));
}

void SegmentDisplay::display(const QString& text) {
    // Displayed as a text, value is what it reads as, also where a number wrote it.
    const double before = value();
    shownNumber.Forget();
    WriteText(text, before);
}

void SegmentDisplay::display(int number) {
    ShowNumber(number, true);
}

void SegmentDisplay::display(double number) {
    ShowNumber(number, false);
}

void SegmentDisplay::ShowNumber(double number, bool integral) {
    const double before = value();
    if (const std::optional<QString> text = shownNumber.Show(
            number, integral, composer.NumberPlace(FMode), composer.Indicatorstring())) {
        WriteText(*text, before);
        return;
    }
    const QPointer<SegmentDisplay> alive(this);
    emit overflow();
    if (alive && value() != before) emit valueChanged();
}

void SegmentDisplay::setMode(Mode value) {
    if (value == FMode || !QMetaEnum::fromType<Mode>().valueToKey(value)) return;
    FMode = value;
    // The number shown is shown again in the new base; a text that is no number stays.
    const QPointer<SegmentDisplay> alive(this);
    if (const auto number = shownNumber.Again(composer.Indicatorstring()))
        ShowNumber(number->value, number->integral);
    if (alive) emit modeChanged();
}

void SegmentDisplay::setSmallDecimalPoint(bool on) {
    Write(&IndicatorComposer::setSmallDecimalPoint, on, &SegmentDisplay::smallDecimalPointChanged);
}

void SegmentDisplay::setIndicatorKind(IndicatorKind value) {
    Write(&IndicatorComposer::setIndicatorKind, AsDisplayEnum<TIndicatorKind>(value),
          &SegmentDisplay::indicatorKindChanged);
}

void SegmentDisplay::setInnerBevel(BevelKind value) {
    Write(&IndicatorComposer::setInnerBevel, AsDisplayEnum<TBevelKind>(value),
          &SegmentDisplay::innerBevelChanged);
}

void SegmentDisplay::setOuterBevel(BevelKind value) {
    Write(&IndicatorComposer::setOuterBevel, AsDisplayEnum<TBevelKind>(value),
          &SegmentDisplay::outerBevelChanged);
}

void SegmentDisplay::setInnerBevelWidth(int value) {
    Write(&IndicatorComposer::setInnerBevelWidth, value, &SegmentDisplay::innerBevelWidthChanged);
}

void SegmentDisplay::setOuterBevelWidth(int value) {
    Write(&IndicatorComposer::setOuterBevelWidth, value, &SegmentDisplay::outerBevelWidthChanged);
}

void SegmentDisplay::setBevelColor(const QColor& value) {
    WriteColor(kBevel, value);
}

void SegmentDisplay::setBackColor(const QColor& value) {
    WriteColor(kBack, value);
}

void SegmentDisplay::setNumberForeColor(const QColor& value) {
    WriteColor(kNumberFore, value);
}

void SegmentDisplay::setNumberForeColor1(const QColor& value) {
    WriteColor(kNumberFore1, value);
}

void SegmentDisplay::setNumberBackColor(const QColor& value) {
    WriteColor(kNumberBack, value);
}

void SegmentDisplay::setIndicatorStyle(IndicatorStyle value) {
    Write(&IndicatorComposer::setIndicatorStyle, AsDisplayEnum<TIndicatorStyle>(value),
          &SegmentDisplay::indicatorStyleChanged);
}

void SegmentDisplay::setMouseAction(MouseAction value) {
    Write(&IndicatorComposer::setMouseAction, AsDisplayEnum<TMouseAction>(value),
          &SegmentDisplay::mouseActionChanged);
}

void SegmentDisplay::setTransparentMode(TransparentMode value) {
    Write(&IndicatorComposer::setTransparentMode, AsDisplayEnum<TTransparentMode>(value),
          &SegmentDisplay::transparentModeChanged);
}

void SegmentDisplay::setColorScheme(ColorScheme value) {
    const TColorScheme before = composer.ColorScheme();
    if (!composer.setColorScheme(AsDisplayEnum<TColorScheme>(value))) return;
    const QPointer<SegmentDisplay> alive(this);
    if (composer.ColorScheme() != before) emit colorSchemeChanged();
    if (!alive) return;
    // Where the item is declared, the colours declared beside the scheme stand, whatever
    // order QML writes them in; they are sorted out once the declaration is complete.
    if (!isComponentComplete()) {
        schemeDeclared = true;
        return;
    }
    ApplyScheme({});
}

void SegmentDisplay::setBackMaterial(const QUrl& value) {
    WriteMaterial(backMaterialUrl, value, &SegmentDisplay::backMaterialChanged,
                  &IndicatorComposer::setBackMaterial);
}

void SegmentDisplay::setForeMaterial(const QUrl& value) {
    WriteMaterial(foreMaterialUrl, value, &SegmentDisplay::foreMaterialChanged,
                  &IndicatorComposer::setForeMaterial);
}

void SegmentDisplay::setMaterialShadowMode(MaterialShadowMode value) {
    Write(&IndicatorComposer::setMaterialShadowMode, AsDisplayEnum<TMaterialShadowMode>(value),
          &SegmentDisplay::materialShadowModeChanged);
}

void SegmentDisplay::setMaterialMode(MaterialMode value) {
    Write(&IndicatorComposer::setMaterialMode, AsDisplayEnum<TMaterialMode>(value),
          &SegmentDisplay::materialModeChanged);
}

void SegmentDisplay::setForeMaterialMode(MaterialMode value) {
    Write(&IndicatorComposer::setForeMaterialMode, AsDisplayEnum<TMaterialMode>(value),
          &SegmentDisplay::foreMaterialModeChanged);
}

void SegmentDisplay::WriteColor(ColorIndex index, const QColor& value) {
    if (!value.isValid()) {
        qmlWarning(this) << "an invalid colour is not a display colour: the colour stays";
        return;
    }
    if (!isComponentComplete()) colorsDeclared.set(index);
    if (Write(kColors[index].set, QColorToColor(value), kColors[index].changed) &&
        index == kNumberFore && !isEnabled())
        FollowEnabled();
}

void SegmentDisplay::FollowEnabled() {
    composer.setEnabled(isEnabled());
    // The palette's disabled text colours, read through its QML properties, only while
    // they matter.
    bool fromPalette = false;
    if (!isEnabled()) {
        const auto* palette = property("palette").value<QObject*>();
        const auto* disabled = palette ? palette->property("disabled").value<QObject*>() : nullptr;
        const QColor lit = numberForeColor();
        for (const char* role : {"windowText", "text", "buttonText"})
            fromPalette = fromPalette ||
                          (disabled && disabled->property(role).value<QColor>().rgb() == lit.rgb());
    }
    composer.setLitFollowsPalette(fromPalette);
    Recompose();
}

void SegmentDisplay::WriteMaterial(QUrl& url, const QUrl& value, void (SegmentDisplay::*changed)(),
                                   bool (IndicatorComposer::*set)(const QImage&)) {
    if (url == value) return;
    url = value;
    QString error;
    const QImage picture =
        ReadMaterial(qmlContext(this) ? qmlContext(this)->resolvedUrl(value) : value, &error);
    if (!error.isEmpty()) qmlWarning(this) << error;
    (composer.*set)(picture);
    Recompose();
    emit(this->*changed)();
}

void SegmentDisplay::ApplyScheme(std::bitset<kColorCount> keep) {
    TColor before[kColorCount];
    for (int i = 0; i < kColorCount; ++i)
        before[i] = (composer.*kColors[i].get)();
    composer.ApplySchemeColors();
    bool anyChanged = false;
    for (int i = 0; i < kColorCount; ++i) {
        if (keep[i]) (composer.*kColors[i].set)(before[i]);
        anyChanged = anyChanged || (composer.*kColors[i].get)() != before[i];
    }
    if (!anyChanged) return;
    Recompose();
    // Each signal may be the last thing the item does: a slot may delete it.
    const QPointer<SegmentDisplay> alive(this);
    for (int i = 0; i < kColorCount; ++i) {
        const ColorAccess& color = kColors[i];
        if ((composer.*color.get)() == before[i]) continue;
        emit(this->*color.changed)();
        if (!alive) return;
    }
}

void SegmentDisplay::componentComplete() {
    QQuickItem::componentComplete();
    const bool declared = std::exchange(schemeDeclared, false);
    const std::bitset<kColorCount> keep = std::exchange(colorsDeclared, {});
    if (declared) ApplyScheme(keep);
    HoldMinimumInLayout();
}

// --- Size.

void SegmentDisplay::UpdateImplicitSize() {
    // Both sides at once: the box of the turned indicator, never half of an old one.
    const QSize extent = composer.RotatedExtent();
    setImplicitSize(extent.width(), extent.height());
    HoldMinimumInLayout();
}

void SegmentDisplay::HoldMinimumInLayout() {
    // A Qt Quick layout gives an item no least size of its own, and squeezes it to nothing
    // when the row is short, cutting digits without a word. The least size is the layout's
    // attached property, found through the layout's own type so that no layout is loaded
    // where none is used.
    QQuickItem* parent = parentItem();
    if (!parent || !isComponentComplete()) return;
    const QMetaObject* layout = parent->metaObject();
    while (layout && qstrcmp(layout->className(), "QQuickLayout") != 0)
        layout = layout->superClass();
    if (!layout) return;
    QObject* attached =
        qmlAttachedPropertiesObject(this, qmlAttachedPropertiesFunction(this, layout), true);
    if (!attached) return;
    const auto hold = [attached](const char* name, qreal least, qreal& given) {
        // A least size the developer set stands: it is neither the layout's 0 nor ours.
        const qreal now = attached->property(name).toReal();
        if (now != 0 && now != given) return;
        given = least;
        attached->setProperty(name, least);
    };
    hold("minimumWidth", implicitWidth(), minimumGiven.rwidth());
    hold("minimumHeight", implicitHeight(), minimumGiven.rheight());
}

void SegmentDisplay::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) Recompose();
}

void SegmentDisplay::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // A window of its own, or a screen of another density: a picture for its pixels.
    if ((change == ItemSceneChange && data.window) || change == ItemDevicePixelRatioHasChanged)
        Recompose();
    // A disabled display looks disabled.
    if (change == ItemEnabledHasChanged) FollowEnabled();
    if (change == ItemParentHasChanged) HoldMinimumInLayout();
}

// --- Hover.

void SegmentDisplay::setHoverEnabled(bool on) {
    if (on == acceptHoverEvents()) return;
    setAcceptHoverEvents(on);
    if (!on && !SetHovered(false)) return;
    emit hoverEnabledChanged();
}

bool SegmentDisplay::contains(const QPointF& point) const {
    if (containmentMask()) return QQuickItem::contains(point);
    return Shape().contains(QPoint(qFloor(point.x()), qFloor(point.y())));
}

QSize SegmentDisplay::Box() const {
    return QSize(std::max(0, qRound(width())), std::max(0, qRound(height())));
}

qreal SegmentDisplay::Ratio() const {
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

const QRegion& SegmentDisplay::Shape() const {
    if (!shapeStale) return shape;
    // A picture too large to be made has no shape either: nothing of it shows.
    shape = composer.WindowShape(Box(), Ratio());
    shapeStale = false;
    return shape;
}

void SegmentDisplay::hoverEnterEvent(QHoverEvent* event) {
    QQuickItem::hoverEnterEvent(event);
    SetHovered(true);
}

void SegmentDisplay::hoverLeaveEvent(QHoverEvent* event) {
    QQuickItem::hoverLeaveEvent(event);
    SetHovered(false);
}

bool SegmentDisplay::SetHovered(bool on) {
    if (!composer.setMoused(on)) return true;
    // Without a mouse action the picture is the same either way.
    if (composer.MouseAction() != maNone) Recompose();
    // Either signal may be the last thing the item does: a slot may delete it.
    const QPointer<SegmentDisplay> alive(this);
    emit hoveredChanged();
    if (!alive) return false;
    if (on)
        emit mouseEnter();
    else
        emit mouseExit();
    return alive;
}

// --- Composing and showing.

void SegmentDisplay::Recompose() {
    shapeStale = true;
    // Polished once before the next frame, however many writes ask for it.
    polish();
}

void SegmentDisplay::updatePolish() {
    const QSize box = Box();
    const qreal ratio = Ratio();
    QElapsedTimer timer;
    timer.start();
    composer.ComposeDisplay(box, ratio);
    // One that could not be made has none either.
    if (composer.CanvasBitmap().isNull()) {
        shape = QRegion();
        shapeStale = false;
    }
    shown = ShownPicture(composer, Shape());
    shownChanged = true;
    qCDebug(lcSegmentDisplay, "composed %dx%d at %g in %lld us", box.width(), box.height(), ratio,
            qlonglong(timer.nsecsElapsed() / 1000));
    update();
}

QSGNode* SegmentDisplay::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (shown.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // One texel a device pixel: nothing in between to blend.
        node->setFiltering(QSGTexture::Nearest);
        shownChanged = true;
    }
    if (shownChanged) {
        node->setTexture(window()->createTextureFromImage(shown));
        shownChanged = false;
    }
    node->setRect(QRectF(QPointF(), shown.deviceIndependentSize()));
    return node;
}

} // namespace orvex
