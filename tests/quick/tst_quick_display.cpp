// The QML module Orvex.Display as a QML program uses it: the Qt Quick Test scenes tst_*.qml
// beside this file, with `import Orvex.Display` from the build tree, and the widget's own
// pixels to hold the item's to (module KettoraTest, singleton WidgetReference). Widgets need
// QApplication, which Qt Quick Test would not make.

#include "WidgetReference.h"

#include <QApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

  public slots:
    void qmlEngineAvailable(QQmlEngine*) {
        qmlRegisterSingletonInstance("KettoraTest", 1, 0, "WidgetReference", &reference);
    }

  private:
    WidgetReference reference;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "tst_quick_display", QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "tst_quick_display.moc"
