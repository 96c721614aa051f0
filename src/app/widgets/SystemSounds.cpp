#include "app/widgets/SystemSounds.h"

#include <QCoreApplication>
#include <QHash>
#include <QSoundEffect>

static void loadSystemSoundResources()
{
    // The sounds live in a static library: make sure its resources are registered.
    Q_INIT_RESOURCE(resources);
}

namespace {

QHash<QString, QSoundEffect*>& effects()
{
    static QHash<QString, QSoundEffect*> loaded;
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

QSoundEffect* SystemSounds::effect(const QString& name)
{
    if (QSoundEffect* found = effects().value(name))
        return found;
    const QUrl file = source(name);
    if (file.isEmpty())
        return nullptr;
    auto* sound = new QSoundEffect;
    sound->setSource(file);
    sound->setVolume(0.5f);
    effects().insert(name, sound);
    return sound;
}

bool SystemSounds::play(const QString& name)
{
    QSoundEffect* sound = effect(name);
    if (!sound)
        return false;
    sound->play();
    emit played(name);
    return true;
}
