#include "runtime/bellbox.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace runtime {

namespace {

// The sound playing now; owned by the application object, so a sound still playing at the end of the run
// goes with it.
QPointer<QSoundEffect> &current()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}

void play(const QString &path)
{
    if (QSoundEffect *previous = current()) {
        previous->stop();
        previous->deleteLater();
    }
    // Without an output the effect would only complain that there is none.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    auto *effect = new QSoundEffect(QCoreApplication::instance());
    current() = effect;
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play(); // starts once loaded; loading runs beside the caller
}

} // namespace

bool isWaveFile(const QString &path)
{
    QFile f(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

void bellbox(const QString &file)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || file.trimmed().isEmpty())
        return;
    const QString path = QFileInfo(file.trimmed()).absoluteFilePath();
    if (!isWaveFile(path))
        return;
    // Direct on the application's thread; from another thread, queued to it, so the caller never waits.
    QMetaObject::invokeMethod(app, [path] { play(path); });
}

} // namespace runtime
