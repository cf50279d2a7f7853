#pragma once

// Small routines that the program's windows share: the file version, the desktop shell's open
// service, bringing a window to the front and the command line's plain parameters.

#include <QString>
#include <QStringList>

class QWidget;

// The application's title, "Kettora" unless the program sets another. Window captions are built
// from it by hand, so it is kept here rather than as Qt's display name (which Qt would append to
// every window title).
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The four-part version ("2.3.20.44") recorded in the file at path (see VersionRecord.h), or an
// empty text when the file cannot be read or holds no valid version record.
QString FileVersionText(const QString& path);

// The part of a version text up to its second full stop: "2.3.20.44" -> "2.3".
QString MajorMinorText(const QString& t);

// Asks the desktop to open a web address, a mail address ("mailto:...") or a document with its
// default application. A text that is empty or only blanks and control characters opens
// nothing. An address with a scheme is passed on as it is, untrimmed; any other text is read as
// typed into a browser: "www.example.com" opens as http://www.example.com, an absolute path as
// that document, and a relative name never as a file of the current folder. True only when the
// desktop reported success; a failure is silent.
bool ShellOpen(const QString& text);

// Restores the window if it is minimised and makes it the active window, unless it already is.
void ForceForeground(QWidget* w);

// Sets the window's caption, and its icon text to the same: a minimised window is named by its
// icon text (in the task bar's lists, to a screen reader), which Qt leaves empty otherwise.
void SetCaption(QWidget* w, const QString& caption);

// Centres the window on the screen it is on.
void CenterOnScreen(QWidget* w);

// A command-line switch: a parameter that begins with '-' or '/'.
bool IsSwitch(const QString& param);

// The n-th command-line parameter that is not a switch (a switch begins with '-' or '/'),
// counting from 1; n = 0 gives the program's path (args[0]). An empty text when there are fewer
// than n such parameters or n < 0. An empty parameter is not a switch and is counted.
QString NonSwitchParam(const QStringList& args, int n);
// The same for QCoreApplication::arguments().
QString NonSwitchParam(int n);
