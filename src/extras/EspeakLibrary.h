#pragma once

#include "system/SpeechLibrary.h"

// Speech through espeak-ng's library, which reports each word with its place in the text.
namespace EspeakLibrary {

SpeechLibrary* get();

} // namespace EspeakLibrary
