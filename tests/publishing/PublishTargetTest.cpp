/*
 * Checks how a blog's settings are cleaned up, stored and tied to a password. A target's typed
 * address is normalised on demand, its list travels through one JSON setting, and its secret lies
 * apart in the keychain under a name derived from its id. The tests write through save or store
 * and read back through load, the raw setting or the keychain, so both the API and the stored
 * format are held fixed. The id links these places, which is why an edit has to keep it.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "platform/KeychainFixture.h"
#include "platform/Settings.h"
#include "publishing/PublishTarget.h"

namespace {

// Starts from create() so that the target carries an id of its own, which the storage and keychain
// checks rely on; the remaining fields are then overwritten.
PublishTarget target(PublishTarget::Kind kind, const QString& name, const QString& url,
                     const QString& username)
{
    PublishTarget made = PublishTarget::create();
    made.kind = kind;
    made.name = name;
    made.url = url;
    made.username = username;
    return made;
}

} // namespace

TEST(PublishTargetTest, TheAddressIsTrimmedStrippedOfSlashesAndGivenHttpsWhenItNamesNoScheme)
{
    // In the first case a space and a newline follow the slashes, so the outer whitespace has to
    // go before the slashes do; in the other order "//" would survive. The port and the path
    // "/blog" stay.
    struct Case {
        const char* typed;
        const char* base;
    } cases[] = {
        {"  blog.example.cz// \n", "https://blog.example.cz"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"https://example.cz/blog///", "https://example.cz/blog"},
        // "://" only in the query still counts as a scheme, so nothing is put in front.
        {"example.cz/?next=https://x", "example.cz/?next=https://x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PublishTarget made;
        made.url = QString::fromUtf8(c.typed);
        ASSERT_TRUE(made.baseURL());
        EXPECT_EQ(made.baseURL()->toString(), QString::fromUtf8(c.base));
    }
    // Trimming reaches only the ends, so a space inside the host leaves no valid URL and the
    // result is empty.
    PublishTarget broken;
    broken.url = QStringLiteral("https://exa mple.cz");
    EXPECT_FALSE(broken.baseURL());
}

TEST(PublishTargetTest, AListRoundTripsThroughTheSettingInOrderWithEmptyUserNames)
{
    MemoryKeychain keychain;
    const QList<PublishTarget> targets = {
        target(PublishTarget::Kind::ghost, QStringLiteral("Deník"), QStringLiteral("denik.cz"), QString()),
        target(PublishTarget::Kind::wordpress, QStringLiteral("Blog"), QStringLiteral("https://blog.cz"),
               QStringLiteral("jana")),
        target(PublishTarget::Kind::microblog, QStringLiteral("Mikro"),
               QStringLiteral("https://micro.blog/micropub"), QString()),
    };
    PublishTarget::save(targets);
    EXPECT_EQ(PublishTarget::load(), targets);

    // Reads the raw setting past load(), since a change made to both save() and load() would still
    // round-trip while lists already stored became unreadable.
    const QJsonArray stored =
        QJsonDocument::fromJson(Settings::instance().value(QStringLiteral("publishTargets")).toByteArray())
            .array();
    ASSERT_EQ(stored.size(), 3);
    const QJsonObject first = stored.first().toObject();
    // QJsonObject returns its keys sorted, so this order says nothing about the order of writing.
    // An empty user name must still be written, as decode() rejects an element without that key.
    EXPECT_EQ(first.keys(), (QStringList{"id", "kind", "name", "url", "username"}));
    EXPECT_EQ(first.value(QLatin1String("kind")).toString(), QStringLiteral("ghost"));
    EXPECT_EQ(first.value(QLatin1String("id")).toString(),
              targets[0].id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(first.value(QLatin1String("username")).toString(), QString());
}

TEST(PublishTargetTest, AStoredListWithOneUnreadableElementReadsAsEmpty)
{
    // This element decodes on its own. Put in front of a bad one, it shows that a count of 0 means
    // the whole list was dropped, not just the bad element.
    const QByteArray good =
        R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"wordpress","name":"a","url":"b","username":""})";
    struct Case {
        const char* name;
        QByteArray json;
        qsizetype count;
    } cases[] = {
        {"readable", "[" + good + "]", 1},
        {"unknown kind",
         "[" + good +
             R"(,{"id":"7C9E6679-7425-40DE-944B-E07FC1F90AE7","kind":"tumblr","name":"a","url":"b","username":""}])",
         0},
        {"missing username",
         "[" + good +
             R"(,{"id":"7C9E6679-7425-40DE-944B-E07FC1F90AE7","kind":"ghost","name":"a","url":"b"}])",
         0},
        {"not an id", R"([{"id":"x","kind":"ghost","name":"a","url":"b","username":""}])", 0},
        {"not JSON", "{", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PublishTarget::decode(c.json).size(), c.count);
    }
}

TEST(PublishTargetTest, RemovingATargetDeletesExactlyItsKeychainItemAndKeepsTheOthers)
{
    MemoryKeychain keychain;
    QList<PublishTarget> targets;
    // Both targets go in through store(), which updates the list in memory and the setting
    // together, as the load() check at the end confirms.
    const PublishTarget kept = target(PublishTarget::Kind::wordpress, "A", "a.cz", "jana");
    const PublishTarget gone = target(PublishTarget::Kind::ghost, "B", "b.cz", QString());
    PublishTarget::store(targets, kept);
    PublishTarget::store(targets, gone);
    Keychain::save(QStringLiteral("heslo"), kept.secretAccount());
    Keychain::save(QStringLiteral("klíč"), gone.secretAccount());
    EXPECT_TRUE(gone.secretAccount().startsWith(QLatin1String("publish-")));
    // The prefix "publish-" is 8 characters long, so mid(8) leaves the bare id in upper case.
    EXPECT_EQ(gone.secretAccount().mid(8), gone.id.toString(QUuid::WithoutBraces).toUpper());

    // The copy keeps its id, so store() must replace the old entry. If it appended, the list would
    // still hold both "A" and "A2" once the other target is gone.
    PublishTarget edited = kept;
    edited.name = QStringLiteral("A2");
    PublishTarget::store(targets, edited);
    PublishTarget::remove(targets, gone.id);

    EXPECT_EQ(targets, QList<PublishTarget>{edited});
    EXPECT_EQ(PublishTarget::load(), targets);
    EXPECT_EQ(Keychain::read(kept.secretAccount()), QStringLiteral("heslo"));
    EXPECT_FALSE(Keychain::read(gone.secretAccount()));
}

TEST(PublishTargetTest, KindsKeepTheirRawValuesIconsAndLabels)
{
    QStringList raw, icons, labels;
    // The lists below are filled in the order of kinds(), so they fix that order as well as the
    // texts.
    for (const auto kind : PublishTarget::kinds()) {
        raw << PublishTarget::rawValue(kind);
        icons << PublishTarget::icon(kind);
        labels << PublishTarget::label(kind);
        EXPECT_EQ(PublishTarget::kindFromRawValue(PublishTarget::rawValue(kind)), kind);
    }
    EXPECT_EQ(raw, (QStringList{"wordpress", "ghost", "microblog"}));
    EXPECT_EQ(icons, (QStringList{"w.circle", "g.circle", "m.circle"}));
    EXPECT_EQ(labels, (QStringList{"WordPress", "Ghost", "Micro.blog"}));
    // Raw values are matched by case: "wordpress" is known, while the label "WordPress" is not.
    EXPECT_FALSE(PublishTarget::kindFromRawValue(QStringLiteral("WordPress")));
}
