// The shell and window routines the windows share, and the application's title; the
// version record reader beside them is in FileVersion.cpp.
#include "ShellUtils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace {

QString& TitleVariable() {
    static QString title = QStringLiteral("Kettora");
    return title;
}

} // namespace

QString ApplicationTitle() {
    return TitleVariable();
}

void SetApplicationTitle(const QString& title) {
    if (TitleVariable() == title) return;
    TitleVariable() = title;
}

QString MajorMinorText(const QString& t) {
    qsizetype i = t.indexOf(QLatin1Char('.'));
    if (i < 0) return t;
    i = t.indexOf(QLatin1Char('.'), i + 1);
    return i < 0 ? t : t.left(i);
}

bool ShellOpen(const QString& text) {
    const bool blank =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; });
    if (blank) return false;
    // An address with its scheme (https:, mailto:) goes to the desktop as written, trailing
    // blanks and all; blanks before the scheme are no part of any address.
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid()) url = QUrl(text.trimmed(), QUrl::TolerantMode);
    if (!url.isValid()) return false;
    // Any other text is read as a person would type it into a browser: an absolute path is a
    // document, "www.example.com" a web address. A relative name is never looked up in the
    // current folder, which is wherever the program happened to be started.
    if (url.scheme().isEmpty()) url = QUrl::fromUserInput(text);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

void ForceForeground(QWidget* w) {
    if (!w) return;
    QWidget* window = w->window();
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
    }
    if (QApplication::activeWindow() == window) return;
    window->raise();
    window->activateWindow();
}

void SetCaption(QWidget* w, const QString& caption) {
    w->setWindowTitle(caption);
    w->setWindowIconText(caption);
}

void CenterOnScreen(QWidget* w) {
    if (const QScreen* s = w->screen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

bool IsSwitch(const QString& param) {
    return param.startsWith(QLatin1Char('-')) || param.startsWith(QLatin1Char('/'));
}

QString NonSwitchParam(const QStringList& args, int n) {
    if (n == 0) return args.value(0);
    if (n < 0) return {};
    int counted = 0;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (IsSwitch(arg)) continue;
        if (++counted == n) return arg;
    }
    return {};
}

QString NonSwitchParam(int n) {
    return NonSwitchParam(QCoreApplication::arguments(), n);
}
