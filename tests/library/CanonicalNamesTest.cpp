/*
 * Runs the library store on names whose accents are composed in one place and decomposed in
 * another. SetUp writes the files in the disk form and the metadata in the other, and only then
 * starts the store, so that a lookup by plain comparison would miss. The tests rename, move,
 * create, restore and attach, and then look at both the folder and the metadata file for a second
 * spelling of the same name. Two further tests need no such pair: one decodes metadata that holds
 * both spellings, the other meets a file name that is not UTF-8.
 */
#include "LibraryFixture.h"

#include "library/LibraryMeta.h"
#include "library/SheetPaths.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

// A library copied from a Mac holds its names decomposed ("á" as "a" and U+0301), while its
// metadata may have been written composed, or the reverse. Every lookup of a name must find it
// in either form, and no file of the user's may be renamed to the other form.
namespace {

// Names the folders of the notes and versions written in SetUp, so those are found only if the
// sheet's metadata entry, which holds this id, is found first.
const QString sheetId = QStringLiteral("6F1C2A9E-0B7D-4E55-9A4F-3D2C1B0A9E8F");

// One run of the suite: a label for the test's name, the form of the names on disk and the form of
// the names in the metadata.
struct Forms {
    const char* name;
    QString::NormalizationForm disk;
    QString::NormalizationForm meta;
};

class CanonicalNames : public LibraryFixture, public ::testing::WithParamInterface<Forms> {
protected:
    // Names in the tests go through one of these two before they are compared exactly. A bare
    // literal would match in only one of the two runs.
    static QString onDisk(const QString& text) { return text.normalized(GetParam().disk); }
    static QString inMeta(const QString& text) { return text.normalized(GetParam().meta); }

    void SetUp() override
    {
        LibraryFixture::SetUp();
        // The link spells the picture's "á" in its composed form, percent-encoded, in both runs.
        // With decomposed names on disk the link and the file therefore differ byte for byte, and
        // the store has to bring them together when the sheet is moved.
        writeFile(onDisk(QStringLiteral("Román/Kapitola první.md")),
                  "# Kapitola první\n\n![obrázek](.obrazky/m%C3%A1j.png)\n");
        writeFile(onDisk(QStringLiteral("Román/.obrazky/máj.png")), "PNG");
        writeFile(onDisk(QStringLiteral("Doručené/Přání.md")), "# Přání\n");
        writeFile(onDisk(QStringLiteral("Deník/2026-12-01.md")), "# 1. prosince 2026\n");
        // The trashed file is spelled alike in both runs; only its former path in the metadata
        // changes form.
        writeFile(QStringLiteral(".Koš/Stará.md"), "# Stará\n");
        writeFile(QStringLiteral(".vellora/poznamky/") + sheetId + QStringLiteral("/poznamky.md"),
                  "Poznámka ke kapitole");
        writeFile(QStringLiteral(".vellora/verze/") + sheetId + QStringLiteral("/2026-12-01T10-00-00.md"),
                  "# Kapitola\n");

        QJsonObject entry{{"favorite", true}, {"status", "revize"}, {"synopsis", "Shrnutí"}, {"id", sheetId}};
        // Covers the places where the metadata holds a name: as the key of a sheet or a group, as
        // a former path, and as a member of a group's order. Each must be matched on its own, so a
        // new kind of record keyed by a name belongs here too.
        QJsonObject meta{
            {"sheets",
             QJsonObject{{inMeta(QStringLiteral("Román/Kapitola první.md")), entry},
                         {QStringLiteral(".Koš/Stará.md"),
                          QJsonObject{{"originalPath", inMeta(QStringLiteral("Román/Stará.md"))}}}}},
            {"groupGoals", QJsonObject{{inMeta(QStringLiteral("Román")), QJsonObject{{"target", 5000}}}}},
            {"groupOrder", QJsonObject{{inMeta(QStringLiteral("Román")),
                                        QJsonArray{inMeta(QStringLiteral("Kapitola první.md"))}}}},
            {"groupStyles", QJsonObject{{inMeta(QStringLiteral("Román")), QJsonObject{{"icon", "book"}}}}},
        };
        writeMetaFile(QJsonDocument(meta).toJson());
        // The store starts last, because it has to find the files and the metadata already in
        // place.
        startStore();
    }

    // Every entry of the folder whose name is `name` in some form.
    QStringList spellings(const QString& folder, const QString& name) const
    {
        QStringList found;
        // Both sides are composed for the comparison, but the entry is returned as it is spelled
        // on disk. Two results mean that a second folder or file was created beside the first.
        const QString wanted = name.normalized(QString::NormalizationForm_C);
        for (const QString& entry :
             QDir(path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.normalized(QString::NormalizationForm_C) == wanted)
                found << entry;
        }
        return found;
    }

    // The metadata keys that name `relPath` in some form.
    QStringList sheetKeys(const QString& relPath) const
    {
        // Works like spellings(), on the keys of the metadata file: more than one result means the
        // sheet's record was split.
        QStringList keys;
        const QString wanted = relPath.normalized(QString::NormalizationForm_C);
        for (const QString& key : metaJson().value(QStringLiteral("sheets")).toObject().keys()) {
            if (key.normalized(QString::NormalizationForm_C) == wanted)
                keys << key;
        }
        return keys;
    }

    // Looks the sheet up anew at each call, so it can also be used after a restart, when earlier
    // pointers no longer count.
    LibrarySheet* chapter() const { return sheetAt(onDisk(QStringLiteral("Román/Kapitola první.md"))); }
};

TEST_P(CanonicalNames, MetadataNotesAndVersionsOfASheetAreFoundAndKeptInOneEntry)
{
    LibrarySheet* sheet = chapter();
    ASSERT_NE(sheet, nullptr);
    // These values exist only in the metadata, so they would be missing if the entry's key were
    // not matched with the file. The notes and the version depend on the id from the same entry.
    EXPECT_TRUE(sheet->favorite());
    EXPECT_EQ(sheet->status(), SheetStatus::revision);
    EXPECT_EQ(sheet->synopsis(), QStringLiteral("Shrnutí"));
    EXPECT_EQ(store->existingSheetID(sheet), sheetId);
    EXPECT_EQ(store->readNotes(sheet), QStringLiteral("Poznámka ke kapitole"));
    EXPECT_TRUE(sheet->hasNotes());
    EXPECT_EQ(store->versions(sheet).size(), 1);

    // Ctrl+D twice and a new note: still the one entry, the one id.
    store->setFavorite(sheet, false);
    store->setFavorite(sheet, true);
    store->writeNotes(sheet, QStringLiteral("Jiná poznámka"));
    EXPECT_EQ(store->sheetID(sheet), sheetId);
    // A write under the other form would add a second entry and split the sheet's data between the
    // two.
    EXPECT_EQ(sheetKeys(QStringLiteral("Román/Kapitola první.md")).size(), 1);
    // The key is taken from sheetKeys() because the test does not lay down which form the store
    // writes.
    EXPECT_EQ(entryJson(sheetKeys(QStringLiteral("Román/Kapitola první.md")).value(0)).value("id").toString(),
              sheetId);

    // After a restart the same.
    restartStore();
    EXPECT_TRUE(chapter()->favorite());
    EXPECT_EQ(store->readNotes(chapter()), QStringLiteral("Jiná poznámka"));
}

TEST_P(CanonicalNames, RenamingTheGroupRekeysEveryEntryAndMovingCarriesThePicture)
{
    // The new name has no accents, so the group's keys can be compared below without normalizing
    // them.
    ASSERT_EQ(store->renameGroup(onDisk(QStringLiteral("Román")), QStringLiteral("Kniha")),
              QStringLiteral("Kniha"));
    const QJsonObject meta = metaJson();
    QStringList sheetPaths;
    for (const QString& key : meta.value(QStringLiteral("sheets")).toObject().keys())
        sheetPaths << key.normalized(QString::NormalizationForm_C);
    // QJsonObject gives its keys sorted, which puts the trashed sheet first. Comparing the whole
    // list also shows that no key with the old group name is left.
    EXPECT_EQ(sheetPaths,
              (QStringList{QStringLiteral(".Koš/Stará.md"), QStringLiteral("Kniha/Kapitola první.md")}));
    // The former path of a trashed sheet follows the renamed group, or a later restore would aim
    // at a folder that is gone.
    EXPECT_EQ(entryJson(QStringLiteral(".Koš/Stará.md"))
                  .value("originalPath")
                  .toString()
                  .normalized(QString::NormalizationForm_C),
              QStringLiteral("Kniha/Stará.md"));
    // One key in each record means the old group name was replaced, not joined by the new one.
    EXPECT_EQ(meta.value("groupGoals").toObject().keys(), QStringList{"Kniha"});
    EXPECT_EQ(meta.value("groupOrder").toObject().keys(), QStringList{"Kniha"});
    EXPECT_EQ(meta.value("groupStyles").toObject().keys(), QStringList{"Kniha"});
    LibrarySheet* sheet = sheetAt(QStringLiteral("Kniha/") + onDisk(QStringLiteral("Kapitola první.md")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->favorite());
    EXPECT_EQ(store->groupGoal(QStringLiteral("Kniha"))->target, 5000);

    store->move(sheet, QStringLiteral("Próza"));
    // Only the folder changes; the file's own name keeps the form it had on disk.
    EXPECT_EQ(sheet->relPath(), QStringLiteral("Próza/") + onDisk(QStringLiteral("Kapitola první.md")));
    // The picture keeps its name as it was on disk, and also stays where it was.
    EXPECT_EQ(spellings(QStringLiteral("Próza/.obrazky"), QStringLiteral("máj.png")),
              QStringList{onDisk(QStringLiteral("máj.png"))});
    // The content is compared too, so an empty file under the right name would not do.
    EXPECT_EQ(readFile(QStringLiteral("Próza/.obrazky/") + onDisk(QStringLiteral("máj.png"))), "PNG");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Kniha/.obrazky/") + onDisk(QStringLiteral("máj.png")))));
    EXPECT_TRUE(sheet->favorite());
    EXPECT_EQ(sheetKeys(QStringLiteral("Próza/Kapitola první.md")).size(), 1);
}

TEST_P(CanonicalNames, NewSheetsGoIntoTheExistingFoldersUnderFreeNames)
{
    // The inbox, as Ctrl+N names it, and the journal, as today's entry names it.
    LibrarySheet* wish = store->newSheet(QStringLiteral("Doručené"), QStringLiteral("# Přání\n"));
    ASSERT_NE(wish, nullptr);
    // "Přání.md" is taken in whichever form it is stored, so the new sheet gets the number 2. The
    // folder keeps its spelling on disk; only the new file's name is as given.
    EXPECT_EQ(wish->relPath(), onDisk(QStringLiteral("Doručené")) + QStringLiteral("/Přání 2.md"));
    LibrarySheet* today = store->newSheet(QStringLiteral("Deník"), QStringLiteral("# 2. prosince 2026\n"));
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(SheetPaths::folderOf(today->relPath()), onDisk(QStringLiteral("Deník")));
    // Asking for a group that exists in the other form must not create it again beside the first.
    // The next call does the same with an existing parent and a new subgroup.
    store->ensureGroup(QStringLiteral("Deník"));
    store->ensureGroup(QStringLiteral("Doručené/Nápady"));
    // Reads the folders from disk again, so a duplicate created by the calls above would show up
    // in groupPaths().
    store->reload();

    EXPECT_EQ(spellings(QString(), QStringLiteral("Doručené")),
              QStringList{onDisk(QStringLiteral("Doručené"))});
    EXPECT_EQ(spellings(QString(), QStringLiteral("Deník")), QStringList{onDisk(QStringLiteral("Deník"))});
    // The inbox has to be recognized in its disk form to be put first in the list.
    EXPECT_EQ(store->groupPaths().first(), onDisk(QStringLiteral("Doručené")));
    EXPECT_EQ(store->groupPaths().count(onDisk(QStringLiteral("Deník"))), 1);
    // Nothing of the user's was renamed.
    EXPECT_EQ(readFile(onDisk(QStringLiteral("Doručené/Přání.md"))), "# Přání\n");
    EXPECT_EQ(readFile(onDisk(QStringLiteral("Deník/2026-12-01.md"))), "# 1. prosince 2026\n");

    // A sheet renamed after its own title keeps the spelling of its file.
    LibrarySheet* old = sheetAt(onDisk(QStringLiteral("Doručené/Přání.md")));
    ASSERT_NE(old, nullptr);
    // In the decomposed run the title and the file name differ only in form. That counts as the
    // same name, so the file is neither renamed nor given a number.
    store->renameToTitle(old);
    EXPECT_EQ(old->relPath(), onDisk(QStringLiteral("Doručené/Přání.md")));

    // Restored into its former folder, whatever form its former path was recorded in.
    LibrarySheet* trashed = sheetAt(QStringLiteral(".Koš/Stará.md"));
    ASSERT_NE(trashed, nullptr);
    store->restore(trashed);
    // The folder's spelling comes from disk and not from the recorded former path; otherwise a
    // second "Román" would appear beside the first.
    EXPECT_EQ(trashed->relPath(), onDisk(QStringLiteral("Román")) + QStringLiteral("/Stará.md"));
}

TEST_P(CanonicalNames, AttachmentsOfOneNameInTwoFormsGetTwoNames)
{
    LibrarySheet* sheet = chapter();
    QTemporaryDir sources;
    QStringList added;
    // Each source gets a folder of its own, so the two stay apart even on a file system that takes
    // both forms for one name. Their contents differ as well.
    for (const QString::NormalizationForm form :
         {QString::NormalizationForm_C, QString::NormalizationForm_D}) {
        QDir(sources.path()).mkpath(QString::number(int(form)));
        const QString source = sources.filePath(QString::number(int(form)) + QLatin1Char('/') +
                                                QStringLiteral("Rešerše.txt").normalized(form));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(int(form)));
        file.close();
        store->addAttachment(sheet, source);
    }
    QStringList names;
    for (const QString& attachment : store->attachments(sheet))
        names << QFileInfo(attachment).fileName().normalized(QString::NormalizationForm_C);
    // The second attachment counts as a clash and gets the number 2 instead of replacing the
    // first. "Rešerše 2.txt" stands first because a blank sorts before a dot.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Rešerše 2.txt"), QStringLiteral("Rešerše.txt")}));
}

// Each TEST_P above runs twice, once for either direction of the mismatch. A fix for one direction
// alone would fail in the other.
INSTANTIATE_TEST_SUITE_P(Forms, CanonicalNames,
                         ::testing::Values(Forms{"DecomposedOnDiskComposedInMeta",
                                                 QString::NormalizationForm_D, QString::NormalizationForm_C},
                                           Forms{"ComposedOnDiskDecomposedInMeta",
                                                 QString::NormalizationForm_C, QString::NormalizationForm_D}),
                         [](const ::testing::TestParamInfo<Forms>& info) {
                             // The label becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

class CanonicalMeta : public LibraryFixture {};

TEST_F(CanonicalMeta, OneSheetUnderTwoSpellingsInTheMetadataBecomesOneEntry)
{
    const QString composed = QStringLiteral("Přání.md");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    // The two records share the status but disagree on it, while the id and the favourite mark
    // each stand in only one of them.
    const auto meta = LibraryRecords::Meta::decode(
        QJsonDocument(
            QJsonObject{
                {"sheets", QJsonObject{{composed, QJsonObject{{"id", sheetId}, {"status", "napad"}}},
                                       {decomposed, QJsonObject{{"favorite", true}, {"status", "hotovo"}}}}}})
            .toJson());
    ASSERT_TRUE(meta);
    ASSERT_EQ(meta->sheets.size(), 1);
    // The lookup uses the decomposed spelling and still finds the merged entry.
    const LibraryRecords::SheetMeta entry = meta->sheets.value(decomposed);
    EXPECT_EQ(entry.id, sheetId);
    // Where both records have a value, that of the composed spelling stays. Values held by only
    // one of them are brought together, so neither the id nor the favourite mark is lost.
    EXPECT_EQ(entry.status, QStringLiteral("napad"));
    EXPECT_EQ(entry.favorite, true);
}

TEST_F(CanonicalMeta, ASheetFileWhoseNameIsNoUtf8IsToldOnce)
{
    writeFile(QStringLiteral("Román/dobrý.md"));
    // The single byte E1 before a blank is not valid UTF-8, so no QString can stand for this name.
    // The path is put together as bytes and the file created with the system's own open().
    const QByteArray bad = QFile::encodeName(path(QStringLiteral("Román"))) + "/zl\xe1 kapitola.md";
    const int fd = ::open(bad.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Qt cannot name the file to remove it with the folder.
    const auto removeBad = qScopeGuard([&] { ::unlink(bad.constData()); });
    startStore();
    // The unreadable name is left out of the sheets and does not keep its neighbour from being
    // loaded.
    EXPECT_EQ(sheetPaths(), QStringList{QStringLiteral("Román/dobrý.md")});
    ASSERT_TRUE(store->errorMessage());
    // The message shows the bad byte as the replacement character, so the user can still recognize
    // the file.
    EXPECT_TRUE(store->errorMessage()->contains(QStringLiteral("Román/zl\uFFFD kapitola.md")))
        << store->errorMessage()->toStdString();
    // The file is still there on reload, but once the message has been cleared it must not come
    // back.
    store->setErrorMessage(std::nullopt);
    store->reload();
    EXPECT_FALSE(store->errorMessage());
}

} // namespace
