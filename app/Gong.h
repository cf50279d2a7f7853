// Sounds the end of a countdown: the gong where there is audio, the system beep otherwise.
#pragma once

#include <QObject>
#include <QString>

namespace kettora {

// The gong module's file for the program in programFolder: in the library folder of an
// installation, or beside the program in the build tree.
QString GongModulePath(const QString& programFolder);
// The same for this program.
QString GongModulePath();

// Starts the gong for `owner` (which keeps it playing) and returns true, or returns false
// when it cannot sound: no module, no audio output. `onError` runs if it fails later.
using GongErrorHandler = void (*)(void* context);
bool PlayGong(QObject* owner, GongErrorHandler onError, void* context);

} // namespace kettora
