// The alert shown when the tea is ready: stays on top, takes the foreground, sounds a gong.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class TBitBtn;
class TDesktopNotification;

class TFTea2 : public QDialog {
    Q_OBJECT
  public:
    // Takes its caption from the main window as it is now (idle: title and version).
    explicit TFTea2(const QWidget* mainWindow, QWidget* parent = nullptr);
    ~TFTea2() override;

    QLabel* Image = nullptr;
    QLabel* LMessage = nullptr;
    TBitBtn* BBOK = nullptr;

    // Brings the alert to the foreground, restored if it was minimised; where the window
    // system will not hand over the foreground, it asks for the user's attention instead.
    void ComeForward();

    // How the completion was sounded.
    enum class Sounded { None, Gong, Beep };
    Sounded sounded() const { return SoundedBy; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate(const QWidget* mainWindow);
    void FormShow();
    void Beep();
    void NotifyUnlessForward();

    Sounded SoundedBy = Sounded::None;
    // Whether the alert has been the active window since it appeared; if not within
    // ForegroundWait, a desktop notification stands in for it until it is closed.
    bool CameForward = false;
    QTimer* ForegroundWait = nullptr;
    TDesktopNotification* Notification = nullptr;
};
