/*
 * Finds the functions of the extras module by name. They differ in type, so the table keeps them
 * all as QFunctionPointer, and a caller must cast the result back to the type declared beside that
 * entry's name before calling it.
 */
#include "extras/ExtrasEntries.h"

#include "export/PrintBoxes.h"
#include "extras/ChartsBarChart.h"
#include "extras/EspeakLibrary.h"
#include "extras/KeychainSystemStore.h"
#include "extras/MultimediaSound.h"
#include "extras/PopplerDocument.h"
#include "extras/QpdfPrintBoxes.h"

#include <cstring>

namespace {

// The function as the interface declares its entry: a function of another type does not compile.
template <class Function> QFunctionPointer as(Function function)
{
    return reinterpret_cast<QFunctionPointer>(function);
}

// A constructor has no address to put in the table, so this function stands in for it.
KeychainStore* makeKeychainStore(const QString& service)
{
    return new KeychainSystemStore(service);
}

} // namespace

namespace ExtrasEntries {

QFunctionPointer find(const char* name)
{
    static const std::pair<const char*, QFunctionPointer> entries[] = {
        {PdfDocument::openEntry, as<PdfDocument::Open>(&PopplerDocument::open)},
        {Exporter::printBoxesEntry, as<Exporter::SetPrintBoxes>(&QpdfPrintBoxes::set)},
        {SpeechLibrary::entry, as<SpeechLibrary::Get>(&EspeakLibrary::get)},
        {SoundEffect::makeEntry, as<SoundEffect::Make>(&MultimediaSound::make)},
        {SoundEffect::audioOutputEntry, as<SoundEffect::HasAudioOutput>(&MultimediaSound::hasAudioOutput)},
        {BarChart::entry, as<BarChart::Make>(&ChartsBarChart::make)},
        {KeychainStore::systemStoreEntry, as<KeychainStore::MakeSystemStore>(&makeKeychainStore)},
    };
    for (const auto& [entry, function] : entries) {
        // The texts are compared, not the pointers, since equal names may lie at different
        // addresses. The name must not be null.
        if (std::strcmp(entry, name) == 0)
            return function;
    }
    // An unknown name gives null, which the caller has to check before the call.
    return nullptr;
}

} // namespace ExtrasEntries
