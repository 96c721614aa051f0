/*
 * Speaks text through a process-wide speech library and turns its reports into Qt signals. A
 * report enters `EngineCallback::run` on the library's thread, is queued to the engine's thread
 * and ends in `deliver`, which checks it against the current generation and maps code points to
 * UTF-16 offsets. The generation number doubles as the utterance id given to the library, so a
 * late report can be recognised. The callback slot and the library's start mode are shared by all
 * engines and guarded by one mutex.
 */
#include "system/ReadAloudEngine.h"

#include "platform/Extras.h"
#include "system/SpeechLibrary.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

// The library's reports reach the engine through this one slot; the mutex keeps an engine
// from going away while a report is handed over.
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
    // The output the library is currently started with, empty when it is not running. It outlives
    // the engines, so a later one with the same output does not start the library again.
    static std::optional<ReadAloudEngine::Output>& initialised()
    {
        static std::optional<ReadAloudEngine::Output> output;
        return output;
    }

    static void run(const SpeechLibrary::Event& event)
    {
        // Held until the call is queued, so the destructor cannot clear the slot and finish in
        // between. Calls still queued when the engine dies are dropped by Qt with the object.
        QMutexLocker lock(&mutex());
        ReadAloudEngine* engine = current();
        if (!engine)
            return;
        QMetaObject::invokeMethod(
            engine,
            [engine, event] { engine->deliver(event.utterance, event.position, event.length, event.end); },
            Qt::QueuedConnection);
    }
};

ReadAloudEngine::ReadAloudEngine(Output output, QObject* parent) : QObject(parent), m_output(output)
{
    QString reason;
    const auto get = Extras::entry<SpeechLibrary::Get>(SpeechLibrary::entry, &reason);
    if (!get) {
        m_unavailable =
            QCoreApplication::translate("ReadAloudEngine", "Předčítání se nepodařilo spustit: %1.")
                .arg(reason);
        return;
    }
    m_library = get();
    QMutexLocker lock(&EngineCallback::mutex());
    std::optional<Output>& initialised = EngineCallback::initialised();
    // The library runs in one mode at a time, so a different output means ending it and starting
    // anew. If that start fails, `initialised` stays empty and this engine is unavailable.
    if (initialised && *initialised != output) {
        m_library->end();
        initialised.reset();
    }
    if (!initialised && m_library->start(output == Output::playback, &EngineCallback::run))
        initialised = output;
    m_available = initialised.has_value();
    // The slot holds one engine: reports go to the one that became available last.
    if (m_available)
        EngineCallback::current() = this;
}

ReadAloudEngine::~ReadAloudEngine()
{
    // Called before the mutex is taken, so a report being handed over in `run` can complete
    // meanwhile.
    if (m_available)
        m_library->cancel();
    QMutexLocker lock(&EngineCallback::mutex());
    // A newer engine may have taken the slot, and its registration must survive.
    if (EngineCallback::current() == this)
        EngineCallback::current() = nullptr;
}

QList<ReadAloudVoices::Voice> ReadAloudEngine::installedVoices() const
{
    return m_available ? m_library->voices() : QList<ReadAloudVoices::Voice>();
}

// For `a`, an emoji stored as a surrogate pair, and `b`, the result is 0, 1, 3, 4. An unpaired
// surrogate counts as a code point of its own.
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

// With the offsets 0, 1, 3, 4, position 2 and length 1 give first 1 and last 2, so location 1 and
// length 2. `last` may be the end entry, which lets the final word be mapped.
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
    if (!voice || !m_library->setVoice(voice->identifier))
        m_library->setVoice(QStringLiteral("cs"));
    m_library->setRate(qRound(std::clamp(wordsPerMinute, minimumRate, maximumRate)));
    m_offsets = codePointOffsets(text);
    // Offsets, generation and flag are set before the library is called, since reports may be
    // queued while `speak` is still running.
    ++m_generation;
    m_speaking = true;
    if (!m_library->speak(text, m_generation)) {
        m_speaking = false;
        // Moves on so that reports already queued for the refused utterance no longer match.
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
    // In memory mode the utterance was complete when `speak` returned, so there is nothing to
    // cancel.
    if (m_output == Output::playback)
        m_library->cancel();
}

void ReadAloudEngine::deliver(quint64 generation, int position, int length, bool end)
{
    if (generation != m_generation || !m_speaking)
        return;
    if (end) {
        // Cleared before the signal, so a slot connected to `finished` sees the engine idle and
        // may call `speak` directly.
        m_speaking = false;
        emit finished();
        return;
    }
    if (const std::optional<TextRange> range = mapRange(m_offsets, position, length))
        emit wordStarted(range->location, range->length);
}
