#include "F_Tea.h"

#include "About.h"
#include "Accessibility.h"
#include "BitBtn.h"
#include "Countdown.h"
#include "F_Tea2.h"
#include "Fonts.h"
#include "Languages.h"
#include "LinkLabel.h"
#include "MainDisplay.h"
#include "Maker.h"
#include "Presets.h"
#include "Resources.h"
#include "ShellUtils.h"
#include "TeaDialog.h"
#include "TickClock.h"

#include <orvex/OrvexLiquidIndicator.h>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QThread>
#include <QTimer>

using namespace kettora;

namespace {

// Posted to the window once it is shown; starts the countdown when the command line
// asked for it. Its type is registered for it alone, so no other event is taken for it; the
// two values it carries are the ones its handler checks, as with the window's own message.
constexpr int AutoStartParam = 2662;
const QEvent::Type AutoStartEventType = QEvent::Type(QEvent::registerEventType());

struct AutoStartEvent : QEvent {
    AutoStartEvent() : QEvent(AutoStartEventType) {}
    int wParam = AutoStartParam;
    int lParam = AutoStartParam;
};

template <typename Button>
Button* MakeButton(QWidget* parent, const QRect& geometry, Glyph glyph, int glyphSize) {
    auto* button = new Button(parent);
    button->setGeometry(geometry);
    button->setIcon(GlyphIcon(glyph));
    button->setIconSize(QSize(glyphSize, glyphSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TFTea::TFTea(const QStringList& args, QChar separator, quint32 teaSecs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Args(args), TimeSeparator(separator), TeaSecs(teaSecs) {
    InstallWindowAccessibility();
    setFixedSize(248, 128);
    setFont(TahomaPx(11));
    SetCaption(this, ApplicationTitle());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    LCD = new TOrvexLiquidIndicator(this);
    SetUpMainDisplay(*LCD);

    BBInc = MakeButton<TStepButton>(this, QRect(208, 8, 33, 33), Glyph::Plus, 14);
    BBDec = MakeButton<TStepButton>(this, QRect(208, 40, 33, 33), Glyph::Minus, 14);

    auto* web = new TLinkLabel(MakerWebAddress(), this);
    connect(web, &TLinkLabel::clicked, this, &TFTea::LWebClick);
    LWeb = web;
    LWeb->move(8, 73);
    LWeb->adjustSize();

    Bevel = new QFrame(this);
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(71, 80, 170, 2);

    BBStart = MakeButton<TBitBtn>(this, QRect(8, 88, 113, 33), Glyph::Stopwatch, 16);
    BBStart->setFont(TahomaPx(13, true));
    BBStart->setText(QStringLiteral("Start"));
    BBStart->setSpacing(8);
    BBStop = MakeButton<TBitBtn>(this, QRect(128, 88, 113, 33), Glyph::Stop, 16);
    BBStop->setFont(TahomaPx(13, true));
    BBStop->setText(QStringLiteral("Stop"));
    BBStop->setSpacing(8);
    BBStop->setEnabled(false);

    setTabOrder(BBInc, BBDec);
    setTabOrder(BBDec, BBStart);
    setTabOrder(BBStart, BBStop);

    connect(BBInc, &QPushButton::clicked, this, &TFTea::BBIncClick);
    connect(BBDec, &QPushButton::clicked, this, &TFTea::BBDecClick);
    for (TStepButton* step : {BBInc, BBDec}) {
        connect(step, &TStepButton::held, this, [this, step] { StepButtonDown(step); });
        connect(step, &TStepButton::letGo, this, &TFTea::StepButtonUp);
    }
    connect(BBStart, &QPushButton::clicked, this, &TFTea::BBStartClick);
    connect(BBStop, &QPushButton::clicked, this, &TFTea::BBStopClick);

    Timer = new QTimer(this);
    Timer->setInterval(200);
    connect(Timer, &QTimer::timeout, this, &TFTea::TimerTimer);
    TimerBtn = new QTimer(this);
    TimerBtn->setInterval(200);
    connect(TimerBtn, &QTimer::timeout, this, &TFTea::TimerBtnTimer);

    FormCreate();
    Timer->start();
    BBStart->setFocus();
}

TFTea::~TFTea() {
    FormDestroy();
}

void TFTea::FormCreate() {
    VersionText = MajorMinorText(FileVersionText(QCoreApplication::applicationFilePath()));
    // A tea named on the command line counts as a time given there.
    CmdLinePreset = TeaSecs != 0 ? int(TeaSecs) : CommandLinePreset(Args, TimeSeparator);
    if (CmdLinePreset != 0)
        PresetSecs = quint32(CmdLinePreset);
    else
        PresetSecs = ReadStoredPreset().value_or(DefaultPresetSecs);
    ShowTime(PresetSecs);
    SelectLanguage();
    BBStart->setText(TeaText(ttStart));
    BBStop->setText(TeaText(ttStop));
    // The picture-only step buttons say what they do, in the window's language.
    BBInc->setAccessibleName(StepText(stIncrease));
    BBDec->setAccessibleName(StepText(stDecrease));
    // The line runs from just right of the web address to the Stop button's right edge,
    // however long the address is.
    const int left = LWeb->x() + LWeb->width() + 4;
    Bevel->setGeometry(left, Bevel->y(), BBStop->x() + BBStop->width() - left, Bevel->height());
}

void TFTea::FormDestroy() {
    StorePreset();
}

void TFTea::StorePreset() const {
    // A time from the command line is for this run only: the stored preset stays as it was.
    // So does it where this run set no time: another timer may have stored one since this one
    // read it.
    if (CmdLinePreset == 0 && Changed) WriteStoredPreset(PresetSecs);
}

void TFTea::ShowTime(quint32 secs) {
    const QString text = SecondsToText(secs, TimeSeparator);
    LCD->setIndicatorstring(text);
    if (Running)
        SetCaption(this, ApplicationTitle() + QStringLiteral(" [") + text + u']');
    else
        SetCaption(this, ApplicationTitle() + u' ' + VersionText);
    QCoreApplication::processEvents();
}

void TFTea::IncPreset() {
    if (const auto next = SteppedUp(PresetSecs)) SetPreset(*next);
}

void TFTea::DecPreset() {
    if (const auto next = SteppedDown(PresetSecs)) SetPreset(*next);
}

void TFTea::SetPreset(quint32 secs) {
    PresetSecs = secs;
    Unstored = true;
    Changed = true;
    ShowTime(PresetSecs);
}

// A step that ends (a click, a key let go, a held button let go) stores the preset at once,
// as the exit does: a session that takes the display away, or a killed program, cannot lose
// it. The steps of a repeat are stored together when it ends, not five times a second. Only a
// change is stored: F1, Start, or a step at its limit leave the file as it is, so that a second
// timer's newer preset stays there.
void TFTea::StoreChange() {
    if (!Unstored) return;
    Unstored = false;
    StorePreset();
}

void TFTea::BBIncClick() {
    IncPreset();
    StoreChange();
}
void TFTea::BBDecClick() {
    DecPreset();
    StoreChange();
}

void TFTea::StepButtonDown(TStepButton* button) {
    PressedButton = button;
    TimerBtn->start(); // the first period counts from the press
}

void TFTea::StepButtonUp() {
    TimerBtn->stop();
    RepeatButton = nullptr;
    PressedButton = nullptr;
    StoreChange();
}

void TFTea::TimerBtnTimer() {
    // The first tick only arms the repeat, so a quick click steps once.
    if (!RepeatButton)
        RepeatButton = PressedButton;
    else if (RepeatButton == BBInc)
        IncPreset();
    else if (RepeatButton == BBDec)
        DecPreset();
}

void TFTea::BBStartClick() {
    // A held step button must not go on stepping the preset of a running countdown.
    StepButtonUp();
    BBInc->setEnabled(false);
    BBDec->setEnabled(false);
    BBStart->setEnabled(false);
    BBStop->setEnabled(true);
    StartTick = TickNow();
    Running = true;
    QThread::msleep(200);
    showMinimized();
}

void TFTea::BBStopClick() {
    Running = false;
    BBStop->setEnabled(false);
    BBStart->setEnabled(true);
    BBDec->setEnabled(true);
    BBInc->setEnabled(true);
    ShowTime(PresetSecs);
    Launcher.Clear();
    BBStart->setFocus();
}

void TFTea::TimerTimer() {
    if (!Running) return;
    const Countdown countdown{PresetSecs, StartTick};
    const qint64 now = TickNow();
    if (!countdown.endedAt(now)) {
        // The icon first: showing the time handles pending events, a click on Stop among them.
        const quint32 left = countdown.remainingAt(now);
        Launcher.ShowProgress(left, PresetSecs);
        ShowTime(left);
        return;
    }
    ShowTime(0);
    Running = false;
    Launcher.ShowUrgent();
    showNormal();
    raise();
    activateWindow();
    if (FTea2) FTea2->exec();
    close();
}

void TFTea::LWebClick() {
    ShellOpen(LWeb->text());
}

void TFTea::contextMenuEvent(QContextMenuEvent* event) {
    // Offered only while the preset may change, as the step buttons are.
    if (!Running) PopUpTeaMenu(event->globalPos());
}

void TFTea::PopUpTeaMenu(const QPoint& at) {
    // The menu takes the mouse and the keys: a step held down would never hear its release.
    KeyRepeated = false;
    StepButtonUp();
    // One menu for the window's life, filled afresh each time it opens: one deleted as it
    // closes could go while its chosen item is still being handled.
    if (!TeaMenu) {
        TeaMenu = new QMenu(this);
        TeaChoices = new QActionGroup(TeaMenu);
    }
    QMenu* menu = TeaMenu;
    menu->clear();
    // One tea is checked, as only one can be chosen: the first whose time the preset is.
    bool checked = false;
    // Read afresh: another timer may have changed the list since this one started.
    for (const TTea& tea : ReadStoredTeas()) {
        // An "&" in a name is shown, not taken for the mark of a key.
        QString text = tea.Name;
        text.replace(u'&', QStringLiteral("&&"));
        QAction* item =
            menu->addAction(text + QStringLiteral("  ") + TeaTimeText(tea.Secs, TimeSeparator));
        item->setCheckable(true);
        item->setActionGroup(TeaChoices);
        if (!checked && tea.Secs == PresetSecs) {
            item->setChecked(true);
            checked = true;
        }
        // Acted on once the menu is gone: showing the time handles pending events, which is
        // no business of the menu's own handling of the key or click that chose it.
        connect(
            item, &QAction::triggered, this, [this, secs = tea.Secs] { ChooseTea(secs); },
            Qt::QueuedConnection);
    }
    menu->addSeparator();
    // Also once the menu is gone: a dialog opened from it would race the focus going back from
    // the menu to the window.
    connect(menu->addAction(TeaListText(tlEditTeas)), &QAction::triggered, this, &TFTea::EditTeas,
            Qt::QueuedConnection);
    menu->popup(at);
}

void TFTea::ChooseTea(quint32 secs) {
    if (secs != PresetSecs) SetPreset(secs);
    StoreChange();
}

void TFTea::EditTeas() {
    const QList<TTea> base = ReadStoredTeas();
    // A tea added takes the time shown, so that a time set with the steps can be named.
    auto* dialog = new TTeaDialog(base, TimeSeparator, OnTeaGrid(PresetSecs), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [base, dialog] { StoreEditedTeas(base, dialog->teas()); });
    dialog->open();
}

bool TFTea::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (Running) return false;
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_PageUp:
        IncPreset();
        return true;
    case Qt::Key_PageDown:
        DecPreset();
        return true;
    case Qt::Key_Plus:
        if (!keypad) return false;
        IncPreset();
        return true;
    case Qt::Key_Minus:
        if (!keypad) return false;
        DecPreset();
        return true;
    case Qt::Key_F1:
        ShowAbout();
        return true;
    case Qt::Key_F10: {
        // The keyboard's way to the menu of teas beside the Menu key (which the window system
        // turns into a context menu event): at the control that has the focus.
        if (!(modifiers & Qt::ShiftModifier)) return false;
        const QWidget* at = focusWidget() ? focusWidget() : this;
        PopUpTeaMenu(at->mapToGlobal(at->rect().center()));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BBStartClick();
        return true;
    default:
        return false;
    }
}

void TFTea::keyPressEvent(QKeyEvent* event) {
    // The window's keys come here from whichever of its controls has the focus: none of them
    // acts on these keys (no button here is a default button, so not even on Enter), and each
    // passes them on to its window. Keys of other windows and dialogs never come here.
    if (!FormKeyDown(event->key(), event->modifiers())) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key steps on with the keyboard's own repeat; it is stored when let go.
    if (event->isAutoRepeat())
        KeyRepeated = true;
    else
        StoreChange();
}

void TFTea::keyReleaseEvent(QKeyEvent* event) {
    if (KeyRepeated && !event->isAutoRepeat()) {
        KeyRepeated = false;
        StoreChange();
    }
    QWidget::keyReleaseEvent(event);
}

void TFTea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (AutoStartPosted || event->spontaneous()) return;
    AutoStartPosted = true;
    CenterOnScreen(this);
    QCoreApplication::postEvent(this, new AutoStartEvent);
}

bool TFTea::event(QEvent* event) {
    if (event->type() == AutoStartEventType) {
        const auto* e = static_cast<AutoStartEvent*>(event);
        WMAutoStart(e->wParam, e->lParam);
        return true;
    }
    // A dialog over this window (the About box, opened by F1 while a step button is held)
    // takes the mouse: the button's release never arrives here, and the repeat would go on
    // stepping the preset behind the dialog and after it.
    if (event->type() == QEvent::WindowBlocked) StepButtonUp();
    return QWidget::event(event);
}

void TFTea::WMAutoStart(int wParam, int lParam) {
    if (wParam == AutoStartParam && lParam == AutoStartParam && HasStartSwitch(Args))
        BBStartClick();
}

void TFTea::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A window that loses the focus while a step button or a step key is held (minimised by a
    // key of the window manager's, another window brought forward) never hears the button or
    // the key come up: the release goes to whatever is under the pointer or has the focus now.
    // The hold ends here, as its release would end it, and what it stepped is stored.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        KeyRepeated = false;
        StepButtonUp();
    }
    // A click on this window while the alert is up (it blocks this one) brings the alert
    // forward, wherever it is: behind other windows, or minimised by a window manager that
    // gave it a minimise button after all.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FTea2 &&
        FTea2->isVisible())
        FTea2->ComeForward();
}

void TFTea::closeEvent(QCloseEvent* event) {
    // No closing while the tea steeps: the countdown would be lost silently.
    if (Running)
        event->ignore();
    else
        event->accept();
}
