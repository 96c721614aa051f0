/*
 * Plays sounds, each object holding its own QSoundEffect with a fixed source and volume, and tells
 * whether the system has an audio output at the moment of asking; make returns a new object for
 * the caller to delete.
 */
#include "extras/MultimediaSound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace {

class Sound final : public SoundEffect {
public:
    Sound(const QUrl& source, float volume)
    {
        m_effect.setSource(source);
        m_effect.setVolume(volume);
    }

    void play() override { m_effect.play(); }
    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
};

} // namespace

namespace MultimediaSound {

SoundEffect* make(const QUrl& source, float volume)
{
    return new Sound(source, volume);
}

bool hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace MultimediaSound
