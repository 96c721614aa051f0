/*
 * Checks the path from the sheets of a library to the JSON index on disk, and then the word
 * extraction by itself. The fixture puts four sheets on disk, starts a store on them and sets the
 * clock to a fixed moment. Tests change the store and have the index rebuilt either by calling
 * reindex() or by calling follow() first and moving the clock past the delay. The file is written
 * on another thread, so the helpers wait for the writer before they read.
 */
#include "system/SearchIndex.h"
#include "library/LibraryLock.h"
#include "platform/Clock.h"
#include "platform/KeychainFixture.h"
#include "support/LibraryFixture.h"
#include "system/SpotlightIndexer.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

const QDateTime start(QDate(2025, 5, 1), QTime(9, 0));

class SearchIndexTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(start);
        writeFile(QStringLiteral("kapitola.md"), "# Kapitola první\n\nDrak spal pod **horou**.\n");
        writeFile(QStringLiteral("Kniha/Druhá.md"), "# Druhá\n\nLes.\n");
        writeFile(QStringLiteral("Tajné.md"), "# Tajné\n\nHeslo trezoru je modrásek.\n");
        writeFile(QStringLiteral("Staré.md"), "# Staré\n\nZahozený nápad.\n");
        startStore();
        ASSERT_TRUE(store->libraryLock().setupLock(QStringLiteral("heslo123"), {}, false));
    }
    // The clock is shared by the whole process, so a fixed time left here would carry over into
    // the tests that run next.
    void TearDown() override { Clock::useSystemTime(); }

    QString indexPath() const { return folder.filePath(QStringLiteral("data/search-index.json")); }
    // A file that cannot be opened gives empty bytes, so a check that some text is absent also
    // passes without an index. Pair it with a check that something is there.
    QByteArray indexBytes()
    {
        indexer.waitForWrites();
        QFile file(indexPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QList<SearchIndex::Item> items()
    {
        return SearchIndex::decode(indexBytes()).value_or(QList<SearchIndex::Item>());
    }
    // Sorted by code unit, so results do not hang on the order in the file: capital K comes before
    // small k, which puts Kniha/Druhá.md ahead of kapitola.md.
    QStringList ids()
    {
        QStringList result;
        for (const SearchIndex::Item& item : items())
            result << item.id;
        result.sort();
        return result;
    }
    // Changes with every atomic rewrite.
    ino_t indexInode()
    {
        // 0 means there is no file. Compare numbers across one rewrite at a time: the old file
        // still exists while its replacement is made, so those two differ, but a number freed
        // earlier can be used again.
        indexer.waitForWrites();
        struct stat info {};
        return ::stat(QFile::encodeName(indexPath()).constData(), &info) == 0 ? info.st_ino : 0;
    }

    MemoryKeychain keychain;
    // Must stay above the indexer, whose initialiser builds its path from this folder. Members are
    // destroyed in reverse, so the indexer also goes before the folder is deleted.
    QTemporaryDir folder;
    SpotlightIndexer indexer{indexPath()};
};

TEST_F(SearchIndexTest, HoldsOnlyPlainSheetsOwnerReadableAndFollowsRenames)
{
    store->libraryLock().lock(sheetAt(QStringLiteral("Tajné.md")));
    store->trash(sheetAt(QStringLiteral("Staré.md")));
    store->setTags(sheetAt(QStringLiteral("Kniha/Druhá.md")),
                   {QStringLiteral("les"), QStringLiteral("koncept")});
    indexer.reindex(*store);

    EXPECT_EQ(ids(), (QStringList{QStringLiteral("Kniha/Druhá.md"), QStringLiteral("kapitola.md")}));
    // The search stops before the accented letter of modrásek, so it holds whether the JSON writes
    // that letter as it is or as an escape.
    EXPECT_FALSE(indexBytes().contains("modr")) << "a locked sheet's text";
    EXPECT_FALSE(indexBytes().contains("Zahozen")) << "a trashed sheet's text";
    for (const SearchIndex::Item& item : items()) {
        SCOPED_TRACE(item.id.toStdString());
        if (item.id == QLatin1String("kapitola.md")) {
            EXPECT_EQ(item.title, QStringLiteral("Kapitola první"));
            EXPECT_TRUE(item.text.contains(QStringLiteral("Drak spal pod horou.")))
                << item.text.toStdString();
            // The order is folder, fixed word, then tags. A sheet at the root keeps an empty
            // string in the folder's place, so the later positions do not shift.
            EXPECT_EQ(item.keywords, (QStringList{QString(), QStringLiteral("Vellora")}))
                << "root: empty folder";
        } else {
            EXPECT_EQ(item.keywords, (QStringList{QStringLiteral("Kniha"), QStringLiteral("Vellora"),
                                                  QStringLiteral("les"), QStringLiteral("koncept")}));
        }
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(indexPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A rename replaces the old item with one under the new path.
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("kapitola.md")), path(QStringLiteral("prolog.md"))));
    store->reload();
    indexer.reindex(*store);
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("Kniha/Druhá.md"), QStringLiteral("prolog.md")}));
}

TEST_F(SearchIndexTest, RewritesOnlyWhenPathsTimesOrTagsChange)
{
    indexer.reindex(*store);
    const ino_t written = indexInode();
    ASSERT_NE(written, 0u);
    store->reload();
    indexer.reindex(*store);
    EXPECT_EQ(indexInode(), written) << "an unchanged rescan";
    EXPECT_EQ(indexer.rebuildCount(), 1);

    store->setTags(sheetAt(QStringLiteral("kapitola.md")), {QStringLiteral("drak")});
    indexer.reindex(*store);
    EXPECT_EQ(indexer.rebuildCount(), 2) << "only the tags changed";
    EXPECT_NE(indexInode(), written);
    // With its quotes the search matches a whole JSON string, here the tag. The sheet's own text
    // has Drak with a capital and would not match.
    EXPECT_TRUE(indexBytes().contains("\"drak\""));
}

// As the program quits, the index's thread must be idle before the statics it uses go.
TEST_F(SearchIndexTest, StoppingAtQuitLeavesTheWriterIdleAndNoHalfWrittenIndex)
{
    for (int i = 0; i < 1500; ++i)
        writeFile(QStringLiteral("Mnoho/List %1.md").arg(i), "# List\n\nText *listu*.\n");
    store->reload();
    indexer.scheduleReindex(store.get());
    indexer.reindex(*store);
    indexer.stopWriting();
    EXPECT_FALSE(indexer.isPending());
    // Opened directly and not through indexBytes(), which would wait for the writer and hide one
    // still at work. The file may be missing, as the stop can come before the first write, but a
    // file that exists must decode.
    QFile file(indexPath());
    if (file.open(QIODevice::ReadOnly))
        EXPECT_TRUE(SearchIndex::decode(file.readAll()).has_value()) << "a written index is whole";
    // Nothing more is written after the stop.
    store->setTags(sheetAt(QStringLiteral("kapitola.md")), {QStringLiteral("drak")});
    indexer.reindex(*store);
    EXPECT_FALSE(indexBytes().contains("\"drak\""));
}

TEST_F(SearchIndexTest, ScansOneSecondApartRebuildOnceThreeSecondsAfterTheLast)
{
    // With a delay of 3000 ms the scans fall at 0 and 1000, so the rebuild is due at 4000. At 3999
    // there must be no file; a wait counted from the first scan would have ended at 3000.
    indexer.follow(store.get());
    store->reload();
    Clock::advance(1000);
    store->reload();
    Clock::advance(SpotlightIndexer::delayMs - 1);
    indexer.waitForWrites();
    EXPECT_FALSE(QFile::exists(indexPath()));
    Clock::advance(1);
    EXPECT_EQ(indexer.rebuildCount(), 1);
    // Shows that the two scans led to one pass. rebuildCount() alone cannot, since a reindex that
    // finds nothing changed leaves it as it was.
    EXPECT_EQ(indexer.reindexCount(), 1);
    EXPECT_TRUE(ids().contains(QStringLiteral("Tajné.md")));
}

TEST_F(SearchIndexTest, LockingLeavesTheIndexAtOnceAndUnlockingBringsItBack)
{
    indexer.follow(store.get());
    indexer.reindex(*store);
    ASSERT_TRUE(indexBytes().contains("modr"));

    LibrarySheet* secret = sheetAt(QStringLiteral("Tajné.md"));
    // The clock is not moved in this test, so both changes must reach the file without the delay
    // that other changes wait out.
    store->libraryLock().lock(secret);
    EXPECT_FALSE(indexBytes().contains("modr")) << "without waiting for a scan";
    EXPECT_FALSE(ids().contains(QStringLiteral("Tajné.md")));

    store->libraryLock().removeLock(secret);
    EXPECT_TRUE(ids().contains(QStringLiteral("Tajné.md")));
}

// The store's own writes set off no scan (its file events are its own), yet each shows in the
// index 3 s after it, as a scan would.
TEST_F(SearchIndexTest, TheStoresOwnChangesReachTheIndexWithoutAScan)
{
    indexer.follow(store.get());
    indexer.reindex(*store);
    const auto settled = [this] {
        Clock::advance(SpotlightIndexer::delayMs);
        return items();
    };
    const auto textOf = [](const QList<SearchIndex::Item>& items, const QString& id) {
        for (const SearchIndex::Item& item : items) {
            if (item.id == id)
                return item.title + QLatin1Char('\n') + item.text;
        }
        return QStringLiteral("(not indexed)");
    };

    Clock::advance(1000);
    LibrarySheet* created = store->newSheet(QStringLiteral("Kniha"), QStringLiteral("# Nový\n"));
    ASSERT_NE(created, nullptr);
    Clock::advance(SpotlightIndexer::delayMs - 1);
    EXPECT_FALSE(ids().contains(created->relPath())) << "not before the quiet spell";
    EXPECT_TRUE(textOf(settled(), created->relPath()).contains(QStringLiteral("Nový")));

    // Typing, as the editor reports it.
    Clock::advance(1000);
    created->setContent(QStringLiteral("# Nový\n\nZlatovláska česala vlasy.\n"));
    store->contentChanged(created);
    EXPECT_TRUE(textOf(settled(), created->relPath()).contains(QStringLiteral("Zlatovláska")));

    Clock::advance(1000);
    store->move(created, QStringLiteral("Archiv"));
    ASSERT_EQ(created->relPath(), QStringLiteral("Archiv/Nový.md"));
    EXPECT_TRUE(textOf(settled(), created->relPath()).contains(QStringLiteral("Zlatovláska")))
        << ids().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(ids().contains(QStringLiteral("Kniha/Nový.md")));

    Clock::advance(1000);
    store->trash(created);
    // Guards the next line, which an empty or missing index would pass as well.
    EXPECT_FALSE(settled().isEmpty());
    EXPECT_FALSE(indexBytes().contains("Zlatovl"));
    Clock::advance(1000);
    store->restore(created);
    EXPECT_TRUE(textOf(settled(), created->relPath()).contains(QStringLiteral("Zlatovláska")));
}

TEST(SearchWordsTest, EachWordOnceInOrderFromTheWholeText)
{
    // Words are split at white space and keep their punctuation: in the first case spal. and spal
    // both stay, while the second and third Drak are dropped.
    const struct {
        const char* name;
        QString markdown;
        QString words;
    } cases[] = {
        {"repeats and markup", QStringLiteral("# Drak\n\nDrak spal. *Drak* spal pod horou.\n"),
         QStringLiteral("Drak spal. spal pod horou.")},
        {"front matter is no text", QStringLiteral("---\ntitle: Tajné\n---\nJen tohle.\n"),
         QStringLiteral("Jen tohle.")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchIndex::searchWords(c.markdown), c.words) << c.name;

    // A long text is read a piece at a time: a rule far down is no front matter (it stays, as
    // plain text keeps rules), and the words of every piece are found.
    QString longText = QStringLiteral("Začátek.\n\n");
    while (longText.size() < 3 * 1024 * 1024)
        longText += QStringLiteral("Opakovaný odstavec textu, pořád stejný.\n\n");
    longText += QStringLiteral("---\nProstřední slovo\n---\n\nKonec.\n");
    EXPECT_EQ(SearchIndex::searchWords(longText),
              QStringLiteral("Začátek. Opakovaný odstavec textu, pořád stejný. --- Prostřední slovo Konec."));
}

// A large sheet costs the index what search needs of it, not its whole text.
TEST(SearchWordsTest, AnItemKeepsAtMostItsBoundOfWords)
{
    // 30 MB of text in which every word is new.
    QString text;
    text.reserve(30 * 1024 * 1024);
    // No word repeats, so dropping duplicates saves nothing and the bound alone must limit the
    // item.
    for (qint64 i = 0; text.size() < 30 * 1024 * 1024; ++i)
        text += QStringLiteral("slovo%1 ").arg(i);
    const SearchIndex::Item item = SearchIndex::item({QStringLiteral("Velký.md"),
                                                      QStringLiteral("Velký"),
                                                      text,
                                                      {},
                                                      QDateTime::currentDateTimeUtc(),
                                                      QDateTime::currentDateTimeUtc()});
    EXPECT_LE(item.text.size(), SearchIndex::maxTextLength);
    // A word with its space takes at most 13 characters here, so text that ends 100 or more short
    // of the bound was cut too early.
    EXPECT_GT(item.text.size(), SearchIndex::maxTextLength - 100);
    EXPECT_TRUE(item.text.startsWith(QStringLiteral("slovo0 slovo1 ")));
    EXPECT_LT(SearchIndex::encode({item}).size(), 2 * 1024 * 1024);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("index.json"));
    ASSERT_FALSE(SearchIndex::write(path, {item}));
    SearchIndex::Catalog catalog(path);
    // slovo1234 ends some 11,240 characters into the text, within the part that is kept, so it
    // must be found through the file.
    EXPECT_EQ(catalog.search({QStringLiteral("slovo1234")}), QStringList{QStringLiteral("Velký.md")});
}

} // namespace
