// The completion gong, in a module of its own: the multimedia libraries it needs are many
// and large, and only the end of a countdown uses them, so the program loads this module
// then instead of paying for it at every start.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <cstring>

namespace {

QtMessageHandler Previous = nullptr;
// The thread in the module's calls into Qt Multimedia, while it is in them. (Not a
// thread-local count: the leak checker of sanitizer builds stumbles over the thread-local data
// of a module loaded at run time.)
std::atomic<Qt::HANDLE> CallingMultimedia = nullptr;

// Qt Multimedia warns on the terminal of what the program already handles and the user cannot
// act on: no sound server ("PulseAudioService: pa_context_connect() failed"), a sound that
// fails to play. The program sounds the bell instead, so these stay out of the user's terminal.
// They are known by Qt Multimedia's logging categories, or, where it writes them without one,
// by coming while the module calls it. Everything else goes out as before, and so do debug and
// info messages, which only someone who asked for them gets.
void LeaveOutMultimediaWarnings(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
    const bool multimedia =
        CallingMultimedia.load() == QThread::currentThreadId() ||
        (context.category && std::strncmp(context.category, "qt.multimedia", 13) == 0);
    if (warning && multimedia) return;
    Previous(type, context, text);
}

// Marks the module's calls into Qt Multimedia on this thread while it lives.
struct InMultimedia {
    InMultimedia() { CallingMultimedia = QThread::currentThreadId(); }
    ~InMultimedia() { CallingMultimedia = nullptr; }
    InMultimedia(const InMultimedia&) = delete;
    InMultimedia& operator=(const InMultimedia&) = delete;
};

} // namespace

// Starts the gong from `source`, owned by `parent`. Returns false, having started nothing,
// when there is no audio output (where an effect would claim to play and stay silent).
// `onError` is called with `context` if the sound fails later.
extern "C" Q_DECL_EXPORT bool kettora_play_gong(QObject* parent, const char* source,
                                                void (*onError)(void*), void* context) {
    // Installed once, as the module is first used; the module is never unloaded.
    [[maybe_unused]] static const bool filtering = [] {
        Previous = qInstallMessageHandler(LeaveOutMultimediaWarnings);
        return true;
    }();
    const InMultimedia calling;
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    auto* effect = new QSoundEffect(parent);
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, onError, context] {
        if (effect->status() == QSoundEffect::Error) onError(context);
    });
    effect->setSource(QUrl(QString::fromUtf8(source)));
    effect->play();
    return true;
}
