#pragma once

#include "system/ReadAloudVoices.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// What reading aloud needs of espeak-ng, which lives in the extras module (platform/Extras).
// The library is one per process; the calls follow its own.
class SpeechLibrary {
public:
    // A report on an utterance: a word about to be spoken (its place in the text in code
    // points, counted from 1) or the utterance's end.
    struct Event {
        quint64 utterance = 0;
        int position = 0;
        int length = 0;
        bool end = false;
    };
    // Called on a thread of the library's own.
    using Listener = void (*)(const Event& event);

    // The module's entry: the process's speech library.
    static constexpr char entry[] = "speechLibrary";
    using Get = SpeechLibrary* (*)();

    // Starts the library, speaking through its own audio output or synthesising into memory;
    // false when it cannot start (no voice data, no audio output).
    virtual bool start(bool playback, Listener listener) = 0;
    // Ends it, so that it can be started again the other way.
    virtual void end() = 0;
    virtual QList<ReadAloudVoices::Voice> voices() const = 0;
    virtual bool setVoice(const QString& identifier) = 0;
    virtual void setRate(int wordsPerMinute) = 0;
    // Starts an utterance; its reports carry `utterance`. False when the library refused.
    virtual bool speak(const QString& text, quint64 utterance) = 0;
    // Stops speaking at once.
    virtual void cancel() = 0;

protected:
    ~SpeechLibrary() = default;
};
