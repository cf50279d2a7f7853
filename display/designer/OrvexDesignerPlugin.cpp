// The display control as a Qt Designer custom widget (see OrvexDesignerPlugin.h).
#include "OrvexDesignerPlugin.h"

#include <orvex/OrvexLiquidIndicator.h>

#include <QIcon>

OrvexDesignerPlugin::OrvexDesignerPlugin(QObject* parent) : QObject(parent) {}

QString OrvexDesignerPlugin::name() const {
    return QStringLiteral("TOrvexLiquidIndicator");
}

QString OrvexDesignerPlugin::group() const {
    return QStringLiteral("Orvex Display");
}

QString OrvexDesignerPlugin::toolTip() const {
    return QStringLiteral("Segment display");
}

QString OrvexDesignerPlugin::whatsThis() const {
    return QStringLiteral("Shows a short text as seven-segment, nine-segment or 5x7 dot-matrix "
                          "characters inside bevels, turnable by any angle.");
}

QString OrvexDesignerPlugin::includeFile() const {
    return QStringLiteral("orvex/OrvexLiquidIndicator.h");
}

QIcon OrvexDesignerPlugin::icon() const {
    return QIcon(QStringLiteral(":/orvex/designer/orvex-display.png"));
}

bool OrvexDesignerPlugin::isContainer() const {
    return false;
}

QString OrvexDesignerPlugin::domXml() const {
    return QStringLiteral(R"(<ui language="c++">
 <widget class="TOrvexLiquidIndicator" name="orvexLiquidIndicator">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>172</width><height>36</height></rect>
  </property>
 </widget>
</ui>
)");
}

QWidget* OrvexDesignerPlugin::createWidget(QWidget* parent) {
    auto* control = new TOrvexLiquidIndicator(parent);
    // On a form being designed, size, angle and scheme writes show at once.
    control->setDesignMode(true);
    return control;
}

bool OrvexDesignerPlugin::isInitialized() const {
    return FInitialized;
}

void OrvexDesignerPlugin::initialize(QDesignerFormEditorInterface*) {
    FInitialized = true;
}
