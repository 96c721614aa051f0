#include "library/LibraryFixture.h"
#include "library/SaveCycle.h"
#include "platform/Clock.h"
#include "platform/FileTags.h"

#include <QDirIterator>
#include <functional>

namespace {

// Every file below the folder with its bytes, so any write there shows.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return found;
}

struct LinkCase {
    const char* name;
    const char* link; // the item of the library that becomes a link to a folder outside
    std::function<void(LibraryStore&, LibrarySheet*)> act;
};

// A failing case names itself, not its bytes.
void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class SymlinkTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        ASSERT_TRUE(outsideDir.isValid());
        Clock::setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        writeFile(QStringLiteral("Doručené/a.md"), "# A\n\nText.\n");
        ASSERT_TRUE(QDir(outsideDir.path()).mkpath(QStringLiteral("cizí")));
        QFile foreign(outsideDir.filePath(QStringLiteral("cizí/b.md")));
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.write("# Cizí soubor\n");
    }
    void TearDown() override { Clock::useSystemTime(); }

    // Replaces the item (file or folder) with a link to `target`.
    void linkOutside(const QString& relPath, const QString& target) const
    {
        const QString item = path(relPath);
        if (QFileInfo(item).isDir())
            ASSERT_TRUE(QDir(item).removeRecursively());
        else
            QFile::remove(item);
        ASSERT_TRUE(QFile::link(target, item)) << relPath.toStdString();
    }

    QTemporaryDir outsideDir{QDir::tempPath() + QStringLiteral("/vellora-outside-XXXXXX")};
};

class LinkOutsideTest : public SymlinkTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkOutsideTest, NothingIsWrittenThroughALinkThatLeadsOutOfTheLibrary)
{
    const LinkCase& c = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8(c.link)));
    linkOutside(QString::fromUtf8(c.link), outsideDir.filePath(QStringLiteral("cizí")));
    const auto before = contentsOf(outsideDir.path());
    startStore();
    store->loadStats();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    if (!sheet) // the inbox itself lies outside: its sheets are not part of the library
        sheet = addSheet(QStringLiteral("a.md"));
    store->setErrorMessage(std::nullopt);

    c.act(*store, sheet);
    store->saveCycle().waitForWrites();

    EXPECT_EQ(contentsOf(outsideDir.path()), before);
    EXPECT_TRUE(store->errorMessage().has_value()) << "the user is told";
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkOutsideTest,
    ::testing::Values(LinkCase{"GroupFolderNewSheet", "Román",
                               [](LibraryStore& s, LibrarySheet*) {
                                   s.newSheet(QStringLiteral("Román"), QStringLiteral("# Nový\n"));
                               }},
                      LinkCase{"GroupFolderMovedSheet", "Román",
                               [](LibraryStore& s, LibrarySheet* sheet) {
                                   s.move(sheet, QStringLiteral("Román"));
                               }},
                      LinkCase{"GroupFolderNewGroup", "Román",
                               [](LibraryStore& s, LibrarySheet*) { s.newGroup(QStringLiteral("Román")); }},
                      LinkCase{"InboxNewSheet", "Doručené",
                               [](LibraryStore& s, LibrarySheet*) {
                                   s.newSheet(QStringLiteral("Doručené"), QStringLiteral("# Nový\n"));
                               }},
                      LinkCase{"HiddenFolderFavourite", ".vellora",
                               [](LibraryStore& s, LibrarySheet* sheet) { s.setFavorite(sheet, true); }},
                      LinkCase{"HiddenFolderNotes", ".vellora",
                               [](LibraryStore& s, LibrarySheet* sheet) {
                                   s.writeNotes(sheet, QStringLiteral("Poznámka"));
                               }},
                      LinkCase{"HiddenFolderVersion", ".vellora",
                               [](LibraryStore& s, LibrarySheet* sheet) {
                                   s.snapshot(sheet, QStringLiteral("# A\n\nStarší text."));
                               }},
                      LinkCase{"HiddenFolderTemplate", ".vellora",
                               [](LibraryStore& s, LibrarySheet* sheet) {
                                   s.saveAsTemplate(sheet, QStringLiteral("Šablona"));
                               }},
                      LinkCase{"HiddenFolderRevisionBaseline", ".vellora",
                               [](LibraryStore& s, LibrarySheet* sheet) { s.startRevision(sheet); }},
                      LinkCase{"HiddenFolderWritingStatistics", ".vellora",
                               [](LibraryStore& s, LibrarySheet* sheet) {
                                   sheet->setContent(QStringLiteral("# A\n\nText a další slova."));
                                   s.write(sheet);
                               }}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(SymlinkTest, ASheetFileSwappedForALinkIsNotWrittenThrough)
{
    startStore();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    ASSERT_NE(sheet, nullptr);
    const QString target = outsideDir.filePath(QStringLiteral("cizí/b.md"));
    linkOutside(QStringLiteral("Doručené/a.md"), target);

    sheet->setContent(QStringLiteral("# A\n\nNový text."));
    store->write(sheet);

    EXPECT_EQ(contentsOf(outsideDir.path()).value(target), QByteArray("# Cizí soubor\n"));
    ASSERT_TRUE(store->errorMessage().has_value());
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Nepodařilo se uložit „A“: ")))
        << store->errorMessage()->toStdString();
    EXPECT_NE(store->saveCycle().savedContent(sheet), sheet->content()) << "the text stays unsaved in memory";
}

TEST_F(SymlinkTest, ALibraryWhoseRootIsALinkWorksAsUsual)
{
    const QString linkedRoot = outsideDir.filePath(QStringLiteral("knihovna"));
    ASSERT_TRUE(QFile::link(dir.path(), linkedRoot));
    store = std::make_unique<LibraryStore>(linkedRoot);
    store->start();
    LibrarySheet* sheet = store->newSheet(QStringLiteral("Román"), QStringLiteral("# Kapitola\n"));
    ASSERT_NE(sheet, nullptr);
    store->setFavorite(sheet, true);
    store->writeNotes(sheet, QStringLiteral("Poznámka"));
    store->snapshot(sheet, QStringLiteral("# Kapitola\n\nStarší."));

    EXPECT_FALSE(store->errorMessage().has_value())
        << store->errorMessage().value_or(QString()).toStdString();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Román/Kapitola.md"))));
    EXPECT_TRUE(entryJson(QStringLiteral("Román/Kapitola.md")).value(QStringLiteral("favorite")).toBool());
    EXPECT_EQ(store->readNotes(sheet), QStringLiteral("Poznámka"));
    EXPECT_EQ(store->versions(sheet).size(), 1);
}

TEST_F(SymlinkTest, TagsAreNotWrittenThroughASheetFileSwappedForALink)
{
    startStore();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    ASSERT_NE(sheet, nullptr);
    const QString target = outsideDir.filePath(QStringLiteral("cizí/b.md"));
    linkOutside(QStringLiteral("Doručené/a.md"), target);

    store->setTags(sheet, {QStringLiteral("Kniha")});

    EXPECT_TRUE(FileTags::read(target).isEmpty());
    EXPECT_TRUE(sheet->tags().isEmpty());
    ASSERT_TRUE(store->errorMessage().has_value());
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Štítky nelze uložit: ")));
}
