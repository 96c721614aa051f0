/*
 * Covers reading a text aloud from markup to spoken word. Markup is turned into spaces without
 * moving a character, the result goes to a speech engine, and the positions the engine reports are
 * used directly as ranges in the editor's text. The first tests take the text, voice and rate
 * functions alone; the later ones run a real engine that writes to memory, then a speaker that
 * ties it to the editor that last had the focus. That engine is shared by the whole process, so
 * handlers connected to it have to be removed before the locals they use are gone.
 */
#include "editor/ReadAloudControl.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "platform/Settings.h"
#include "support/LibraryFixture.h"
#include "system/ReadAloudEngine.h"
#include "system/ReadAloudText.h"
#include "system/ReadAloudVoices.h"
#include "system/widgets/ReadAloudSpeaker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ReadAloudVoices::Voice;

// Runs the event loop until the condition holds; false after a minute, a limit for a test that
// fails rather than a figure a busy machine must meet.
bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 60000)
            return false;
        // Each pass handles events for at most 20 ms, so the condition and the time limit are
        // looked at again even when events keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TEST(ReadAloudTextTest, MarkupIsBlankedInPlace)
{
    struct Case {
        const char* name;
        QString text;
        QString spoken;
    };
    const QList<Case> cases = {
        {"comment across lines", "Ano{>>Jana: tohle\nne<<} dál", "Ano" + QString(20, u' ') + " dál"},
        {"footnote marker and definition", "Věta[^1].\n[^1]: Zdroj", "Věta    .\n      Zdroj"},
        {"image", "Před ![obr](a.png) po", "Před " + QString(13, u' ') + " po"},
        {"link", "Viz [web](https://x.cz) teď", "Viz  web" + QString(15, u' ') + " teď"},
        {"wiki link without shown text", "Na [[Cíl]] dál", "Na   Cíl   dál"},
        {"wiki link with shown text", "Na [[Cíl|text]] dál", "Na       text   dál"},
        {"heading, hash inside a line", "## Nadpis #2", "   Nadpis #2"},
        {"quote", "> citát\n  >další", "  citát\n   další"},
        {"task box and numbered item", "- [x] hotovo\n12. bod", "      hotovo\n    bod"},
        {"emphasis and code", "**tučně** _k_ ~~s~~ `kód`", "  tučně    k    s    kód "},
        {"no-break space", "v\u00A0lese", "v lese"},
        {"emoji and surrogates kept", "😀 **slovo**", "😀   slovo  "},
        {"fence stays", "```cs\nkód\n```", "   cs\nkód\n   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString spoken = ReadAloudText::speakable(c.text);
        // Equal length is what lets a position in the spoken text serve as one in the editor; a
        // single dropped character would shift each later word mark.
        EXPECT_EQ(spoken.size(), c.text.size());
        EXPECT_EQ(spoken, c.spoken);
        // Every character kept stands where it stood.
        for (qsizetype i = 0; i < spoken.size(); ++i) {
            if (spoken.at(i) != u' ')
                EXPECT_EQ(spoken.at(i), c.text.at(i)) << i;
        }
    }
}

TEST(ReadAloudTextTest, WhatIsRead)
{
    const QString text = QStringLiteral("První.\nDruhý odstavec.\nTřetí.");
    const int second = int(text.indexOf(QStringLiteral("Druhý")));
    // A selection of length 0 is a caret, and reading then runs from the start of its paragraph to
    // the end of the text. Here the paragraphs start at 0, 7 and 23 and the text is 29 long, so a
    // caret at 11 gives start 7 and length 22. A caret at 999 is held to 29 and gives 23 and 6. A
    // real selection is read as it is, and no range means there is nothing to read.
    struct Case {
        const char* name;
        QString text;
        TextRange selection;
        std::optional<TextRange> range;
    };
    const QList<Case> cases = {
        {"caret inside the second paragraph",
         text,
         {second + 4, 0},
         TextRange{second, int(text.size()) - second}},
        {"caret at the second paragraph's start",
         text,
         {second, 0},
         TextRange{second, int(text.size()) - second}},
        {"caret past the end is held to it", text, {999, 0}, TextRange{second + 16, 6}},
        {"selection", text, {2, 3}, TextRange{2, 3}},
        {"empty text", QString(), {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAloudText::readRange(c.text, c.selection), c.range);
    }
    // Markup alone leaves only spaces and line breaks, which counts as silent; one letter is
    // enough to change that.
    EXPECT_TRUE(ReadAloudText::isSilent(ReadAloudText::speakable(QStringLiteral("**__**\n> "))));
    EXPECT_FALSE(ReadAloudText::isSilent(ReadAloudText::speakable(QStringLiteral("**a**"))));
}

TEST(ReadAloudVoicesTest, CzechThenSlovakThenEnglishBetterFirstThenByName)
{
    const Voice enB{"en-b", "Bob", "en-us", Voice::Quality::standard};
    const Voice enA{"en-a", "alice", "en-gb", Voice::Quality::standard};
    const Voice csPlain{"cs-1", "Zdena", "cs-cz", Voice::Quality::standard};
    const Voice csBetter{"cs-2", "Zuzana", "cs-cz", Voice::Quality::enhanced};
    const Voice sk{"sk-1", "Laura", "sk", Voice::Quality::premium};
    const Voice de{"de-1", "Anna", "de", Voice::Quality::premium};
    // The order is mixed on purpose, and the German voice must drop out. Language comes before
    // quality: the premium Slovak voice stays behind the standard Czech one.
    const QList<Voice> installed = {enB, de, csPlain, sk, enA, csBetter};
    // "Bob" before "alice": character codes, not a locale.
    EXPECT_EQ(ReadAloudVoices::offered(installed), (QList<Voice>{csBetter, csPlain, sk, enB, enA}));

    // An empty or uninstalled identifier falls back to the best Czech voice. With only an English
    // voice installed there is no default, unless the caller passes a fallback as the third
    // argument; that one is returned even though it is not in the list.
    EXPECT_EQ(ReadAloudVoices::defaultVoice(installed, QString()), csBetter);
    EXPECT_EQ(ReadAloudVoices::defaultVoice(installed, QStringLiteral("en-a")), enA);
    EXPECT_EQ(ReadAloudVoices::defaultVoice(installed, QStringLiteral("odinstalovaný")), csBetter);
    EXPECT_EQ(ReadAloudVoices::defaultVoice({enA}, QString()), std::nullopt);
    EXPECT_EQ(ReadAloudVoices::defaultVoice({enA}, QString(), csPlain), csPlain);
}

TEST(ReadAloudVoicesTest, RateWithinTheEnginesRange)
{
    QTemporaryDir dir;
    // The settings are pointed at a file in the temporary folder, so the stored rates do not touch
    // the user's own.
    Settings::useFile(dir.filePath(QStringLiteral("settings.ini")));
    const float lo = ReadAloudEngine::minimumRate, hi = ReadAloudEngine::maximumRate;
    struct Case {
        QVariant stored;
        float expected;
    };
    // The stored value runs over the lower 60 percent of the engine's range: 0.1 gives 0.06 of the
    // span, 0.5 gives 0.3 and 1.0 gives 0.6. With a span of 100, a stored 0.5 would be 30 above
    // the minimum. A missing value and one that is not a number both count as 0.5.
    const QList<Case> cases = {
        {0.1, lo + 0.06f * (hi - lo)},
        {0.5, lo + 0.3f * (hi - lo)},
        {1.0, lo + 0.6f * (hi - lo)},
        {QVariant(), lo + 0.3f * (hi - lo)},
        {QStringLiteral("rychle"), lo + 0.3f * (hi - lo)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // An invalid variant stands for a setting that was never stored, so the key is removed;
        // otherwise the value of the previous case would still be there.
        if (c.stored.isValid())
            Settings::instance().setValue(QStringLiteral("speechRate"), c.stored);
        else
            Settings::instance().remove(QStringLiteral("speechRate"));
        const float rate = ReadAloudVoices::rate(lo, hi, ReadAloudVoices::rateSetting());
        EXPECT_FLOAT_EQ(rate, c.expected);
        EXPECT_GE(rate, lo);
        EXPECT_LE(rate, hi);
    }
}

// The engine synthesises into memory here: no sound device is needed for the word events.
// The library is one per process, so every test shares one engine.
ReadAloudEngine& memoryEngine()
{
    // Created on first use and kept until the process ends, so no test may delete it.
    static auto* shared = new ReadAloudEngine(ReadAloudEngine::Output::memory);
    return *shared;
}

class ReadAloudEngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine = &memoryEngine(); }
    ReadAloudEngine* engine = nullptr;
};

TEST_F(ReadAloudEngineTest, WordEventsMapToTheEditorsUtf16Ranges)
{
    ASSERT_TRUE(engine->isAvailable());
    // Positions count UTF-16 units, and the emoji takes two of them: "slovo" starts at 5, where
    // counting whole characters would give 4.
    const QString text = QStringLiteral("😀 **slovo** a [[Cíl|text]]");
    const QString spoken = ReadAloudText::speakable(text);
    QList<TextRange> words;
    bool finished = false;
    QObject::connect(engine, &ReadAloudEngine::wordStarted, [&](int location, int length) {
        words.append({location, length});
    });
    QObject::connect(engine, &ReadAloudEngine::finished, [&] { finished = true; });
    ASSERT_TRUE(engine->speak(spoken, std::nullopt, 300));
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    QStringList read;
    // The words are cut from the original text, not from the blanked one, to show that the
    // reported ranges fit the editor's text.
    for (const TextRange& word : words)
        read << text.mid(word.location, word.length);
    for (const char* expected : {"slovo", "a", "text"}) {
        SCOPED_TRACE(expected);
        const QString want = QString::fromUtf8(expected);
        // The single letter is looked up with its spaces around it, and 1 is added to step over
        // the first one: " a " is found at 12, so the word is at 13.
        const int location = int(text.indexOf(expected == QByteArray("a") ? QStringLiteral(" a ") : want)) +
                             (expected == QByteArray("a") ? 1 : 0);
        EXPECT_TRUE(words.contains(TextRange{location, int(want.size())})) << read.join(u'|').toStdString();
    }
    // The engine outlives the test while the handlers refer to its local variables. This call
    // drops every connection of the engine's signals, not just the two made above.
    QObject::disconnect(engine, nullptr, nullptr, nullptr);
}

TEST_F(ReadAloudEngineTest, CzechSlovakAndEnglishVoicesAreInstalled)
{
    const QList<Voice> offered = ReadAloudVoices::offered(engine->installedVoices());
    // An assertion rather than an expectation, because first() and last() below need a list with
    // something in it.
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_TRUE(offered.first().language.startsWith(u"cs"));
    EXPECT_TRUE(std::any_of(offered.cbegin(), offered.cend(),
                            [](const Voice& v) { return v.language.startsWith(u"sk"); }));
    EXPECT_TRUE(offered.last().language.startsWith(u"en"));
}

class ReadAloudSpeakerTest : public ReadAloudEngineTest {
protected:
    void SetUp() override
    {
        ReadAloudEngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Settings::useFile(dir.filePath(QStringLiteral("settings.ini")));
        speaker = std::make_unique<ReadAloudSpeaker>(*engine);
        ReadAloudControl::install(speaker.get());
        // The beep is replaced by a counter, so a test can tell a refused start from one that
        // quietly does nothing.
        speaker->setBeep([this] { ++beeps; });
    }
    // The speaker is made anew for each test and goes here, while the engine it refers to stays.
    void TearDown() override { speaker.reset(); }

    std::unique_ptr<VelloraTextView> focusedView(const QString& text)
    {
        auto view = std::make_unique<VelloraTextView>();
        view->setText(text);
        view->resize(600, 400);
        view->show();
        QCoreApplication::processEvents();
        // The focus event is sent by hand and handled before sendEvent returns, so the view is the
        // last active one without the window having to be activated by the platform.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(view.get(), &focus);
        return view;
    }

    QTemporaryDir dir;
    std::unique_ptr<ReadAloudSpeaker> speaker;
    int beeps = 0;
};

TEST_F(ReadAloudSpeakerTest, WhatStartingDoes)
{
    // No editor has had focus yet in a fresh speaker's eyes when the last one is gone.
    {
        auto gone = focusedView(QStringLiteral("x"));
    }
    ASSERT_EQ(VelloraTextView::lastActive(), nullptr);
    speaker->start();
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(speaker->isSpeaking());

    auto empty = focusedView(QString());
    ASSERT_EQ(VelloraTextView::lastActive(), empty.get());
    speaker->start();
    EXPECT_EQ(beeps, 1) << "an empty editor makes no sound";
    EXPECT_FALSE(speaker->isSpeaking());

    auto view = focusedView(QStringLiteral("První.\n**__**\nTřetí."));
    QTextCursor markupOnly = view->textCursor();
    // The first line and its break fill 0 to 6, so 7 to 13 selects exactly the six markup
    // characters of the second line.
    markupOnly.setPosition(7);
    markupOnly.setPosition(13, QTextCursor::KeepAnchor);
    view->setTextCursor(markupOnly);
    speaker->start();
    EXPECT_FALSE(speaker->isSpeaking()) << "markup alone speaks nothing";
    EXPECT_FALSE(view->speechRange());

    QTextCursor caret = view->textCursor();
    // Position 16 lies inside the last paragraph, which starts at 14; that start is the offset
    // expected below.
    caret.setPosition(16);
    view->setTextCursor(caret);
    QList<bool> states;
    QObject::connect(speaker.get(), &ReadAloudSpeaker::isSpeakingChanged, [&](bool on) { states << on; });
    speaker->start();
    EXPECT_TRUE(speaker->isSpeaking());
    EXPECT_EQ(speaker->offset(), 14) << "from the caret's paragraph";
    EXPECT_EQ(speaker->textView(), view.get());
    ASSERT_TRUE(waitUntil([&] { return !speaker->isSpeaking(); }));
    EXPECT_FALSE(view->speechRange()) << "the mark goes when the reading ends";
    EXPECT_EQ(states, (QList<bool>{true, false}));
    // Still the one beep from the start without an editor: neither the empty text nor the markup
    // alone added another.
    EXPECT_EQ(beeps, 1);
}

TEST_F(ReadAloudSpeakerTest, WithoutASoundDeviceTheUserIsToldAndNothingIsReading)
{
    QStringList notices;
    speaker->setNotice([&](const QString& message) { notices << message; });
    // The check for a sound device is replaced, so the outcome does not depend on the machine the
    // test runs on.
    speaker->setAudioOutputCheck([] { return false; });
    QList<bool> states;
    QObject::connect(speaker.get(), &ReadAloudSpeaker::isSpeakingChanged, [&](bool on) { states << on; });
    auto view = focusedView(QStringLiteral("Byl pozdní večer."));
    speaker->start();
    EXPECT_EQ(notices, QStringList{ReadAloudSpeaker::noAudioOutputMessage()});
    EXPECT_TRUE(notices.value(0).contains(QStringLiteral("zvukový výstup")));
    EXPECT_FALSE(speaker->isSpeaking());
    EXPECT_EQ(states, QList<bool>()) << "the command's title never changed";
    EXPECT_EQ(speaker->textView(), nullptr);
    EXPECT_FALSE(speaker->isReading(view.get()));
    EXPECT_FALSE(view->speechRange());
    EXPECT_EQ(beeps, 0);

    // With a device again, the command reads as before.
    speaker->setAudioOutputCheck([] { return true; });
    speaker->start();
    EXPECT_TRUE(speaker->isSpeaking());
    ASSERT_TRUE(waitUntil([&] { return !speaker->isSpeaking(); }));
    // The refused start left no entry in the list, so this one pair belongs to the second start
    // alone.
    EXPECT_EQ(states, (QList<bool>{true, false}));
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(ReadAloudSpeakerTest, SpokenWordsAreMarkedInTheEditor)
{
    auto view = focusedView(QStringLiteral("Úvod.\n\n😀 **slovo** a dál"));
    QTextCursor caret = view->textCursor();
    // The last paragraph starts at 7, after five characters and two line breaks, so the caret at 8
    // leaves the first line unread.
    caret.setPosition(8);
    view->setTextCursor(caret);
    QList<TextRange> marks;
    // After the speaker has taken the word.
    QObject::connect(engine, &ReadAloudEngine::wordStarted, speaker.get(), [&] {
        if (view->speechRange())
            marks << *view->speechRange();
    });
    speaker->start();
    ASSERT_TRUE(waitUntil([&] { return !speaker->isSpeaking(); }));
    // The handler fills a local list, but the speaker lives on until TearDown. This also removes
    // any connection the speaker itself has to the engine, so no further reading may be started in
    // this test.
    QObject::disconnect(engine, nullptr, speaker.get(), nullptr);
    // The engine counts from the start of what it was given, where the word is at 5; the 7
    // characters before that paragraph have to be added, so the mark belongs at 12.
    EXPECT_TRUE(marks.contains(TextRange{int(view->text().indexOf(QStringLiteral("slovo"))), 5}));
}

class ReadAloudEditingTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        speaker = std::make_unique<ReadAloudSpeaker>(memoryEngine());
        ReadAloudControl::install(speaker.get());
        speaker->setBeep([] {});
    }
    void TearDown() override { speaker.reset(); }

    std::unique_ptr<MarkdownEditor> editorFor(const QString& relPath, const QString& text)
    {
        auto editor = std::make_unique<MarkdownEditor>(EditorStyle());
        EditCycleBinding::attach(editor.get());
        MarkdownEditor::Inputs inputs;
        inputs.sheet = addSheet(relPath, text);
        inputs.store = store.get();
        // Edits go on to the store as they are typed, so the typing in the test changes a sheet of
        // the library and not just a widget.
        inputs.onEdit = [this](LibrarySheet* edited) { store->contentChanged(edited); };
        editor->apply(inputs);
        editor->resize(600, 300);
        editor->show();
        return editor;
    }

    std::unique_ptr<ReadAloudSpeaker> speaker;
};

TEST_F(ReadAloudEditingTest, TypingIntoTheReadEditorStopsReadingTypingElsewhereDoesNot)
{
    auto read =
        editorFor(QStringLiteral("Doručené/Čtený.md"), QStringLiteral("Čtený text s několika slovy."));
    auto other = editorFor(QStringLiteral("Doručené/Jiný.md"), QStringLiteral("Jiný text."));
    QCoreApplication::processEvents();
    // The windows' own activation comes and goes with the platform; the editor that took the
    // focus last is what counts.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(read->textView(), &focus);
    ASSERT_EQ(VelloraTextView::lastActive(), read->textView());
    speaker->start();
    ASSERT_TRUE(speaker->isSpeaking());
    // The mark is set by hand over the first word, so the checks below do not depend on whether
    // the engine has reported a word yet.
    read->textView()->setSpeechRange(TextRange{0, 5});

    // The keys are sent straight to the given view, so the other editor gets its edit whichever
    // window the platform holds active.
    QTest::keyClicks(other->textView(), QStringLiteral("x"));
    EXPECT_TRUE(speaker->isSpeaking());
    EXPECT_TRUE(read->textView()->speechRange());

    QTest::keyClicks(read->textView(), QStringLiteral("x"));
    EXPECT_FALSE(speaker->isSpeaking());
    EXPECT_FALSE(read->textView()->speechRange());
    // Word events of the stopped reading may still be queued; handling them now gives a late one
    // the chance to put the mark back before the last check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(read->textView()->speechRange()) << "nothing of the stopped reading arrives";
}

} // namespace
