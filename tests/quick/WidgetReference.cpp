// The widget's pixels for a SegmentDisplay's properties (see WidgetReference.h).
#include "WidgetReference.h"

#include "OrvexLiquidIndicator_p.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QQmlFile>
#include <QQuickWindow>
#include <QWidget>

namespace {

// Shared by the message handler and every WidgetReference, because a Qt message handler is a plain
// function with no object to hold state. The count only grows, so a test has to compare the values
// before and after a step.
int composed = 0;
QtMessageHandler previousHandler = nullptr;

// Takes a matching message out of the log and counts it; everything else goes on to the handler
// that was installed before.
void CountCompositions(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtDebugMsg && qstrcmp(context.category, "orvex.display.quick") == 0 &&
        text.startsWith(QLatin1String("composed"))) {
        ++composed;
        return;
    }
    previousHandler(type, context, text);
}

// The widget's name of a QML property: the first letter upper-case, and the text's own.
QByteArray WidgetName(const QString& qmlName) {
    // The general rule would give "IndicatorString", which is not how the widget spells it.
    if (qmlName == QLatin1String("indicatorString")) return "Indicatorstring";
    QByteArray name = qmlName.toLatin1();
    name[0] = char(QChar::toUpper(name[0]));
    return name;
}

// The value as the widget's property of that type takes it: a material as the picture its URL
// names, a colour as $00BBGGRR where the widget does not take a QColor.
QVariant WidgetValue(const QVariant& value, QMetaType widgetType) {
    // The widget's property type picks the conversion, not the type of the QML value.
    if (widgetType == QMetaType::fromType<QImage>())
        return QImage(QQmlFile::urlToLocalFileOrQrc(value.toUrl()));
    if (widgetType == QMetaType::fromType<QPixmap>())
        return QPixmap(QQmlFile::urlToLocalFileOrQrc(value.toUrl()));
    if (value.metaType() == QMetaType::fromType<QColor>() &&
        widgetType != QMetaType::fromType<QColor>()) {
        const QColor c = value.value<QColor>();
        // Red goes in the lowest byte and alpha is dropped: #FF8000 becomes 0xFF | 0x80 << 8 | 0 =
        // 0x0080FF.
        return QVariant::fromValue(orvex::TColor(c.red() | c.green() << 8 | c.blue() << 16));
    }
    return value;
}

} // namespace

QString WidgetReference::differences(QQuickItem* item, const QVariantMap& properties,
                                     const QColor& beneath, bool hovered) const {
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, beneath);
    parent.setPalette(palette);
    auto* lcd = new TOrvexLiquidIndicator(&parent);
    lcd->LoadFinished();
    QStringList names = properties.keys();
    // A QVariantMap's keys come sorted by name, so any name before "c" would otherwise be written
    // ahead of colorScheme.
    if (names.removeAll(QStringLiteral("colorScheme")))
        names.prepend(QStringLiteral("colorScheme"));
    for (const QString& name : names) {
        const QMetaObject* meta = lcd->metaObject();
        // An unknown name gives index -1 and an invalid property, whose write() fails, so it ends
        // in the message below too.
        const QMetaProperty property = meta->property(meta->indexOfProperty(WidgetName(name)));
        if (!property.write(lcd, WidgetValue(properties.value(name), property.metaType())))
            return QStringLiteral("the widget takes no %1").arg(name);
    }
    if (hovered) {
        const QPointF inside(lcd->width() / 2.0, lcd->height() / 2.0);
        QEnterEvent enter(inside, inside, inside);
        QCoreApplication::sendEvent(lcd, &enter);
    }
    // No event loop runs between the writes above and the grab, so refreshes still posted are
    // delivered here.
    QCoreApplication::sendPostedEvents(nullptr, TOrvexLiquidIndicatorPrivate::RefreshEventType());
    parent.resize(lcd->size());
    QImage widget = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // At a ratio of 2, drawImage() below would otherwise draw the picture at half its pixel size.
    widget.setDevicePixelRatio(1); // compared pixel for pixel

    const qreal ratio = item->window()->effectiveDevicePixelRatio();
    const QRectF place = item->mapRectToScene(item->boundingRect());
    // Scene coordinates are in item pixels, the grabbed window in device pixels: at ratio 1.5, x =
    // 10 becomes 15 and a width of 101 becomes 152.
    const QRect devicePlace(qRound(place.x() * ratio), qRound(place.y() * ratio),
                            qRound(place.width() * ratio), qRound(place.height() * ratio));
    const QImage shown =
        item->window()->grabWindow().copy(devicePlace).convertToFormat(QImage::Format_RGB32);
    if (shown.width() < widget.width() || shown.height() < widget.height())
        return QStringLiteral("the item shows %1x%2 pixels, the widget %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(widget.width())
            .arg(widget.height());
    // A larger item holds the widget's picture centred, as the display centres its indicator:
    // in item pixels, where its shape is worked out, so that an odd margin puts the picture on
    // a whole item pixel at any ratio.
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(beneath);
    const QSize box = place.size().toSize();
    // The margin is halved as an integer before scaling: 5 spare item pixels at ratio 2 give 2 * 2
    // = 4 device pixels, not 5. The temporary painter ends with this statement, before expected is
    // read.
    QPainter(&expected).drawImage(qRound((box.width() - lcd->width()) / 2 * ratio),
                                  qRound((box.height() - lcd->height()) / 2 * ratio), widget);
    int different = 0;
    QString first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
            // The scan goes row by row, so the first difference is the leftmost one in the topmost
            // differing row.
            if (different++ == 0)
                first = QStringLiteral("(%1, %2): %3, the widget %4")
                            .arg(x)
                            .arg(y)
                            .arg(shown.pixel(x, y), 8, 16)
                            .arg(expected.pixel(x, y), 8, 16);
        }
    return different == 0
               ? QString()
               : QStringLiteral("%1 pixels differ, the first at %2").arg(different).arg(first);
}

void WidgetReference::countCompositions() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvex.display.quick.debug=true"));
    const QtMessageHandler current = qInstallMessageHandler(CountCompositions);
    // On a second call the handler returned is CountCompositions itself; keeping it would make the
    // handler call itself without end.
    if (current != CountCompositions) previousHandler = current;
}

int WidgetReference::compositions() const {
    return composed;
}

QStringList WidgetReference::unmatchedEnumerators(QQuickItem* display) const {
    QStringList unmatched;
    const QMetaObject& widget = orvex::staticMetaObject;
    const QMetaObject* item = display->metaObject();
    for (int i = 0; i < widget.enumeratorCount(); ++i) {
        const QMetaEnum ours = widget.enumerator(i);
        // TIndicatorKind is the display's IndicatorKind.
        const QByteArray name = QByteArray(ours.name()).mid(1);
        // An enumeration the display lacks is reported once by name, and its keys are skipped.
        const QMetaEnum theirs = item->enumerator(item->indexOfEnumerator(name));
        if (!theirs.isValid()) {
            unmatched << QString::fromLatin1(name);
            continue;
        }
        for (int k = 0; k < ours.keyCount(); ++k) {
            QByteArray key = ours.key(k);
            key[0] = char(QChar::toUpper(key[0]));
            bool ok = false;
            // keyToValue() returns -1 for an unknown key, so ok tells that apart from an
            // enumerator whose value is -1.
            if (theirs.keyToValue(key, &ok) != ours.value(k) || !ok)
                unmatched << QString::fromLatin1(name + "::" + key);
        }
        // The loop above looks up only the widget's keys; an extra one on the display shows just
        // in the count.
        if (theirs.keyCount() != ours.keyCount())
            unmatched << QStringLiteral("%1 has %2 enumerators")
                             .arg(QString::fromLatin1(name))
                             .arg(theirs.keyCount());
    }
    return unmatched;
}

bool WidgetReference::deleteOnSignal(QQuickItem* item, const QString& name) {
    const QMetaObject* mo = item->metaObject();
    // The signal is known only by name at run time, so both ends are connected as QMetaMethods.
    // The slot takes no arguments and so fits any signal.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("deleteSender()"));
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // Only the name is compared, inherited signals included, and the first match is connected;
        // the result is whether that connection was made.
        if (m.methodType() == QMetaMethod::Signal && m.name() == name.toUtf8())
            return connect(item, m, this, slot);
    }
    return false;
}

void WidgetReference::deleteSender() {
    ++deleted;
    // sender() is valid only while a signal is running this slot, so the item is destroyed in the
    // middle of its own emission.
    delete sender();
}
