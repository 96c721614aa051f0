/*
 * Looks up the extras module's entry points on each call and turns a missing one into a null sound
 * or false.
 */
#include "platform/SoundEffect.h"

#include "platform/Extras.h"

std::unique_ptr<SoundEffect> SoundEffect::make(const QUrl& source, float volume)
{
    const auto make = Extras::entry<Make>(makeEntry);
    return std::unique_ptr<SoundEffect>(make ? make(source, volume) : nullptr);
}

bool SoundEffect::hasAudioOutput()
{
    const auto has = Extras::entry<HasAudioOutput>(audioOutputEntry);
    return has && has();
}
