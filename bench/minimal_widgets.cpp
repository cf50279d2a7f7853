// The yardstick for kettora's start-up: the least a Qt Widgets program does to show a
// window of the same kind (two buttons and a label). bench/startup.sh starts both.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto* label = new QLabel(QStringLiteral("03:00"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("-")));
    buttons->addWidget(new QPushButton(QStringLiteral("+")));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addLayout(buttons);
    window.show();

    // As in kettora: leave as soon as the first window is up.
    if (qEnvironmentVariableIsSet("KETTORA_QUIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
