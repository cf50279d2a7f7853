// Sounds the end of a countdown: the gong where there is audio, the system beep otherwise.
#pragma once

#include <QObject>
#include <QString>

namespace kettora {

// The gong module's file: beside the program in the build tree, or in the library folder
// of an installation.
QString GongModulePath();

// Starts the gong for `owner` (which keeps it playing) and returns true, or returns false
// when it cannot sound: no module, no audio output. `onError` runs if it fails later.
using GongErrorHandler = void (*)(void* context);
bool PlayGong(QObject* owner, GongErrorHandler onError, void* context);

} // namespace kettora
