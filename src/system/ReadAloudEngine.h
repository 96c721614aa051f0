#pragma once

#include "system/ReadAloudVoices.h"
#include "text/TextRange.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <optional>

// Speech through espeak-ng's library, which reports each word with its place in the text
// (Qt's own speech module gives no word events); the library is reached through
// SpeechLibrary, in the extras module. espeak-ng is one engine per process: the
// first engine made decides how it sounds, either through the library's own audio output
// (the program) or synthesised into memory and thrown away (tests and machines without
// sound, where the word events still arrive). The library calls back on a thread of its
// own; every report is handed to the main thread, and reports of an utterance that has been
// stopped are dropped there.
class SpeechLibrary;

class ReadAloudEngine : public QObject {
    Q_OBJECT
public:
    enum class Output { playback, memory };
    static constexpr float minimumRate = 80; // words per minute, the library's range
    static constexpr float maximumRate = 450;

    explicit ReadAloudEngine(Output output, QObject* parent = nullptr);
    ~ReadAloudEngine() override;

    // False when the library could not start (no voice data, no audio output, no module).
    bool isAvailable() const { return m_available; }
    // Why reading aloud cannot start when the module that speaks is missing, as a sentence;
    // empty otherwise.
    QString unavailableReason() const { return m_unavailable; }
    Output output() const { return m_output; }
    QList<ReadAloudVoices::Voice> installedVoices() const;

    // Starts speaking `text` with the voice (none: the library's Czech voice) at a rate in
    // words per minute. False when the library refused; nothing is reported then.
    bool speak(const QString& text, const std::optional<ReadAloudVoices::Voice>& voice, float wordsPerMinute);
    // Stops at once; no further report of the stopped utterance arrives.
    void stop();
    bool isSpeaking() const { return m_speaking; }

    // The UTF-16 offset of each code point of `text`, and of its end.
    static QVector<int> codePointOffsets(const QString& text);
    // A range the library reports (code points, counted from 1) in UTF-16 units; none when it
    // lies outside the text.
    static std::optional<TextRange> mapRange(const QVector<int>& offsets, int position, int length);

signals:
    // A word is about to be spoken: its range in the spoken text, in UTF-16 units.
    void wordStarted(int location, int length);
    // The utterance was spoken to its end.
    void finished();

private:
    friend struct EngineCallback;
    void deliver(quint64 generation, int position, int length, bool end);

    Output m_output;
    SpeechLibrary* m_library = nullptr;
    bool m_available = false;
    QString m_unavailable;
    bool m_speaking = false;
    quint64 m_generation = 0;
    // For each code point of the spoken text, its UTF-16 offset; one more entry for the end.
    QVector<int> m_offsets;
};
