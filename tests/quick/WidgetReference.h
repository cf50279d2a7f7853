// What the widget shows for a set of SegmentDisplay properties, for the QML tests to hold the
// item's pixels to, and a count of the item's compositions.
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QVariantMap>

// Registered for the tests as the singleton WidgetReference of module KettoraTest.
class WidgetReference : public QObject {
    Q_OBJECT

  public:
    // Sets up a widget with the same properties (QML's names and values; colorScheme first,
    // as a declaration sorts it), on a parent of the colour that lies beneath the item, with
    // the pointer over it when hovered. Compares the item's pixels in its window, as that
    // window shows them now, with the parent's pixels around the widget: "" when they are the
    // same, else how many differ and where the first is.
    Q_INVOKABLE QString differences(QQuickItem* item, const QVariantMap& properties,
                                    const QColor& beneath, bool hovered) const;
    // Counts the pictures SegmentDisplays compose from now on, as their log tells of them
    // (a test's own message handler would otherwise take the log).
    Q_INVOKABLE void countCompositions();
    Q_INVOKABLE int compositions() const;
    // The widget's enumerators that the display does not name as the widget's with an
    // upper-case first letter and the widget's value, and the other way round.
    Q_INVOKABLE QStringList unmatchedEnumerators(QQuickItem* display) const;
    // Deletes the item there and then, from a slot connected to its signal `name`, as a
    // C++ program may; deletions() counts the items deleted so.
    Q_INVOKABLE bool deleteOnSignal(QQuickItem* item, const QString& name);
    Q_INVOKABLE int deletions() const { return deleted; }

  private slots:
    void deleteSender();

  private:
    int deleted = 0;
};
