#include "Gong.h"

#include "Resources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace kettora {

namespace {
using PlayFunction = bool (*)(QObject*, const char*, GongErrorHandler, void*);
}

QString GongModulePath(const QString& programFolder) {
    // Installed: a fixed path relative to the program, so the installation can be moved.
    const QString installed = programFolder + QStringLiteral("/" KETTORA_GONG_FROM_BINDIR);
    if (QFileInfo::exists(installed)) return installed;
    // In the build tree the module is made beside the program; no build folder is written
    // into the program, so that every build of the same sources installs the same bytes.
    return programFolder + QStringLiteral("/" KETTORA_GONG_FILE_NAME);
}

QString GongModulePath() {
    return GongModulePath(QCoreApplication::applicationDirPath());
}

bool PlayGong(QObject* owner, GongErrorHandler onError, void* context) {
    // Loaded once and never unloaded: a playing sound runs code of the module.
    static const PlayFunction play = [] {
        QLibrary module(GongModulePath());
        return reinterpret_cast<PlayFunction>(module.resolve("kettora_play_gong"));
    }();
    return play && play(owner, SoundUrl().toString().toUtf8().constData(), onError, context);
}

} // namespace kettora
