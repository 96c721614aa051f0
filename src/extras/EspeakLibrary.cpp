/*
 * Speaks text through espeak-ng and passes its word and end events to a listener. One static
 * object stands for the library, whose state is shared by the whole process. A successful start
 * comes before voices, setVoice, setRate and speak, and end shuts the library down. The number
 * given to speak travels along as user data and comes back with each event, so the listener can
 * tell which utterance is meant.
 */
#include "extras/EspeakLibrary.h"

#include <espeak-ng/speak_lib.h>
#include <string>

namespace {

class Espeak final : public SpeechLibrary {
public:
    bool start(bool playback, Listener listener) override
    {
        m_listener = listener;
        // On success the library answers with its sample rate, on failure with a negative number,
        // so zero or less means there is no speech.
        const int sampleRate =
            espeak_Initialize(playback ? AUDIO_OUTPUT_PLAYBACK : AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (sampleRate <= 0)
            return false;
        espeak_SetSynthCallback(&Espeak::report);
        return true;
    }

    void end() override { espeak_Terminate(); }

    QList<ReadAloudVoices::Voice> voices() const override
    {
        QList<ReadAloudVoices::Voice> voices;
        const espeak_VOICE** list = espeak_ListVoices(nullptr);
        // The list has no count: a null pointer ends it.
        for (int i = 0; list && list[i]; ++i) {
            const espeak_VOICE* voice = list[i];
            // Each language entry is a priority byte and a name; the first is the main one.
            const QString language = voice->languages && voice->languages[0]
                                         ? QString::fromUtf8(voice->languages + 1).toLower()
                                         : QString();
            voices.append({QString::fromUtf8(voice->identifier), QString::fromUtf8(voice->name), language,
                           ReadAloudVoices::Voice::Quality::standard});
        }
        return voices;
    }

    bool setVoice(const QString& identifier) override
    {
        return espeak_SetVoiceByName(identifier.toUtf8().constData()) == EE_OK;
    }

    void setRate(int wordsPerMinute) override { espeak_SetParameter(espeakRATE, wordsPerMinute, 0); }

    bool speak(const QString& text, quint64 utterance) override
    {
        const std::wstring wide = text.toStdWString();
        // The size is in bytes and includes the closing zero: with the 4-byte wchar_t of Linux,
        // "Hi" gives 3 × 4 = 12.
        return espeak_Synth(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t), 0, POS_CHARACTER, 0,
                            espeakCHARS_WCHAR, nullptr,
                            reinterpret_cast<void*>(quintptr(utterance))) == EE_OK;
    }

    void cancel() override { espeak_Cancel(); }

private:
    // Returning 0 lets the synthesis go on, while 1 would stop it. The sound samples are ignored;
    // just the events matter here.
    static int report(short*, int, espeak_EVENT* events)
    {
        if (!m_listener || !events)
            return 0;
        // The array comes without a length, and its last entry is the terminator that ends this
        // loop.
        for (const espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
            const auto utterance = quint64(reinterpret_cast<quintptr>(event->user_data));
            if (event->type == espeakEVENT_WORD)
                m_listener({utterance, event->text_position, event->length, false});
            else if (event->type == espeakEVENT_MSG_TERMINATED)
                m_listener({utterance, 0, 0, true});
        }
        return 0;
    }

    // Static because the library calls a plain function that has no object to look in; a new start
    // replaces the listener.
    static inline Listener m_listener = nullptr;
};

} // namespace

namespace EspeakLibrary {

SpeechLibrary* get()
{
    static Espeak library;
    return &library;
}

} // namespace EspeakLibrary
