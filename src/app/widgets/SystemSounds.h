#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class SoundEffect;

// The design's named system sounds, played from files bundled with the program ("Glass" when
// a writing sprint has run its length). Without an audio device a sound stays silent and
// nothing is reported: a missing sound is never an error (nor is a missing module to play it).
class SystemSounds : public QObject {
    Q_OBJECT
public:
    static SystemSounds& instance();

    // The bundled file of a named sound; empty for a name the program has no sound for.
    static QUrl source(const QString& name);

    // Starts the sound; false for an unknown name.
    bool play(const QString& name);

signals:
    void played(const QString& name);

private:
    SystemSounds() = default;
    SoundEffect* effect(const QString& name);
};
