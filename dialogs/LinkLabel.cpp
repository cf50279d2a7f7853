// A label that reports a click, for the links of the main window and the About box.
#include "LinkLabel.h"

#include <QMouseEvent>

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
