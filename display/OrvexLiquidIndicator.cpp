// The segment display control as a widget: property writes and their change signals, the
// writes held while loading, the window's size, turn and shape and the size it asks a layout
// for, hover, the posted refresh and painting. What the display looks like is the
// composer's (IndicatorComposer.h).
#include "OrvexLiquidIndicator.h"

#include "OrvexLiquidIndicator_p.h"
#include "PicturePaint.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMetaEnum>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <climits>
#include <cmath>

using namespace orvex;

static_assert(LargestBoxSide == QWIDGETSIZE_MAX);

namespace {

// The refresh the control posts to itself.
class RefreshEvent : public QEvent {
  public:
    explicit RefreshEvent(bool onlyIfChanged)
        : QEvent(TOrvexLiquidIndicatorPrivate::RefreshEventType()), onlyIfChanged(onlyIfChanged) {}
    const bool onlyIfChanged;
};

// Whole pixels: lengths times the ratio, the start rounded down and the end up.
int Down(double v) {
    return int(std::clamp(std::floor(v), double(INT_MIN), double(INT_MAX)));
}
int Up(double v) {
    return int(std::clamp(std::ceil(v), double(INT_MIN), double(INT_MAX)));
}

// A rectangle of one grid in the pixels of another, `scale` of them to one of its own,
// rounded outward. Where the scale is fractional the picture's corner lies on the device
// pixel nearest the control's, up to half a device pixel off: one more pixel each way.
QRect ScaledOutward(const QRect& r, double scale, double margin) {
    return QRect(QPoint(Down((r.left() - margin) * scale), Down((r.top() - margin) * scale)),
                 QPoint(Up((r.right() + 1 + margin) * scale) - 1,
                        Up((r.bottom() + 1 + margin) * scale) - 1));
}

bool Fractional(qreal ratio) {
    return ratio != std::floor(ratio);
}

} // namespace

TOrvexLiquidIndicatorPrivate::TOrvexLiquidIndicatorPrivate(TOrvexLiquidIndicator* q) : q_ptr(q) {}

QEvent::Type TOrvexLiquidIndicatorPrivate::RefreshEventType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TOrvexLiquidIndicator::TOrvexLiquidIndicator(QWidget* parent)
    : QWidget(parent), d_ptr(std::make_unique<TOrvexLiquidIndicatorPrivate>(this)) {
    Q_D(TOrvexLiquidIndicator);
    // Opaque while nothing is transparent: every pixel comes from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The box is the turned indicator's; a layout keeps it unless told otherwise.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(d->composer.IndicatorWidth(), d->composer.IndicatorHeight());
    d->handledSize = size();
    d->announcedIndicator = size();
    d->composer.setPalette(palette());
    d->BoxChanged();
    d->UpdateWindowShape();
    d->ComposeDisplay();
}

TOrvexLiquidIndicator::TOrvexLiquidIndicator(uint numDigits, QWidget* parent)
    : TOrvexLiquidIndicator(parent) {
    if (numDigits > 0) setSignNumber(int(std::min(numDigits, uint(INT_MAX))));
}

TOrvexLiquidIndicator::~TOrvexLiquidIndicator() = default;

void TOrvexLiquidIndicator::BeginLoading() {
    d_func()->loading = true;
}

void TOrvexLiquidIndicator::LoadFinished() {
    Q_D(TOrvexLiquidIndicator);
    d->AdoptPendingResize();
    d->loading = false;
    d->imloaded = true;
    d->composer.BuildMaterialShades(); // a back material stored with the form gets its shades
    d->UpdateWindowShape();
    d->ComposeDisplay();
    update();
    // Held writes may have turned or sized the indicator: its box is what a layout is
    // asked for from now on, though the control keeps the size it has.
    d->BoxChanged();
}

void TOrvexLiquidIndicator::setDesignMode(bool on) {
    d_func()->designing = on;
}

bool TOrvexLiquidIndicator::designMode() const {
    return d_func()->designing;
}

QSize TOrvexLiquidIndicator::sizeHint() const {
    return d_func()->hintBox;
}

QSize TOrvexLiquidIndicator::minimumSizeHint() const {
    return sizeHint();
}

// --- Published properties.

TOrvexLiquidIndicator::TColorScheme TOrvexLiquidIndicator::ColorScheme() const {
    return d_func()->composer.ColorScheme();
}
int TOrvexLiquidIndicator::SignNumber() const {
    return d_func()->composer.SignNumber();
}
int TOrvexLiquidIndicator::IndicatorWidth() const {
    const_cast<TOrvexLiquidIndicatorPrivate*>(d_func())->AdoptPendingResize();
    return d_func()->composer.IndicatorWidth();
}
int TOrvexLiquidIndicator::IndicatorHeight() const {
    const_cast<TOrvexLiquidIndicatorPrivate*>(d_func())->AdoptPendingResize();
    return d_func()->composer.IndicatorHeight();
}
int TOrvexLiquidIndicator::IndicatorAngle() const {
    return d_func()->composer.IndicatorAngle();
}
int TOrvexLiquidIndicator::IndicatorGap() const {
    return d_func()->composer.IndicatorGap();
}
QString TOrvexLiquidIndicator::Indicatorstring() const {
    return d_func()->composer.Indicatorstring();
}
TOrvexLiquidIndicator::TIndicatorKind TOrvexLiquidIndicator::IndicatorKind() const {
    return d_func()->composer.IndicatorKind();
}
TOrvexLiquidIndicator::TBevelKind TOrvexLiquidIndicator::InnerBevel() const {
    return d_func()->composer.InnerBevel();
}
TOrvexLiquidIndicator::TBevelKind TOrvexLiquidIndicator::OuterBevel() const {
    return d_func()->composer.OuterBevel();
}
int TOrvexLiquidIndicator::InnerBevelWidth() const {
    return d_func()->composer.InnerBevelWidth();
}
int TOrvexLiquidIndicator::OuterBevelWidth() const {
    return d_func()->composer.OuterBevelWidth();
}
TColor TOrvexLiquidIndicator::BevelColor() const {
    return d_func()->composer.BevelColor();
}
TColor TOrvexLiquidIndicator::BackColor() const {
    return d_func()->composer.BackColor();
}
TColor TOrvexLiquidIndicator::NumberForeColor() const {
    return d_func()->composer.NumberForeColor();
}
TColor TOrvexLiquidIndicator::NumberForeColor1() const {
    return d_func()->composer.NumberForeColor1();
}
TColor TOrvexLiquidIndicator::NumberBackColor() const {
    return d_func()->composer.NumberBackColor();
}
QColor TOrvexLiquidIndicator::bevelColor() const {
    return QColor(d_func()->composer.Rgb(BevelColor()));
}
QColor TOrvexLiquidIndicator::backColor() const {
    return QColor(d_func()->composer.Rgb(BackColor()));
}
QColor TOrvexLiquidIndicator::numberForeColor() const {
    return QColor(d_func()->composer.Rgb(NumberForeColor()));
}
QColor TOrvexLiquidIndicator::numberForeColor1() const {
    return QColor(d_func()->composer.Rgb(NumberForeColor1()));
}
QColor TOrvexLiquidIndicator::numberBackColor() const {
    return QColor(d_func()->composer.Rgb(NumberBackColor()));
}
TOrvexLiquidIndicator::TIndicatorStyle TOrvexLiquidIndicator::IndicatorStyle() const {
    return d_func()->composer.IndicatorStyle();
}
TOrvexLiquidIndicator::TMouseAction TOrvexLiquidIndicator::MouseAction() const {
    return d_func()->composer.MouseAction();
}
TOrvexLiquidIndicator::TTransparentMode TOrvexLiquidIndicator::TransparentMode() const {
    return d_func()->composer.TransparentMode();
}
QImage TOrvexLiquidIndicator::BackMaterial() const {
    return d_func()->composer.BackMaterial();
}
QImage TOrvexLiquidIndicator::ForeMaterial() const {
    return d_func()->composer.ForeMaterial();
}
QPixmap TOrvexLiquidIndicator::backMaterial() const {
    return QPixmap::fromImage(BackMaterial());
}
QPixmap TOrvexLiquidIndicator::foreMaterial() const {
    return QPixmap::fromImage(ForeMaterial());
}
TOrvexLiquidIndicator::TMaterialShadowMode TOrvexLiquidIndicator::MaterialShadowMode() const {
    return d_func()->composer.MaterialShadowMode();
}
TOrvexLiquidIndicator::TMaterialMode TOrvexLiquidIndicator::MaterialMode() const {
    return d_func()->composer.MaterialMode();
}
TOrvexLiquidIndicator::TMaterialMode TOrvexLiquidIndicator::ForeMaterialMode() const {
    return d_func()->composer.ForeMaterialMode();
}

// --- Property writes: the composer stores and says whether anything changed; the held
// writes wait for loading, the others redraw at once; a change is signalled once the
// control has acted on it.

void TOrvexLiquidIndicator::setSignNumber(int value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setSignNumber(value)) return;
    if (!d->Gated()) {
        d->UpdateWindowShape();
        d->Recompose();
    }
    emit signNumberChanged(value);
}

void TOrvexLiquidIndicator::setIndicatorWidth(int value) {
    Q_D(TOrvexLiquidIndicator);
    d->AdoptPendingResize();
    if (!d->composer.setIndicatorWidth(value)) return;
    if (!d->Gated()) d->ResizeSequence();
    d->announcedIndicator.setWidth(value);
    emit indicatorWidthChanged(value);
}

void TOrvexLiquidIndicator::setIndicatorHeight(int value) {
    Q_D(TOrvexLiquidIndicator);
    d->AdoptPendingResize();
    if (!d->composer.setIndicatorHeight(value)) return;
    if (!d->Gated()) d->ResizeSequence();
    d->announcedIndicator.setHeight(value);
    emit indicatorHeightChanged(value);
}

void TOrvexLiquidIndicator::setIndicatorAngle(int value) {
    Q_D(TOrvexLiquidIndicator);
    d->AdoptPendingResize();
    if (!d->composer.setIndicatorAngle(value)) return;
    if (!d->Gated()) d->RotationSequence();
    emit indicatorAngleChanged(value);
}

void TOrvexLiquidIndicator::setIndicatorGap(int value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setIndicatorGap(value)) return;
    d->Recompose();
    emit indicatorGapChanged(value);
}

void TOrvexLiquidIndicator::setIndicatorstring(const QString& value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setIndicatorstring(value)) return;
    d->shownNumber.Shown(value);
    // The accessible name is the text shown unless the program names the control, and is
    // read when asked for: a screen reader listening is only told that it changed.
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    d->Recompose();
    emit indicatorstringChanged(value);
}

void TOrvexLiquidIndicator::setIndicatorKind(TIndicatorKind value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setIndicatorKind(value)) return;
    d->Recompose();
    emit indicatorKindChanged(value);
}

void TOrvexLiquidIndicator::setInnerBevel(TBevelKind value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setInnerBevel(value)) return;
    d->Recompose();
    emit innerBevelChanged(value);
}

void TOrvexLiquidIndicator::setOuterBevel(TBevelKind value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setOuterBevel(value)) return;
    d->Recompose();
    emit outerBevelChanged(value);
}

void TOrvexLiquidIndicator::setInnerBevelWidth(int value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setInnerBevelWidth(value)) return;
    d->Recompose();
    emit innerBevelWidthChanged(value);
}

void TOrvexLiquidIndicator::setOuterBevelWidth(int value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setOuterBevelWidth(value)) return;
    d->Recompose();
    emit outerBevelWidthChanged(value);
}

void TOrvexLiquidIndicator::setBevelColor(TColor value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setBevelColor(value)) return;
    d->Recompose();
    emit bevelColorChanged(bevelColor());
}

void TOrvexLiquidIndicator::setBackColor(TColor value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setBackColor(value)) return;
    d->Recompose();
    emit backColorChanged(backColor());
}

void TOrvexLiquidIndicator::setNumberForeColor(TColor value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setNumberForeColor(value)) return;
    d->Recompose();
    emit numberForeColorChanged(numberForeColor());
}

void TOrvexLiquidIndicator::setNumberForeColor1(TColor value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setNumberForeColor1(value)) return;
    d->Recompose();
    emit numberForeColor1Changed(numberForeColor1());
}

void TOrvexLiquidIndicator::setNumberBackColor(TColor value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setNumberBackColor(value)) return;
    d->Recompose();
    emit numberBackColorChanged(numberBackColor());
}

void TOrvexLiquidIndicator::setBevelColor(const QColor& value) {
    if (value.isValid()) setBevelColor(QColorToColor(value));
}

void TOrvexLiquidIndicator::setBackColor(const QColor& value) {
    if (value.isValid()) setBackColor(QColorToColor(value));
}

void TOrvexLiquidIndicator::setNumberForeColor(const QColor& value) {
    if (value.isValid()) setNumberForeColor(QColorToColor(value));
}

void TOrvexLiquidIndicator::setNumberForeColor1(const QColor& value) {
    if (value.isValid()) setNumberForeColor1(QColorToColor(value));
}

void TOrvexLiquidIndicator::setNumberBackColor(const QColor& value) {
    if (value.isValid()) setNumberBackColor(QColorToColor(value));
}

void TOrvexLiquidIndicator::setIndicatorStyle(TIndicatorStyle value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setIndicatorStyle(value)) return;
    d->Recompose();
    emit indicatorStyleChanged(value);
}

void TOrvexLiquidIndicator::setMouseAction(TMouseAction value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setMouseAction(value)) return;
    d->Recompose();
    emit mouseActionChanged(value);
}

void TOrvexLiquidIndicator::setTransparentMode(TTransparentMode value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setTransparentMode(value)) return;
    // Transparent modes leave parts unpainted, so what lies beneath must show there.
    setAttribute(Qt::WA_OpaquePaintEvent, value == tmNone);
    d->Recompose();
    emit transparentModeChanged(value);
}

void TOrvexLiquidIndicator::setColorScheme(TColorScheme value) {
    Q_D(TOrvexLiquidIndicator);
    const TColorScheme before = d->composer.ColorScheme();
    // Always stored; while loading, the colours written beside it stay in effect.
    if (!d->composer.setColorScheme(value)) return;
    if (!d->Gated()) {
        const TOrvexLiquidIndicatorPrivate::ColorState colors = d->Colors();
        d->composer.ApplySchemeColors();
        d->PostRefresh();
        if (!d->EmitColorChanges(colors)) return;
    }
    if (value != before) emit colorSchemeChanged(value);
}

void TOrvexLiquidIndicator::setBackMaterial(const QImage& value) {
    Q_D(TOrvexLiquidIndicator);
    // Always taken and drawn again, but signalled only when it is another picture.
    const bool changed = !SameMaterial(d->composer.BackMaterial(), value);
    if (!d->composer.setBackMaterial(value)) return;
    d->Recompose();
    if (changed) emit backMaterialChanged(BackMaterial());
}

void TOrvexLiquidIndicator::setForeMaterial(const QImage& value) {
    Q_D(TOrvexLiquidIndicator);
    // Always taken and drawn again, but signalled only when it is another picture.
    const bool changed = !SameMaterial(d->composer.ForeMaterial(), value);
    if (!d->composer.setForeMaterial(value)) return;
    d->Recompose();
    if (changed) emit foreMaterialChanged(ForeMaterial());
}

void TOrvexLiquidIndicator::setBackMaterial(const QPixmap& value) {
    setBackMaterial(value.toImage());
}

void TOrvexLiquidIndicator::setForeMaterial(const QPixmap& value) {
    setForeMaterial(value.toImage());
}

void TOrvexLiquidIndicator::setMaterialShadowMode(TMaterialShadowMode value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setMaterialShadowMode(value)) return;
    d->Recompose();
    emit materialShadowModeChanged(value);
}

void TOrvexLiquidIndicator::setMaterialMode(TMaterialMode value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setMaterialMode(value)) return;
    d->Recompose();
    emit materialModeChanged(value);
}

void TOrvexLiquidIndicator::setForeMaterialMode(TMaterialMode value) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setForeMaterialMode(value)) return;
    d->Recompose();
    emit foreMaterialModeChanged(value);
}

// --- Numbers.

void TOrvexLiquidIndicatorPrivate::ShowNumber(double number, bool integral) {
    Q_Q(TOrvexLiquidIndicator);
    if (const std::optional<QString> text = shownNumber.Show(
            number, integral, composer.NumberPlace(mode), composer.Indicatorstring()))
        q->setIndicatorstring(*text);
    else
        emit q->overflow();
}

int TOrvexLiquidIndicator::digitCount() const {
    return SignNumber();
}

TOrvexLiquidIndicator::Mode TOrvexLiquidIndicator::mode() const {
    return d_func()->mode;
}

bool TOrvexLiquidIndicator::smallDecimalPoint() const {
    return d_func()->composer.SmallDecimalPoint();
}

double TOrvexLiquidIndicator::value() const {
    return d_func()->shownNumber.Value(Indicatorstring());
}

int TOrvexLiquidIndicator::intValue() const {
    return RoundedToInt(value());
}

bool TOrvexLiquidIndicator::checkOverflow(double num) const {
    return !NumberText(num, d_func()->composer.NumberPlace(d_func()->mode));
}

bool TOrvexLiquidIndicator::checkOverflow(int num) const {
    return !NumberText(num, d_func()->composer.NumberPlace(d_func()->mode));
}

void TOrvexLiquidIndicator::setDigitCount(int numDigits) {
    setSignNumber(numDigits);
}

void TOrvexLiquidIndicator::setMode(Mode mode) {
    Q_D(TOrvexLiquidIndicator);
    if (mode == d->mode || !QMetaEnum::fromType<Mode>().valueToKey(mode)) return;
    d->mode = mode;
    // The number shown is shown again in the new base; a text that is no number stays.
    const QPointer<TOrvexLiquidIndicator> alive(this);
    if (const auto number = d->shownNumber.Again(Indicatorstring()))
        d->ShowNumber(number->value, number->integral);
    if (alive) emit modeChanged(mode);
}

TOrvexLiquidIndicator::SegmentStyle TOrvexLiquidIndicator::segmentStyle() const {
    return d_func()->segmentStyle;
}

void TOrvexLiquidIndicator::setSegmentStyle(SegmentStyle style) {
    Q_D(TOrvexLiquidIndicator);
    if (style == d->segmentStyle || !QMetaEnum::fromType<SegmentStyle>().valueToKey(style)) return;
    d->segmentStyle = style;
    emit segmentStyleChanged(style);
}

void TOrvexLiquidIndicator::setSmallDecimalPoint(bool on) {
    Q_D(TOrvexLiquidIndicator);
    if (!d->composer.setSmallDecimalPoint(on)) return;
    d->Recompose();
    emit smallDecimalPointChanged(on);
}

void TOrvexLiquidIndicator::display(const QString& text) {
    // Displayed as a text, value() is what it reads as, also where a number wrote it.
    d_func()->shownNumber.Forget();
    setIndicatorstring(text);
}

void TOrvexLiquidIndicator::display(int num) {
    d_func()->ShowNumber(num, true);
}

void TOrvexLiquidIndicator::display(double num) {
    d_func()->ShowNumber(num, false);
}

void TOrvexLiquidIndicator::setHexMode() {
    setMode(Hex);
}

void TOrvexLiquidIndicator::setDecMode() {
    setMode(Dec);
}

void TOrvexLiquidIndicator::setOctMode() {
    setMode(Oct);
}

void TOrvexLiquidIndicator::setBinMode() {
    setMode(Bin);
}

// --- Change signals that a write does not emit itself.

TOrvexLiquidIndicatorPrivate::ColorState TOrvexLiquidIndicatorPrivate::Colors() const {
    const SchemeColors numbers{composer.BackColor(), composer.BevelColor(),
                               composer.NumberBackColor(), composer.NumberForeColor(),
                               composer.NumberForeColor1()};
    return {numbers,
            {composer.Rgb(numbers.backColor), composer.Rgb(numbers.bevelColor),
             composer.Rgb(numbers.numberBackColor), composer.Rgb(numbers.numberForeColor),
             composer.Rgb(numbers.numberForeColor1)}};
}

bool TOrvexLiquidIndicatorPrivate::EmitColorChanges(const ColorState& before) {
    Q_Q(TOrvexLiquidIndicator);
    // Each signal may be the last thing the control does: a slot may delete it. And a slot
    // may write a colour itself, so each signal carries the colour as it is then.
    const QPointer<TOrvexLiquidIndicator> alive(q);
    const auto announce = [&](std::size_t index, TColor was,
                              TColor (IndicatorComposer::*get)() const,
                              QColor (TOrvexLiquidIndicator::*color)() const,
                              void (TOrvexLiquidIndicator::*changed)(const QColor&)) {
        if (!alive) return;
        const TColor now = (composer.*get)();
        if (now != was || composer.Rgb(now) != before.shown.at(index))
            emit(q->*changed)((q->*color)());
    };
    announce(0, before.numbers.backColor, &IndicatorComposer::BackColor,
             &TOrvexLiquidIndicator::backColor, &TOrvexLiquidIndicator::backColorChanged);
    announce(1, before.numbers.bevelColor, &IndicatorComposer::BevelColor,
             &TOrvexLiquidIndicator::bevelColor, &TOrvexLiquidIndicator::bevelColorChanged);
    announce(2, before.numbers.numberBackColor, &IndicatorComposer::NumberBackColor,
             &TOrvexLiquidIndicator::numberBackColor,
             &TOrvexLiquidIndicator::numberBackColorChanged);
    announce(3, before.numbers.numberForeColor, &IndicatorComposer::NumberForeColor,
             &TOrvexLiquidIndicator::numberForeColor,
             &TOrvexLiquidIndicator::numberForeColorChanged);
    announce(4, before.numbers.numberForeColor1, &IndicatorComposer::NumberForeColor1,
             &TOrvexLiquidIndicator::numberForeColor1,
             &TOrvexLiquidIndicator::numberForeColor1Changed);
    return alive;
}

void TOrvexLiquidIndicatorPrivate::PostSizeSignals() {
    // The indicator followed a resize from outside. Qt goes on with the control once its
    // resize event is handled, so the signals come from the event loop, after that: a slot
    // may then delete the control. A control deleted before is not signalled for.
    if (sizeSignalsPosted) return;
    sizeSignalsPosted = true;
    QMetaObject::invokeMethod(
        q_func(),
        [this] {
            sizeSignalsPosted = false;
            EmitSizeChanges();
        },
        Qt::QueuedConnection);
}

void TOrvexLiquidIndicatorPrivate::EmitSizeChanges() {
    Q_Q(TOrvexLiquidIndicator);
    // What the signals last said, to the size as it is now; a size written since was
    // signalled by its write.
    const QPointer<TOrvexLiquidIndicator> alive(q);
    if (const int width = composer.IndicatorWidth(); width != announcedIndicator.width()) {
        announcedIndicator.setWidth(width);
        emit q->indicatorWidthChanged(width);
    }
    if (!alive) return;
    if (const int height = composer.IndicatorHeight(); height != announcedIndicator.height()) {
        announcedIndicator.setHeight(height);
        emit q->indicatorHeightChanged(height);
    }
}

void TOrvexLiquidIndicatorPrivate::FollowPalette() {
    Q_Q(TOrvexLiquidIndicator);
    const ColorState before = Colors();
    composer.setPalette(q->palette());
    composer.setEnabled(q->isEnabled());
    // Composes again only where a colour shown changed; a colour that follows the palette
    // has changed its value then.
    Recompose();
    EmitColorChanges(before);
}

// --- The picture's ratio.

void TOrvexLiquidIndicator::setPictureRatio(qreal ratio) {
    Q_D(TOrvexLiquidIndicator);
    if (!(ratio > 0 && std::isfinite(ratio))) ratio = 0;
    if (d->pictureRatio == ratio) return;
    d->pictureRatio = ratio;
    d->Recompose();
}

qreal TOrvexLiquidIndicator::PictureRatio() const {
    Q_D(const TOrvexLiquidIndicator);
    return d->pictureRatio > 0 ? d->pictureRatio : devicePixelRatioF();
}

QSize TOrvexLiquidIndicatorPrivate::PictureSize() const {
    Q_Q(const TOrvexLiquidIndicator);
    return IndicatorComposer::PictureSize(q->size(), q->PictureRatio());
}

// --- Composing and the posted refresh.

void TOrvexLiquidIndicatorPrivate::ComposeDisplay() {
    Q_Q(TOrvexLiquidIndicator);
    composer.ComposeDisplay(q->size(), q->PictureRatio());
}

void TOrvexLiquidIndicatorPrivate::Recompose() {
    AdoptPendingResize();
    ComposeDisplay();
    UpdateChanged();
}

void TOrvexLiquidIndicatorPrivate::UpdateChanged() {
    Q_Q(TOrvexLiquidIndicator);
    if (composer.ComposedWhole()) return q->update();
    // Only the cells that changed, in the control's pixels.
    const qreal ratio = composer.ComposedRatio();
    for (const QRect& r : composer.ChangedRects())
        q->update(ratio == 1 ? r : ScaledOutward(r, 1 / ratio, Fractional(ratio) ? 1 : 0));
}

bool TOrvexLiquidIndicatorPrivate::FollowScreenRatio() {
    // A window moved to a screen of another pixel density gets a picture at the new one.
    if (q_func()->PictureRatio() == composer.ComposedRatio()) return false;
    ComposeDisplay();
    return true;
}

void TOrvexLiquidIndicatorPrivate::PostRefresh(bool onlyIfChanged) {
    // One recomposition per post, when the event loop gets to it.
    QCoreApplication::postEvent(q_func(), new RefreshEvent(onlyIfChanged));
}

// --- Window shape, size and rotation.

void TOrvexLiquidIndicatorPrivate::UpdateWindowShape() {
    Q_Q(TOrvexLiquidIndicator);
    // A control without a parent has no window to shape yet.
    if (!q->parentWidget()) return;
    const QRegion shape = composer.WindowShape(q->size(), q->PictureRatio());
    // An empty mask would mean no mask, the whole box shown; a turned indicator that covers
    // no pixel shows none, so its mask is a pixel outside the control.
    q->setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}

void TOrvexLiquidIndicatorPrivate::MoveWindow(QSize size) {
    Q_Q(TOrvexLiquidIndicator);
    AdoptPendingResize(); // a resize by others comes first, with its own sizes
    q->setGeometry(q->x(), q->y(), size.width(), size.height());
    AdoptPendingResize();
}

void TOrvexLiquidIndicatorPrivate::AdoptPendingResize() {
    Q_Q(TOrvexLiquidIndicator);
    // A hidden widget keeps its resize event until it is shown, but every resize must
    // reach the indicator's size at once, shown or not.
    if (!q->testAttribute(Qt::WA_PendingResizeEvent) || q->size() == handledSize) return;
    q->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent e(q->size(), handledSize);
    QCoreApplication::sendEvent(q, &e);
}

void TOrvexLiquidIndicatorPrivate::RestoreRotatedExtent() {
    Q_Q(TOrvexLiquidIndicator);
    // The area the control covered, in the parent's coordinates.
    QRegion old = q->mask().isEmpty() ? QRegion(q->rect()) : q->mask();
    old.translate(q->pos());
    MoveWindow(composer.RotatedExtent());
    if (QWidget* parent = q->parentWidget()) parent->update(old);
}

void TOrvexLiquidIndicatorPrivate::BoxChanged() {
    // The box asked for follows the size and angle written, not a resize from outside:
    // were a layout's resize its own minimum, a layout that grew the control could never
    // shrink it again.
    hintBox = composer.RotatedExtent();
    // A layout that holds the control places it anew at that size.
    q_func()->updateGeometry();
}

void TOrvexLiquidIndicatorPrivate::ResizeSequence() {
    Q_Q(TOrvexLiquidIndicator);
    BoxChanged();
    sequenceFollows = true;
    RestoreRotatedExtent();
    sequenceFollows = false;
    UpdateWindowShape();
    ComposeDisplay();
    if (QWidget* parent = q->parentWidget())
        parent->update();
    else
        q->update();
}

void TOrvexLiquidIndicatorPrivate::RotationSequence() {
    BoxChanged();
    sequenceFollows = true;
    MoveWindow(composer.RotatedExtent());
    sequenceFollows = false;
    UpdateWindowShape();
    Recompose();
}

void TOrvexLiquidIndicator::resizeEvent(QResizeEvent* e) {
    Q_D(TOrvexLiquidIndicator);
    QWidget::resizeEvent(e);
    d->handledSize = e->size();
    // The indicator follows the new box here, but the box the control asks a layout for
    // stays the one written (see BoxChanged). Within a size or turn sequence the window was
    // moved to the indicator's turned extent, or as near to it as a window can be: the
    // indicator keeps the size it was given, and the sequence shapes and composes the window
    // right after, from the same values; doing that here too would only do it twice. The
    // refresh is still posted, to compose what may be written before it comes; it composes
    // nothing when nothing was.
    const bool sequenceFollows = d->sequenceFollows;
    const BoxFollow follow =
        sequenceFollows ? d->composer.BoxFollowing() : d->composer.BoxResized(e->size());
    switch (follow) {
    case BoxFollow::Size:
        // Upright or upside down: the indicator took the window's size.
        if (!sequenceFollows) d->UpdateWindowShape();
        d->PostRefresh(sequenceFollows);
        break;
    case BoxFollow::TurnedSize:
        // On its side: the window's size with width and height swapped.
        if (sequenceFollows) break;
        d->UpdateWindowShape();
        d->Recompose();
        break;
    case BoxFollow::RotatedBack:
        // At any other angle the indicator keeps its size and the window is put back.
        d->RestoreRotatedExtent();
        if (QWidget* parent = parentWidget()) parent->update();
        d->PostRefresh(sequenceFollows);
        break;
    }
    if (follow != BoxFollow::RotatedBack) d->PostSizeSignals();
}

// --- Mouse feedback.

void TOrvexLiquidIndicator::enterEvent(QEnterEvent* e) {
    Q_D(TOrvexLiquidIndicator);
    d->composer.setMoused(true);
    d->PostRefresh();
    QWidget::enterEvent(e);
    if (onMouseEnter) onMouseEnter(this);
    // Qt goes on with the control once it has handled the pointer's arrival, so the signal
    // comes from the event loop, after that (and after the refresh posted above): a slot
    // may then delete the control. A control deleted before is not signalled for.
    QMetaObject::invokeMethod(this, &TOrvexLiquidIndicator::mouseEnter, Qt::QueuedConnection);
}

void TOrvexLiquidIndicator::leaveEvent(QEvent* e) {
    Q_D(TOrvexLiquidIndicator);
    d->composer.setMoused(false);
    d->PostRefresh();
    QWidget::leaveEvent(e);
    if (onMouseExit) onMouseExit(this);
    QMetaObject::invokeMethod(this, &TOrvexLiquidIndicator::mouseExit, Qt::QueuedConnection);
}

bool TOrvexLiquidIndicator::event(QEvent* e) {
    Q_D(TOrvexLiquidIndicator);
    if (e->type() != QEvent::Resize) d->AdoptPendingResize();
    if (e->type() == TOrvexLiquidIndicatorPrivate::RefreshEventType()) {
        const auto* refresh = dynamic_cast<const RefreshEvent*>(e);
        if (!(refresh && refresh->onlyIfChanged && d->composer.UpToDate(size(), PictureRatio())))
            d->Recompose();
        return true;
    }
    if (e->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || e->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        if (d->FollowScreenRatio()) update();
    }
    // A control made on its own and handed to a layout or a window later gets its window's
    // shape there: until then it had no window to shape.
    if (e->type() == QEvent::ParentChange) d->UpdateWindowShape();
    const bool handled = QWidget::event(e);
    // The system colours follow the control's palette: its own, its parent's, a style
    // sheet's or the desktop's, whichever changed; and a disabled control looks disabled.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::EnabledChange)
        d->FollowPalette();
    return handled;
}

// --- Painting.

void TOrvexLiquidIndicator::paintEvent(QPaintEvent* e) {
    Q_D(TOrvexLiquidIndicator);
    // Qt 6.4 tells a widget of no density change on its own screen; the picture made for
    // another density is made again before it is shown.
    d->FollowScreenRatio();
    const IndicatorComposer& composed = d->composer;
    const QImage& picture = composed.CanvasBitmap();
    QPainter p(this);
    // Where the picture is not copied, the control shows its own background colour, which
    // follows the parent's unless set otherwise; the window region keeps the parent
    // showing around the turned indicator.
    if (composed.hasClipRGN() || picture.isNull()) p.fillRect(rect(), palette().window());
    if (picture.isNull()) return;
    // Only what is to be repainted is copied, in the picture's pixels: after a new text,
    // the cells that changed. The region's rectangles one by one are far cheaper to copy
    // than a complex clip, and the edges of what shows are as sharp as the picture.
    const qreal ratio = picture.devicePixelRatio();
    QList<QRect> rects;
    for (const QRect& exposed : e->region()) {
        const QRect area =
            ScaledOutward(exposed, ratio, Fractional(ratio) ? 1 : 0) & picture.rect();
        if (!composed.hasClipRGN()) {
            if (!area.isEmpty()) rects.append(area);
            continue;
        }
        for (const QRect& r : composed.ClipRects())
            if (const QRect shown = r & area; !shown.isEmpty()) rects.append(shown);
    }
    PaintPicture(p, picture, rects);
}
