// Kettora: a tea timer. Set the time, press Start, and the window waits in the taskbar
// with the time left in its title until the tea is ready.
#include "About.h"
#include "F_Tea.h"
#include "F_Tea2.h"
#include "Languages.h"
#include "Presets.h"
#include "Resources.h"
#include "Session.h"
#include "ShellUtils.h"
#include "VersionRecord.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

KETTORA_EMBED_VERSION_RECORD();

namespace {

constexpr char Usage[] =
    "Usage: kettora [MINUTES:SECONDS | --tea NAME] [/start]\n"
    "\n"
    "A tea timer. Set the steeping time with + and -, or pick a tea from the menu\n"
    "(right-click, the Menu key or Shift+F10), press Start, and the window waits in\n"
    "the taskbar with the time left in its title until the tea is ready.\n"
    "\n"
    "  MINUTES:SECONDS  steep this long (0:01 to 59:59), for this run only; a\n"
    "                   colon, or the separator your locale uses for times\n"
    "  --tea NAME       steep the tea of that name (in any letter case) from the\n"
    "                   menu's list, for this run only; an unknown name is an\n"
    "                   error (exit status 2)\n"
    "  /start, -start   start the countdown as soon as the window appears\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Qt's own options (-display NAME, -style NAME, -platform NAME, ...) take their\n"
    "values as in any Qt program.\n"
    "\n"
    "The last time you set is kept in $XDG_CONFIG_HOME/Vantlo/Tea.conf\n"
    "(~/.config/Vantlo/Tea.conf by default), key Preset, in seconds; the list of\n"
    "teas in the same file, group Teas.\n";

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kettora %d.%d.%d.%d\n", KETTORA_VERSION_MAJOR, KETTORA_VERSION_MINOR,
                        KETTORA_VERSION_PATCH, KETTORA_VERSION_TWEAK);
            return 0;
        }
    }

    // Qt would abort with a core dump where it finds no platform to show windows on.
    if (const char* reason = MissingDisplayReason(argc, argv)) {
        std::fprintf(stderr, "kettora: %s\n", reason);
        return 1;
    }

    // Taken once at start, before anything is shown.
    SelectLanguage();
    AboutPage = QStringLiteral("kettora");

    // A display that cannot be opened ends the program here, in one line.
    auto opening = std::make_unique<DisplayOpening>(argc, argv);
    QApplication app(argc, argv);
    opening.reset();
    InstallQtTranslation(app);
    // The timer's parameters are what Qt leaves: -display, -style, -platform and Qt's other
    // options take their values, as in any Qt program.
    const QStringList params = QCoreApplication::arguments();

    // The session ending (logout, shutdown, the terminal closing, Ctrl+C) ends the timer as
    // closing its window does: the loop stops, and the window stores the preset as it goes.
    // A countdown cannot outlive the session, so here it does not hold the program open.
    // The request may come before the loop runs: the window reads its preset and shows it
    // (handling what is pending) as it is made, and an exit asked for then would be lost.
    SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &SessionEnd::endRequested, &app,
                     [] { QCoreApplication::exit(0); });
    SetApplicationTitle(QStringLiteral("Kettora"));
    // The X11 window class, which the desktop entry's StartupWMClass names, whatever the
    // program file is called; on Wayland the desktop file id is the app id.
    QCoreApplication::setApplicationName(QStringLiteral("kettora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Kettora"));
    QApplication::setWindowIcon(kettora::WindowIcon());
    const QChar separator = kettora::TimeSeparatorFor(QLocale::system());
    // A tea named on the command line is looked up in the stored list; a name that is no tea's
    // ends the run as a wrong parameter does.
    const kettora::CommandLineTea tea = kettora::TeaFromCommandLine(params, separator);
    if (!tea.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n", tea.Error.toLocal8Bit().constData());
        return 2;
    }

    TFTea FTea(tea.Args, separator, tea.Secs);
    TFTea2 FTea2(&FTea);
    FTea.setAlert(&FTea2);
    // A session manager asks for the program's data before it ends the session.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &FTea, &TFTea::StorePreset);
    FTea.show();

    // For start-up measurements only: leave as soon as the first window is up.
    if (qEnvironmentVariableIsSet("KETTORA_QUIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    if (sessionEnd.requested()) return 0;
    return app.exec();
}
