#pragma once

// Stands in for the desktop: whatever the code under test asks to open is recorded here, so no
// browser or mail program ever starts during the tests.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <utility>

class TOpenRecorder : public QObject {
    Q_OBJECT
  public:
    explicit TOpenRecorder(QStringList schemes) : Schemes(std::move(schemes)) {
        for (const QString& scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TOpenRecorder() override {
        for (const QString& scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> Opened;

  public slots:
    void Open(const QUrl& url) { Opened.append(url); }

  private:
    QStringList Schemes;
};
