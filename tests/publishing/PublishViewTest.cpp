/*
 * Drives the publish dialog and its presenter against a local fake site, from the first state of
 * the buttons to the stored result. Targets and the last choice come from the settings, passwords
 * from an in-memory keychain, and the sheet from the shell's library. A click starts an
 * asynchronous publish, so tests wait for the view's result before they read labels or records.
 * Because the settings are shared by the whole process, the fixture clears the publishing keys
 * around each test, and a test saves its targets before it builds a view.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "FakeSite.h"
#include "library/LibrarySheet.h"
#include "platform/KeychainFixture.h"
#include "publishing/widgets/PublishPresenter.h"
#include "publishing/widgets/PublishView.h"
#include "shell/CommandTable.h"
#include "shell/ShellFixture.h"

namespace {

class PublishViewTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // A target or last choice left by another test would change which blog the dialog starts
        // from, so the keys are cleared here as well as in TearDown.
        clearPublishing();
        // Only a POST to a path ending in "/posts" succeeds; another request gets a 500, so an
        // unexpected call turns into a failed publish. The lambda holds this and reads link when
        // the request arrives, which lets a test change the link after SetUp.
        site.handler = [this](const FakeSite::Request& request) {
            if (request.method == "POST" && request.path().endsWith(QLatin1String("/posts")))
                return FakeSite::Response::json(201, {{"id", 12}, {"link", link}});
            return FakeSite::Response::json(500, {{"message", "nečekaný požadavek"}});
        };
    }
    void TearDown() override
    {
        clearPublishing();
        ShellFixture::TearDown();
    }

    static void clearPublishing()
    {
        Settings::instance().remove(QStringLiteral("publishTargets"));
        Settings::instance().remove(QStringLiteral("lastPublishTarget"));
    }

    // Returns a target aimed at the fake site with its password already in the keychain. It isn't
    // saved to the settings: a test does that itself with PublishTarget::save, which also lets it
    // choose the order.
    PublishTarget target(const QString& name)
    {
        PublishTarget made = PublishTarget::create();
        made.name = name;
        made.url = site.url().toString();
        made.username = QStringLiteral("jana");
        keychain.store->items.insert(made.secretAccount(), "heslo");
        return made;
    }

    LibrarySheet* sheet(const QString& text)
    {
        LibrarySheet* made = addSheet(QStringLiteral("clanek.md"));
        made->setContent(text);
        return made;
    }

    MemoryKeychain keychain;
    FakeSite site;
    QString link = QStringLiteral("http://127.0.0.1/?p=12");
};

} // namespace

TEST_F(PublishViewTest, WithoutBlogsTheDialogPointsToTheSettingsAndCannotPublish)
{
    // SetUp has cleared the targets, so this view finds none: the publish button stays in place
    // but disabled, and a label replaces the picker.
    PublishView view(state->library(), *state, sheet(QStringLiteral("# Článek\n")));
    EXPECT_TRUE(view.noTargetsLabel());
    EXPECT_FALSE(view.targetPicker());
    EXPECT_TRUE(view.defaultButton()->isVisibleTo(&view));
    EXPECT_FALSE(view.defaultButton()->isEnabled());
    EXPECT_EQ(view.cancelButton()->text(), QStringLiteral("Zrušit"));
}

TEST_F(PublishViewTest, TheDialogStartsFromTheLastBlogStillConfiguredAndTheSheetsDraftValue)
{
    const PublishTarget first = target(QStringLiteral("První"));
    const PublishTarget second = target(QStringLiteral("Druhý"));
    PublishTarget::save({first, second});
    // Has a well-formed id but is never saved, so it stands for a blog deleted since the last
    // publish.
    const PublishTarget removed = PublishTarget::create();
    // A known id wins; an unknown id and a text that is no id both fall back to the first target.
    // The word "ne" turns the draft off, while "1" is not a known word and leaves the draft on,
    // the same as "Ano".
    struct Case {
        QString last;
        QString draftLine;
        QUuid chosen;
        bool draft;
    } cases[] = {
        {second.id.toString(QUuid::WithoutBraces).toUpper(), "draft: Ano", second.id, true},
        {removed.id.toString(QUuid::WithoutBraces).toUpper(), "draft: ne", first.id, false},
        {"nesmysl", "draft: 1", first.id, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draftLine.toStdString());
        // Has to be set before the view is built, because the dialog picks its starting blog from
        // it.
        Settings::instance().setValue(QStringLiteral("lastPublishTarget"), c.last);
        PublishView view(state->library(), *state,
                         sheet(QStringLiteral("---\n") + c.draftLine + QStringLiteral("\n---\nText\n")));
        EXPECT_EQ(view.targetID(), c.chosen);
        EXPECT_EQ(view.draftButton()->isChecked(), c.draft);
        EXPECT_EQ(view.defaultButton()->text(),
                  c.draft ? QStringLiteral("Uložit koncept") : QStringLiteral("Publikovat"));
        EXPECT_FALSE(view.tagsToggle()) << "a sheet without tags has no tags toggle";
    }
}

TEST_F(PublishViewTest, APublishShowsItsResultAndTheNextOpeningNamesThePreviousPost)
{
    const PublishTarget blog = target(QStringLiteral("Blog"));
    PublishTarget::save({blog});
    LibrarySheet* published = sheet(QStringLiteral("# Článek\n\nText.\n"));
    // The fake site returns this text as the post's link. It isn't an http or https address, so
    // the dialog must not offer it for opening.
    link = QStringLiteral("javascript:alert(1)");
    {
        // The block destroys the first dialog before the second one opens, so what the second
        // shows about the earlier post can't come from the first view.
        PublishView view(state->library(), *state, published);
        EXPECT_FALSE(view.previousLabel()->isVisibleTo(&view));
        QTest::mouseClick(view.defaultButton(), Qt::LeftButton);
        // The reply arrives through the event loop, which qWaitFor keeps running for up to 10
        // seconds. ASSERT ends the test here if no result comes, as the labels below would mean
        // nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.result().has_value(); }, 10000));
        // The sheet has no draft line, so the dialog's default applies and the post is saved as a
        // draft.
        EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("Koncept je uložený na webu."));
        EXPECT_FALSE(view.viewLink()->isVisibleTo(&view)) << "a link that is no web address";
        // The edit link is shown even though the returned link was refused, so it must not depend
        // on that link.
        EXPECT_TRUE(view.editLink()->isVisibleTo(&view));
        EXPECT_FALSE(view.defaultButton()->isVisibleTo(&view));
        EXPECT_EQ(view.cancelButton()->text(), QStringLiteral("Hotovo"));
    }
    // The site sends the id as the number 12; the library keeps it as text, filed under the sheet
    // and the blog's id.
    EXPECT_EQ(library().publication(published, blog.id)->postID, QStringLiteral("12"));
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("lastPublishTarget")),
              blog.id.toString(QUuid::WithoutBraces).toUpper());
    PublishView again(state->library(), *state, published);
    EXPECT_TRUE(again.previousLabel()->isVisibleTo(&again));
    EXPECT_TRUE(again.previousLabel()->text().endsWith(QStringLiteral(" – článek se aktualizuje")));
}

TEST_F(PublishViewTest, ASealedSheetIsNotPublishedAndAnOpenLockedSheetOnlyOnceTheUserAgrees)
{
    PublishTarget::save({target(QStringLiteral("Blog"))});
    LibrarySheet* locked = sheet(QStringLiteral("# Tajné\n\nText.\n"));
    locked->setEncrypted(true);
    locked->setSealed(true);
    {
        PublishView view(state->library(), *state, locked);
        EXPECT_FALSE(view.defaultButton()->isEnabled());
        EXPECT_TRUE(view.errorLabel()->isVisibleTo(&view));
        EXPECT_EQ(view.errorLabel()->text(),
                  QStringLiteral("Zamčený list nelze publikovat. Nejdřív odemkněte zamčené listy."));
        // Calls publish() directly, past the disabled button, to show that the method itself
        // refuses a sealed sheet.
        view.publish();
        EXPECT_FALSE(view.working());
    }
    // The sealed sheet is the current one here, so the command is disabled because of the seal and
    // not for want of a sheet.
    state->open(locked);
    ASSERT_EQ(state->currentSheet(), locked);
    EXPECT_FALSE(
        CommandTable::look(CommandTable::Command::publish, CommandTable::Inputs::of(*state)).enabled);

    // The sheet is now unsealed but still encrypted: publishing is possible, but confirmLocked has
    // to agree first.
    locked->setSealed(false);
    PublishView view(state->library(), *state, locked);
    int asked = 0;
    view.confirmLocked = [&asked] {
        ++asked;
        return false;
    };
    ASSERT_TRUE(view.defaultButton()->isEnabled());
    QTest::mouseClick(view.defaultButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(view.working());
    // Runs the event loop for 50 ms so that a request sent despite the refusal has time to arrive;
    // checked at once, the empty list would prove little.
    QTest::qWait(50);
    EXPECT_TRUE(site.requests.isEmpty());
    // The same view is used again, so a refusal must leave the dialog ready for another try.
    view.confirmLocked = [] { return true; };
    QTest::mouseClick(view.defaultButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.result().has_value(); }, 10000));
    // The text has no pictures, so the post itself is the one request, and the refused click added
    // none.
    EXPECT_EQ(site.requests.size(), 1);
}

TEST_F(PublishViewTest, TheRequestShowsTheDialogForTheCurrentSheetAndClosingClearsIt)
{
    QWidget window;
    PublishPresenter presenter(*state, &window);
    // With no sheet open, the presenter has to reset the flag itself, otherwise the state would
    // claim a dialog that doesn't exist.
    state->setShowPublish(true);
    EXPECT_FALSE(presenter.dialog());
    EXPECT_FALSE(state->showPublish()) << "no current sheet: the request is dropped";

    state->open(sheet(QStringLiteral("# Článek\n")));
    state->setShowPublish(true);
    ASSERT_TRUE(presenter.dialog());
    // Rejecting the dialog must clear both the state's flag and the presenter's pointer, so the
    // two keep agreeing on whether it is open.
    presenter.dialog()->reject();
    EXPECT_FALSE(state->showPublish());
    EXPECT_FALSE(presenter.dialog());
}
