#include "system/ReadAloudEngine.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <espeak-ng/speak_lib.h>
#include <string>

// The library's callback reaches the engine through this one slot; the mutex keeps an engine
// from going away while a callback hands a report over.
struct EngineCallback {
    static QMutex& mutex()
    {
        static QMutex shared;
        return shared;
    }
    static ReadAloudEngine*& current()
    {
        static ReadAloudEngine* engine = nullptr;
        return engine;
    }
    static std::optional<ReadAloudEngine::Output>& initialised()
    {
        static std::optional<ReadAloudEngine::Output> output;
        return output;
    }

    static int run(short*, int, espeak_EVENT* events)
    {
        QMutexLocker lock(&mutex());
        ReadAloudEngine* engine = current();
        if (!engine || !events)
            return 0;
        for (const espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
            const auto generation = quint64(reinterpret_cast<quintptr>(event->user_data));
            if (event->type == espeakEVENT_WORD) {
                QMetaObject::invokeMethod(
                    engine,
                    [engine, generation, position = event->text_position, length = event->length] {
                        engine->deliver(generation, position, length, false);
                    },
                    Qt::QueuedConnection);
            } else if (event->type == espeakEVENT_MSG_TERMINATED) {
                QMetaObject::invokeMethod(
                    engine, [engine, generation] { engine->deliver(generation, 0, 0, true); },
                    Qt::QueuedConnection);
            }
        }
        return 0;
    }
};

ReadAloudEngine& ReadAloudEngine::shared()
{
    static ReadAloudEngine* engine = new ReadAloudEngine(Output::playback);
    return *engine;
}

ReadAloudEngine::ReadAloudEngine(Output output, QObject* parent) : QObject(parent), m_output(output)
{
    QMutexLocker lock(&EngineCallback::mutex());
    std::optional<Output>& initialised = EngineCallback::initialised();
    if (initialised && *initialised != output) {
        espeak_Terminate();
        initialised.reset();
    }
    if (!initialised) {
        const int sampleRate = espeak_Initialize(
            output == Output::playback ? AUDIO_OUTPUT_PLAYBACK : AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (sampleRate > 0) {
            initialised = output;
            espeak_SetSynthCallback(&EngineCallback::run);
        }
    }
    m_available = initialised.has_value();
    if (m_available)
        EngineCallback::current() = this;
}

ReadAloudEngine::~ReadAloudEngine()
{
    if (m_available)
        espeak_Cancel();
    QMutexLocker lock(&EngineCallback::mutex());
    if (EngineCallback::current() == this)
        EngineCallback::current() = nullptr;
}

QList<ReadAloudVoices::Voice> ReadAloudEngine::installedVoices() const
{
    QList<ReadAloudVoices::Voice> voices;
    if (!m_available)
        return voices;
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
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

QVector<int> ReadAloudEngine::codePointOffsets(const QString& text)
{
    QVector<int> offsets;
    offsets.reserve(text.size() + 1);
    for (int i = 0; i < text.size(); ++i) {
        offsets.append(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    offsets.append(int(text.size()));
    return offsets;
}

std::optional<TextRange> ReadAloudEngine::mapRange(const QVector<int>& offsets, int position, int length)
{
    const int first = position - 1;
    const int last = first + length;
    if (first < 0 || length < 0 || last >= offsets.size())
        return std::nullopt;
    return TextRange{offsets.at(first), offsets.at(last) - offsets.at(first)};
}

bool ReadAloudEngine::speak(const QString& text, const std::optional<ReadAloudVoices::Voice>& voice,
                            float wordsPerMinute)
{
    if (!m_available)
        return false;
    stop();
    if (!voice || espeak_SetVoiceByName(voice->identifier.toUtf8().constData()) != EE_OK)
        espeak_SetVoiceByName("cs");
    espeak_SetParameter(espeakRATE, qRound(std::clamp(wordsPerMinute, minimumRate, maximumRate)), 0);
    m_offsets = codePointOffsets(text);
    ++m_generation;
    m_speaking = true;
    const std::wstring wide = text.toStdWString();
    const espeak_ERROR result =
        espeak_Synth(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t), 0, POS_CHARACTER, 0,
                     espeakCHARS_WCHAR, nullptr, reinterpret_cast<void*>(quintptr(m_generation)));
    if (result != EE_OK) {
        m_speaking = false;
        ++m_generation;
        return false;
    }
    // Synthesised into memory, the utterance is done when the call returns, and the library
    // reports no end of its own then.
    if (m_output == Output::memory) {
        QMetaObject::invokeMethod(
            this, [this, generation = m_generation] { deliver(generation, 0, 0, true); },
            Qt::QueuedConnection);
    }
    return true;
}

void ReadAloudEngine::stop()
{
    if (!m_speaking)
        return;
    // Reports already on their way belong to the old generation and are dropped.
    ++m_generation;
    m_speaking = false;
    if (m_output == Output::playback)
        espeak_Cancel();
}

void ReadAloudEngine::deliver(quint64 generation, int position, int length, bool end)
{
    if (generation != m_generation || !m_speaking)
        return;
    if (end) {
        m_speaking = false;
        emit finished();
        return;
    }
    if (const std::optional<TextRange> range = mapRange(m_offsets, position, length))
        emit wordStarted(range->location, range->length);
}
