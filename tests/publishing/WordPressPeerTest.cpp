/*
 * Drives the WordPress client and a whole publishing run over HTTP, then in most tests reads the
 * result back through the site's REST API, so that what the site stored is compared and not just
 * what the client reported. Suite setup runs the peer script, takes the address and login from the
 * ini file in the peer's folder and keeps them in static members that the tests build their
 * clients from. Asynchronous calls are resolved by await, or by failureOf where an error message
 * is the expected outcome. Posts and tags mostly stay on the site afterwards, so names that must
 * not collide go through unique().
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

#include "Await.h"
#include "library/LibraryStore.h"
#include "platform/KeychainFixture.h"
#include "platform/Settings.h"
#include "publishing/PublishRun.h"
#include "publishing/WordPressAPI.h"

// The WordPress client against a real WordPress (Debian's package with MariaDB and PHP's web
// server on 127.0.0.1), set up once for the whole suite by tests/publishing/wordpress-peer.
// Under CTest the peer is started before the first of these tests and stopped after the
// last ("VELLORA_WORDPRESS_PEER" names its folder); run on their own, the tests start and
// stop one themselves.
namespace {

// VELLORA_TEST_DATA has to expand to a string literal, because the compiler joins it with the
// suffix. The script lies in the "publishing" folder next to the test data folder.
const QString peerScript = QStringLiteral(VELLORA_TEST_DATA "/../publishing/wordpress-peer");

// GoogleTest makes a new fixture object for each test, so everything that must outlive one test
// (folder, login, start result) is static.
class WordPressPeer : public ::testing::Test {
public:
    // The script's "start" runs in both cases, so it has to accept a folder whose peer is already
    // up. A failure is only remembered in s_started here; SetUp turns it into a failed test.
    static void SetUpTestSuite()
    {
        QString folder = qEnvironmentVariable("VELLORA_WORDPRESS_PEER");
        if (folder.isEmpty()) {
            s_own = std::make_unique<QTemporaryDir>();
            // A subfolder that does not exist yet, so the script begins with nothing left over
            // from another run.
            folder = s_own->filePath(QStringLiteral("peer"));
        }
        s_folder = folder;
        s_started = run(QStringLiteral("start"));
        // Read even after a failed start: a missing ini file just gives empty values, and SetUp
        // stops on s_started before a test can use them.
        const QSettings env(QDir(folder).filePath(QStringLiteral("peer.env")), QSettings::IniFormat);
        s_url = QUrl(env.value(QStringLiteral("URL")).toString());
        s_user = env.value(QStringLiteral("USER")).toString();
        s_password = env.value(QStringLiteral("APP_PASSWORD")).toString();
    }

    // Only a peer begun by this process is stopped. One named by the environment variable may
    // still serve other test processes.
    static void TearDownTestSuite()
    {
        if (s_own)
            run(QStringLiteral("stop"));
        // Deletes the temporary folder, so it has to follow the stop command, which is still given
        // that folder.
        s_own.reset();
    }

protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test talks to a peer
        // that is not there.
        ASSERT_TRUE(s_started) << "the WordPress peer did not start; see " << s_folder.toStdString()
                               << "/setup.log";
        ASSERT_TRUE(s_url.isValid());
    }

    // The default argument is evaluated at each call, so it gives the password read during suite
    // setup and not the empty initial value.
    static WordPressAPI api(const QString& password = s_password)
    {
        return WordPressAPI{s_url, s_user, password};
    }

    // A word no other test run uses, so tests may share the site and run side by side.
    static QString unique(const QString& word)
    {
        // Eight lower-case hex digits of a random UUID are appended, so "kun" becomes something
        // like "kun-3f9a01bc".
        return word + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(8);
    }

    // Uses the client's own login, which the queries with context=edit need: WordPress grants that
    // context only to users who may edit.
    static Publisher::Reply get(const QString& path, const QList<QPair<QString, QString>>& query = {})
    {
        return await(Publisher::send(api().request(path, "GET", query)));
    }

private:
    // Blocks for up to 170 seconds. waitForFinished is false both when the script cannot be
    // started and when it runs out of time; the exit status is checked before the exit code
    // because the code means nothing after a crash. The script's error output goes straight to the
    // test's own.
    static bool run(const QString& command)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(peerScript, {command, s_folder});
        return process.waitForFinished(170 * 1000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // Set only when the environment names no folder, which also makes it the sign for teardown
    // that the peer is ours to stop.
    static inline std::unique_ptr<QTemporaryDir> s_own;
    static inline QString s_folder;
    static inline bool s_started = false;

protected:
    static inline QUrl s_url;
    static inline QString s_user;
    static inline QString s_password;
};

} // namespace

TEST_F(WordPressPeer, APostWithTagsReusesATagKnownInAnotherLetterCaseAndIsUpdatedInPlace)
{
    const QString existing = unique(QStringLiteral("Próza"));
    // The name is new, so getting an id back means the tag was created. The post below then asks
    // for the same tag in capitals.
    const qint64 existingID = await(api().tagIDs({existing})).first();

    const QString fresh = unique(QStringLiteral("Deník"));
    // WordPress keeps "&" as "&amp;", so its search finds no equal name and the create is
    // refused with the existing term's id.
    const QString ampersand = unique(QStringLiteral("Rock & Roll"));
    // This call creates the term, so the savePost below is the one that meets the refusal and must
    // come back with the same id.
    const QList<qint64> first = await(api().tagIDs({ampersand}));
    // The three tags take three different ways: one known in another letter case, one not known at
    // all, one whose name the search misses. The third value is the draft flag; false has to end
    // as status "publish".
    const Publisher::Post post{QStringLiteral("Žluťoučký kůň"),
                               QStringLiteral("<p>První znění.</p>"),
                               false,
                               {existing.toUpper(), fresh, ampersand},
                               QStringLiteral("Krátce"),
                               unique("kun")};
    const PublishResult created = await(api().savePost(post, std::nullopt));

    ASSERT_FALSE(created.postID.isEmpty());
    ASSERT_TRUE(created.url);
    // Holds only while the peer's site uses permalinks that end in the post's slug.
    EXPECT_TRUE(created.url->endsWith(post.slug->toLower() + QLatin1Char('/'))) << created.url->toStdString();
    EXPECT_EQ(created.editURL,
              s_url.toString() + "/wp-admin/post.php?post=" + created.postID + "&action=edit");

    // The "raw" fields compared below are part of the reply only with context=edit; otherwise
    // WordPress sends just the rendered text.
    const Publisher::Reply stored = get(QStringLiteral("posts/") + created.postID, {{"context", "edit"}});
    ASSERT_EQ(stored.status, 200);
    const QJsonObject object = stored.json->toObject();
    EXPECT_EQ(object.value("status").toString(), QStringLiteral("publish"));
    EXPECT_EQ(object.value("title").toObject().value("raw").toString(), post.title);
    // WordPress lists a post's tags in its own order.
    const QJsonArray tags = object.value("tags").toArray();
    // Exactly three, two of them with the ids learned before the post was saved, so neither the
    // capitals nor the ampersand led to a duplicate.
    ASSERT_EQ(tags.size(), 3);
    EXPECT_TRUE(tags.contains(existingID));
    EXPECT_TRUE(tags.contains(first.first()));
    // The random suffix keeps other tags out of the result, so a second spelling of this one would
    // make the count 2.
    const Publisher::Reply same = get(QStringLiteral("tags"), {{"search", existing}});
    EXPECT_EQ(same.json->toArray().size(), 1) << "no second tag in another letter case";

    Publisher::Post changed = post;
    changed.html = QStringLiteral("<p>Druhé znění.</p>");
    changed.draft = true;
    changed.tags.clear();
    // Handing over the stored id turns the save into an update: the id must stay the same while
    // the text and status change.
    const PublishResult updated = await(api().savePost(changed, created.postID));
    EXPECT_EQ(updated.postID, created.postID);
    const QJsonObject after =
        get(QStringLiteral("posts/") + created.postID, {{"context", "edit"}}).json->toObject();
    EXPECT_TRUE(
        after.value("content").toObject().value("raw").toString().contains(QStringLiteral("Druhé znění")));
    EXPECT_EQ(after.value("status").toString(), QStringLiteral("draft"));
}

TEST_F(WordPressPeer, AnUpdateOfAPostDeletedOnTheSiteCreatesANewOne)
{
    const Publisher::Post post{
        unique(QStringLiteral("Smazaný")), QStringLiteral("<p>a</p>"), true, {}, {}, {}};
    const PublishResult created = await(api().savePost(post, std::nullopt));
    // force=true deletes the post outright. Without it WordPress would move the post to the trash,
    // where its id still exists.
    const Publisher::Reply deleted =
        await(Publisher::send(api().request("posts/" + created.postID, "DELETE", {{"force", "true"}})));
    ASSERT_EQ(deleted.status, 200);

    // The id now points at nothing, so savePost has to fall back to creating a post. The new id is
    // then fetched to prove that the post exists.
    const PublishResult recreated = await(api().savePost(post, created.postID));
    EXPECT_NE(recreated.postID, created.postID);
    EXPECT_EQ(get(QStringLiteral("posts/") + recreated.postID, {{"context", "edit"}}).status, 200);
}

TEST_F(WordPressPeer, AnImageNamedWithDiacriticsIsUploadedUnderItsAsciiName)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Žluťoučký kůň.png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(path, "PNG"));

    // The result is the address of the stored file on the site, which is what a post can use as an
    // image source.
    const QString source = await(api().uploadMedia(path));
    EXPECT_TRUE(source.startsWith(s_url.toString() + QStringLiteral("/wp-content/uploads/")))
        << source.toStdString();
    // Only the start of the name is compared, because WordPress adds a number when a name is
    // taken: a second upload may become "Zlutoucky-kun-1.png".
    EXPECT_TRUE(QFileInfo(QUrl(source).path()).fileName().startsWith(QStringLiteral("Zlutoucky-kun")))
        << source.toStdString();
    const Publisher::Reply media = get(QStringLiteral("media"), {{"search", "Zlutoucky"}});
    EXPECT_FALSE(media.json->toArray().isEmpty());
}

TEST_F(WordPressPeer, AWrongApplicationPasswordIsALoginRefusalAndTheRightOneNamesTheUser)
{
    // The display name comes from the peer's setup, so the script and this line have to agree on
    // it.
    EXPECT_EQ(await(api().me()), QStringLiteral("Jana Nováková"));
    // The false password keeps the shape of a WordPress application password, six groups of four
    // characters, so it is the login that fails and not the format. The detail after the opening
    // bracket is left out of the comparison.
    const QString message = failureOf(api(QStringLiteral("abcd efgh ijkl mnop qrst uvwx")).me());
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("WordPress odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč. (")))
        << message.toStdString();
}

TEST_F(WordPressPeer, AnAddressWithoutTheRestApiIsReportedAsNotFound)
{
    // Resolving a path that starts with a slash replaces the whole path but keeps host and port,
    // so the server does answer, only not with a REST API.
    const WordPressAPI wrong{s_url.resolved(QUrl(QStringLiteral("/nic/tady"))), s_user, s_password};
    const QString message = failureOf(wrong.me());
    EXPECT_EQ(message, QStringLiteral("WordPress: adresa API nenalezena. Je adresa webu správně?"));
}

// Follows one sheet through the whole chain: file, library store, publishing run, site and
// publication record. The same sheet is published, updated as a draft, and then refused for a
// second target.
TEST_F(WordPressPeer, ASheetIsPublishedThenUpdatedInPlaceAndAFailedPublishRecordsNothing)
{
    MemoryKeychain keychain;
    const QString lastKey = QStringLiteral("lastPublishTarget");
    // Settings are shared by the whole process. The key is removed first, so that a value left by
    // something else cannot pass for the one this run writes, and again at the end.
    Settings::instance().remove(lastKey);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vellora-publish-XXXXXX"));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral(".vellora")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Blog")));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("Blog/kun.png")), "PNG"));
    const QString title = unique(QStringLiteral("Kůň"));
    const QString relPath = QStringLiteral("Blog/") + title + QStringLiteral(".md");
    QFile file(folder.filePath(relPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The heading supplies the post's title. The same picture is used twice, with and without a
    // description, so both forms of the image link have to be rewritten.
    file.write((QStringLiteral("# ") + title +
                QStringLiteral("\n\nPrvní znění.\n\n![Kůň na louce](kun.png)\n\n![](kun.png)\n"))
                   .toUtf8());
    file.close();
    // Opened after the file is on disk, so that start() finds the sheet.
    LibraryStore store(folder.path());
    store.start();
    // Kept in a local list so that begin() and end() belong to the same container; the iterator is
    // also dereferenced further down.
    const QList<LibrarySheet*> sheets = store.sheets();
    const auto found = std::find_if(sheets.begin(), sheets.end(),
                                    [&](const LibrarySheet* s) { return s->relPath() == relPath; });
    ASSERT_NE(found, sheets.end());
    LibrarySheet* sheet = *found;

    PublishTarget target = PublishTarget::create();
    target.url = s_url.toString();
    target.username = s_user;
    // The target itself is given no password. The run has to fetch it from the keychain under the
    // account name that the target derives.
    keychain.store->items.insert(target.secretAccount(), s_password.toUtf8());

    // The two switches are flipped between the runs: {false, true} leaves a published post, {true,
    // false} turns it into a draft.
    const PublishResult first = await(PublishRun::start(store, sheet, target, {false, true}));
    const auto record = store.publication(sheet, target.id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->postID, first.postID);
    EXPECT_EQ(record->url, first.url);
    // The setting holds the target's id without braces and in capitals, whereas QUuid writes lower
    // case, hence the conversion.
    EXPECT_EQ(Settings::instance().stringValue(lastKey), target.id.toString(QUuid::WithoutBraces).toUpper());
    const QJsonObject post =
        get(QStringLiteral("posts/") + first.postID, {{"context", "edit"}}).json->toObject();
    EXPECT_EQ(post.value("title").toObject().value("raw").toString(), title);
    EXPECT_EQ(post.value("status").toString(), QStringLiteral("publish"));
    const QString content = post.value("content").toObject().value("raw").toString();
    EXPECT_FALSE(content.contains(QStringLiteral("<h1"))) << "the title is not repeated in the body";
    // Both image links must now point at the site's upload folder; a link still reading "kun.png"
    // would lower the count.
    EXPECT_EQ(content.count(s_url.toString() + QStringLiteral("/wp-content/uploads/")), 2)
        << content.toStdString();

    sheet->setContent(sheet->content().replace(QStringLiteral("První znění"), QStringLiteral("Druhé znění")));
    // Tells the store about the edit. Nothing here saves the sheet, so the run itself has to write
    // the file before it sends the post, which is checked below.
    store.contentChanged(sheet);
    // No post id is passed in. The run can only know it from the record that the first run left
    // for this sheet and target.
    const PublishResult second = await(PublishRun::start(store, sheet, target, {true, false}));
    EXPECT_EQ(second.postID, first.postID) << "the same post is updated";
    const QJsonObject updated =
        get(QStringLiteral("posts/") + first.postID, {{"context", "edit"}}).json->toObject();
    EXPECT_EQ(updated.value("status").toString(), QStringLiteral("draft"));
    EXPECT_TRUE(
        updated.value("content").toObject().value("raw").toString().contains(QStringLiteral("Druhé znění")));
    QFile saved(folder.filePath(relPath));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("Druhé znění")))
        << "saved before it went";

    // A copy with an id of its own gets its own keychain account and its own record, so the wrong
    // password cannot disturb the first target.
    PublishTarget refused = target;
    refused.id = QUuid::createUuid();
    keychain.store->items.insert(refused.secretAccount(), "abcd efgh ijkl mnop qrst uvwx");
    const QString message = failureOf(PublishRun::start(store, sheet, refused, {true, true}));
    EXPECT_TRUE(message.startsWith(QStringLiteral("WordPress odmítl přihlášení."))) << message.toStdString();
    // Neither a record nor the last-used target may change on failure; the setting below still
    // names the target that worked.
    EXPECT_FALSE(store.publication(sheet, refused.id));
    EXPECT_EQ(Settings::instance().stringValue(lastKey), target.id.toString(QUuid::WithoutBraces).toUpper());

    // The record lives in the library, under the sheet, for the next run of the program.
    LibraryStore reopened(folder.path());
    reopened.start();
    for (LibrarySheet* again : reopened.sheets()) {
        if (again->relPath() == relPath) {
            EXPECT_EQ(reopened.publication(again, target.id)->postID, first.postID);
        }
    }
    Settings::instance().remove(lastKey);
}
