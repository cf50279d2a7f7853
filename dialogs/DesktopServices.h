#pragma once

// What the timer tells the desktop through the session bus, for when none of its windows is in
// sight: the progress and the minutes left on its launcher icon in the task bar or dock, and a
// notification that brings a window forward when clicked. Without a session bus, or without a
// desktop service that listens, nothing happens and nothing is reported.

#include <QList>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// The program's launcher entry as task managers and docks read it (the signal Update of
// com.canonical.Unity.LauncherEntry, for the desktop entry QGuiApplication::desktopFileName()
// names). The bus is reached at the first thing shown, never at start-up.
class TLauncherEntry {
  public:
    TLauncherEntry() = default;
    // Clears whatever the entry still shows.
    ~TLauncherEntry();
    TLauncherEntry(const TLauncherEntry&) = delete;
    TLauncherEntry& operator=(const TLauncherEntry&) = delete;

    // A countdown of totalSecs with secsLeft to go: the part gone by as the progress, the
    // minutes left (a minute begun counts whole, so the count never shows 0 while counting) as
    // the count. Sends only what changed.
    void ShowProgress(quint32 secsLeft, quint32 totalSecs);
    // The countdown is over: no progress or count, and the entry asks for attention.
    void ShowUrgent();
    // Nothing on the entry any more; sends nothing when nothing was shown.
    void Clear();

  private:
    enum class Shown { Nothing, Progress, Urgent };
    void Send(Shown shown, double progress, qint64 count);

    Shown Showing = Shown::Nothing;
    double Progress = -1;
    qint64 Count = -1;
};

// One desktop notification (org.freedesktop.Notifications): posted once, with the program's
// icon and desktop entry, kept until it is withdrawn; a click on it emits activated().
class TDesktopNotification : public QObject {
    Q_OBJECT
  public:
    explicit TDesktopNotification(QObject* parent = nullptr);
    // Withdraws the notification.
    ~TDesktopNotification() override;

    // Posts the notification with text as its summary, unless one was posted already. It makes
    // no sound of its own, stays until withdrawn, and is shown even over a full-screen window.
    void Post(const QString& text);
    // Takes the notification off the desktop if it is still there. Waits for the service to
    // take it (a moment at most), so that it is gone even when the program ends right after.
    void Withdraw();

    // True once Post() has sent the notification to a notification service.
    bool posted() const { return Posted; }

  signals:
    // The user clicked the notification. activationToken is what the notification service
    // handed over for bringing a window forward (Wayland), or empty.
    void activated(const QString& activationToken);

  private slots:
    // The service's signals, for every notification on the desktop; only ours count.
    void ActionInvoked(uint id, const QString& actionKey);
    void ActivationToken(uint id, const QString& token);
    void NotificationClosed(uint id, uint reason);

  private:
    void TakeId(QDBusPendingCallWatcher* reply);
    void Close();

    bool Posted = false;
    bool Withdrawn = false;
    uint Id = 0; // the service's number for the notification while it is on the desktop
    QString Token;
    QDBusPendingCallWatcher* Pending = nullptr; // the Notify call until its answer is in
    // The service's signals heard while the answer to the post was on its way: a bus delivers
    // them to us in no fixed order with that answer, and one may be about our notification.
    struct HeardSignal {
        enum Kind : quint8 { Invoked, Token, Closed } kind;
        uint id;
        QString text;
    };
    QList<HeardSignal> Early;
};

// On Wayland a window may take the foreground only with an activation token from what the
// user acted on; this hands the token to the next window that asks for the foreground. Empty
// tokens and other window systems are left alone.
void UseActivationToken(const QString& token);
