#pragma once

#include "editor/ReadAloudControl.h"
#include "system/ReadAloudEngine.h"

#include <QObject>
#include <QPointer>
#include <functional>

class VelloraTextView;

// Reads the editor that last had keyboard focus aloud: the selection, or from the caret's
// paragraph to the end, with its markup silent. The word being spoken is marked in the
// editor and scrolled into view. Reading ends at the end of the text, when the read text is
// edited (the editor asks through ReadAloudControl), when it is stopped and when a new
// reading starts. Main thread only.
class ReadAloudSpeaker : public QObject, public ReadAloudControl {
    Q_OBJECT
public:
    // Installs itself as the editor's read-aloud control for its lifetime.
    explicit ReadAloudSpeaker(ReadAloudEngine& engine, QObject* parent = nullptr);
    ~ReadAloudSpeaker() override;

    bool isSpeaking() const { return m_speaking; }
    VelloraTextView* textView() const;
    int offset() const { return m_offset; }

    // Starts reading, after ending a reading under way. Beeps when no editor had focus yet or
    // its editor is no longer shown; silent for an empty text or one that is all markup. When
    // there is nothing to speak with (no sound device, no speech engine) it tells the user
    // through the notice and reads nothing.
    void start();
    // Ends reading at once.
    void stop() override;
    bool isReading(const QObject* textView) const override;

    // The system beep; replaceable in tests.
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // How the user is told why reading cannot start; nothing is shown until it is set (the
    // Text menu's command sets its window's alert).
    void setNotice(std::function<void(const QString&)> notice) { m_notice = std::move(notice); }
    // Whether a sound device is there to speak through: for an engine that plays aloud, the
    // audio outputs Qt Multimedia knows of (SoundEffect). Replaceable in tests.
    void setAudioOutputCheck(std::function<bool()> check) { m_hasAudioOutput = std::move(check); }

    static QString noAudioOutputMessage();
    static QString noEngineMessage();

signals:
    void isSpeakingChanged(bool speaking);

private:
    void finish();
    void setSpeaking(bool speaking);
    void wordStarted(int location, int length);

    ReadAloudEngine& m_engine;
    QPointer<VelloraTextView> m_view;
    int m_offset = 0;
    bool m_speaking = false;
    std::function<void()> m_beep;
    std::function<void(const QString&)> m_notice;
    std::function<bool()> m_hasAudioOutput;
};
