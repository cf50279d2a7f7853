#include "F_Tea2.h"
#include "BitBtn.h"
#include "DesktopServices.h"
#include "Fonts.h"
#include "Gong.h"

#include "Languages.h"
#include "Resources.h"
#include "ShellUtils.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

using namespace kettora;

TFTea2::TFTea2(const QWidget* mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setFont(TahomaPx(11));
    setModal(true);

    Image = new QLabel(this);
    Image->setGeometry(16, 16, 32, 32);
    Image->setPixmap(AppIconPixmap(32));

    LMessage = new QLabel(QStringLiteral("Your tea is prepared"), this);
    LMessage->move(64, 16);
    LMessage->setFont(TahomaPx(29));
    LMessage->setAccessibleName(LMessage->text());

    BBOK = new TBitBtn(QStringLiteral("OK"), this);
    BBOK->setGeometry(144, 64, 89, 33);
    BBOK->setFont(TahomaPx(13, true));
    BBOK->setIcon(GlyphIcon(Glyph::Check));
    BBOK->setIconSize(QSize(18, 18));
    BBOK->setSpacing(8);
    BBOK->setDefault(true);
    BBOK->setAutoDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);

    ForegroundWait = new QTimer(this);
    ForegroundWait->setSingleShot(true);
    ForegroundWait->setInterval(1000);
    connect(ForegroundWait, &QTimer::timeout, this, &TFTea2::NotifyUnlessForward);
    Notification = new TDesktopNotification(this);
    connect(Notification, &TDesktopNotification::activated, this, [this](const QString& token) {
        UseActivationToken(token);
        ComeForward();
    });

    FormCreate(mainWindow);
}

TFTea2::~TFTea2() = default;

void TFTea2::FormCreate(const QWidget* mainWindow) {
    SetCaption(this, mainWindow ? mainWindow->windowTitle() : ApplicationTitle());
    LMessage->setText(TeaText(ttMessage));
    LMessage->setAccessibleName(LMessage->text());
    setAccessibleDescription(LMessage->text());
    LMessage->adjustSize();
    BBOK->setText(TeaText(ttOK));
    // As wide as the sentence needs, with a right margin twice the image's left margin.
    const int width = LMessage->x() + LMessage->width() + 2 * Image->x();
    setFixedSize(width, 112);
    BBOK->move((width - BBOK->width()) / 2, BBOK->y());
}

void TFTea2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(this);
        BBOK->setFocus();
        FormShow();
    }
}

void TFTea2::FormShow() {
    const auto beepLater = [](void* alert) { static_cast<TFTea2*>(alert)->Beep(); };
    if (PlayGong(this, beepLater, this))
        SoundedBy = Sounded::Gong;
    else
        Beep();
    ComeForward();
    CameForward = isActiveWindow();
    ForegroundWait->start();
    // Read the sentence out to anyone using a screen reader as the alert comes up.
    QAccessibleEvent announce(LMessage, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
}

void TFTea2::ComeForward() {
    ForceForeground(this);
    // Cleared by the window system as soon as the alert does get the foreground.
    QApplication::alert(this);
}

void TFTea2::NotifyUnlessForward() {
    // Kept from the foreground (focus stealing prevention, Wayland, a full-screen window): the
    // desktop says it instead, until the alert is closed.
    if (!CameForward && isVisible()) Notification->Post(LMessage->text());
}

void TFTea2::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous()) return; // minimised, not closed
    ForegroundWait->stop();
    Notification->Withdraw();
}

void TFTea2::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) CameForward = true;
    // Some window managers give the alert a minimise button all the same. Minimised, it would
    // leave the program with no way on, since it blocks the main window: so it comes back, once
    // the minimising is over.
    if (event->type() == QEvent::WindowStateChange && isVisible() && isMinimized())
        QMetaObject::invokeMethod(this, &TFTea2::ComeForward, Qt::QueuedConnection);
}

void TFTea2::Beep() {
    QApplication::beep();
    SoundedBy = Sounded::Beep;
}

void TFTea2::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button: Escape leaves the alert up until it is acknowledged, whatever
    // modifier is held with it (a dialog closes on AltGr+Escape as on Escape).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
