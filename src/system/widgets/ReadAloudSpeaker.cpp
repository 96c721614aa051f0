/*
 * Reads a stretch of the last active editor's text through the speech engine and moves a mark
 * along with the spoken words. A reading begins in start(), which picks the range, makes it
 * speakable and checks that something can speak before it records the view and the offset. From
 * then on the engine drives: each word report moves the mark, and its finished signal, like
 * stop(), leads to finish(), which clears the mark and the speaking state. The view is held in a
 * QPointer, so an editor closed during a reading becomes null here.
 */
#include "system/widgets/ReadAloudSpeaker.h"

#include "editor/widgets/VelloraTextView.h"
#include "platform/SoundEffect.h"
#include "system/ReadAloudText.h"
#include "system/ReadAloudVoices.h"

#include <QApplication>
#include <QScrollBar>

ReadAloudSpeaker::ReadAloudSpeaker(ReadAloudEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine), m_beep([] { QApplication::beep(); }), m_hasAudioOutput([&engine] {
          // An engine that speaks into memory needs no sound device, so only the other outputs are
          // checked.
          return engine.output() == ReadAloudEngine::Output::memory || SoundEffect::hasAudioOutput();
      })
{
    connect(&m_engine, &ReadAloudEngine::wordStarted, this, &ReadAloudSpeaker::wordStarted);
    connect(&m_engine, &ReadAloudEngine::finished, this, &ReadAloudSpeaker::finish);
}

ReadAloudSpeaker::~ReadAloudSpeaker()
{
    // The editors must not reach a speaker that is gone.
    if (&ReadAloudControl::installed() == this)
        ReadAloudControl::install(nullptr);
}

void ReadAloudSpeaker::start()
{
    VelloraTextView* view = VelloraTextView::lastActive();
    if (!view || !view->window()->isVisible()) {
        m_beep();
        return;
    }
    // The old reading ends before the new text is looked at, so it is over even when the new text
    // turns out empty or silent.
    m_engine.stop();
    finish();
    const QString text = view->text();
    const QTextCursor cursor = view->textCursor();
    // A selection from 5 to 12 becomes location 5, length 7; a bare caret gives length 0.
    const TextRange selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    const std::optional<TextRange> range = ReadAloudText::readRange(text, selection);
    if (!range)
        return;
    // Word positions come back relative to this text and only the range's start is added to them,
    // so it must keep the positions of the source.
    const QString spoken = ReadAloudText::speakable(text.mid(range->location, range->length));
    if (ReadAloudText::isSilent(spoken))
        return;
    // The module that speaks (and knows the sound devices) is missing.
    if (const QString reason = m_engine.unavailableReason(); !reason.isEmpty()) {
        if (m_notice)
            m_notice(reason);
        else
            m_beep();
        return;
    }
    // Without a sound device the library would speak into the void and never report a word;
    // a beep would not be heard either.
    if (!m_hasAudioOutput()) {
        if (m_notice)
            m_notice(noAudioOutputMessage());
        return;
    }
    m_view = view;
    m_offset = range->location;
    const float rate = ReadAloudVoices::rate(ReadAloudEngine::minimumRate, ReadAloudEngine::maximumRate,
                                             ReadAloudVoices::rateSetting());
    const std::optional<ReadAloudVoices::Voice> voice =
        ReadAloudVoices::defaultVoice(m_engine.installedVoices(), ReadAloudVoices::voiceSetting());
    // Set before speak(), so that a refusal goes through finish(), which drops the view and emits
    // the change back to false.
    setSpeaking(true);
    if (!m_engine.speak(spoken, voice, rate)) {
        // The speech library did not start, or refused the text.
        finish();
        if (m_notice)
            m_notice(noEngineMessage());
        else
            m_beep();
    }
}

QString ReadAloudSpeaker::noAudioOutputMessage()
{
    return tr("Předčítání není k dispozici: počítač nemá žádný zvukový výstup. Připojte reproduktory nebo "
              "sluchátka a zkuste to znovu.");
}

QString ReadAloudSpeaker::noEngineMessage()
{
    return tr("Předčítání se nepodařilo spustit: hlasový modul espeak-ng není k dispozici.");
}

void ReadAloudSpeaker::stop()
{
    m_engine.stop();
    finish();
}

VelloraTextView* ReadAloudSpeaker::textView() const
{
    return m_view.data();
}

// The null test matters: with no reading the view is null too and would equal a null argument.
bool ReadAloudSpeaker::isReading(const QObject* textView) const
{
    return m_speaking && textView && m_view.data() == textView;
}

// Can be called repeatedly: a second call finds no view and no speaking state, so it emits
// nothing.
void ReadAloudSpeaker::finish()
{
    if (m_view)
        m_view->setSpeechRange(std::nullopt);
    m_view = nullptr;
    if (m_speaking)
        setSpeaking(false);
}

void ReadAloudSpeaker::setSpeaking(bool speaking)
{
    if (speaking == m_speaking)
        return;
    m_speaking = speaking;
    emit isSpeakingChanged(speaking);
}

void ReadAloudSpeaker::wordStarted(int location, int length)
{
    if (!m_view)
        return;
    // With a range starting at 120, a word at 8 of length 5 is marked at 128. A mark past the end
    // of the present text is dropped.
    const TextRange mark{m_offset + location, length};
    if (mark.end() > int(m_view->text().size()))
        return;
    m_view->setSpeechRange(mark);
    // Into view without moving the caret.
    QTextCursor at(m_view->document());
    at.setPosition(mark.location);
    const QRect word = m_view->cursorRect(at);
    const QRect visible = m_view->viewport()->rect();
    if (!visible.contains(word)) {
        QScrollBar* bar = m_view->verticalScrollBar();
        // Brings the word to the middle: a word centred at 700 in a viewport 400 high raises the
        // bar's value by 500. The bar keeps the result within its range.
        bar->setValue(bar->value() + word.center().y() - visible.height() / 2);
    }
}
