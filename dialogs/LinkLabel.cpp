// A label that reports a click, for the links of the main window and the About box, and
// presents itself to screen readers as a link that can be opened.
#include "LinkLabel.h"

#include "LinkColor.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

namespace {

// A link with the action that opens it, named by its text.
class TLinkAccessible : public QAccessibleWidget {
  public:
    explicit TLinkAccessible(TLinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text role) const override {
        if (role == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TLinkLabel*>(widget())->text();
        return QAccessibleWidget::text(role);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction())
            emit static_cast<TLinkLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* LinkAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TLinkLabel"))
        return new TLinkAccessible(static_cast<TLinkLabel*>(object));
    return nullptr;
}

void InstallLinkAccessible() {
    QAccessible::installFactory(LinkAccessible);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(InstallLinkAccessible)

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::Link, parent ? LinkColor(parent->palette(), parent->backgroundRole())
                                            : LinkColor(colours));
    setPalette(colours);
    // Drawn in the link colour on whatever background it stands: left to itself, a label
    // draws in the text colour of its background (the button text on a window that shows
    // the button face, as the main window does).
    setForegroundRole(QPalette::Link);
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) Pressed = true;
}

void TLinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click: its first click has opened the address already.
    event->accept();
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
