/*
 * Drives whole story runs against a small library on disk and a fake server, from the request that
 * goes out to what lands in sheets, in the findings file and in the window. A test sets the
 * server's answer, starts a run, waits on the event loop until it stops, and then calls the action
 * a user would choose, such as commenting, hiding, saving or inserting. The fixture records opened
 * sheets and closings through the callbacks it hands to each run. Findings are read back from the
 * file rather than from the run, which shows that they were really written.
 */
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "FakeMessagesServer.h"
#include "MessagesAnswers.h"
#include "assistant/ClaudeStream.h"
#include "assistant/ContinuityStore.h"
#include "assistant/StoryRun.h"
#include "assistant/widgets/StoryAssistantWindow.h"
#include "editor/EditorBus.h"
#include "library/JsonCoding.h"
#include "platform/Clock.h"
#include "platform/KeychainFixture.h"
#include "support/LibraryFixture.h"

namespace {

QString issuesAnswer(const QList<QJsonObject>& issues)
{
    QJsonArray list;
    for (const QJsonObject& issue : issues)
        list.append(issue);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"issues", list}}).toJson(QJsonDocument::Compact));
}

// The problem text holds the marker that ends an editor comment on purpose; the comment test needs
// it to show that such text cannot close the comment early.
const QJsonObject eyes{{"category", "postava"},
                       {"chapter", "Ráno"},
                       {"quote", "modré oči"},
                       {"problem", "Oči <<} změnily barvu."},
                       {"other_chapter", "Večer"},
                       {"other_quote", "zelené oči"},
                       {"suggestion", "Sjednotit na modré."}};

// A book "Kniha" with a sub-group, a locked chapter, a character card and another group.
class StoryRunTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the files and `store` used below belong to it.
        LibraryFixture::SetUp();
        writeFile("Kniha/Ráno.md", "# Ráno\n\nMarta měla modré oči.\n");
        writeFile("Kniha/Díl/Večer.md", "# Večer\n\nMarta měla zelené oči {>>zkontrolovat<<}.\n");
        writeFile("Kniha/Tajné.md", "# Tajné\n\nTajemství.\n");
        writeFile("Postavy/Marta.md", "# Marta\n\nKovářova dcera.\n");
        writeFile("Jiná/Kapitola.md", "# Kapitola\n\nNic.\n");
        store->start();
        // `sheetAt` gives a pointer that the next line follows, so a sheet that was not found ends
        // the set-up here.
        ASSERT_TRUE(sheetAt("Postavy/Marta.md"));
        sheetAt("Postavy/Marta.md")->setEntityKind(EntityKind::character);
        sheetAt("Kniha/Tajné.md")->setEncrypted(true); // locked, open at the moment
        // The key is set through a static call and is not tied to this object, hence the reset in
        // `TearDown`.
        ClaudeClient::rememberKey(QStringLiteral("sk-test"));
    }
    void TearDown() override { ClaudeClient::rememberKey(std::nullopt); }

    // The callbacks capture the fixture, which gtest keeps alive for the whole test body, so runs
    // and windows local to a test may use them freely.
    StoryRun::Services services()
    {
        StoryRun::Services services;
        // Each request gets a new stream owned by the parent passed in. Only the address differs
        // from ordinary use: it points at the fake server.
        services.openStream = [this](const ClaudeRequest& request, QObject* parent) {
            return new ClaudeStream(server.url(), request, parent);
        };
        services.openSheet = [this](LibrarySheet* sheet) { opened << sheet; };
        services.close = [this] { ++closed; };
        return services;
    }
    void runTo(StoryRun& run, const QString& answer)
    {
        // The answer has to be in place before the run starts, since the server replies while the
        // wait below turns the event loop.
        server.response = MessagesAnswers::text(answer);
        run.run();
        ASSERT_TRUE(QTest::qWaitFor([&run] { return !run.running(); }, 20000));
    }
    QJsonObject storeJson() const
    {
        // Parsed anew from disk at each call, so two calls around an action show its effect on the
        // file.
        return QJsonDocument::fromJson(readFile(".vellora/navaznost.json")).object();
    }

    MemoryKeychain keychain;
    FakeMessagesServer server;
    QList<LibrarySheet*> opened;
    int closed = 0;
};

TEST_F(StoryRunTest, AContinuityRunSendsTheSavedBookWithoutLockedSheetsAndKeepsItsFindings)
{
    LibrarySheet* morning = sheetAt("Kniha/Ráno.md");
    morning->setContent(QStringLiteral("# Ráno\n\nMarta měla modré oči. Nové.\n"));
    // Reports the edit without saving it. The run has to save first, or both the file and the
    // request would lack "Nové.".
    store->contentChanged(morning); // not yet saved
    StoryRun run(StoryTask::continuity(QStringLiteral("Kniha")), *store, services());
    // Two sheets, not three: "Tajné" is encrypted and is left out even though it is open at the
    // moment. The chapter in the sub-group counts.
    EXPECT_EQ(run.subtitle(), QStringLiteral("Kniha · 2 listy"));
    runTo(run, issuesAnswer({eyes}));

    EXPECT_EQ(readFile("Kniha/Ráno.md"), QByteArray("# Ráno\n\nMarta měla modré oči. Nové.\n"));
    ASSERT_EQ(server.requests.size(), 1);
    const QJsonObject body = server.requests.first().json();
    EXPECT_EQ(body.value("system").toString(), StoryCheck::systemPrompt());
    EXPECT_EQ(body.value("max_tokens").toInt(), 32000);
    EXPECT_EQ(body.value("output_config").toObject().value("effort").toString(), QStringLiteral("high"));
    EXPECT_EQ(body.value("output_config").toObject().value("format").toObject().value("schema").toObject(),
              StoryCheck::continuitySchema());
    // The message has two blocks: the book, marked for caching, and then the instruction. The
    // order matters because prompt caching works on the beginning of a request.
    const QJsonArray content = body.value("messages").toArray().first().toObject().value("content").toArray();
    ASSERT_EQ(content.size(), 2);
    EXPECT_EQ(content.at(0).toObject().value("cache_control").toObject().value("type").toString(),
              QStringLiteral("ephemeral"));
    // The card comes from another group than the checked one, while the chapter of "Jiná" is
    // absent. The reviewer comment in "Večer" is cut together with the space before it.
    EXPECT_EQ(content.at(0).toObject().value("text").toString(),
              QStringLiteral(
                  "<kniha>\n<kapitola nazev=\"Ráno\">\n# Ráno\n\nMarta měla modré oči. Nové.\n</kapitola>\n"
                  "<kapitola nazev=\"Večer\">\n# Večer\n\nMarta měla zelené oči.\n</kapitola>\n</kniha>\n"
                  "<kartoteka>\n<karta jmeno=\"Marta\" druh=\"postava\">\n# Marta\n\nKovářova dcera.\n"
                  "</karta>\n</kartoteka>\n"));
    EXPECT_EQ(content.at(1).toObject().value("text").toString(), StoryCheck::continuityPrompt());

    ASSERT_EQ(run.issues().size(), 1);
    EXPECT_TRUE(run.done());
    const QJsonObject entry = storeJson().value("Kniha").toObject();
    // The date is stored as a fractional number of seconds, so it is compared with a tolerance
    // instead of exactly.
    EXPECT_NEAR(entry.value("date").toDouble(), JsonCoding::referenceSeconds(*run.checkedAt()), 0.01);
    // Comparing the whole object shows that no field is lost, renamed or added on the way from the
    // answer to the file.
    EXPECT_EQ(entry.value("issues").toArray().first().toObject(), eyes);
}

TEST_F(StoryRunTest, TheContinuityFileKeepsEachGroupAndSurvivesBadAnswersAndBadEntries)
{
    StoryRun book(StoryTask::continuity(QStringLiteral("Kniha")), *store, services());
    runTo(book, issuesAnswer({eyes}));
    StoryRun other(StoryTask::continuity(QStringLiteral("Jiná")), *store, services());
    runTo(other, issuesAnswer({}));
    // `QJsonObject` returns its keys sorted, so "Jiná" comes first although "Kniha" was written
    // before it.
    EXPECT_EQ(storeJson().keys(), (QStringList{"Jiná", "Kniha"}));

    // Checked again with an answer cut short: the findings stay, stored and shown.
    runTo(book, issuesAnswer({eyes}).left(30));
    // Thirty characters end inside the first issue, so the answer is not valid JSON. The failure
    // is reported on the run without clearing its earlier findings.
    EXPECT_TRUE(book.error());
    EXPECT_EQ(book.issues().size(), 1);
    EXPECT_EQ(storeJson().value("Kniha").toObject().value("issues").toArray().size(), 1);

    // Re-checking one replaces only it.
    runTo(other, issuesAnswer({eyes, eyes}));
    EXPECT_EQ(storeJson().value("Kniha").toObject().value("issues").toArray().size(), 1);
    EXPECT_EQ(storeJson().value("Jiná").toObject().value("issues").toArray().size(), 2);

    // One damaged entry costs the others nothing, on reading or on writing.
    QJsonObject damaged = storeJson();
    // The entry is damaged by having no date.
    damaged.insert("Jiná", QJsonObject{{"issues", QJsonArray{}}});
    writeFile(".vellora/navaznost.json", QJsonDocument(damaged).toJson(QJsonDocument::Compact));
    StoryRun reopened(StoryTask::continuity(QStringLiteral("Kniha")), *store, services());
    // Reads the stored findings without sending a request.
    reopened.loadSaved();
    EXPECT_EQ(reopened.issues().size(), 1);
    // Hiding rewrites the file. The damaged entry must come through unchanged, neither repaired
    // nor dropped.
    reopened.hide(reopened.issues().first());
    EXPECT_EQ(storeJson().value("Jiná").toObject(), (QJsonObject{{"issues", QJsonArray{}}}));
    EXPECT_TRUE(storeJson().value("Kniha").toObject().value("issues").toArray().isEmpty());
}

TEST_F(StoryRunTest, AFindingBecomesACommentAfterItsQuoteInItsChapter)
{
    StoryRun run(StoryTask::continuity(QStringLiteral("Kniha")), *store, services());
    runTo(run, issuesAnswer({eyes}));
    // A copy, because commenting removes the finding from the run's own list while the issue is
    // still needed.
    const StoryCheck::Issue issue = run.issues().first();

    // The chapter is found by its title alone, although its file lies in the sub-group.
    run.open(issue.otherChapter, issue.otherQuote);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), sheetAt("Kniha/Díl/Večer.md"));
    QVariantMap jump;
    // The listener is connected only after `open`, so the jump has to arrive later, from the event
    // loop; one sent during the call would be missed.
    QMetaObject::Connection connection = QObject::connect(
        &EditorBus::instance(), &EditorBus::notified, [&jump](const QString& name, const QVariantMap& info) {
            if (name == EditorBus::jump)
                jump = info;
        });
    EXPECT_TRUE(QTest::qWaitFor([&jump] { return !jump.isEmpty(); }, 60000));
    // The lambda writes to the local `jump`, so it must not stay connected after the test returns.
    QObject::disconnect(connection);
    // The offset counts from the start of the sheet, heading included: 7 characters of "# Večer",
    // 2 line breaks and 11 of "Marta měla " make 20.
    EXPECT_EQ(jump.value("offset").toInt(), 20);
    EXPECT_EQ(jump.value("length").toInt(), 10);

    run.comment(issue);
    // The comment goes right after the quote and before the full stop. Its `<<}` is split into `<<
    // }`, and the suggestion follows the problem after a dash.
    EXPECT_EQ(
        sheetAt("Kniha/Ráno.md")->content(),
        QStringLiteral(
            "# Ráno\n\nMarta měla modré oči{>>Claude: Oči << } změnily barvu. – Sjednotit na modré.<<}.\n"));
    // Once it is a comment in the text, the finding leaves both the list and the file.
    EXPECT_TRUE(run.issues().isEmpty());
    EXPECT_TRUE(storeJson().value("Kniha").toObject().value("issues").toArray().isEmpty());
}

TEST_F(StoryRunTest, SynopsesAreSavedForTickedRowsAndACardIsAppendedAfterOneBlankLine)
{
    // An existing synopsis decides the tick below: its row starts unticked and saving passes it
    // over.
    store->setSynopsis(sheetAt("Kniha/Díl/Večer.md"), QStringLiteral("Stará."));
    StoryRun synopses(StoryTask::synopses(QStringLiteral("Kniha")), *store, services());
    // " RÁNO " has to find the sheet "Ráno", so titles are matched without regard to case and
    // outer spaces.
    runTo(synopses, QStringLiteral("{\"synopses\":[{\"chapter\":\" RÁNO \",\"synopsis\":\"Marta vstane.\"},"
                                   "{\"chapter\":\"Večer\",\"synopsis\":\"Marta usíná.\"}]}"));
    ASSERT_EQ(synopses.synopses().size(), 2);
    EXPECT_TRUE(synopses.synopses()[0].use);
    EXPECT_FALSE(synopses.synopses()[1].use) << "a sheet with a synopsis is not overwritten unasked";
    synopses.saveSynopses();
    EXPECT_EQ(sheetAt("Kniha/Ráno.md")->synopsis(), QStringLiteral("Marta vstane."));
    EXPECT_EQ(sheetAt("Kniha/Díl/Večer.md")->synopsis(), QStringLiteral("Stará."));
    EXPECT_EQ(closed, 1);

    LibrarySheet* marta = sheetAt("Postavy/Marta.md");
    // Blank lines at both ends on purpose: inserting drops the leading one and reduces the
    // trailing ones to the single blank line before the card.
    marta->setContent(QStringLiteral("\n# Marta\n\nKovářova dcera.\n\n\n"));
    StoryRun card(StoryTask::card(marta->id()), *store, services());
    runTo(card, QStringLiteral("{\"summary\":\"Dcera kováře.\",\"appearance\":\"Modré oči\",\"traits\":\"\","
                               "\"relationships\":[],\"facts\":[],\"contradictions\":[]}"));
    EXPECT_EQ(server.requests.last().json().value("output_config").toObject().value("effort").toString(),
              QStringLiteral("medium"));
    card.insertCard();
    EXPECT_EQ(marta->content(), QStringLiteral("# Marta\n\nKovářova dcera.\n\n## Z textu\n\nDcera kováře.\n\n"
                                               "**Vzhled:** Modré oči\n"));
    EXPECT_EQ(opened.last(), marta);

    // A sheet locked shut takes no card.
    marta->setSealed(true);
    // Read after sealing, so the comparison covers only what `insertCard` does and not a change
    // made by sealing itself.
    const QString sealedText = marta->content();
    card.insertCard();
    EXPECT_EQ(marta->content(), sealedText);
}

TEST_F(StoryRunTest, TheWindowShowsTheKeyNoticeStoredFindingsTheEstimateAndTheCardLimit)
{
    StoryRun first(StoryTask::continuity(QStringLiteral("Kniha")), *store, services());
    runTo(first, issuesAnswer({eyes}));

    StoryAssistantWindow stored(StoryTask::continuity(QStringLiteral("Kniha")), *store, services());
    // The window opens on the findings that `first` left in the file, without a run of its own.
    EXPECT_EQ(stored.page(), StoryAssistantWindow::Page::results);
    // The window is never shown, so `isVisible` would be false for its buttons. `isVisibleTo`
    // tells whether they would appear once it is.
    EXPECT_TRUE(stored.againButton()->isVisibleTo(&stored));
    EXPECT_FALSE(stored.mainButton()->isVisibleTo(&stored));

    ClaudeClient::rememberKey(std::nullopt);
    stored.refresh();
    // A missing key takes precedence over stored findings.
    EXPECT_EQ(stored.page(), StoryAssistantWindow::Page::noKey);
    EXPECT_FALSE(stored.againButton()->isVisibleTo(&stored));
    ClaudeClient::rememberKey(QStringLiteral("sk-test"));

    // 400000 tokens may go; one character more than 3.2 × 400000 + 3 does not.
    LibrarySheet* long1 = sheetAt("Jiná/Kapitola.md");
    const QString head = QStringLiteral("# K\n\n");
    long1->setContent(head + QLatin1Char('x'));
    // Measures all of the context except the single "x": tags, title and heading. `fill` can then
    // reach an exact total by adding the rest as "x".
    const qsizetype wrapper =
        StoryRun(StoryTask::synopses(QStringLiteral("Jiná")), *store, services()).context().size() - 1;
    const auto fill = [&](qsizetype characters) {
        long1->setContent(head + QString(characters - wrapper, QLatin1Char('x')));
    };
    // Divided by 3.2 this is 400000.94, still 400000 whole tokens; 1280004 gives 400001.25 and is
    // over.
    fill(1280003);
    StoryAssistantWindow fits(StoryTask::synopses(QStringLiteral("Jiná")), *store, services());
    ASSERT_EQ(fits.run().context().size(), 1280003);
    EXPECT_EQ(fits.page(), StoryAssistantWindow::Page::intro);
    EXPECT_FALSE(fits.tooLongLabel()->isVisibleTo(&fits));
    EXPECT_TRUE(fits.mainButton()->isEnabled());
    fill(1280004);
    // The window stays the same object, so `refresh` has to measure the changed text again.
    fits.refresh();
    EXPECT_TRUE(fits.tooLongLabel()->isVisibleTo(&fits));
    EXPECT_FALSE(fits.mainButton()->isEnabled());

    // A character nobody mentions gives too little to build a card from.
    writeFile("Postavy/Zdeněk.md", "# Zdeněk\n");
    // Started again so that the file just written becomes a sheet.
    store->start();
    LibrarySheet* nobody = sheetAt("Postavy/Zdeněk.md");
    ASSERT_TRUE(nobody);
    nobody->setEntityKind(EntityKind::character);
    StoryAssistantWindow card(StoryTask::card(nobody->id()), *store, services());
    EXPECT_EQ(card.mainButton()->text(), QStringLiteral("Sestavit kartu"));
    EXPECT_FALSE(card.mainButton()->isEnabled());
    StoryAssistantWindow marta(StoryTask::card(sheetAt("Postavy/Marta.md")->id()), *store, services());
    // The contrast to the previous window: the chapters of "Kniha" mention Marta, which is enough
    // to build from.
    EXPECT_TRUE(marta.mainButton()->isEnabled());
}

} // namespace
