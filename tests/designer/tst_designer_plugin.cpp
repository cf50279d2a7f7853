// The Designer plugin as Designer uses it: loaded from its file with QPluginLoader, asked for
// its widget box entry, and made to create controls, which work in design mode; and a form
// saved in Designer (examples/dashboard/dashboard.ui), built with uic, as a program loads it.
// ORVEX_DESIGNER_PLUGIN in the environment names another plugin file to load, such as an
// installed one.

#include "OrvexLiquidIndicator_p.h"
#include "ui_dashboard.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

class TestDesignerPlugin : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void loadsAndCreates();
    void writesActAtDesignTime_data();
    void writesActAtDesignTime();
    void propertiesByNameAndEnumeratorName();
    void formBuiltWithUic();

  private:
    std::unique_ptr<TOrvexLiquidIndicator> create(QWidget* parent);
    QPluginLoader loader;
    QDesignerCustomWidgetInterface* plugin = nullptr;
};

void TestDesignerPlugin::initTestCase() {
    const QString path = qEnvironmentVariable("ORVEX_DESIGNER_PLUGIN", ORVEX_DESIGNER_PLUGIN);
    loader.setFileName(path);
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    QVERIFY2(plugin, "the plugin does not offer a custom widget");
    plugin->initialize(nullptr);
    QVERIFY(plugin->isInitialized());
}

std::unique_ptr<TOrvexLiquidIndicator> TestDesignerPlugin::create(QWidget* parent) {
    return std::unique_ptr<TOrvexLiquidIndicator>(
        qobject_cast<TOrvexLiquidIndicator*>(plugin->createWidget(parent)));
}

void TestDesignerPlugin::loadsAndCreates() {
    // The widget box entry: a group of its own, with an icon, and the header a form names.
    QCOMPARE(plugin->name(), QStringLiteral("TOrvexLiquidIndicator"));
    QCOMPARE(plugin->group(), QStringLiteral("Orvex Display"));
    QCOMPARE(plugin->includeFile(), QStringLiteral("orvex/OrvexLiquidIndicator.h"));
    QVERIFY(!plugin->icon().isNull());
    QVERIFY(!plugin->isContainer());
    // The form entry Designer drops names the control's class.
    QXmlStreamReader xml(plugin->domXml());
    while (!xml.atEnd() && !(xml.isStartElement() && xml.name() == QLatin1String("widget")))
        xml.readNext();
    QVERIFY(!xml.hasError());
    QCOMPARE(xml.attributes().value(QLatin1String("class")), plugin->name());

    QWidget form;
    const auto control = create(&form);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &form);
    QVERIFY(control->designMode());
    QVERIFY(!TOrvexLiquidIndicatorPrivate::get(control.get())->Imloaded());
    QCOMPARE(control->size(), QSize(172, 36));
}

// The writes that a loading form holds back act at once on a form being designed.
void TestDesignerPlugin::writesActAtDesignTime_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QSize>("size");              // the control's size afterwards
    QTest::addColumn<orvex::TColor>("backColor"); // its background colour afterwards
    QTest::newRow("angle") << QByteArray("IndicatorAngle") << QVariant(900) << QSize(36, 172)
                           << orvex::TColor(0x00DDDDDD);
    QTest::newRow("width") << QByteArray("IndicatorWidth") << QVariant(200) << QSize(200, 36)
                           << orvex::TColor(0x00DDDDDD);
    QTest::newRow("scheme") << QByteArray("ColorScheme") << QVariant(QStringLiteral("csBlack"))
                            << QSize(172, 36) << orvex::TColor(0x00000000);
}

void TestDesignerPlugin::writesActAtDesignTime() {
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QSize, size);
    QFETCH(orvex::TColor, backColor);
    QWidget form;
    form.resize(400, 400);
    const auto designed = create(&form);
    TOrvexLiquidIndicator coded(&form); // made in code and never loaded: only stores
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    for (TOrvexLiquidIndicator* control : {designed.get(), &coded})
        QVERIFY(control->setProperty(property.constData(), value));
    QCOMPARE(designed->size(), size);
    QCOMPARE(designed->BackColor(), backColor);
    QCOMPARE(coded.size(), QSize(172, 36));
    QCOMPARE(coded.BackColor(), orvex::TColor(0x00DDDDDD));
}

// Designer's property editor shows and writes the published properties by their names, and
// the enumerations by their enumerators' names.
void TestDesignerPlugin::propertiesByNameAndEnumeratorName() {
    QWidget form;
    const auto control = create(&form);
    const QMetaObject* meta = control->metaObject();
    const QMetaProperty kind = meta->property(meta->indexOfProperty("IndicatorKind"));
    QVERIFY(kind.isValid() && kind.isEnumType() && kind.isDesignable());
    QCOMPARE(QByteArray(kind.enumerator().scope()), QByteArray("orvex"));
    QCOMPARE(QByteArray(kind.enumerator().valueToKey(TOrvexLiquidIndicator::ik9segment)),
             QByteArray("ik9segment"));
    QVERIFY(control->setProperty("IndicatorKind", QStringLiteral("ik5x7matrix")));
    QCOMPARE(control->IndicatorKind(), TOrvexLiquidIndicator::ik5x7matrix);
    QVERIFY(control->setProperty("Indicatorstring", QStringLiteral("12:00")));
    QCOMPARE(control->Indicatorstring(), QStringLiteral("12:00"));
    // Colours are plain unsigned numbers to Designer, whatever the colour type is called in
    // C++: it edits them as such and stores them as <UInt> in a form, which reads them back
    // as such a number.
    const QMetaProperty back = meta->property(meta->indexOfProperty("BackColor"));
    QCOMPARE(back.metaType(), QMetaType::fromType<uint>());
    QVERIFY(control->setProperty("BackColor", QVariant(8421504u)));
    QCOMPARE(control->BackColor(), orvex::TColor(0x00808080));
}

// The form's settings reach the program once it calls LoadFinished after setupUi.
void TestDesignerPlugin::formBuiltWithUic() {
    QWidget window;
    Ui::Dashboard ui;
    ui.setupUi(&window);
    for (TOrvexLiquidIndicator* display : {ui.clock, ui.caption, ui.seconds}) {
        QVERIFY(!display->designMode());
        display->LoadFinished();
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(ui.clock->ColorScheme(), TOrvexLiquidIndicator::csBlack);
    QCOMPARE(ui.clock->NumberForeColor(), orvex::TColor(0x00FFFFFF));
    QCOMPARE(ui.clock->SignNumber(), 8);
    QCOMPARE(ui.clock->Indicatorstring(), QStringLiteral("00:00:00"));
    QCOMPARE(ui.caption->IndicatorStyle(), TOrvexLiquidIndicator::isThick);
    QCOMPARE(ui.caption->MouseAction(), TOrvexLiquidIndicator::maColor);
    QCOMPARE(ui.seconds->size(), QSize(40, 120));
    QCOMPARE(QSize(ui.seconds->IndicatorWidth(), ui.seconds->IndicatorHeight()), QSize(120, 40));
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designer_plugin.moc"
