// How the main window and its line present themselves to screen readers.
#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

QAccessibleInterface* WindowRoles(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TFTea"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Qt asks again with each base class name until a factory answers, so a QFrame subclass can
    // arrive here too; the shape test leaves those that draw no line to Qt's own handling.
    if (className == QLatin1String("QFrame")) {
        const QFrame::Shape shape = static_cast<QFrame*>(widget)->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine)
            return new QAccessibleWidget(widget, QAccessible::Separator);
    }
    return nullptr;
}

} // namespace

void InstallWindowAccessibility() {
    // The static's initialiser runs once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(WindowRoles);
        return true;
    }();
    Q_UNUSED(installed);
}
