/*
 * Exercises the update checker, from comparing versions to the settings section and the alert
 * built on it. The fixture lets a checker run against a local TLS feed server whose answer a test
 * sets with respond. makeChecker replaces the prompts and the page opener with recorders, so shown
 * and opened hold what the user would have seen or visited. A check is asynchronous: it is started
 * first and the event loop then runs until checking() turns false. The clock and the stored
 * settings are shared by the whole process, so tests that change them have to put them back.
 */
#include "system/UpdateChecker.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "system/FeedServer.h"
#include "system/widgets/UpdateAlerts.h"
#include "system/widgets/UpdateSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using Release = UpdateChecker::Release;
using Choice = UpdateChecker::Choice;

// The faked current time. UTC keeps the age arithmetic below free of the machine's time zone and
// of daylight saving.
const QDateTime start(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

TEST(UpdateVersionTest, VersionsCompareByNumberAndAReleaseFollowsItsPreReleases)
{
    const struct {
        const char* candidate;
        const char* running;
        bool newer;
    } cases[] = {
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"1.2.0", "1.2", false},
        {"1.2", "1.2.0", false},
        {"1.2.1", "1.2", true},
        {"1..3", "1.2", true}, // empty pieces are dropped
        {"2.0", "2.0-beta", true},
        {"2.0-beta", "2.0", false},
        {"2.0-beta", "2.0-beta", false},
        {"2.0-rc", "2.0-beta", true},
        {"2.0-beta.10", "2.0-beta.9", true},
        {"2.0-beta.2", "2.0-beta", true},
        {"2.1-beta", "2.0", true},
        {"0.1", "0", true},
        {"1", "x", true},                     // a piece that is no number counts as 0
        {"99999999999999999999", "1", false}, // too big for 64 bits: 0
        {"+2", "1", true},
        {"1.-1", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.candidate) + " vs " + c.running);
        // The order of the arguments matters: the candidate comes first, the running version
        // second. Equal versions give false whichever way round they are passed.
        EXPECT_EQ(UpdateChecker::isNewer(QString::fromUtf8(c.candidate), QString::fromUtf8(c.running)),
                  c.newer);
    }
}

// Unknown keys are ignored and a null note counts as absent. A version given as a JSON number, or
// a note that is neither a string nor null, makes the whole feed unreadable instead of just
// dropping that field.
TEST(UpdateVersionTest, TheFeedNeedsAnObjectWithStringVersionAndUrl)
{
    const struct {
        const char* body;
        bool read;
    } cases[] = {
        {R"({"version":"1.3","url":"https://a.example/dl","extra":[1]})", true},
        {R"({"version":"1.3","url":"https://a.example/dl","notes_cs":null})", true},
        {R"({"url":"https://a.example/dl"})", false},
        {R"({"version":1.3,"url":"https://a.example/dl"})", false},
        {R"({"version":"1.3","url":"https://a.example/dl","notes_en":5})", false},
        {R"(["1.3"])", false},
        {R"({"version":"1.3",)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Release::fromFeed(c.body).has_value(), c.read);
    }
    // Notes fall back instead of vanishing: sk gets the Czech text when both exist, and cs gets
    // the English one when it stands alone. Only a release with neither has no notes.
    const Release both{"1.3", "u", QStringLiteral("česky"), QStringLiteral("english")};
    const Release english{"1.3", "u", std::nullopt, QStringLiteral("english")};
    EXPECT_EQ(both.notes(QStringLiteral("en")), QStringLiteral("english"));
    EXPECT_EQ(both.notes(QStringLiteral("sk")), QStringLiteral("česky"));
    EXPECT_EQ(english.notes(QStringLiteral("cs")), QStringLiteral("english"));
    EXPECT_FALSE((Release{"1.3", "u", std::nullopt, std::nullopt}.notes(QStringLiteral("cs"))));
}

// Besides other schemes, feedFrom refuses an address with no host, with no scheme or with a space
// in the host. The result is then empty, and a checker given an empty feed does nothing at all.
TEST(UpdateVersionTest, OnlyAnHttpsAddressIsAFeed)
{
    EXPECT_TRUE(UpdateChecker::feedFrom(QStringLiteral("https://vellora.example/feed.json")));
    for (const char* address : {"", "http://vellora.example/feed.json", "https://", "ftp://vellora.example/f",
                                "vellora.example/feed.json", "https://a b/feed"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(UpdateChecker::feedFrom(QString::fromUtf8(address)));
    }
}

// Gives each test its own server, recorders and prompt answer, with the clock standing at start.
// Tests that loop over cases share these members between rows and have to reset what a row has
// changed.
class UpdateCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the test as well as after it, since a leftover skipped version would
        // silence an automatic offer and a leftover time would count as a check.
        for (const char* key : {"updateCheckEnabled", "updateLastCheck", "updateSkippedVersion"})
            Settings::instance().remove(QString::fromLatin1(key));
        // GTEST_SKIP returns from SetUp, so the clock is left alone and the test body does not
        // run. TearDown still runs.
        if (!server.ok())
            GTEST_SKIP() << "no openssl tool or TLS backend";
        Clock::setNow(start);
    }
    void TearDown() override
    {
        // The faked clock would otherwise stay in force for later tests in the same process.
        Clock::useSystemTime();
        for (const char* key : {"updateCheckEnabled", "updateLastCheck", "updateSkippedVersion"})
            Settings::instance().remove(QString::fromLatin1(key));
    }

    // A checker of version 1.2 on the local server, which records what it would show.
    std::unique_ptr<UpdateChecker> makeChecker(bool trusted = true)
    {
        auto checker = std::make_unique<UpdateChecker>(server.url(), QStringLiteral("1.2"));
        // The server's certificate is accepted only through this extra authority. Leaving it out
        // is how a test gets a connection that the system does not trust.
        if (trusted)
            checker->setExtraAuthorities(FeedServer::authority());
        // The prompts belong to the checker and are called while it lives, so a plain pointer is
        // enough. Returning the unique_ptr moves only the ownership, and the address stays valid.
        UpdateChecker* raw = checker.get();
        // The prompts come in a fixed order: offer, up to date, failure. The offer reads choice
        // only when it is called, so a test may set the answer after making the checker.
        checker->setPrompts({[this, raw](const Release& release) {
                                 shown << QStringLiteral("offer ") + release.version;
                                 checkingDuringAlert = raw->checking();
                                 return choice;
                             },
                             [this] { shown << QStringLiteral("upToDate"); },
                             [this] { shown << QStringLiteral("failure"); }});
        checker->setOpener([this](const QUrl& url) { opened << url; });
        return checker;
    }

    // Sets the answer for the checks that follow. It can change between two checks of the same
    // checker, which is how a test plays through a sequence of answers.
    void respond(int status, const QByteArray& body)
    {
        server.status = status;
        server.body = body;
    }

    // Returns at once when no check is running, so it also serves cases in which none is expected.
    // The spy is attached before the state is read, and the state is read again after each signal.
    // The assertion is fatal only to this helper: after a timeout the calling test goes on.
    static void waitUntilDone(UpdateChecker& checker)
    {
        QSignalSpy spy(&checker, &UpdateChecker::checkingChanged);
        while (checker.checking())
            ASSERT_TRUE(spy.wait(15000)) << "the check never ended";
    }

    // Runs one check to its end. A manual check stands for one the user asked for and also reports
    // a failure or that nothing is newer; an automatic one keeps quiet about both.
    void check(UpdateChecker& checker, bool manual)
    {
        checker.check(manual);
        waitUntilDone(checker);
    }

    FeedServer server;
    QStringList shown;
    QList<QUrl> opened;
    Choice choice = Choice::later;
    bool checkingDuringAlert = false;
};

} // namespace

TEST_F(UpdateCheckerTest, AManualCheckOffersANewerVersionAndRecordsTheCheck)
{
    // Compared as text, 1.10 would sort before the running 1.2 and no offer would appear.
    respond(200, R"({"version":"1.10","url":"https://vellora.example/stahnout"})");
    auto checker = makeChecker();
    check(*checker, true);
    EXPECT_EQ(shown, QStringList{QStringLiteral("offer 1.10")});
    EXPECT_TRUE(checkingDuringAlert) << "a second check could start while the alert is open";
    ASSERT_TRUE(checker->available());
    EXPECT_EQ(checker->available()->url, QStringLiteral("https://vellora.example/stahnout"));
    EXPECT_FALSE(checker->failed());
    // The faked clock does not move during the check, so the recorded time is exactly start, both
    // in the checker and in the settings.
    EXPECT_EQ(checker->lastCheck(), start);
    EXPECT_EQ(Settings::instance().value(QStringLiteral("updateLastCheck")).toDateTime(), start);
    // Fatal, because first() below needs an entry in the list.
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray head = server.requests.first();
    EXPECT_TRUE(head.startsWith("GET /feed.json ")) << head.constData();
    EXPECT_TRUE(head.contains("User-Agent: Vellora/1.2\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("Cache-Control: no-cache")) << head.constData();
}

// Runs the same answers by hand and automatically. A failed check leaves lastCheck empty either
// way, so an automatic check stays due and is not put off by 23 hours.
TEST_F(UpdateCheckerTest, WhatEachAnswerShowsByHandAndAutomatically)
{
    const QByteArray newer = R"({"version":"2.0","url":"https://vellora.example/"})";
    // Equal to the running 1.2, since the missing third piece counts as 0.
    const QByteArray same = R"({"version":"1.2.0","url":"https://vellora.example/"})";
    const struct {
        const char* name;
        int status;
        QByteArray body;
        bool manual;
        const char* shown; // empty: nothing
        bool failed;
    } cases[] = {
        {"404 by hand", 404, newer, true, "failure", true},
        {"404 automatic", 404, newer, false, "", true},
        {"no version", 200, R"({"url":"https://vellora.example/"})", true, "failure", true},
        {"not JSON", 200, "<html>", true, "failure", true},
        {"same by hand", 200, same, true, "upToDate", false},
        {"same automatic", 200, same, false, "", false},
        {"older by hand", 200, R"({"version":"1.1.9","url":"https://vellora.example/"})", true, "upToDate",
         false},
        {"newer automatic", 200, newer, false, "offer 2.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        // The time is kept in the shared settings, where the next row's checker could find it and
        // report a last check despite its own failure.
        Settings::instance().remove(QStringLiteral("updateLastCheck"));
        respond(c.status, c.body);
        auto checker = makeChecker();
        check(*checker, c.manual);
        // Joining makes one string of all prompts: none gives an empty string, and an unexpected
        // second one would add a comma and fail the comparison.
        EXPECT_EQ(shown.join(QLatin1Char(',')), QString::fromLatin1(c.shown));
        EXPECT_EQ(checker->failed(), c.failed);
        EXPECT_EQ(checker->lastCheck().has_value(), !c.failed) << "only a success counts as a check";
    }
}

// One checker gets three answers in turn: 2.0 sets the offer, the 500 leaves it in place, and 1.2,
// which is not newer than the running version, clears it.
TEST_F(UpdateCheckerTest, ACheckAfterANewerOneKeepsOrClearsTheOffer)
{
    respond(200, R"({"version":"2.0","url":"https://vellora.example/"})");
    auto checker = makeChecker();
    check(*checker, false);
    respond(500, "");
    check(*checker, false);
    EXPECT_TRUE(checker->available()) << "a failure keeps what was found";
    respond(200, R"({"version":"1.2","url":"https://vellora.example/"})");
    check(*checker, true);
    EXPECT_FALSE(checker->available());
}

TEST_F(UpdateCheckerTest, ASkippedVersionIsSilentAutomaticallyButOfferedByHand)
{
    respond(200, R"({"version":"2.0","url":"https://vellora.example/"})");
    auto checker = makeChecker();
    // The offer now answers with a skip, which stores the offered version number in the settings.
    // The automatic check below then compares against that stored number.
    choice = Choice::skip;
    check(*checker, true);
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("updateSkippedVersion")),
              QStringLiteral("2.0"));

    // Drops the offer recorded by the first check, so that what follows shows the automatic check
    // alone.
    shown.clear();
    check(*checker, false);
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_TRUE(checker->available()) << "the settings still offer the download";
    EXPECT_EQ(checker->available()->version, QStringLiteral("2.0"));
    // A check by hand ignores the stored skip. The list holds exactly one entry because the
    // automatic check before it added none.
    check(*checker, true);
    EXPECT_EQ(shown, QStringList{QStringLiteral("offer 2.0")});
}

// Answers the offer with a download at once, so opened tells which addresses get through. The
// scheme is matched in lower case: HTTPS in capitals is refused like http, although URL schemes as
// such ignore case.
TEST_F(UpdateCheckerTest, OnlyAnHttpsDownloadPageIsOpened)
{
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://vellora.example/stahnout", true},
        {"http://vellora.example/stahnout", false},
        {"HTTPS://vellora.example/stahnout", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    choice = Choice::download;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        // The address is pasted into the JSON unescaped, so a row must not contain quotes or
        // backslashes.
        respond(200, R"({"version":"2.0","url":")" + QByteArray(c.url) + R"("})");
        auto checker = makeChecker();
        check(*checker, true);
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0);
    }
}

// The feed is valid and newer, so the missing authority alone turns the check into a failure. It
// then leaves neither an offer nor a recorded time behind.
TEST_F(UpdateCheckerTest, AServerTheSystemDoesNotTrustIsAFailedCheck)
{
    respond(200, R"({"version":"2.0","url":"https://vellora.example/"})");
    auto checker = makeChecker(false);
    check(*checker, true);
    EXPECT_EQ(shown, QStringList{QStringLiteral("failure")});
    EXPECT_FALSE(checker->available());
    EXPECT_FALSE(checker->lastCheck());
}

// The second call comes before the event loop has run, so the first check is still under way and
// the second is neither queued nor merged into it. Had the manual flag carried over, upToDate
// would have been shown.
TEST_F(UpdateCheckerTest, ChecksNeverOverlap)
{
    respond(200, R"({"version":"1.2","url":"https://vellora.example/"})");
    auto checker = makeChecker();
    checker->check(false);
    checker->check(true);
    waitUntilDone(*checker);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(shown.isEmpty()) << "the manual request was dropped, the automatic one is silent";
}

// The first tick comes 15 seconds after start(), so 15 seconds are added to each age before it is
// judged. An age of 23 * 3600 - 15 reaches exactly 82800 seconds and is due; one second less gives
// 82799 and is not. A last check in the future is not due either.
TEST_F(UpdateCheckerTest, TheAutomaticCheckWaitsTwentyThreeHoursAfterTheLastSuccess)
{
    respond(200, R"({"version":"1.2","url":"https://vellora.example/"})");
    const struct {
        const char* name;
        std::optional<qint64> lastCheckAge; // seconds before start; none: never checked
        bool enabled;
        bool checkedAt15s;
    } cases[] = {
        {"never checked", std::nullopt, true, true},
        {"exactly 23 h at the first tick", 23 * 3600 - 15, true, true},
        {"a second short", 23 * 3600 - 16, true, false},
        {"in the future", -3600, true, false},
        {"turned off", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row has moved the clock on by 15 seconds or by more than six hours, and the
        // ages are counted from start.
        Clock::setNow(start);
        server.requests.clear();
        Settings::instance().setValue(QStringLiteral("updateCheckEnabled"), c.enabled);
        // The age is subtracted from start, so -3600 becomes a last check one hour ahead.
        if (c.lastCheckAge)
            Settings::instance().setValue(QStringLiteral("updateLastCheck"), start.addSecs(-*c.lastCheckAge));
        else
            Settings::instance().remove(QStringLiteral("updateLastCheck"));
        auto checker = makeChecker();
        checker->start();
        // Stopping at 14 seconds shows that the tick does not come early; the next second brings
        // it.
        Clock::advanceSeconds(14);
        EXPECT_FALSE(checker->checking());
        Clock::advanceSeconds(1);
        waitUntilDone(*checker);
        EXPECT_EQ(server.requests.size(), c.checkedAt15s ? 1 : 0);
        // At the first tick this row's last check was 82799 seconds old. Six hours later it is
        // 104399 seconds old, well past the limit of 82800.
        if (c.lastCheckAge == 23 * 3600 - 16) {
            // The six-hourly tick catches up.
            Clock::advanceSeconds(6 * 3600);
            waitUntilDone(*checker);
            EXPECT_EQ(server.requests.size(), 1);
        }
    }
}

// Without a feed even a check by hand ends silently, with no failure prompt. Seven hours cover
// both the first tick and the six-hourly one. The test needs no server and so does without the
// fixture, which means setting and restoring the clock itself.
TEST(UpdateCheckerWithoutFeed, NothingIsCheckedOrScheduled)
{
    Clock::setNow(start);
    bool prompted = false;
    UpdateChecker checker(std::nullopt, QStringLiteral("1.2"));
    checker.setPrompts({[&](const Release&) {
                            prompted = true;
                            return Choice::later;
                        },
                        [&] { prompted = true; }, [&] { prompted = true; }});
    checker.start();
    checker.check(true);
    Clock::advanceSeconds(7 * 3600);
    EXPECT_FALSE(checker.checking());
    EXPECT_FALSE(prompted);
    Clock::useSystemTime();
}

// Takes the section through its three states: nothing known yet, a newer version found, and up to
// date with the time of the last check.
TEST_F(UpdateCheckerTest, TheSettingsSectionFollowsTheChecker)
{
    auto checker = makeChecker();
    UpdateSettings section(*checker);
    EXPECT_EQ(section.status()->text(), QStringLiteral("Verze 1.2"));
    // The section itself is not shown here, so isVisible would be false for each of its buttons.
    // isHidden still tells which ones the section has hidden.
    EXPECT_TRUE(section.downloadButton()->isHidden());
    EXPECT_FALSE(section.checkButton()->isHidden());

    respond(200, R"({"version":"2.0","url":"https://vellora.example/"})");
    choice = Choice::later;
    section.checkButton()->click();
    EXPECT_FALSE(section.checkButton()->isEnabled()) << "no second check while one runs";
    waitUntilDone(*checker);
    EXPECT_TRUE(section.checkButton()->isEnabled());
    EXPECT_EQ(section.status()->text(), QStringLiteral("K dispozici je verze 2.0."));
    EXPECT_FALSE(section.downloadButton()->isHidden());
    // The prompt was answered with later and opened nothing, so the single address recorded comes
    // from this button.
    section.downloadButton()->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://vellora.example/"))});

    respond(200, R"({"version":"1.2","url":"https://vellora.example/"})");
    check(*checker, false);
    // Only the fixed beginning is compared, because the time of the check follows it.
    EXPECT_TRUE(section.status()->text().startsWith(QStringLiteral("Verze 1.2 · naposledy ověřeno ")))
        << section.status()->text().toStdString();
    EXPECT_TRUE(section.downloadButton()->isHidden());
}

// A last check is stored on purpose: without a feed the section must leave that time out of the
// status as well.
TEST(UpdateSettingsTest, WithoutAFeedOnlyTheVersionIsShown)
{
    Settings::instance().setValue(QStringLiteral("updateLastCheck"), start);
    UpdateChecker checker(std::nullopt, QStringLiteral("1.2"));
    UpdateSettings section(checker);
    EXPECT_EQ(section.status()->text(), QStringLiteral("Verze 1.2"));
    EXPECT_TRUE(section.checkButton()->isHidden());
    EXPECT_TRUE(section.dailyToggle()->isHidden());
    EXPECT_TRUE(section.downloadButton()->isHidden());
    Settings::instance().remove(QStringLiteral("updateLastCheck"));
}

// The notes come from the feed, so tags in them have to reach the user as characters and not as
// formatting. The boxes are built but not run, and clicking a button is enough for choiceOf to
// read the answer.
TEST(UpdateAlertsTest, TheOfferShowsTheFeedsNotesAsPlainTextAndMapsItsButtons)
{
    UpdateChecker checker(UpdateChecker::feedFrom(QStringLiteral("https://vellora.example/feed.json")),
                          QStringLiteral("1.2"));
    const Release release{"2.0", "https://vellora.example/", QStringLiteral("<b>Nové</b> <img src=x>\nřádek"),
                          std::nullopt};
    std::unique_ptr<QMessageBox> box(UpdateAlerts::makeOffer(checker, release));
    EXPECT_EQ(box->text(), QStringLiteral("Je k dispozici Vellora 2.0"));
    const QString details = QStringLiteral("Máte verzi 1.2. Novou verzi stáhnete z vellora.example. Vaše "
                                           "texty zůstanou, kde jsou.");
    // The details put the notes first, then a blank line, then the fixed text, which names only
    // the host of the download address.
    EXPECT_EQ(checker.offerDetails(release, QStringLiteral("cs")),
              QStringLiteral("<b>Nové</b> <img src=x>\nřádek\n\n") + details);
    // Loading the text as HTML and reading it back gives what the alert displays: escaped tags
    // return as literal characters, while real ones would disappear. Beginning and end are
    // compared separately, which leaves the spacing between them open.
    QTextDocument shown;
    shown.setHtml(box->informativeText());
    EXPECT_TRUE(shown.toPlainText().startsWith(QStringLiteral("<b>Nové</b> <img src=x>\nřádek\n")))
        << shown.toPlainText().toStdString();
    EXPECT_TRUE(shown.toPlainText().endsWith(details));

    const QList<QAbstractButton*> buttons = box->buttons();
    QStringList labels;
    for (QAbstractButton* button : buttons)
        labels << button->text();
    EXPECT_EQ(labels.size(), 3);
    for (const auto& [label, expected] : {std::pair{QStringLiteral("Stáhnout"), Choice::download},
                                          std::pair{QStringLiteral("Později"), Choice::later},
                                          std::pair{QStringLiteral("Tuto verzi přeskočit"), Choice::skip}}) {
        SCOPED_TRACE(label.toStdString());
        // A fresh box for each label, so the answer cannot come from a button clicked in an
        // earlier round.
        std::unique_ptr<QMessageBox> fresh(UpdateAlerts::makeOffer(checker, release));
        for (QAbstractButton* button : fresh->buttons()) {
            if (button->text() == label)
                button->click();
        }
        EXPECT_EQ(UpdateAlerts::choiceOf(*fresh), expected);
    }
}
