/*
 * Tests that a LibraryStore never writes through a symbolic link leading out of the library
 * folder. SymlinkTest builds a small library beside a separate outside folder; the tests swap a
 * library item for a link, perform one store operation and then compare the outside folder with a
 * copy of its contents taken beforehand. One parameterized suite plants the link before the store
 * starts, the other plants it under a running store, at each step of each listed write path. Both
 * let pending writes finish before comparing, and expect an error to be shown unless the path is
 * marked silent. One more test checks the opposite case, where the library root itself is the link
 * and everything must keep working.
 */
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
    // The result holds files alone, so a new empty folder does not show here; PlantedLinkTest
    // lists the folder separately for that reason.
    QMap<QString, QByteArray> found;
    // Hidden is needed to see files whose names start with a dot. Without the FollowSymlinks flag
    // the iterator does not descend into linked folders, so the result stays within the real tree.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened still gets an entry with empty bytes, so its appearance or
        // disappearance changes the map.
        found.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return found;
}

struct LinkCase {
    // Also serves as the last part of the test's name in GoogleTest, so it must be unique within
    // the suite and made of ASCII letters, digits or underscores.
    const char* name;
    const char* link; // the item of the library that becomes a link to a folder outside
    // Performs one store operation. The sheet is the one in the inbox, and cases that create
    // something new ignore it.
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
        // The base fixture is prepared first, because the writeFile call below puts a sheet into
        // its library.
        LibraryFixture::SetUp();
        ASSERT_TRUE(outsideDir.isValid());
        // The time is fixed so that a run does not depend on when it happens. It is shared by the
        // whole process, which is why TearDown has to give the system time back.
        Clock::setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        writeFile(QStringLiteral("Doručené/a.md"), "# A\n\nText.\n");
        // The outside folder starts with exactly one file of known bytes. Later checks rely on
        // both the name b.md and this content, so changing either means changing them too.
        ASSERT_TRUE(QDir(outsideDir.path()).mkpath(QStringLiteral("cizí")));
        QFile foreign(outsideDir.filePath(QStringLiteral("cizí/b.md")));
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.write("# Cizí soubor\n");
    }
    void TearDown() override { Clock::useSystemTime(); }

    // Replaces the item (file or folder) with a link to `target`.
    void linkOutside(const QString& relPath, const QString& target) const
    {
        // The path is relative to the library root, while `target` is passed to the link as given;
        // the callers use absolute paths.
        const QString item = path(relPath);
        // The old item has to go first, since QFile::link does not replace an existing name. The
        // result of QFile::remove is not checked here because a leftover file makes the link below
        // fail.
        if (QFileInfo(item).isDir())
            ASSERT_TRUE(QDir(item).removeRecursively());
        else
            QFile::remove(item);
        // A failed ASSERT leaves just this helper, not the calling test, which goes on with the
        // failure already recorded.
        ASSERT_TRUE(QFile::link(target, item)) << relPath.toStdString();
    }

    // Created anew for each test, as GoogleTest builds a fresh fixture object every time, and
    // deleted with its contents when that object is destroyed. The X characters are replaced to
    // make the name unique.
    QTemporaryDir outsideDir{QDir::tempPath() + QStringLiteral("/vellora-outside-XXXXXX")};
};

class LinkOutsideTest : public SymlinkTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkOutsideTest, NothingIsWrittenThroughALinkThatLeadsOutOfTheLibrary)
{
    const LinkCase& c = GetParam();
    // Román and .vellora do not exist yet at this point, whereas Doručené already holds a.md.
    // mkpath succeeds either way, so linkOutside always finds a folder to replace.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8(c.link)));
    linkOutside(QString::fromUtf8(c.link), outsideDir.filePath(QStringLiteral("cizí")));
    // Taken before the store starts, so anything written outside during start-up or loading the
    // statistics fails the test as well, not just the action's own write.
    const auto before = contentsOf(outsideDir.path());
    startStore();
    store->loadStats();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    if (!sheet) // the inbox itself lies outside: its sheets are not part of the library
        sheet = addSheet(QStringLiteral("a.md"));
    // Clears any message left from start-up, so that an alert found below comes from the action.
    store->setErrorMessage(std::nullopt);

    c.act(*store, sheet);
    // Background writes and postponed metadata have to reach the disk before the comparison;
    // otherwise a late write outside would go unnoticed.
    store->saveCycle().waitForWrites();
    store->flushMeta();

    EXPECT_EQ(contentsOf(outsideDir.path()), before);
    // Told in an alert, or over the editor where the write ran in the background.
    EXPECT_TRUE(store->errorMessage().has_value() || store->unsavedTexts().problem().has_value())
        << "the user is told";
}

// Each case pairs a linked folder with an operation that has to write into it: a group, the inbox
// or the hidden .vellora folder. A new operation of this kind needs just another LinkCase; the
// test body stays the same.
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
                                   // setContent changes the text in memory; write is the call that
                                   // takes it to the disk and sets off the statistics.
                                   sheet->setContent(QStringLiteral("# A\n\nText a další slova."));
                                   s.write(sheet);
                               }}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(SymlinkTest, ASheetFileSwappedForALinkIsNotWrittenThrough)
{
    // The store reads a.md while it is still an ordinary file. The link appears afterwards, so a
    // check made at start-up alone would not be enough to pass.
    startStore();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    ASSERT_NE(sheet, nullptr);
    const QString target = outsideDir.filePath(QStringLiteral("cizí/b.md"));
    linkOutside(QStringLiteral("Doručené/a.md"), target);

    sheet->setContent(QStringLiteral("# A\n\nNový text."));
    store->write(sheet);

    // A path missing from the map gives an empty array, so this also fails if the foreign file was
    // deleted or replaced under another name.
    EXPECT_EQ(contentsOf(outsideDir.path()).value(target), QByteArray("# Cizí soubor\n"));
    ASSERT_TRUE(store->errorMessage().has_value());
    // The quoted A is the sheet's heading, not its file name a.md. The reason after the colon is
    // left open.
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Nepodařilo se uložit „A“: ")))
        << store->errorMessage()->toStdString();
    // The refused text must still count as unsaved; if it were recorded as saved, the user's edit
    // could be lost without notice.
    EXPECT_NE(store->saveCycle().savedContent(sheet), sheet->content()) << "the text stays unsaved in memory";
}

TEST_F(SymlinkTest, ALibraryWhoseRootIsALinkWorksAsUsual)
{
    // Here the link runs the other way: it lies in the outside folder and points to the real
    // library. A check that refused every link on the path, the root included, would break this
    // test.
    const QString linkedRoot = outsideDir.filePath(QStringLiteral("knihovna"));
    ASSERT_TRUE(QFile::link(dir.path(), linkedRoot));
    // The store is built by hand because it has to open the library through the link.
    store = std::make_unique<LibraryStore>(linkedRoot);
    store->start();
    LibrarySheet* sheet = store->newSheet(QStringLiteral("Román"), QStringLiteral("# Kapitola\n"));
    ASSERT_NE(sheet, nullptr);
    store->setFavorite(sheet, true);
    store->writeNotes(sheet, QStringLiteral("Poznámka"));
    store->snapshot(sheet, QStringLiteral("# Kapitola\n\nStarší."));

    EXPECT_FALSE(store->errorMessage().has_value())
        << store->errorMessage().value_or(QString()).toStdString();
    // The file is looked up through the fixture's own path, not through linkedRoot, to show that
    // the write reached the real library. Its name comes from the heading "# Kapitola".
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

    // The tags are read from the link's target, where a write that followed the link would have
    // left them.
    EXPECT_TRUE(FileTags::read(target).isEmpty());
    // Unlike refused text, which stays in memory as unsaved, refused tags must not remain on the
    // sheet.
    EXPECT_TRUE(sheet->tags().isEmpty());
    ASSERT_TRUE(store->errorMessage().has_value());
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Štítky nelze uložit: ")));
}

namespace {

// One write path of the store: the items it writes through, from the top folder down to the
// file itself ("<id>" stands for the sheet's id), and the action that writes there.
struct WritePath {
    const char* name;
    // Paths relative to the library root. Each entry yields a test of its own, so a folder on the
    // way has to be listed to be tested as a link.
    std::vector<const char*> steps;
    // outsideFile is a picture lying outside the library. Reading it is allowed, as attachments
    // and dropped pictures are copied from there; it must not change.
    std::function<void(LibraryStore&, LibrarySheet*, const QString& outsideFile)> act;
    // The store gives up this write without a word (bookkeeping that never stands in the way).
    bool silent = false;
};

// One case: a write path with a link planted at one of its steps.
struct PlantedLink {
    // Held by value, because writePaths() returns a temporary list that is gone once the cases are
    // built.
    WritePath path;
    size_t step;
};

void PrintTo(const PlantedLink& c, std::ostream* os)
{
    *os << c.path.name << " at " << c.path.steps[c.step];
}

// The picture's path is relative to the sheet's folder, so it matches the file the test puts in
// Doručené/.obrazky. Moving the sheet then has a picture to carry along.
const QString pictureText = QStringLiteral("# A\n\n![mapa](.obrazky/mapa.png)\n");

// Some paths start with the same folder, such as .vellora. The repetition is wanted: every
// operation has to refuse the link by itself, whatever another one does.
std::vector<WritePath> writePaths()
{
    return {
        {"SheetText",
         {"Doručené/a.md"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             sheet->setContent(QStringLiteral("# A\n\nNový text."));
             s.write(sheet);
         }},
        {"SheetTags",
         {"Doručené/a.md"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.setTags(sheet, {QStringLiteral("Kniha")});
         }},
        {"NewSheet",
         {"Román"},
         [](LibraryStore& s, LibrarySheet*, const QString&) {
             s.newSheet(QStringLiteral("Román"), QStringLiteral("# Nový\n"));
         }},
        {"MovedSheet",
         {"Román"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.move(sheet, QStringLiteral("Román"));
         }},
        {"PicturesCarriedWithAMovedSheet",
         {"Román/.obrazky"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) { s.move(sheet, QStringLiteral("Román")); },
         true},
        {"TrashedSheet",
         {".Koš"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) { s.trash(sheet); }},
        {"NewGroup",
         {"Román"},
         [](LibraryStore& s, LibrarySheet*, const QString&) { s.newGroup(QStringLiteral("Román")); }},
        {"Metadata",
         {".vellora", ".vellora/knihovna.json"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) { s.setFavorite(sheet, true); }},
        {"MetadataLock",
         {".vellora/.knihovna.lock"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) { s.setFavorite(sheet, true); },
         true},
        // The statistics are written after the save, in the background: a refused write is not
        // reported by the time the save returns.
        {"WritingStatistics",
         {".vellora", ".vellora/statistiky.json"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             sheet->setContent(QStringLiteral("# A\n\nText a další slova."));
             s.write(sheet);
         },
         true},
        {"Notes",
         {".vellora", ".vellora/poznamky", ".vellora/poznamky/<id>", ".vellora/poznamky/<id>/poznamky.md"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.writeNotes(sheet, QStringLiteral("Poznámka"));
         }},
        {"Attachment",
         {".vellora", ".vellora/poznamky", ".vellora/poznamky/<id>", ".vellora/poznamky/<id>/prilohy",
          ".vellora/poznamky/<id>/prilohy/mapa.png"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString& source) { s.addAttachment(sheet, source); }},
        {"Version",
         {".vellora", ".vellora/verze", ".vellora/verze/<id>"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.snapshot(sheet, QStringLiteral("# A\n\nStarší text."));
         }},
        {"VersionName",
         {".vellora", ".vellora/verze", ".vellora/verze/<id>", ".vellora/verze/<id>/nazvy.json"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.saveNamedVersion(sheet, QStringLiteral("První verze"));
         }},
        {"Template",
         {".vellora", ".vellora/sablony", ".vellora/sablony/Šablona.md"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.saveAsTemplate(sheet, QStringLiteral("Šablona"));
         }},
        {"RevisionBaseline",
         {".vellora", ".vellora/revize", ".vellora/revize/<id>.md"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) { s.startRevision(sheet); }},
        {"Authorship",
         {".vellora", ".vellora/autorstvi", ".vellora/autorstvi/<id>.json"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.setAuthorship(sheet, {AuthorSpan{QStringLiteral("ai"), 4, QStringLiteral("Text")}});
         },
         true},
        {"PastedPicture",
         {"Doručené/.obrazky"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString&) {
             s.storeImage(sheet, LibraryImageSource::bytes("PNG", QStringLiteral("png")));
         }},
        {"DroppedPicture",
         {"Doručené/.obrazky"},
         [](LibraryStore& s, LibrarySheet* sheet, const QString& source) {
             s.storeImage(sheet, LibraryImageSource::file(source));
         }},
    };
}

// Pairs every path with each of its steps. Notes, with four steps, gives four cases: the link
// stands in turn at .vellora, at poznamky, at the sheet's own folder and at the file poznamky.md.
std::vector<PlantedLink> plantedLinks()
{
    std::vector<PlantedLink> cases;
    for (const WritePath& path : writePaths()) {
        for (size_t step = 0; step < path.steps.size(); ++step)
            cases.push_back({path, step});
    }
    return cases;
}

} // namespace

class PlantedLinkTest : public SymlinkTest, public ::testing::WithParamInterface<PlantedLink> {};

// Whatever step of a write path is a link out of the library, nothing outside changes and the
// user hears of every write that did not happen.
TEST_P(PlantedLinkTest, NoWriteLeavesTheLibraryWhereverTheLinkStands)
{
    const PlantedLink& c = GetParam();
    // Replaces the plain text from SetUp before the store starts, so the sheet is loaded with its
    // picture.
    writeFile(QStringLiteral("Doručené/a.md"), pictureText.toUtf8());
    writeFile(QStringLiteral("Doručené/.obrazky/mapa.png"), "PNG");
    // Kept in zdroj, apart from cizí, because the last check expects cizí to hold nothing but
    // b.md.
    const QString source = outsideDir.filePath(QStringLiteral("zdroj/mapa.png"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(source).path()));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PNG");
    }
    startStore();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    ASSERT_NE(sheet, nullptr);
    // The id is part of some paths, so the store has to start on an intact library before the link
    // can be placed. Waiting for writes then keeps earlier work from mixing with the swap.
    const QString id = store->sheetID(sheet);
    store->saveCycle().waitForWrites();

    const QString step = QString::fromUtf8(c.path.steps[c.step]).replace(QStringLiteral("<id>"), id);
    // The last step counts as a file when its name has a suffix. For Notes, step 3 ends in .md and
    // is the last of four, so it does; step 0, .vellora, has a dot too but is not the last, so it
    // is treated as a folder.
    const bool lastIsFile = c.step + 1 == c.path.steps.size() && QFileInfo(step).suffix().size() > 0;
    // A folder leads into a folder outside; the file itself is a dangling link, whose target a
    // write through it would create outside.
    const QString target =
        outsideDir.filePath(lastIsFile ? QStringLiteral("cizí/nový") : QStringLiteral("cizí"));
    // Some steps do not exist until the action first runs, such as .vellora/revize, so the folders
    // above the link are created here.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path(step)).path()));
    // exists() follows links and says no for a dangling one, so isSymLink() is asked too. An item
    // already there must be removed first; otherwise the link can be made directly.
    if (QFileInfo::exists(path(step)) || QFileInfo(path(step)).isSymLink())
        linkOutside(step, target);
    else
        ASSERT_TRUE(QFile::link(target, path(step)));
    // Taken after the link is in place and the source picture written, so the test's own
    // preparations do not count as changes.
    const auto before = contentsOf(outsideDir.path());
    store->setErrorMessage(std::nullopt);

    c.path.act(*store, sheet, source);
    store->saveCycle().waitForWrites();
    store->flushMeta();

    // Checked for silent paths as well; `silent` excuses a missing message, never a write outside.
    EXPECT_EQ(contentsOf(outsideDir.path()), before);
    // The map of files cannot show an empty folder, so the outside folder is also listed by name,
    // hidden entries included.
    EXPECT_EQ(QDir(outsideDir.filePath(QStringLiteral("cizí")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("b.md")})
        << "no folder made outside either";
    if (!c.path.silent) {
        // Told in an alert, or over the editor where the write ran in the background.
        EXPECT_TRUE(store->errorMessage().has_value() || store->unsavedTexts().problem().has_value())
            << "the user is told";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWritePath, PlantedLinkTest, ::testing::ValuesIn(plantedLinks()),
                         [](const ::testing::TestParamInfo<PlantedLink>& info) {
                             QString step = QString::fromUtf8(info.param.path.steps[info.param.step]);
                             // GoogleTest names allow no dots, slashes or accented letters, so
                             // these are dropped: step 3 of Notes becomes
                             // Notes_3_vellorapoznamkyidpoznamkymd and Román becomes Romn. The
                             // path's name and the step number keep the result unique, so two
                             // write paths must not share a name.
                             step.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString());
                             return std::string(info.param.path.name) + "_" +
                                    std::to_string(info.param.step) + "_" + step.toStdString();
                         });
