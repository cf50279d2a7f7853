// The completion gong, in a module of its own: the multimedia libraries it needs are many
// and large, and only the end of a countdown uses them, so the program loads this module
// then instead of paying for it at every start.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QtGlobal>

// Starts the gong from `source`, owned by `parent`. Returns false, having started nothing,
// when there is no audio output (where an effect would claim to play and stay silent).
// `onError` is called with `context` if the sound fails later.
extern "C" Q_DECL_EXPORT bool kettora_play_gong(QObject* parent, const char* source,
                                                void (*onError)(void*), void* context) {
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    auto* effect = new QSoundEffect(parent);
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, onError, context] {
        if (effect->status() == QSoundEffect::Error) onError(context);
    });
    effect->setSource(QUrl(QString::fromUtf8(source)));
    effect->play();
    return true;
}
