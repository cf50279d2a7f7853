// How the segment display presents itself to screen readers: as static text, whose text is
// the indicator string, read through the text interface as well as by name. Installed when
// the library is loaded, so that every program that shows the control gets it.
#include "OrvexLiquidIndicator.h"

#include <QAccessibleWidget>

namespace {

class TIndicatorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TIndicatorAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text role) const override {
        // The name is the text shown, unless the program that uses the control names it.
        if (role == QAccessible::Name && widget()->accessibleName().isEmpty()) return Shown();
        return QAccessibleWidget::text(role);
    }

    // The text interface: read-only text with no caret and no selection.
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Shown().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

  private:
    QString Shown() const {
        return static_cast<const TOrvexLiquidIndicator*>(object())->Indicatorstring();
    }
};

QAccessibleInterface* IndicatorAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TOrvexLiquidIndicator") && object && object->isWidgetType())
        return new TIndicatorAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void InstallIndicatorAccessible() {
    QAccessible::installFactory(IndicatorAccessible);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(InstallIndicatorAccessible)
