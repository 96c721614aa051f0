/*
 * Checks how research files are kept for each book: their kinds, names, listing order and removal,
 * the text drawn from web pages, the fetching of those pages and the delayed saves of the text
 * editor. The tests work on real files, written or read back below the fixture's library, and use
 * the store's research revision to tell whether a change was counted. Page text is checked twice,
 * against hand-written cases and against a slower extraction by regular expressions on generated
 * pages. The clip tests run an event loop against a local server, whereas the editor tests fix the
 * clock and move it by hand, so they need no real waiting.
 */
#include "support/LibraryFixture.h"

#include "assistant/FakeMessagesServer.h"
#include "research/ResearchLibrary.h"
#include "research/ResearchTextDocument.h"
#include "research/WebClipFetcher.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

using Kind = ResearchItem::Kind;

// Paths are written out here instead of being asked from ResearchLibrary, so that a wrong folder
// in the library code cannot also shift the expected value.
class ResearchLibraryTest : public LibraryFixture {
protected:
    QString research(const QString& book = QStringLiteral("Kniha")) const
    {
        return path(book + QStringLiteral("/.podklady"));
    }

    // Keeps the order that items() returns, so a comparison with a list checks the sorting as well
    // as the contents. The group may be a subgroup; items() has to find the book's folder from it.
    QStringList names(const QString& group) const
    {
        QStringList result;
        for (const ResearchItem& item : ResearchLibrary::items(*store, group))
            result << QFileInfo(item.path()).fileName();
        return result;
    }
};

TEST_F(ResearchLibraryTest, KindsFollowExtensionAndContent)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        Kind kind;
    };
    // Extensions match in any case (FOTO.JPG is an image), but the double ending .kresba.png does
    // not: with .PNG the same name is a plain image. For text files the content decides. A source
    // line below a heading makes a web clip, while one on the very first line, or one in bytes
    // that are not valid UTF-8, leaves the file a note.
    const QList<Case> cases = {
        {"Studie.pdf", "%PDF-1.4", Kind::pdf},
        {"FOTO.JPG", "", Kind::image},
        {"Skica.kresba.png", "", Kind::drawing},
        {"Skica.kresba.PNG", "", Kind::image},
        {"Plánek.drawing", "", Kind::drawing},
        {"Klip.md", "# Klip\n\nZdroj: <https://a.cz> (1. března 2026)\n", Kind::webClip},
        {"Zdroj hned.txt", "Zdroj: <https://a.cz>\n", Kind::note},
        {"Poznámka.md", "# Poznámka\n", Kind::note},
        {"Latin.txt", "\xe8\xe1st\n\nZdroj: <x>", Kind::note},
        {"Tabulka.ods", "PK", Kind::other},
        {"BEZPRIPONY", "text", Kind::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString relPath = QStringLiteral("Kniha/.podklady/") + QString::fromUtf8(c.name);
        // The file has to exist before its kind is asked for, because a clip and a note can share
        // the extension .md and differ only in their bytes.
        writeFile(relPath, c.bytes);
        EXPECT_EQ(ResearchItem(path(relPath)).kind(), c.kind);
    }
    // The whole double ending .kresba.png is dropped from a drawing's name, while the number in
    // "Mapa 2" is part of the name and stays.
    EXPECT_EQ(ResearchItem::displayName(QStringLiteral("/x/Plánek.kresba.png")), QStringLiteral("Plánek"));
    EXPECT_EQ(ResearchItem::displayName(QStringLiteral("/x/Mapa 2.png")), QStringLiteral("Mapa 2"));
}

TEST_F(ResearchLibraryTest, GroupsShareTheirBooksFolder)
{
    // The first path component is the book, so "Kniha/Část 1/Kapitola" gives "Kniha". A group with
    // no component at all, whether empty or only slashes, falls back to "Doručené".
    const QList<std::pair<QString, QString>> cases = {{"", "Doručené"},
                                                      {"//", "Doručené"},
                                                      {"Doručené/Nápady", "Doručené"},
                                                      {"Kniha", "Kniha"},
                                                      {"Kniha/Část 1/Kapitola", "Kniha"}};
    for (const auto& [group, book] : cases) {
        SCOPED_TRACE(group.toStdString());
        EXPECT_EQ(ResearchLibrary::bookRoot(group), book);
    }
    // A sheet's group is its path without the file name. A sheet at the top of the library has
    // none left and therefore counts as "Doručené".
    EXPECT_EQ(ResearchLibrary::sheetGroup(QStringLiteral("a.md")), QStringLiteral("Doručené"));
    EXPECT_EQ(ResearchLibrary::sheetGroup(QStringLiteral("Kniha/Část 1/a.md")),
              QStringLiteral("Kniha/Část 1"));
    EXPECT_EQ(ResearchLibrary::folder(*store, QStringLiteral("Kniha/Část 1")), research());
}

TEST_F(ResearchLibraryTest, AddedFilesGetFreeNamesAndStayInside)
{
    writeFile(QStringLiteral("zdroje/Mapa.png"), "png");
    const QString source = path(QStringLiteral("zdroje/Mapa.png"));
    QStringList added;
    // The same source is added three times. The first copy keeps its name and later ones take the
    // next free number, starting at 2, so no copy replaces an earlier one.
    for (int i = 0; i < 3; ++i)
        added << QFileInfo(*ResearchLibrary::addFile(*store, source, QStringLiteral("Kniha/Část 1")))
                     .fileName();
    EXPECT_EQ(added, (QStringList{"Mapa.png", "Mapa 2.png", "Mapa 3.png"}));
    // Adding copies the file and does not move it. The revision grows by one for each added file,
    // giving 3.
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(store->researchRevision(), 3);

    // A title may hold separators or be just "..", yet the note must still land directly in the
    // research folder. Comparing the parent directory of the result catches both a climb upwards
    // and an unwanted subfolder.
    for (const QString& title :
         {QStringLiteral("../../x"), QStringLiteral("/etc/passwd"), QStringLiteral("..")}) {
        SCOPED_TRACE(title.toStdString());
        const std::optional<QString> note = ResearchLibrary::addNote(*store, QStringLiteral("Kniha"), title);
        ASSERT_TRUE(note);
        EXPECT_EQ(QFileInfo(*note).absolutePath(), QFileInfo(research()).absoluteFilePath());
    }
    // An empty title needs a fallback only for the file name, "Podklad.md"; the heading inside
    // stays empty. The comparison stops at the opening bracket because the date that follows is
    // that of the run.
    const std::optional<QString> empty = ResearchLibrary::addWebClip(
        *store, QString(), QUrl("https://a.cz"), QStringLiteral("Text"), QStringLiteral("Kniha"));
    EXPECT_EQ(QFileInfo(*empty).fileName(), QStringLiteral("Podklad.md"));
    EXPECT_TRUE(
        readFile(QStringLiteral("Kniha/.podklady/Podklad.md")).startsWith("# \n\nZdroj: <https://a.cz> ("));

    // A missing source: the store says why, nothing is counted.
    const qint64 revision = store->researchRevision();
    EXPECT_FALSE(ResearchLibrary::addFile(*store, path(QStringLiteral("nic.pdf")), QStringLiteral("Kniha")));
    EXPECT_TRUE(
        store->errorMessage().value_or(QString()).startsWith(QStringLiteral("Podklad nelze přidat: ")));
    EXPECT_EQ(store->researchRevision(), revision);
}

TEST_F(ResearchLibraryTest, AResearchFolderLinkedOutsideTheLibraryIsRefused)
{
    QTemporaryDir outside;
    // The book's folder must be there first, as QFile::link does not create parent folders. The
    // link then takes the place of the research folder itself.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Kniha"))));
    ASSERT_TRUE(QFile::link(outside.path(), research()));
    EXPECT_FALSE(ResearchLibrary::addNote(*store, QStringLiteral("Kniha"), QStringLiteral("Poznámka")));
    // Refusing is not enough if the file was written before the check, so the link's target must
    // also have stayed empty.
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST_F(ResearchLibraryTest, ListingIsNewestFirstWithoutHiddenOrDrawingFiles)
{
    const QDateTime base(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    // The number is the age offset in seconds. The hidden file (400) and the .drawing file (500)
    // are newer than the rest, so they would head the list if they were not filtered out. The
    // others come out as 300, 200, 0.
    const QList<std::pair<QString, int>> files = {{"Starý.pdf", 0},
                                                  {"Nový.md", 300},
                                                  {".skryty.md", 400},
                                                  {"Skica.kresba.png", 200},
                                                  {"Skica.drawing", 500}};
    for (const auto& [name, seconds] : files) {
        writeFile(QStringLiteral("Kniha/.podklady/") + name, "x");
        // The time is set after the write, since writing would move it to the present. Explicit
        // times also keep the order independent of how finely the file system records them.
        setModified(QStringLiteral("Kniha/.podklady/") + name, base.addSecs(seconds));
    }
    EXPECT_EQ(names(QStringLiteral("Kniha/Část 1")),
              (QStringList{"Nový.md", "Skica.kresba.png", "Starý.pdf"}));
    // A book without a research folder gives an empty list, not an error.
    EXPECT_TRUE(names(QStringLiteral("Jiná kniha")).isEmpty());

    const QList<ResearchItem> items = ResearchLibrary::items(*store, QStringLiteral("Kniha"));
    // Index 1 is Skica.kresba.png, the middle one of the sorted three. Removing the picture must
    // take the .drawing file of the same base name with it, and the pair counts as one change of
    // the revision.
    ResearchLibrary::remove(*store, items[1]);
    EXPECT_FALSE(QFileInfo::exists(research() + QStringLiteral("/Skica.kresba.png")));
    EXPECT_FALSE(QFileInfo::exists(research() + QStringLiteral("/Skica.drawing")));
    EXPECT_EQ(names(QStringLiteral("Kniha")), (QStringList{"Nový.md", "Starý.pdf"}));
    EXPECT_EQ(store->researchRevision(), 1);
}

TEST_F(ResearchLibraryTest, WebClipFileHasTitleSourceDateAndText)
{
    // The surrounding blank space of the text is trimmed and exactly one newline ends the file.
    // The date is passed in, so the whole text can be compared.
    const QString text =
        ResearchLibrary::webClipText(QStringLiteral("Hrady"), QUrl("https://hrady.cz/a?b=c"),
                                     QStringLiteral("\n  Odstavec.\n\n"), QDate(2026, 3, 10));
    EXPECT_EQ(text,
              QStringLiteral("# Hrady\n\nZdroj: <https://hrady.cz/a?b=c> (10. března 2026)\n\nOdstavec.\n"));
    writeFile(QStringLiteral("Kniha/.podklady/Hrady.md"), text.toUtf8());
    // Reads the address back from what webClipText wrote, so the writer and the reader of the
    // source line must change together. A file without such a line gives no address.
    EXPECT_EQ(ResearchLibrary::webSource(research() + QStringLiteral("/Hrady.md")),
              QUrl("https://hrady.cz/a?b=c"));
    writeFile(QStringLiteral("Kniha/.podklady/Bez.md"), "# Bez\n");
    EXPECT_EQ(ResearchLibrary::webSource(research() + QStringLiteral("/Bez.md")), std::nullopt);
}

TEST_F(ResearchLibraryTest, ReadableTextKeepsTheArticleProse)
{
    struct Case {
        const char* name;
        QString html;
        QString title;
        QString text;
    };
    // In the first title each tag becomes a space, hence the two spaces in "Hrad  Kokořín". Text
    // outside the article is dropped, and so are lines of one character, such as "x" and "3".
    // Entities are decoded after the tags are gone, so "&lt;p&gt;" survives as a visible "<p>".
    const QList<Case> cases = {
        {"article wins",
         "<html><head><title>Hrad <b>Kokořín</b></title><style>p{}</style></head><body>"
         "<nav><a>Menu</a></nav><p>Mimo</p><ARTICLE><h1>Kokořín</h1><script>alert(1)</script>"
         "<p>Hrad&nbsp;stojí &amp; &lt;p&gt; &mdash; dál&hellip;</p><p>x</p><!-- skryto "
         "--></ARTICLE></body></html>",
         "Hrad  Kokořín", "Kokořín\n\nHrad stojí & <p> — dál…"},
        {"whole page without article or main",
         "<body><header>Hlava</header><div>První   řádek</div><aside>Bok</aside><form>Pole</form>"
         "<li>Bod</li><footer>Pata</footer>Konec<br/>3</body>",
         "", "První řádek\n\nBod\n\nKonec"},
        {"escaped entities decode twice",
         "<main><p>&amp;lt;b&amp;gt; &quot;a&quot; &#39;b&#39; &ndash;</p></main>", "", "<b> \"a\" 'b' –"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResearchLibrary::Readable readable = ResearchLibrary::readableText(c.html);
        EXPECT_EQ(readable.title, c.title);
        EXPECT_EQ(readable.text, c.text);
    }
}

namespace {

// The extraction as regular expressions state it, kept here as the oracle for the hand-written
// one: the same title and text on every page, in a fraction of the time on hostile ones.
ResearchLibrary::Readable readableByExpressions(const QString& html)
{
    constexpr auto options =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    // At least one character is needed between the brackets, so "<>" is not a tag and stays in the
    // text. A tag may run across line breaks.
    const QRegularExpression tag(QStringLiteral("<[^>]+>"), options);
    ResearchLibrary::Readable result;
    // The match ends at the first closing tag. It includes the title tags themselves, which the
    // tag replacement below turns into spaces and trimmed() then removes.
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("<title[^>]*>([\\s\\S]*?)</title>"), options).match(html);
    if (title.hasMatch())
        result.title = title.captured(0).replace(tag, QStringLiteral(" ")).trimmed();
    // The name is not followed by a word boundary, so "<mainly>" opens a body as well and
    // "</main>" closes it. The back-reference demands the same name at the end, in any case: an
    // "</article>" does not end a "<main>". Without a closed pair the whole page is used.
    const QRegularExpressionMatch body =
        QRegularExpression(QStringLiteral("<(article|main)[\\s\\S]*?</\\1>"), options).match(html);
    QString text = body.hasMatch() ? body.captured(0) : html;
    // The order matters on misnested pages: scripts go first and take any "<!--" inside them
    // along, and comments go last. A block that is never closed does not match, so its content
    // stays and only its tag disappears later.
    for (const char* block : {"<script[\\s\\S]*?</script>", "<style[\\s\\S]*?</style>", "<nav[\\s\\S]*?</nav>",
                              "<header[\\s\\S]*?</header>", "<footer[\\s\\S]*?</footer>",
                              "<aside[\\s\\S]*?</aside>", "<form[\\s\\S]*?</form>", "<!--[\\s\\S]*?-->"})
        text.replace(QRegularExpression(QString::fromLatin1(block), options), QStringLiteral(" "));
    // This must precede the general tag replacement, which would turn the same tags into spaces
    // and run paragraphs together. "<BR >" breaks a line here, whereas "<brx>" is left to become a
    // space.
    text.replace(QRegularExpression(QStringLiteral("</(p|h[1-6]|li|div|br|tr|blockquote)>|<br\\s*/?>"), options),
                 QStringLiteral("\n\n"));
    text.replace(tag, QStringLiteral(" "));
    // The list is applied in order, each pass over the result of the one before. "&amp;lt;"
    // becomes "&lt;" and then "<", but "&amp;nbsp;" stops at "&nbsp;" because that entity has had
    // its turn. The title was trimmed earlier, so a space decoded at its end remains.
    for (const auto& [entity, character] : QList<std::pair<QString, QString>>{
             {"&nbsp;", " "}, {"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"},
             {"&gt;", ">"}, {"&ndash;", "\u2013"}, {"&mdash;", "\u2014"}, {"&hellip;", "\u2026"}}) {
        text.replace(entity, character);
        result.title.replace(entity, character);
    }
    QStringList kept;
    // Each remaining line becomes a paragraph of its own, even where the page had a single
    // newline. Runs of white space shrink to one space first, so a line of spaces and one letter
    // counts as one character and is dropped.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = TextTools::trimmedSpaces(
            line.replace(QRegularExpression(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption),
                         QStringLiteral(" ")));
        if (line.size() > 1)
            kept.append(line);
    }
    result.text = kept.join(QStringLiteral("\n\n"));
    return result;
}

} // namespace

TEST_F(ResearchLibraryTest, ReadableTextAgreesWithTheExpressionsOnTangledPages)
{
    // Pages glued from the pieces the expressions care about, unclosed and misnested ones
    // above all, in every order a fixed seed gives.
    const QStringList pieces = {
        "<title>",  "<TITLE lang=cs>", "</title>", "</TiTlE>", "<article>", "</ARTICLE>", "<main id=m>",
        "</main>",  "<mainly>",        "<script>", "</script>", "<style>",  "</style>",   "<nav>",
        "</nav>",   "<header>",        "</header>", "<footer>", "</footer>", "<aside>",   "</aside>",
        "<form>",   "</form>",         "<!--",     "-->",      "<br/>",    "<BR >",      "<br\t/>",
        "<brx>",    "</p>",            "</H3>",    "</li>",    "</div>",   "</blockquote>", "</tr>",
        "<p>",      "<>",              "<",        ">",        "</",       "slovo",      "Žluťoučký kůň",
        " ",        "\n",              "\t",       "&amp;lt;", "&nbsp;",   "&hellip;",   "x",
    };
    // With a fixed seed a failing page comes back on the next run. The unsigned multiplication
    // wraps by definition, and the low eight bits are shifted away because they repeat soonest in
    // such a generator.
    quint32 seed = 20260317;
    const auto next = [&seed](quint32 bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int round = 0; round < 3000; ++round) {
        QString page;
        // Gives 0 to 39 pieces, so the empty page is covered too.
        const quint32 length = next(40);
        for (quint32 i = 0; i < length; ++i)
            page += pieces.at(next(quint32(pieces.size())));
        const ResearchLibrary::Readable expected = readableByExpressions(page);
        const ResearchLibrary::Readable readable = ResearchLibrary::readableText(page);
        // ASSERT stops at the first disagreement and prints the page that caused it, instead of
        // reporting thousands of rounds.
        ASSERT_EQ(readable.title, expected.title) << page.toStdString();
        ASSERT_EQ(readable.text, expected.text) << page.toStdString();
    }
}

// ----- web clips from a server on the loopback interface

class WebClipTest : public ResearchLibraryTest {
protected:
    // Fetches and, like the panel, saves what came; the error sentence, or nothing.
    std::optional<QString> clip(const QUrl& url, bool cancelEarly = false)
    {
        WebClipFetcher fetcher;
        std::optional<QString> error;
        bool done = false;
        // Both handlers set done, so the wait below ends on success and on failure alike, and only
        // a failure fills in error.
        QObject::connect(&fetcher, &WebClipFetcher::fetched, [&](const QUrl& source, const QByteArray& body) {
            ResearchLibrary::saveWebPage(*store, source, body, QStringLiteral("Kniha"));
            done = true;
        });
        QObject::connect(&fetcher, &WebClipFetcher::failed, [&](const QString& message) {
            error = message;
            done = true;
        });
        fetcher.fetch(url);
        // The first wait lets the request get under way, the second gives a late signal time to
        // arrive after the cancel. Neither handler may have run by then. The empty result here
        // means cancelled, not saved.
        if (cancelEarly) {
            QTest::qWait(200);
            fetcher.cancel();
            QTest::qWait(200);
            EXPECT_FALSE(done);
            return std::nullopt;
        }
        // Runs the event loop for up to ten seconds, which the fetcher's signals need in order to
        // arrive.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return error;
    }

    FakeMessagesServer server;
};

TEST_F(WebClipTest, APageIsSavedAsAClip)
{
    server.response.contentType = "text/html; charset=utf-8";
    server.response.chunks = {"<html><body><main><p>Hrad stojí na skále.</p></main></body></html>"};
    EXPECT_EQ(clip(server.url(QStringLiteral("/hrad"))), std::nullopt);
    // No title element: the host names the clip.
    const QByteArray saved = readFile(QStringLiteral("Kniha/.podklady/127.0.0.1.md"));
    // The start is compared up to the opening bracket and the end from the closing one, which
    // leaves out only the date of the run.
    EXPECT_TRUE(saved.startsWith("# 127.0.0.1\n\nZdroj: <" + server.url(QStringLiteral("/hrad")).toEncoded() +
                                 "> ("));
    EXPECT_TRUE(saved.endsWith(")\n\nHrad stojí na skále.\n"));
    EXPECT_EQ(store->researchRevision(), 1);
}

TEST_F(WebClipTest, FailuresAndCancelSaveNothing)
{
    server.response.status = 404;
    server.response.contentType = "text/html";
    server.response.chunks = {"<title>Nenalezeno</title>"};
    // The body of an error page is never offered for saving, although it is valid HTML with a
    // title.
    EXPECT_EQ(clip(server.url(QStringLiteral("/nic"))), QStringLiteral("Stránku nejde stáhnout: HTTP 404"));

    server.response.status = 200;
    // The two chunks together come to just over maxBytes, so the limit has to hold for the sum of
    // what arrives and not for a single chunk.
    server.response.chunks = {QByteArray(WebClipFetcher::maxBytes / 2, 'a'),
                              QByteArray(WebClipFetcher::maxBytes / 2 + 10, 'b')};
    const std::optional<QString> tooLarge = clip(server.url(QStringLiteral("/velka")));
    ASSERT_TRUE(tooLarge);
    EXPECT_TRUE(tooLarge->startsWith(QStringLiteral("Stránku nejde stáhnout: ")));

    server.response.chunks = {"<p>Pomalu</p>"};
    // The reply must still be unfinished when clip() cancels it, otherwise its check that no
    // signal came would fail.
    server.response.end = FakeMessagesServer::End::hold;
    clip(server.url(QStringLiteral("/pomalu")), true);

    // Checked once for all three attempts: no file is left behind and the revision has not moved.
    EXPECT_TRUE(names(QStringLiteral("Kniha")).isEmpty());
    EXPECT_EQ(store->researchRevision(), 0);
}

TEST_F(WebClipTest, OnlyWebAddressesAreAccepted)
{
    struct Case {
        const char* typed;
        bool button;
        bool returnKey;
    };
    const QList<Case> cases = {
        {"https://a.cz/x", true, true},  {" https://a.cz", false, true},
        {"http://a.cz\t", false, true},  {"ftp://a.cz", false, false},
        {"mailto:a@b.cz", false, false}, {"file:///etc/passwd", false, false},
        {"httpx://a.cz", false, false},  {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(WebClipFetcher::acceptsTyped(QString::fromUtf8(c.typed)), c.button);
        EXPECT_EQ(WebClipFetcher::address(QString::fromUtf8(c.typed)).has_value(), c.returnKey);
    }
}

// ----- the text editor's saves

class ResearchTextTest : public ResearchLibraryTest {
protected:
    void SetUp() override
    {
        ResearchLibraryTest::SetUp();
        // The save delay runs on this clock, so time passes only when a test advances it. TearDown
        // gives the system time back, so that later tests are not left with a frozen clock.
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
    }
    void TearDown() override
    {
        Clock::useSystemTime();
        ResearchLibraryTest::TearDown();
    }
};

TEST_F(ResearchTextTest, WritesOnceAfterTheLastKeyAndAtOnceOnClose)
{
    writeFile(QStringLiteral("Kniha/.podklady/Poznámka.md"), "# Poznámka\n\n");
    const QString file = research() + QStringLiteral("/Poznámka.md");
    {
        ResearchTextDocument document(file);
        QString text = document.text();
        // Each edit restarts the delay. Ten edits 300 ms apart span three seconds without a write,
        // and the file appears only once 600 ms have passed since the last one.
        for (int i = 0; i < 10; ++i) {
            document.edited(text += QLatin1Char('a'));
            Clock::advance(300);
            EXPECT_EQ(readFile(QStringLiteral("Kniha/.podklady/Poznámka.md")), "# Poznámka\n\n");
        }
        Clock::advance(300);
        EXPECT_EQ(readFile(QStringLiteral("Kniha/.podklady/Poznámka.md")), "# Poznámka\n\naaaaaaaaaa");
        document.edited(text + QStringLiteral("!"));
        // Too short for the delayed save, so the "!" can reach the file only when the document is
        // destroyed at the end of this block.
        Clock::advance(100);
    }
    EXPECT_EQ(readFile(QStringLiteral("Kniha/.podklady/Poznámka.md")), "# Poznámka\n\naaaaaaaaaa!");
}

TEST_F(ResearchTextTest, ATextThatIsNotUtf8IsNeverOverwritten)
{
    // These bytes are not valid UTF-8. Saving them back as decoded text would replace the letters
    // for good, which is why the document must refuse edits.
    const QByteArray latin = "# \xc8\xe1st\n";
    writeFile(QStringLiteral("Kniha/.podklady/Stará.txt"), latin);
    {
        ResearchTextDocument document(research() + QStringLiteral("/Stará.txt"));
        EXPECT_TRUE(document.readOnly());
        document.edited(QStringLiteral("přepsáno"));
        // Longer than the save delay, and the block then ends, so both the timed save and the save
        // on close have had their chance to touch the file.
        Clock::advance(1000);
    }
    EXPECT_EQ(readFile(QStringLiteral("Kniha/.podklady/Stará.txt")), latin);
}

} // namespace
