// The private side of TOrvexLiquidIndicator: its composer, which holds the properties and the
// composed picture, and what only a widget has: the held writes while loading, design mode,
// the resize and rotation sequences, the window's shape, the posted refresh, the change
// signals.
//
// Private API of liborvex-display, not installed and with no promise of a stable ABI: the
// tests, orvex-render, the benchmarks and the fuzzers of this tree reach the composed state
// through it.
#pragma once

#include "IndicatorComposer.h"
#include "OrvexColors.h"
#include "OrvexLiquidIndicator.h"

#include <orvex/OrvexDisplayExport.h>

#include "NumberText.h"

#include <QEvent>
#include <QRgb>
#include <QSize>
#include <array>
#include <optional>

class ORVEX_DISPLAY_EXPORT TOrvexLiquidIndicatorPrivate {
    Q_DECLARE_PUBLIC(TOrvexLiquidIndicator)

  public:
    explicit TOrvexLiquidIndicatorPrivate(TOrvexLiquidIndicator* q);

    static TOrvexLiquidIndicatorPrivate* get(TOrvexLiquidIndicator* control) {
        return control->d_func();
    }
    static const TOrvexLiquidIndicatorPrivate* get(const TOrvexLiquidIndicator* control) {
        return control->d_func();
    }
    // The type of the refresh event the control posts to itself.
    static QEvent::Type RefreshEventType();

    // LoadFinished has run.
    bool Imloaded() const { return imloaded; }
    // Writes of the size, the angle, the cell count and the scheme only store their value:
    // between BeginLoading and LoadFinished, unless a designer hosts the control.
    bool Gated() const { return loading && !designing; }
    // The size of the picture the control composes: its size times the picture ratio,
    // rounded.
    QSize PictureSize() const;

    // The properties and everything composed from them.
    orvex::IndicatorComposer composer;

  private:
    void ComposeDisplay();
    void Recompose();
    // Repaints what the last composition changed, in the control's pixels.
    void UpdateChanged();
    // A refresh recomposes when the event loop gets to it; one posted only in case
    // something changed in between composes nothing where nothing did.
    void PostRefresh(bool onlyIfChanged = false);
    bool FollowScreenRatio();
    void UpdateWindowShape();
    void ResizeSequence();
    void RotationSequence();
    void RestoreRotatedExtent();
    void MoveWindow(QSize size);
    void AdoptPendingResize();
    // The size or the angle was written: the box the control asks a layout for is the
    // turned indicator's again.
    void BoxChanged();
    // Emits the change signals of the five colours that differ from the values given; false
    // when a slot deleted the control, which nothing may touch then.
    // A colour has changed where its number or the colour it shows as has.
    struct ColorState {
        orvex::SchemeColors numbers;
        std::array<QRgb, 5> shown; // in the order of SchemeColors
    };
    bool EmitColorChanges(const ColorState& before);
    // Emits the change signals of the indicator's size where it differs from what they
    // last said, from the event loop.
    void PostSizeSignals();
    void EmitSizeChanges();
    ColorState Colors() const;
    // display(int) (integral) or display(double).
    void ShowNumber(double number, bool integral);
    // The palette and the enabled state the picture is composed with follow the control's.
    void FollowPalette();

    TOrvexLiquidIndicator* const q_ptr;
    bool imloaded = false;
    bool loading = false;
    bool designing = false;
    qreal pictureRatio = 0;   // 0: the screen's
    QSize handledSize;        // the size the last resize event gave
    QSize hintBox;            // the size hint: the turned box of the size and angle written
    QSize announcedIndicator; // the indicator's size as its change signals last said
    bool sizeSignalsPosted = false;
    TOrvexLiquidIndicator::Mode mode = TOrvexLiquidIndicator::Dec;
    TOrvexLiquidIndicator::SegmentStyle segmentStyle = TOrvexLiquidIndicator::Filled;
    orvex::ShownNumber shownNumber;
    // A size or turn sequence is moving the window, and gives it its shape and picture
    // right after: the resize handler leaves both to it.
    bool sequenceFollows = false;
};
