/*
 * Drives the settings pane for blogs and its editor as a user would, by filling in fields and
 * clicking buttons. It then compares three places: the pane's list, the targets in the shared
 * Settings and the secrets in a MemoryKeychain. Secrets belong only in the keychain, under the
 * account name of their target. The last test works on TargetDraft, which holds what is being
 * edited, without any widgets.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "FakeSite.h"
#include "platform/KeychainFixture.h"
#include "platform/Settings.h"
#include "publishing/TargetDraft.h"
#include "publishing/widgets/PublishSettings.h"
#include "publishing/widgets/PublishTargetEditor.h"

namespace {

class PublishSettingsTest : public ::testing::Test {
protected:
    // Settings is shared by the whole process, so the list is cleared before and after each test.
    // Otherwise targets left by one test would change the counts in the next.
    void SetUp() override { Settings::instance().remove(QStringLiteral("publishTargets")); }
    void TearDown() override { Settings::instance().remove(QStringLiteral("publishTargets")); }

    static QByteArray settingsFile()
    {
        // Writes what the shared settings hold to the file, as the program does on its way out.
        QSettings(Settings::instance().fileName(), QSettings::IniFormat).sync();
        QFile file(Settings::instance().fileName());
        // A file that cannot be opened gives empty bytes, so a test that looks for the absence of
        // a secret must also check that something expected is there.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Saves a list with this target alone, replacing what was stored before. The returned copy has
    // the same id, which the tests need to open the editor and to find the secret's account.
    static PublishTarget stored(const QString& url)
    {
        PublishTarget target = PublishTarget::create();
        target.name = QStringLiteral("Blog");
        target.url = url;
        target.username = QStringLiteral("jana");
        PublishTarget::save({target});
        return target;
    }

    // The panes are not handed this object, yet what they save appears in store->items. Setting
    // store->failure makes the keychain refuse.
    MemoryKeychain keychain;
};

} // namespace

// Saving needs an address, a user name and a secret that is more than spaces. The secret loses its
// outer whitespace but keeps the spaces between its groups, and the name, left blank, is taken
// from the host without the typed spaces and slash.
TEST_F(PublishSettingsTest, ANewBlogKeepsItsSecretInTheKeychainAndNeverInTheSettingsFile)
{
    PublishSettings pane;
    pane.add();
    PublishTargetEditor* editor = pane.editor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->heading()->text(), QStringLiteral("Nový blog"));
    editor->addressField()->setText(QStringLiteral("  blog.example.cz/ "));
    editor->secretField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(editor->saveButton()->isEnabled()) << "no user name, a secret of spaces";
    EXPECT_FALSE(editor->checkButton()->isEnabled());
    editor->userField()->setText(QStringLiteral("jana"));
    // The user name is now there, so only the secret made of spaces still holds the button back.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    editor->secretField()->setText(QStringLiteral(" abcd efgh ijkl mnop\n"));
    ASSERT_TRUE(editor->saveButton()->isEnabled());
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    ASSERT_EQ(pane.targets().size(), 1);
    const PublishTarget saved = pane.targets().first();
    EXPECT_EQ(saved.name, QStringLiteral("blog.example.cz")) << "a blank name becomes the host";
    // What was written to the settings must read back equal to the pane's own list.
    EXPECT_EQ(PublishTarget::load(), pane.targets());
    EXPECT_EQ(keychain.store->items.value(saved.secretAccount()), QByteArray("abcd efgh ijkl mnop"));
    const QByteArray file = settingsFile();
    // This shows that the file was written and read; without it, the check for the missing secret
    // would also pass on an empty file.
    EXPECT_TRUE(file.contains("publishTargets"));
    EXPECT_FALSE(file.contains("abcd")) << file.constData();
}

// The secret must be accepted by the keychain before the target is stored. In the other order, a
// refusal would leave a blog in the list that has no secret.
TEST_F(PublishSettingsTest, AKeychainThatRefusesTheSecretIsShownAndNothingIsSaved)
{
    PublishSettings pane;
    pane.add();
    PublishTargetEditor* editor = pane.editor();
    editor->kindButtons()->button(int(PublishTarget::Kind::ghost))->click();
    editor->addressField()->setText(QStringLiteral("https://ghost.example.cz"));
    editor->secretField()->setText(QStringLiteral("aa:bb"));
    // Set only after the fields are filled, so that the refusal meets the save itself.
    keychain.store->failure = KeychainStatus::unavailable;
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    EXPECT_TRUE(pane.editor()) << "the editor stays open with what was typed";
    // The pane is never shown, so isVisible would be false for the label; isVisibleTo asks whether
    // it would appear if the editor did.
    EXPECT_TRUE(editor->statusLabel()->isVisibleTo(editor));
    EXPECT_TRUE(editor->statusLabel()->text().contains(Keychain::describe(KeychainStatus::unavailable)));
    EXPECT_EQ(editor->secretField()->text(), QStringLiteral("aa:bb"));
    EXPECT_TRUE(pane.targets().isEmpty());
    EXPECT_TRUE(PublishTarget::load().isEmpty());
}

// A stored secret may be used only with the address, user and kind it was saved for. Changing any
// of them blocks checking and saving until a new secret is typed, so the old one cannot reach
// another server.
TEST_F(PublishSettingsTest, AStoredSecretIsNotSentOnceTheAddressChanged)
{
    FakeSite site;
    site.handler = [](const FakeSite::Request&) { return FakeSite::Response::json(200, {{"name", "Jana"}}); };
    const PublishTarget target = stored(site.url().toString());
    keychain.store->items.insert(target.secretAccount(), "stare-heslo");
    FakeSite elsewhere;
    // The second server answers the same way, so a check there succeeds once it is allowed.
    elsewhere.handler = site.handler;

    PublishSettings pane;
    pane.edit(target.id);
    PublishTargetEditor* editor = pane.editor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->secretField()->placeholderText(), QStringLiteral("uloženo – vyplňte jen při změně"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    QTest::mouseClick(editor->checkButton(), Qt::LeftButton);
    // The check runs over the network and finishes later, so the test keeps the event loop going
    // until the label appears, for at most ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->statusLabel()->isVisibleTo(editor); }, 10000));
    EXPECT_EQ(editor->statusLabel()->text(), QStringLiteral("✔ Připojeno (Jana)."));

    struct Change {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
    } changes[] = {
        {"the address", [&] { editor->addressField()->setText(elsewhere.url().toString()); },
         [&] { editor->addressField()->setText(target.url); }},
        {"the user", [&] { editor->userField()->setText(QStringLiteral("petr")); },
         [&] { editor->userField()->setText(target.username); }},
        {"the kind", [&] { editor->kindButtons()->button(int(PublishTarget::Kind::ghost))->click(); },
         [&] { editor->kindButtons()->button(int(PublishTarget::Kind::wordpress))->click(); }},
    };
    // Each change is undone before the next, so every case shows the effect of one field alone.
    // Putting the old value back enables saving again, which means the stored secret is withheld
    // and not discarded.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        EXPECT_FALSE(editor->checkButton()->isEnabled());
        EXPECT_FALSE(editor->saveButton()->isEnabled());
        EXPECT_EQ(editor->draft().effectiveSecret(), QString());
        change.undo();
        EXPECT_TRUE(editor->saveButton()->isEnabled());
    }

    editor->addressField()->setText(elsewhere.url().toString());
    editor->secretField()->setText(QStringLiteral("nove-heslo"));
    QTest::mouseClick(editor->checkButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !elsewhere.requests.isEmpty(); }, 10000));
    // The first request to the new address must carry the typed secret. Had the stored one been
    // sent, the encoded pair would differ.
    EXPECT_EQ(elsewhere.requests.first().headers.value("authorization"),
              "Basic " + QByteArray("jana:nove-heslo").toBase64());
    // The check ends before the test does, so that no request is left in flight at exit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->statusLabel()->isHidden(); }, 10000));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // The new secret replaces the old one under the same account, because editing keeps the
    // target's id. For the same reason the list still holds one target.
    EXPECT_EQ(keychain.store->items.value(target.secretAccount()), QByteArray("nove-heslo"));
    ASSERT_EQ(pane.targets().size(), 1);
    EXPECT_EQ(pane.targets().first().url, elsewhere.url().toString());
}

// A secret field left empty means no change, so renaming a blog leaves "a" in the keychain. The
// edited target must stay first in the list, and removing it must delete its own secret and leave
// the other one.
TEST_F(PublishSettingsTest, EditingKeepsTheStoredSecretAndThePositionAndRemovingDeletesTheSecret)
{
    const PublishTarget first = stored(QStringLiteral("https://a.cz"));
    PublishTarget second = PublishTarget::create();
    second.kind = PublishTarget::Kind::microblog;
    second.url = QStringLiteral("https://micro.blog/micropub");
    // Replaces the list that stored wrote, so that both targets are there in a known order.
    PublishTarget::save({first, second});
    keychain.store->items.insert(first.secretAccount(), "a");
    keychain.store->items.insert(second.secretAccount(), "b");

    PublishSettings pane;
    pane.edit(first.id);
    pane.editor()->nameField()->setText(QStringLiteral("Nový název"));
    QTest::mouseClick(pane.editor()->saveButton(), Qt::LeftButton);
    ASSERT_EQ(pane.targets().size(), 2);
    EXPECT_EQ(pane.targets().first().name, QStringLiteral("Nový název"));
    EXPECT_EQ(keychain.store->items.value(first.secretAccount()), QByteArray("a"));

    pane.remove(first.id);
    EXPECT_EQ(PublishTarget::load(), QList<PublishTarget>{second});
    EXPECT_FALSE(keychain.store->items.contains(first.secretAccount()));
    EXPECT_TRUE(keychain.store->items.contains(second.secretAccount()));
}

TEST(TargetDraftTest, TheMicroblogKindFillsInItsEndpointOnlyWhenNoAddressIsTyped)
{
    // This test has no fixture, so it makes its own keychain, and does so before the drafts.
    MemoryKeychain keychain;
    TargetDraft draft(PublishTarget::create());
    // A space and a tab count as no address, so choosing the kind fills in the endpoint. The blank
    // name then becomes that endpoint's host when the draft is saved.
    draft.target.url = QStringLiteral(" \t");
    draft.setKind(PublishTarget::Kind::microblog);
    EXPECT_EQ(draft.target.url, TargetDraft::microblogEndpoint());
    draft.secret = QStringLiteral("token");
    EXPECT_TRUE(draft.canSave()) << "no user name is needed";
    EXPECT_EQ(draft.save().target->name, QStringLiteral("micro.blog"));

    // An address that was already typed must survive the change of kind, since a Micropub endpoint
    // may be on the user's own site.
    TargetDraft typed(PublishTarget::create());
    typed.target.url = QStringLiteral("https://muj.cz/micropub");
    typed.setKind(PublishTarget::Kind::microblog);
    EXPECT_EQ(typed.target.url, QStringLiteral("https://muj.cz/micropub"));
}
