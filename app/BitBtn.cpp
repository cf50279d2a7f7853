// The timer's bitmap buttons: glyph and caption spacing, a held Space's repeats, and the step
// buttons' holds.
#include "BitBtn.h"

#include "KeyRepeat.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

void TBitBtn::setSpacing(int spacing) {
    if (Spacing == spacing) return;
    Spacing = spacing;
    update();
}

void TBitBtn::paintEvent(QPaintEvent* event) {
    if (icon().isNull() || text().isEmpty()) {
        QPushButton::paintEvent(event);
        return;
    }
    // The style's own parts (panel, caption, focus frame); only the placing is ours.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize glyph = iconSize();
    const int captionWidth = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    const int left = contents.x() + (contents.width() - glyph.width() - Spacing - captionWidth) / 2;

    QRect glyphRect(QPoint(left, contents.y() + (contents.height() - glyph.height()) / 2), glyph);
    // A pressed button shifts its face, as the style does with the caption.
    if (option.state & (QStyle::State_On | QStyle::State_Sunken))
        glyphRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    icon().paint(&painter, glyphRect, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);

    QStyleOptionButton caption = option;
    caption.icon = QIcon();
    caption.rect =
        QRect(left + glyph.width() + Spacing, contents.y(), captionWidth, contents.height());
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

template <typename Handler> void TBitBtn::HandSpace(QKeyEvent* event, Handler handler) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !IsKeyRepeat(*event)) {
        handler(event);
        return;
    }
    // The button's own rule for a repeat: it neither presses nor clicks.
    QKeyEvent repeat(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                     event->nativeVirtualKey(), event->nativeModifiers(), event->text(), true,
                     event->count());
    handler(&repeat);
    event->setAccepted(repeat.isAccepted());
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    HandSpace(event, [this](QKeyEvent* e) { QPushButton::keyPressEvent(e); });
}

void TBitBtn::keyReleaseEvent(QKeyEvent* event) {
    HandSpace(event, [this](QKeyEvent* e) { QPushButton::keyReleaseEvent(e); });
}

void TStepButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    emit held();
}

void TStepButton::mouseReleaseEvent(QMouseEvent* event) {
    // The repeat stops before the click's own step, so that no repeat step can slip in while
    // that step is shown.
    emit letGo();
    QPushButton::mouseReleaseEvent(event);
}

void TStepButton::contextMenuEvent(QContextMenuEvent* event) {
    event->setAccepted(event->reason() == QContextMenuEvent::Mouse);
}
