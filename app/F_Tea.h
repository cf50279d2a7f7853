// The main timer window: the display, the step buttons, Start and Stop, the web label, and
// the menu of teas.
#pragma once

#include "DesktopServices.h"

#include <QWidget>

class QActionGroup;
class QMenu;
class QPushButton;
class QLabel;
class QFrame;
class QTimer;
class TOrvexLiquidIndicator;
class TFTea2;
class TBitBtn;
class TStepButton;

class TFTea : public QWidget {
    Q_OBJECT
  public:
    // args are the program's parameters (args[0] the program); separator is the locale's
    // time separator, taken once at start; teaSecs is the time of the tea the command line
    // named (--tea), for this run only as a time given there is, or 0.
    TFTea(const QStringList& args, QChar separator, quint32 teaSecs = 0, QWidget* parent = nullptr);
    ~TFTea() override;

    // The alert shown at the end of a countdown; created after this window, because it
    // copies this window's caption.
    void setAlert(TFTea2* alert) { FTea2 = alert; }

    // Stores the preset if this run changed it, unless the command line gave this run its time:
    // whenever a change of it ends, and at exit. A run that changed nothing writes nothing, so
    // that another timer's newer choice stays.
    void StorePreset() const;

    quint32 presetSecs() const { return PresetSecs; }
    bool running() const { return Running; }
    int cmdLinePreset() const { return CmdLinePreset; }

    TOrvexLiquidIndicator* LCD = nullptr;
    TStepButton* BBInc = nullptr;
    TStepButton* BBDec = nullptr;
    TBitBtn* BBStart = nullptr;
    TBitBtn* BBStop = nullptr;
    QLabel* LWeb = nullptr;
    QFrame* Bevel = nullptr;
    QTimer* Timer = nullptr;
    QTimer* TimerBtn = nullptr;

  public slots:
    void BBStartClick();
    void BBStopClick();
    void BBIncClick();
    void BBDecClick();
    void TimerTimer();
    void TimerBtnTimer();
    void LWebClick();
    // Opens the dialog of the list of teas over the window; OK stores the list.
    void EditTeas();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void FormCreate();
    void FormDestroy();
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void WMAutoStart(int wParam, int lParam);
    void ShowTime(quint32 secs);
    void IncPreset();
    void DecPreset();
    // A step's new preset: shown, and to be stored.
    void SetPreset(quint32 secs);
    void StepButtonDown(TStepButton* button);
    void StepButtonUp();
    // Stores the preset if a step changed it since it was last stored this way.
    void StoreChange();
    // The menu of teas, as the stored list stands now, at `at` (global). Offered, as the steps
    // are, only while no countdown runs.
    void PopUpTeaMenu(const QPoint& at);
    // A tea chosen from the menu: its time is the preset, shown and stored as a step's.
    void ChooseTea(quint32 secs);

    QStringList Args;
    QChar TimeSeparator;
    QString VersionText;
    quint32 PresetSecs = 180;
    bool Running = false;
    qint64 StartTick = 0;
    TStepButton* PressedButton = nullptr;
    TStepButton* RepeatButton = nullptr;
    int CmdLinePreset = 0;
    quint32 TeaSecs = 0;
    bool AutoStartPosted = false;
    bool KeyRepeated = false; // a held key stepped the preset more than once
    bool Unstored = false;    // a step changed the preset since StoreChange last stored it
    bool Changed = false;     // a step changed the preset in this run
    TFTea2* FTea2 = nullptr;
    QMenu* TeaMenu = nullptr;
    QActionGroup* TeaChoices = nullptr;
    // The countdown on the program's icon in the task bar or dock.
    TLauncherEntry Launcher;
};
