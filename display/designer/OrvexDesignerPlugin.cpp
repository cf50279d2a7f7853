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
    return QStringLiteral("Shows a short text as seven-segment, nine-segment, fourteen-segment "
                          "or 5x7 dot-matrix characters inside bevels, turnable by any angle.");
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
    // The indicator's size is set here, so that the form always stores it: resized on the
    // form, the indicator follows its box, and a form that stored only the box would turn
    // the box's size, not the indicator's, where it also stores an angle.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="TOrvexLiquidIndicator" name="orvexLiquidIndicator">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>172</width><height>36</height></rect>
  </property>
  <property name="IndicatorWidth"><number>172</number></property>
  <property name="IndicatorHeight"><number>36</number></property>
 </widget>
</ui>
)");
}

QWidget* OrvexDesignerPlugin::createWidget(QWidget* parent) {
    auto* control = new TOrvexLiquidIndicator(parent);
    // On a form being designed every write shows at once, even were it loading.
    control->setDesignMode(true);
    return control;
}

bool OrvexDesignerPlugin::isInitialized() const {
    return FInitialized;
}

void OrvexDesignerPlugin::initialize(QDesignerFormEditorInterface*) {
    FInitialized = true;
}
