#pragma once

// The About box: title, version, freeware note, ownership line, the maker's web and e-mail
// links, an OK button and the program icon. It is built in code on every call and freed when it
// closes; nothing of it outlives the showing.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The title line; when empty, the application title (ApplicationTitle()) is shown.
extern QString AboutTitle;
// A page of the maker's site; when not empty, the web link is the maker's address, "/" and
// this page.
extern QString AboutPage;

class TFAbout : public QDialog {
    Q_OBJECT
  public:
    // Builds every control in the current language (LanguageIndex). The version line and the
    // year are read from the file at programPath.
    TFAbout(QWidget* owner, const QString& programPath);

  public slots:
    // Open the sending link label's text, as a web address or as "mailto:" and the address.
    // The dialog stays open, whatever the outcome.
    void WebClick();
    void EmailClick();

  protected:
    // Escape presses the OK button, as Enter does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* LWeb = nullptr;
    QLabel* LEmail = nullptr;
    QPushButton* BOK = nullptr;

    QString SenderText(QLabel* fallback) const;
};

// The year in which the file at path was last written (following a symbolic link, in local
// time), or this year when its time cannot be read.
int ProgramFileYear(const QString& path);

// A fresh About box over owner (centred on it; on the screen when owner is null). The program
// file is the running program's unless another path is given.
TFAbout* CreateAbout(QWidget* owner, const QString& programPath = QString());

// Shows a fresh About box modally over the active window (or, when none is active, the first
// window shown) and frees it when it closes.
void ShowAbout();
