// The API reference's page for the QML type, display/doc/SegmentDisplay.md, held to the type
// as QML sees it, SegmentDisplay's meta-object: each property is a heading "name : type"
// under Properties (read-only ones marked) whose text names its change signal; each
// enumeration a heading under Enumerations listing every enumerator as
// `SegmentDisplay.Name`; each method and each signal that is no property's change signal a
// heading with its QML signature under Methods or Signals. The page names nothing the type
// does not have, and the QML it shows loads.

#include <QFile>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// The page's level-2 sections by title, each with its level-3 headings and the text under
// each; and the QML code blocks. Fenced code is no heading.
struct Page {
    QMap<QString, QMap<QString, QString>> sections;
    QString text;
    QStringList qmlExamples;
};

QString HeadingText(QString line) {
    // A Doxygen label at the end, "{#name}", is no part of the heading.
    line.remove(QRegularExpression(QStringLiteral("\\s*\\{#[\\w-]+\\}\\s*$")));
    return line.trimmed();
}

Page ReadPage(const QString& path) {
    Page page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return page;
    page.text = QString::fromUtf8(file.readAll());
    QString section;
    QString heading;
    QString fence;
    QString code;
    for (const QString& line : page.text.split(u'\n')) {
        if (line.startsWith(QLatin1String("```"))) {
            if (fence.isNull()) {
                fence = line.mid(3).trimmed();
                code.clear();
            } else {
                if (fence == QLatin1String("qml")) page.qmlExamples << code;
                fence = QString();
            }
            continue;
        }
        if (!fence.isNull()) {
            code += line + u'\n';
            continue;
        }
        if (line.startsWith(QLatin1String("## "))) {
            section = HeadingText(line.mid(3));
            heading.clear();
            page.sections[section];
        } else if (line.startsWith(QLatin1String("### "))) {
            heading = HeadingText(line.mid(4));
            page.sections[section][heading];
        } else if (!heading.isEmpty()) {
            page.sections[section][heading] += line + u'\n';
        }
    }
    return page;
}

// The name QML gives a C++ type of the item's interface; for one this test does not know
// yet, its C++ name after a '?', which the tests report.
QString QmlType(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Void:
        return QStringLiteral("void");
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
        return QStringLiteral("int");
    case QMetaType::Double:
        return QStringLiteral("real");
    case QMetaType::QString:
        return QStringLiteral("string");
    case QMetaType::QColor:
        return QStringLiteral("color");
    case QMetaType::QUrl:
        return QStringLiteral("url");
    default:
        break;
    }
    // An enumeration of the item's: by its own name.
    if (type.flags() & QMetaType::IsEnumeration)
        return QString::fromLatin1(type.name()).section(QStringLiteral("::"), -1);
    return u'?' + QString::fromLatin1(type.name());
}

// A heading with a type this test cannot name in QML.
bool Unnamed(const QString& heading) {
    return heading.contains(u'?');
}

// A method's heading: "name(type parameter, …)", with the return type in front of a method
// that returns one.
QString Signature(const QMetaMethod& method) {
    QStringList parameters;
    for (int i = 0; i < method.parameterCount(); ++i)
        parameters << QmlType(method.parameterMetaType(i)) + u' ' +
                          QString::fromLatin1(method.parameterNames().at(i));
    QString signature = QStringLiteral("%1(%2)").arg(QString::fromLatin1(method.name()),
                                                     parameters.join(QStringLiteral(", ")));
    if (method.returnMetaType().id() != QMetaType::Void)
        signature.prepend(QmlType(method.returnMetaType()) + u' ');
    return signature;
}

QString PropertyHeading(const QMetaProperty& property) {
    const QString type = property.isEnumType()
                             ? QString::fromLatin1(property.enumerator().enumName())
                             : QmlType(property.metaType());
    return QStringLiteral("%1 : %2%3")
        .arg(QString::fromLatin1(property.name()), type,
             property.isWritable() ? QString() : QStringLiteral(" [read-only]"));
}

const auto kProperties = QStringLiteral("Properties");
const auto kEnumerations = QStringLiteral("Enumerations");
const auto kMethods = QStringLiteral("Methods");
const auto kSignals = QStringLiteral("Signals");

} // namespace

class TestQuickReference : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void everyPropertyIsListed_data();
    void everyPropertyIsListed();
    void everyEnumerationIsListed_data();
    void everyEnumerationIsListed();
    void everyMethodAndSignalIsListed_data();
    void everyMethodAndSignalIsListed();
    void thePageListsNothingElse();
    void theExamplesLoad_data();
    void theExamplesLoad();

  private:
    // SegmentDisplay's own part of its meta-object, as the QML engine made the item.
    const QMetaObject* type = nullptr;
    QQmlEngine engine;
    std::unique_ptr<QObject> item;
    Page page;

    // Whether the signal is a property's change signal, which the property's text names.
    bool IsChangeSignal(const QMetaMethod& method) const;
    QStringList MethodHeadings(QMetaMethod::MethodType kind) const;
};

void TestQuickReference::initTestCase() {
    page = ReadPage(QStringLiteral(REFERENCE_PAGE));
    QVERIFY2(!page.text.isEmpty(), REFERENCE_PAGE);
    QQmlComponent component(&engine);
    component.setData("import Orvex.Display\nSegmentDisplay {}\n", QUrl());
    item.reset(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    for (type = item->metaObject(); type; type = type->superClass())
        if (qstrcmp(type->className(), "orvex::SegmentDisplay") == 0) break;
    QVERIFY(type);
    for (const QString& section : {kProperties, kEnumerations, kMethods, kSignals})
        QVERIFY2(page.sections.contains(section), qPrintable(section));
}

bool TestQuickReference::IsChangeSignal(const QMetaMethod& method) const {
    for (int i = type->propertyOffset(); i < type->propertyCount(); ++i)
        if (type->property(i).notifySignal() == method) return true;
    return false;
}

QStringList TestQuickReference::MethodHeadings(QMetaMethod::MethodType kind) const {
    QStringList headings;
    for (int i = type->methodOffset(); i < type->methodCount(); ++i) {
        const QMetaMethod method = type->method(i);
        if (method.access() != QMetaMethod::Public) continue;
        const bool isSignal = method.methodType() == QMetaMethod::Signal;
        if (isSignal != (kind == QMetaMethod::Signal) || (isSignal && IsChangeSignal(method)))
            continue;
        headings << Signature(method);
    }
    return headings;
}

void TestQuickReference::everyPropertyIsListed_data() {
    QTest::addColumn<int>("index");
    for (int i = type->propertyOffset(); i < type->propertyCount(); ++i)
        QTest::newRow(type->property(i).name()) << i;
}

void TestQuickReference::everyPropertyIsListed() {
    QFETCH(int, index);
    const QMetaProperty property = type->property(index);
    const QString heading = PropertyHeading(property);
    QVERIFY2(!Unnamed(heading),
             qPrintable(heading + QStringLiteral(": add the type to QmlType()")));
    const QMap<QString, QString>& properties = page.sections.value(kProperties);
    QVERIFY2(properties.contains(heading),
             qPrintable(QStringLiteral("no heading \"%1\"").arg(heading)));
    if (property.hasNotifySignal()) {
        const QString signal = u'`' + Signature(property.notifySignal()) + u'`';
        QVERIFY2(properties.value(heading).contains(signal),
                 qPrintable(QStringLiteral("its text does not name %1").arg(signal)));
    }
}

void TestQuickReference::everyEnumerationIsListed_data() {
    QTest::addColumn<int>("index");
    for (int i = type->enumeratorOffset(); i < type->enumeratorCount(); ++i)
        QTest::newRow(type->enumerator(i).name()) << i;
}

void TestQuickReference::everyEnumerationIsListed() {
    QFETCH(int, index);
    const QMetaEnum enumeration = type->enumerator(index);
    const QString name = QString::fromLatin1(enumeration.name());
    const QMap<QString, QString>& enumerations = page.sections.value(kEnumerations);
    QVERIFY2(enumerations.contains(name),
             qPrintable(QStringLiteral("no heading \"%1\"").arg(name)));
    for (int k = 0; k < enumeration.keyCount(); ++k) {
        const QString key = QStringLiteral("`SegmentDisplay.%1`").arg(enumeration.key(k));
        QVERIFY2(enumerations.value(name).contains(key), qPrintable(key));
    }
}

void TestQuickReference::everyMethodAndSignalIsListed_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("heading");
    for (const QString& heading : MethodHeadings(QMetaMethod::Method))
        QTest::addRow("method %s", qPrintable(heading)) << kMethods << heading;
    for (const QString& heading : MethodHeadings(QMetaMethod::Signal))
        QTest::addRow("signal %s", qPrintable(heading)) << kSignals << heading;
}

void TestQuickReference::everyMethodAndSignalIsListed() {
    QFETCH(QString, section);
    QFETCH(QString, heading);
    QVERIFY2(!Unnamed(heading),
             qPrintable(heading + QStringLiteral(": add the type to QmlType()")));
    QVERIFY2(page.sections.value(section).contains(heading),
             qPrintable(QStringLiteral("no heading \"%1\" under %2").arg(heading, section)));
}

// What the page lists is there: a property, enumeration, method or signal it has a heading
// for, and every enumerator it names anywhere.
void TestQuickReference::thePageListsNothingElse() {
    QStringList properties;
    for (int i = type->propertyOffset(); i < type->propertyCount(); ++i)
        properties << PropertyHeading(type->property(i));
    QStringList enumerations;
    QStringList keys;
    for (int i = type->enumeratorOffset(); i < type->enumeratorCount(); ++i) {
        const QMetaEnum enumeration = type->enumerator(i);
        enumerations << QString::fromLatin1(enumeration.name());
        for (int k = 0; k < enumeration.keyCount(); ++k)
            keys << QString::fromLatin1(enumeration.key(k));
    }
    const QMap<QString, QStringList> listed{
        {kProperties, properties},
        {kEnumerations, enumerations},
        {kMethods, MethodHeadings(QMetaMethod::Method)},
        {kSignals, MethodHeadings(QMetaMethod::Signal)},
    };
    for (auto section = listed.begin(); section != listed.end(); ++section)
        for (const QString& heading : page.sections.value(section.key()).keys())
            QVERIFY2(section.value().contains(heading),
                     qPrintable(QStringLiteral("%1: \"%2\" is no member of the type")
                                    .arg(section.key(), heading)));
    static const QRegularExpression named(QStringLiteral("\\bSegmentDisplay\\.(\\w+)"));
    for (const QRegularExpressionMatch& match : named.globalMatch(page.text))
        QVERIFY2(keys.contains(match.captured(1)),
                 qPrintable(QStringLiteral("no enumerator %1").arg(match.captured(1))));
}

void TestQuickReference::theExamplesLoad_data() {
    QTest::addColumn<QString>("qml");
    QVERIFY(!page.qmlExamples.isEmpty());
    for (qsizetype i = 0; i < page.qmlExamples.size(); ++i)
        QTest::addRow("example %lld", qlonglong(i + 1)) << page.qmlExamples.at(i);
}

// Each loads without an error or a warning, and makes its display.
void TestQuickReference::theExamplesLoad() {
    QFETCH(QString, qml);
    QList<QQmlError> warnings;
    engine.setOutputWarningsToStandardError(false);
    const auto collect = connect(&engine, &QQmlEngine::warnings,
                                 [&](const QList<QQmlError>& more) { warnings << more; });
    QQmlComponent component(&engine);
    component.setData(qml.toUtf8(), QUrl::fromLocalFile(QStringLiteral(REFERENCE_PAGE)));
    std::unique_ptr<QObject> example(component.create());
    disconnect(collect);
    QVERIFY2(example, qPrintable(component.errorString()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    bool hasDisplay = example->inherits("orvex::SegmentDisplay");
    for (const QObject* child : example->findChildren<QObject*>())
        hasDisplay = hasDisplay || child->inherits("orvex::SegmentDisplay");
    QVERIFY(hasDisplay);
}

QTEST_MAIN(TestQuickReference)
#include "tst_quick_reference.moc"
