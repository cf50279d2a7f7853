// The alert shown when the tea is ready: stays on top, takes the foreground, sounds a gong.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TFTea2 : public QDialog {
    Q_OBJECT
  public:
    // Takes its caption from the main window as it is now (idle: title and version).
    explicit TFTea2(const QWidget* mainWindow, QWidget* parent = nullptr);
    ~TFTea2() override;

    QLabel* Image = nullptr;
    QLabel* LMessage = nullptr;
    QPushButton* BBOK = nullptr;

    // How the completion was sounded.
    enum class Sounded { None, Gong, Beep };
    Sounded sounded() const { return SoundedBy; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormCreate(const QWidget* mainWindow);
    void FormShow();
    void Beep();

    Sounded SoundedBy = Sounded::None;
};
