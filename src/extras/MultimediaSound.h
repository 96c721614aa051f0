#pragma once

#include "platform/SoundEffect.h"

// Sounds through Qt Multimedia.
namespace MultimediaSound {

SoundEffect* make(const QUrl& source, float volume);
bool hasAudioOutput();

} // namespace MultimediaSound
