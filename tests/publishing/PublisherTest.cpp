/*
 * Covers the way from a sheet's Markdown to the requests a site receives. Publisher::prepare makes
 * the title and HTML, PublishRun reads tags, excerpt, draft choice and starting target, and
 * uploadImages swaps local pictures for uploaded copies before publish sends the post. The picture
 * tests share a fixture with a temporary library and a second folder outside it. Asynchronous
 * calls are awaited, so requests reach the fake site in a known order and failures are compared by
 * their message. Several tests check what must not happen: no upload from outside the library, no
 * request without a usable secret.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Await.h"
#include "FakeSite.h"
#include "export/ExportImages.h"
#include "library/LibrarySheet.h"
#include "platform/KeychainFixture.h"
#include "publishing/PublishRun.h"
#include "publishing/Publisher.h"

namespace {

// Builds the sheet in memory with null dates, so no file is needed, and returns only the body that
// prepare() makes.
QString htmlOf(const QString& text)
{
    const LibrarySheet sheet(QStringLiteral("a.md"), text, QDateTime(), QDateTime());
    return Publisher::prepare(sheet).html;
}

// Stands in for a site's picture upload: counts the calls and names each copy after the file.
struct CountingUploader {
    QStringList uploaded;
    // The returned function holds a pointer to this object, so the uploader has to outlive each
    // call made through it. The future is finished at once, so no event loop is needed for the
    // upload.
    Publisher::Upload function()
    {
        return [this](const QString& path) {
            uploaded.append(path);
            return QtFuture::makeReadyFuture(QStringLiteral("https://cdn.example/") +
                                             QFileInfo(path).fileName());
        };
    }
};

// Puts the lines between "---" fences and adds a line of body text, so a case needs to name only
// its keys.
std::optional<FrontMatter> front(const QString& lines)
{
    return FrontMatter::parse(QStringLiteral("---\n") + lines + QStringLiteral("\n---\ntext\n"));
}

} // namespace

TEST(PublisherPrepareTest, TheHeadingThatIsTheTitleIsLeftOutOfTheBody)
{
    // A leading H1 is dropped when it serves as the title: either the front matter gives no title,
    // or it gives the same one. With "title: Článek" above "# Úvod" the heading says something
    // else and stays; with "title: Úvod" it would repeat the title and goes. Blank lines before
    // the heading don't count, and an H2 never qualifies.
    struct Case {
        const char* name;
        const char* text;
        const char* bodyStart;
    } cases[] = {
        {"an H1 as the first line", "# Titul\n\nPrvní odstavec.\n", "<p>První odstavec."},
        {"blank lines before the H1", "\n  \n# Titul\nDruhý řádek.\n", "<p>Druhý řádek."},
        {"an H2 stays", "## Podnadpis\n\nText.\n", "<h2"},
        {"an H1 other than the front matter's title stays", "---\ntitle: Článek\n---\n# Úvod\n\nText.\n",
         "<h1"},
        {"an H1 equal to the front matter's title goes", "---\ntitle: Úvod\n---\n# Úvod\n\nText.\n",
         "<p>Text."},
        {"front matter without a title", "---\ntags: [a]\n---\n# Úvod\n\nText.\n", "<p>Text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = htmlOf(QString::fromUtf8(c.text));
        EXPECT_TRUE(html.trimmed().startsWith(QString::fromUtf8(c.bodyStart))) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("title:"))) << "the front matter is never content";
    }
    const LibrarySheet sheet(QStringLiteral("a.md"), QStringLiteral("---\ntitle: Článek\n---\nText\n"),
                             QDateTime(), QDateTime());
    EXPECT_EQ(Publisher::prepare(sheet).title, QStringLiteral("Článek"));
}

TEST(PublishRunTest, TagsAreMergedOnceWhateverTheirCaseAndTheExcerptTakesTheFirstKnownKey)
{
    // With the sheet's own tags included, "b" comes first, "a" is new, "B" repeats "b", and of the
    // categories only "c" is new: b, a, c. The first spelling met is the one kept.
    const auto fm = front(QStringLiteral("tags: [a, B]\ncategories: [b, c, A]"));
    EXPECT_EQ(PublishRun::tags({QStringLiteral("b")}, true, fm),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    // Without the sheet's tags the front matter starts the list, so "B" is now the first spelling
    // and the later "b" and "A" are the repeats.
    EXPECT_EQ(PublishRun::tags({QStringLiteral("b")}, false, fm),
              (QStringList{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c")}));
    EXPECT_EQ(PublishRun::tags({QStringLiteral("x")}, true, std::nullopt), QStringList{QStringLiteral("x")});

    // The order of the keys is fixed and doesn't follow the lines: description comes before
    // excerpt, and excerpt before summary. In the second case "D" wins although summary stands
    // first. A key with an empty value is passed over, so the next one, "S", is taken.
    struct Case {
        const char* lines;
        std::optional<QString> excerpt;
    } cases[] = {
        {"excerpt: E\nsummary: S", QStringLiteral("E")},
        {"summary: S\ndescription: D\nexcerpt: E", QStringLiteral("D")},
        {"description: \"\"\nsummary: S", QStringLiteral("S")},
        {"description:\nsummary: S", QStringLiteral("S")},
        {"slug: s", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(PublishRun::excerpt(front(QString::fromUtf8(c.lines))), c.excerpt);
    }
}

TEST(PublishRunTest, TheDraftChoiceFollowsTheFrontMatterOnlyForKnownWords)
{
    // Case and quotation marks don't matter, but the word has to be a known one. An empty result
    // means that the front matter makes no choice, which differs from false: the caller then keeps
    // its own default.
    struct Case {
        const char* value;
        std::optional<bool> draft;
    } cases[] = {
        {"Ano", true},    {"TRUE", true}, {"yes", true},       {"ne", false},
        {"False", false}, {"no", false},  {"1", std::nullopt}, {"\"ano\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PublishRun::draftChoice(front(QStringLiteral("draft: ") + QString::fromUtf8(c.value))),
                  c.draft);
    }
    EXPECT_EQ(PublishRun::draftChoice(std::nullopt), std::nullopt);
}

TEST(PublishRunTest, TheLastTargetIsChosenOnlyWhileItIsConfigured)
{
    const PublishTarget first = PublishTarget::create();
    const PublishTarget second = PublishTarget::create();
    const QString secondText = second.id.toString(QUuid::WithoutBraces).toUpper();
    // The stored text is the upper-case id without braces. A text that is no id, or one whose
    // target is gone, leads to the first target, and an empty list gives no target at all.
    EXPECT_EQ(PublishRun::initialTarget({first, second}, secondText), second.id);
    EXPECT_EQ(PublishRun::initialTarget({first}, secondText), first.id);
    EXPECT_EQ(PublishRun::initialTarget({first, second}, QStringLiteral("not a uuid")), first.id);
    EXPECT_EQ(PublishRun::initialTarget({}, secondText), std::nullopt);
}

TEST(PublishRunTest, OnlyWebAddressesOfAResultOpen)
{
    EXPECT_TRUE(PublishRun::openableLink(QStringLiteral("https://blog.cz/?p=1")));
    EXPECT_TRUE(PublishRun::openableLink(QStringLiteral("http://127.0.0.1:8080/a")));
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x",
                                "vellora-list:x", "https://", "", "smb://server/share"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(PublishRun::openableLink(QString::fromUtf8(address)));
    }
    EXPECT_FALSE(PublishRun::openableLink(std::nullopt));
}

// Lays out a library with the folder "Kniha" and a separate folder outside it, so a case can name
// a picture by where it lies, by its extension or by its content.
class PublishImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.isValid() && outside.isValid());
        ASSERT_TRUE(QDir(library.path()).mkpath(QStringLiteral("Kniha/obrazky")));
        picture(library.filePath(QStringLiteral("Kniha/obrazky/kun.png")));
        picture(outside.filePath(QStringLiteral("cizi.png")));
        // The two odd files are opposites: this one holds a real PNG under a .txt name, while
        // neni.png has the right name and plain text inside. Neither may be uploaded, so name and
        // content must both fit.
        picture(library.filePath(QStringLiteral("Kniha/obraz.txt")));
        QFile fake(library.filePath(QStringLiteral("Kniha/neni.png")));
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        fake.write("this is no picture");
    }

    // Returns void because ASSERT macros can only be used in such functions. The format is passed
    // explicitly, since the .txt path gives Qt no image format to choose by.
    static void picture(const QString& path)
    {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    // The first path is the sheet's folder, from which relative sources are resolved; the second
    // is the library's root, the limit for what may be uploaded.
    std::optional<Exporter::ImageBase> base() const
    {
        return Exporter::ImageBase{library.filePath(QStringLiteral("Kniha")), library.path()};
    }

    // Input and expected output are both built here with the same attribute order, so the tests
    // can compare whole strings.
    static QString img(const QString& alt, const QString& source)
    {
        return QStringLiteral("<img alt=\"") + alt + QStringLiteral("\" src=\"") + source +
               QStringLiteral("\">");
    }

    // QTemporaryDir replaces the XXXXXX with unique characters and deletes the folder when the
    // fixture goes. Both folders lie directly in the temp path, which the climbing case needs.
    QTemporaryDir library{QDir::tempPath() + QStringLiteral("/vellora-publish-XXXXXX")};
    QTemporaryDir outside{QDir::tempPath() + QStringLiteral("/vellora-outside-XXXXXX")};
};

TEST_F(PublishImagesTest, OnlyPicturesInsideTheLibraryAreUploadedEachOnceAndTheRestBecomeTheirAltText)
{
    const QString outsidePath = outside.filePath(QStringLiteral("cizi.png"));
    // The climb starts in "Kniha": the first ".." reaches the library, the second the temp path,
    // and from there the name leads to a picture that exists. It is therefore refused for its
    // place and not because nothing was found. A refused picture leaves its alt text in brackets,
    // or nothing when the alt text is empty. The web address keeps its "&amp;" exactly as written.
    struct Case {
        QString name;
        QString tag;
        QString expected;
    } cases[] = {
        {"a web picture stays", img("w", "https://x.cz/a.png?x=1&amp;y=2"),
         img("w", "https://x.cz/a.png?x=1&amp;y=2")},
        {"a data picture", img("data", "data:image/png;base64,AAAA"), "<em>[data]</em>"},
        {"a missing file", img("chybí", "nic.png"), "<em>[chybí]</em>"},
        {"a missing file without alt text", img("", "nic.png"), ""},
        {"an absolute path outside", img("abs", outsidePath), "<em>[abs]</em>"},
        {"a climb out of the library",
         img("up", "../../" + QFileInfo(outside.path()).fileName() + "/cizi.png"), "<em>[up]</em>"},
        {"a picture with another extension", img("txt", "obraz.txt"), "<em>[txt]</em>"},
        {"a file that is no picture", img("fake", "neni.png"), "<em>[fake]</em>"},
        {"a local picture", img("kůň", "obrazky/kun.png"), img("kůň", "https://cdn.example/kun.png")},
        {"the same picture again", img("znovu", "./obrazky/../obrazky/kun.png"),
         img("znovu", "https://cdn.example/kun.png")},
    };
    // All cases are joined into one document and handled by one call, as uploading a repeated
    // picture only once can be seen only within the same run.
    QString html;
    QString expected;
    for (const Case& c : cases) {
        html += QStringLiteral("<p>") + c.tag + QStringLiteral("</p>\n");
        expected += QStringLiteral("<p>") + c.expected + QStringLiteral("</p>\n");
    }
    CountingUploader uploader;
    EXPECT_EQ(await(Publisher::uploadImages(html, base(), uploader.function())), expected);
    // Two tags spell the path differently, yet one upload is recorded, under the canonical path.
    // The expected value is made canonical too, because the temp path may itself contain a
    // symbolic link.
    EXPECT_EQ(uploader.uploaded,
              QStringList{QFileInfo(library.filePath("Kniha/obrazky/kun.png")).canonicalFilePath()});

    CountingUploader none;
    EXPECT_EQ(await(Publisher::uploadImages(QStringLiteral("<p>bez obrázků</p>"), base(), none.function())),
              QStringLiteral("<p>bez obrázků</p>"));
    // Without a base there is no folder to resolve the source from, so the picture turns into its
    // alt text even though the file exists.
    EXPECT_EQ(await(Publisher::uploadImages(img("x", "obrazky/kun.png"), std::nullopt, none.function())),
              QStringLiteral("<em>[x]</em>"));
    EXPECT_TRUE(none.uploaded.isEmpty());
}

TEST_F(PublishImagesTest, TheAddressASiteGivesIsEscapedAndAFailedUploadEndsTheWhole)
{
    // The quotation mark in this address would close the src attribute and turn the rest into an
    // onerror handler; escaped as &quot; it stays part of the address.
    const Publisher::Upload odd = [](const QString&) {
        return QtFuture::makeReadyFuture(QStringLiteral("https://cdn.example/a.png\" onerror=\"x"));
    };
    EXPECT_EQ(await(Publisher::uploadImages(img("a", "obrazky/kun.png"), base(), odd)),
              img("a", "https://cdn.example/a.png&quot; onerror=&quot;x"));

    int calls = 0;
    // The error is carried by the returned future and not thrown by the call, and its message must
    // reach the caller of uploadImages unchanged.
    const Publisher::Upload failing = [&calls](const QString&) {
        ++calls;
        return QtFuture::makeExceptionalFuture<QString>(
            PublishError(QStringLiteral("WordPress vrátil chybu 500.")));
    };
    const QString twoPictures = img("a", "obrazky/kun.png") + img("b", "obraz2.png");
    EXPECT_EQ(failureOf(Publisher::uploadImages(twoPictures, base(), failing)),
              QStringLiteral("WordPress vrátil chybu 500."));
    EXPECT_EQ(calls, 1);
}

TEST(PublisherTest, NothingIsSentWithoutAUsableAddressOrAStoredSecret)
{
    // The keychain starts without an entry for this target, so the first publish has an address
    // but no secret.
    MemoryKeychain keychain;
    FakeSite site;
    PublishTarget target = PublishTarget::create();
    target.url = site.url().toString();
    target.username = QStringLiteral("jana");
    const Publisher::Post post{QStringLiteral("T"), QStringLiteral("<p>x</p>"), true, {}, {}, {}};

    EXPECT_EQ(failureOf(Publisher::publish(post, std::nullopt, target, std::nullopt)),
              QStringLiteral("Chybí heslo nebo klíč. Doplňte ho v Nastavení → Publikování."));
    // An entry that exists but is empty counts as no secret and gives the same message.
    keychain.store->items.insert(target.secretAccount(), QByteArray());
    EXPECT_EQ(failureOf(Publisher::publish(post, std::nullopt, target, std::nullopt)),
              QStringLiteral("Chybí heslo nebo klíč. Doplňte ho v Nastavení → Publikování."));

    // Changing the kind changes what counts as a usable secret: a Ghost key needs the form
    // id:secret, and this text has no colon, so it is refused before a request is made.
    keychain.store->items.insert(target.secretAccount(), "not-a-key");
    target.kind = PublishTarget::Kind::ghost;
    EXPECT_EQ(
        failureOf(Publisher::publish(post, std::nullopt, target, std::nullopt)),
        QStringLiteral("Admin API klíč Ghostu má tvar id:tajemství (najdete ho v Settings → Integrations)."));

    // The unusable Ghost key is still stored, so getting the address message here shows that the
    // address is checked before the key.
    target.url = QStringLiteral("https://exa mple.cz");
    EXPECT_EQ(failureOf(Publisher::publish(post, std::nullopt, target, std::nullopt)),
              QStringLiteral("Adresa webu není platná."));
    EXPECT_EQ(failureOf(Publisher::testConnection(target, QStringLiteral("x"))),
              QStringLiteral("Adresa webu není platná."));
    // The first three attempts used the site's real address, so a request sent too early would
    // have been recorded here.
    EXPECT_TRUE(site.requests.isEmpty());
}

TEST(PublisherTest, APublishSendsTheStoredSecretAndTheCheckTheGivenOne)
{
    MemoryKeychain keychain;
    FakeSite site;
    // Tells the two calls apart by path: the connection check asks for "/users/me" and reads a
    // name, while other requests are answered as a created post.
    site.handler = [](const FakeSite::Request& request) {
        if (request.path().endsWith(QLatin1String("/users/me")))
            return FakeSite::Response::json(200, {{"name", "Jana Nováková"}});
        return FakeSite::Response::json(201, {{"id", 7}, {"link", "http://127.0.0.1/?p=7"}});
    };
    PublishTarget target = PublishTarget::create();
    target.url = site.url().toString();
    target.username = QStringLiteral("jana");
    // Stored and given passwords differ, so the headers show which one each call used.
    keychain.store->items.insert(target.secretAccount(), "uložené heslo");

    const Publisher::Post post{QStringLiteral("T"), QStringLiteral("<p>x</p>"), true, {}, {}, {}};
    // Each call is awaited before the next, so requests[0] is the publish and requests[1] the
    // check.
    EXPECT_EQ(await(Publisher::publish(post, std::nullopt, target, std::nullopt)).postID,
              QStringLiteral("7"));
    EXPECT_EQ(await(Publisher::testConnection(target, QStringLiteral("nové heslo"))),
              QStringLiteral("Jana Nováková"));
    ASSERT_EQ(site.requests.size(), 2);
    // Builds the Basic header from the user name, a colon and the password, encoded as UTF-8
    // before Base64. Both passwords hold letters outside ASCII, so another encoding would give a
    // different header.
    const auto basic = [](const char* password) {
        return "Basic " + (QStringLiteral("jana:") + QString::fromUtf8(password)).toUtf8().toBase64();
    };
    EXPECT_EQ(site.requests[0].headers.value("authorization"), basic("uložené heslo"));
    EXPECT_EQ(site.requests[1].headers.value("authorization"), basic("nové heslo"));
}

TEST_F(PublishImagesTest, APictureLargerThanTheExportsCapIsUploadedWholeBeforeThePost)
{
    // Stored without compression, a 3700 × 3700 picture is a PNG of some 41 MB.
    QImage large(3700, 3700, QImage::Format_RGB888);
    large.fill(QColor(40, 90, 160));
    const QString path = library.filePath(QStringLiteral("Kniha/obrazky/velky.png"));
    QImageWriter writer(path, "png");
    // For PNG, Qt turns quality 100 into no compression. At the default a picture of a single
    // colour would shrink to a small file and fall under the cap.
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(large));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Both limits are checked first, because with a smaller file the test would pass without
    // showing anything about the cap.
    ASSERT_GT(bytes.size(), 40 * 1000 * 1000);
    ASSERT_GT(bytes.size(), Exporter::maxImageBytes);

    MemoryKeychain keychain;
    FakeSite site;
    site.handler = [](const FakeSite::Request& request) {
        if (request.path().endsWith(QLatin1String("/media")))
            return FakeSite::Response::json(201, {{"source_url", "https://cdn.example/velky.png"}});
        return FakeSite::Response::json(201, {{"id", 9}});
    };
    // The target keeps the kind that create() gives it, and the password is stored under its
    // account because publish() reads it from the keychain.
    PublishTarget target = PublishTarget::create();
    target.url = site.url().toString();
    target.username = QStringLiteral("jana");
    keychain.store->items.insert(target.secretAccount(), "heslo");
    const Publisher::Post post{QStringLiteral("Velký obrázek"),
                               QStringLiteral("<p>") + img("Velký obrázek", "obrazky/velky.png") +
                                   QStringLiteral("</p>"),
                               false,
                               {},
                               {},
                               {}};
    EXPECT_EQ(await(Publisher::publish(post, base(), target, std::nullopt)).postID, QStringLiteral("9"));
    // The upload has to come first, since the post's HTML needs the address that the upload
    // returns.
    ASSERT_EQ(site.requests.size(), 2);
    EXPECT_TRUE(site.requests[0].path().endsWith(QLatin1String("/media")));
    EXPECT_EQ(site.requests[0].body.size(), bytes.size());
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print two arrays of some 41 MB; the
    // size check above gives the readable hint.
    EXPECT_TRUE(site.requests[0].body == bytes);
    // The post must carry the source_url from the upload's reply in place of the local path, with
    // the alt text unchanged.
    EXPECT_EQ(site.requests[1].json().value(QLatin1String("content")).toString(),
              QStringLiteral("<p>") + img("Velký obrázek", "https://cdn.example/velky.png") +
                  QStringLiteral("</p>"));
}
