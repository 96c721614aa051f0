#include "app/widgets/SystemSounds.h"

#include "platform/SoundEffect.h"

#include <QCoreApplication>
#include <QHash>

static void loadSystemSoundResources()
{
    // The sounds live in a static library: make sure its resources are registered.
    Q_INIT_RESOURCE(resources);
}

namespace {

QHash<QString, SoundEffect*>& effects()
{
    static QHash<QString, SoundEffect*> loaded;
    return loaded;
}

// Deleted while the application still runs its event machinery, which the audio output needs
// to shut down.
void deleteEffects()
{
    qDeleteAll(effects());
    effects().clear();
}

} // namespace

SystemSounds& SystemSounds::instance()
{
    static SystemSounds* sounds = [] {
        loadSystemSoundResources();
        qAddPostRoutine(deleteEffects);
        return new SystemSounds;
    }();
    return *sounds;
}

QUrl SystemSounds::source(const QString& name)
{
    if (name == QLatin1String("Glass"))
        return QUrl(QStringLiteral("qrc:/sounds/glass.wav"));
    return QUrl();
}

SoundEffect* SystemSounds::effect(const QString& name)
{
    if (SoundEffect* found = effects().value(name))
        return found;
    const QUrl file = source(name);
    if (file.isEmpty())
        return nullptr;
    SoundEffect* sound = SoundEffect::make(file, 0.5f).release();
    if (sound)
        effects().insert(name, sound);
    return sound;
}

bool SystemSounds::play(const QString& name)
{
    if (source(name).isEmpty())
        return false;
    if (SoundEffect* sound = effect(name))
        sound->play();
    emit played(name);
    return true;
}
