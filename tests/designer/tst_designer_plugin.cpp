// The Designer plugin as Designer uses it: loaded from its file with QPluginLoader, asked for
// its widget box entry, and made to create controls, which work in design mode; and forms
// saved in Designer (examples/dashboard/dashboard.ui and designed.ui here), built with uic as
// a program builds them, which must show what the plugin's controls show of the same form.
// ORVEX_DESIGNER_PLUGIN in the environment names another plugin file to load, such as an
// installed one.

#include "OrvexLiquidIndicator_p.h"
#include "ui_dashboard.h"
#include "ui_designed.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

void HandleRefreshes() {
    QCoreApplication::sendPostedEvents(nullptr, TOrvexLiquidIndicatorPrivate::RefreshEventType());
}

} // namespace

class TestDesignerPlugin : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void loadsAndCreates();
    void writesActAtDesignTime_data();
    void writesActAtDesignTime();
    void propertiesByNameAndEnumeratorName();
    void formsShowWhatDesignerShows_data();
    void formsShowWhatDesignerShows();
    void formsBuiltWithUic();

  private:
    std::unique_ptr<TOrvexLiquidIndicator> create(QWidget* parent);
    QPluginLoader loader_;
    QDesignerCustomWidgetInterface* plugin = nullptr;
};

void TestDesignerPlugin::initTestCase() {
    const QString path = qEnvironmentVariable("ORVEX_DESIGNER_PLUGIN", ORVEX_DESIGNER_PLUGIN);
    loader_.setFileName(path);
    QVERIFY2(loader_.load(), qPrintable(loader_.errorString()));
    plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader_.instance());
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

// Size, angle and scheme writes act at once on a form being designed, as they do on a
// control made in code; only a control that began loading holds them back.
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
    TOrvexLiquidIndicator coded(&form);
    TOrvexLiquidIndicator loading(&form);
    loading.BeginLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    for (TOrvexLiquidIndicator* control : {designed.get(), &coded, &loading})
        QVERIFY(control->setProperty(property.constData(), value));
    for (TOrvexLiquidIndicator* control : {designed.get(), &coded}) {
        QCOMPARE(control->size(), size);
        QCOMPARE(control->BackColor(), backColor);
    }
    QCOMPARE(loading.size(), QSize(172, 36));
    QCOMPARE(loading.BackColor(), orvex::TColor(0x00DDDDDD));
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
    // Designer edits the colours as QColor, with its colour picker, and the materials as
    // pixmaps; the colours as numbers and the materials as QImage, which it would show as a
    // bare number or not at all, are hidden from it, but forms that stored the numbers as
    // <UInt> still write them.
    for (const char* name : {"bevelColor", "backColor", "numberForeColor", "numberForeColor1",
                             "numberBackColor", "backMaterial", "foreMaterial"}) {
        const QMetaProperty p = meta->property(meta->indexOfProperty(name));
        QVERIFY2(p.isDesignable() && p.isWritable(), name);
        QVERIFY2(p.metaType() == QMetaType::fromType<QColor>() ||
                     p.metaType() == QMetaType::fromType<QPixmap>(),
                 name);
    }
    for (const char* name : {"BevelColor", "BackColor", "NumberForeColor", "NumberForeColor1",
                             "NumberBackColor", "BackMaterial", "ForeMaterial"})
        QVERIFY2(!meta->property(meta->indexOfProperty(name)).isDesignable(), name);
    const QMetaProperty back = meta->property(meta->indexOfProperty("BackColor"));
    QCOMPARE(back.metaType(), QMetaType::fromType<uint>());
    QVERIFY(control->setProperty("BackColor", QVariant(8421504u)));
    QCOMPARE(control->BackColor(), orvex::TColor(0x00808080));
    QCOMPARE(control->property("backColor").value<QColor>(), QColor(128, 128, 128));
}

void TestDesignerPlugin::formsShowWhatDesignerShows_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("dashboard") << QStringLiteral(DASHBOARD_FORM);
    QTest::newRow("designed") << QStringLiteral(DESIGNED_FORM);
}

// Each display of a form looks the same on the form in Designer, where the plugin's
// controls take the stored properties by name, and in the program uic builds from it, where
// setupUi writes them with the setters: schemes, colours picked beside them, colours as
// older forms stored them, materials, turned displays, all in a grid.
void TestDesignerPlugin::formsShowWhatDesignerShows() {
    QFETCH(QString, form);
    // Designer's view: the plugin's controls, given the form's properties by name.
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QFileInfo(loader_.fileName()).absolutePath());
    QFile file(form);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<QWidget> designed(loader.load(&file));
    QVERIFY2(designed, qPrintable(loader.errorString()));

    // The program's: built by uic's code.
    QWidget built;
    Ui::Dashboard dashboard;
    Ui::Designed designedForm;
    if (form.endsWith(QLatin1String("dashboard.ui")))
        dashboard.setupUi(&built);
    else
        designedForm.setupUi(&built);

    for (QWidget* window : {designed.get(), &built}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    HandleRefreshes();
    const auto displays = built.findChildren<TOrvexLiquidIndicator*>();
    QVERIFY(displays.size() >= 3);
    for (TOrvexLiquidIndicator* display : displays) {
        auto* shown = designed->findChild<TOrvexLiquidIndicator*>(display->objectName());
        QVERIFY(shown);
        QVERIFY2(shown->designMode() && !display->designMode(), "not the plugin's control");
        QCOMPARE(display->size(), shown->size());
        QCOMPARE(display->grab().toImage(), shown->grab().toImage());
    }
}

// What the program shows of the forms, with no call after setupUi.
void TestDesignerPlugin::formsBuiltWithUic() {
    QWidget window;
    Ui::Designed ui;
    ui.setupUi(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    HandleRefreshes();
    const auto colors = [](orvex::TColorScheme scheme) { return orvex::ColorsOfScheme(scheme); };
    const auto background = [](TOrvexLiquidIndicator* lcd) {
        return lcd->grab().toImage().pixel(5, 18); // in the gap inside the two bevels
    };
    // A scheme alone: its five colours.
    QCOMPARE(ui.schemeOnly->BackColor(), colors(orvex::csOrvex).backColor);
    QCOMPARE(ui.schemeOnly->NumberForeColor(), colors(orvex::csOrvex).numberForeColor);
    QCOMPARE(background(ui.schemeOnly), qRgb(0, 0, 160));
    // A colour picked beside a scheme stands.
    QCOMPARE(ui.schemeAndColour->BackColor(), colors(orvex::csPlasma).backColor);
    QCOMPARE(ui.schemeAndColour->numberForeColor(), QColor(0, 255, 0));
    QCOMPARE(ui.schemeAndColour->size(), QSize(167, 117));
    // An older form's colour number, stored after the scheme, stands too.
    QCOMPARE(ui.olderForm->BackColor(), orvex::TColor(0x000000FF));
    QCOMPARE(ui.olderForm->NumberForeColor(), colors(orvex::csBlack).numberForeColor);
    QCOMPARE(background(ui.olderForm), qRgb(255, 0, 0));
    // A material from the form's resources, tiled.
    QCOMPARE(ui.withMaterial->BackMaterial().size(), QSize(8, 8));
    QCOMPARE(background(ui.withMaterial), ui.withMaterial->BackMaterial().pixel(5, 2));

    QWidget dashboardWindow;
    Ui::Dashboard dashboard;
    dashboard.setupUi(&dashboardWindow);
    for (TOrvexLiquidIndicator* display : {dashboard.clock, dashboard.caption, dashboard.seconds})
        QVERIFY(!display->designMode());
    dashboardWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dashboardWindow));
    QCOMPARE(dashboard.clock->ColorScheme(), TOrvexLiquidIndicator::csBlack);
    QCOMPARE(dashboard.clock->NumberForeColor(), orvex::TColor(0x00FFFFFF));
    QCOMPARE(dashboard.clock->SignNumber(), 8);
    QCOMPARE(dashboard.clock->Indicatorstring(), QStringLiteral("00:00:00"));
    QCOMPARE(dashboard.clock->size(), QSize(280, 64));
    QCOMPARE(dashboard.caption->IndicatorStyle(), TOrvexLiquidIndicator::isThick);
    QCOMPARE(dashboard.caption->MouseAction(), TOrvexLiquidIndicator::maColor);
    QCOMPARE(dashboard.seconds->size(), QSize(40, 120));
    QCOMPARE(QSize(dashboard.seconds->IndicatorWidth(), dashboard.seconds->IndicatorHeight()),
             QSize(120, 40));
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designer_plugin.moc"
