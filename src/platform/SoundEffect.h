#pragma once

#include <QUrl>
#include <memory>

// A short sound played from a file bundled with the program. Qt Multimedia, which plays it,
// lives in the extras module (platform/Extras): a sound whose module cannot be loaded stays
// silent, as one without an audio device does.
class SoundEffect {
public:
    // The module's entries: a sound, and whether the machine has an audio output at all.
    static constexpr char makeEntry[] = "soundEffect";
    using Make = SoundEffect* (*)(const QUrl& source, float volume);
    static constexpr char audioOutputEntry[] = "hasAudioOutput";
    using HasAudioOutput = bool (*)();

    virtual ~SoundEffect() = default;
    virtual void play() = 0;
    virtual void stop() = 0;

    // None where the module cannot be loaded.
    static std::unique_ptr<SoundEffect> make(const QUrl& source, float volume);
    // False as well where the module cannot be loaded.
    static bool hasAudioOutput();
};
