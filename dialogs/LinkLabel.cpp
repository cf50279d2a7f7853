// A label that reports a click, for the links of the main window and the About box.
#include "LinkLabel.h"

#include "LinkColor.h"

#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText,
                     parent ? LinkColor(parent->palette(), parent->backgroundRole())
                            : LinkColor(colours));
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) Pressed = true;
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // The release comes here wherever the pointer is, since the press grabbed the mouse.
    const bool over = rect().contains(event->position().toPoint());
    const bool click = Pressed && over;
    Pressed = false;
    if (click) emit clicked();
}
