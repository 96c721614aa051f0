// A sheet's sync-tool conflict copies go wherever the store moves the sheet, so that the
// resolver still offers them and no rescan takes one for a second sheet.

#include "library/LibraryLock.h"
#include "library/SheetPaths.h"
#include "lock/SheetCrypto.h"
#include "platform/ConflictCopies.h"
#include "support/LibraryFixture.h"
#include "support/LockRecord.h"

#include <functional>

namespace {

// Two naming patterns, each of a different sync tool, both starting with the sheet's base name
// "Alfa". A move that recognised just one of them would leave the other copy behind and bring the
// count of versions below three.
const QString syncthing = QStringLiteral("Alfa.sync-conflict-20240101-101010-ABCDEFG.md");
const QString dropbox = QStringLiteral("Alfa (Eva's conflicted copy 2024-01-02).md");

} // namespace

// Every case in the tests below starts again from writeAlfaWithCopies and a new store, because the
// cases of one test share a single library folder.
class ConflictCopiesMove : public LibraryFixture {
protected:
    // A fresh library with "Román/Alfa.md" and two conflict copies of it.
    void writeAlfaWithCopies()
    {
        // Takes the whole root away, with whatever the previous case left in it. A leftover
        // "Próza" or ".Koš" sheet would otherwise break the count of two sheets.
        QDir(root()).removeRecursively();
        writeFile(QStringLiteral("Román/Alfa.md"), "# Alfa\n\nTady.\n");
        writeFile(QStringLiteral("Román/") + syncthing, "# Alfa\n\nTam.\n");
        writeFile(QStringLiteral("Román/") + dropbox, "# Alfa\n\nJinde.\n");
    }
};

TEST_F(ConflictCopiesMove, TheCopiesFollowTheSheetThroughEveryMoveOfTheStore)
{
    // Each row gives the text for the failure trace, the move to make and the folder in which the
    // sheet must be found after it.
    const struct {
        const char* way;
        std::function<void(LibraryStore&, LibrarySheet*)> move;
        QString folder;
    } cases[] = {
        {"Přesunout do", [](LibraryStore& s, LibrarySheet* a) { s.move(a, QStringLiteral("Povídky")); },
         QStringLiteral("Povídky")},
        {"drag into another group",
         [](LibraryStore& s, LibrarySheet* a) { s.reorder(a, nullptr, QStringLiteral("Povídky")); },
         QStringLiteral("Povídky")},
        {"renaming its group",
         [](LibraryStore& s, LibrarySheet*) { s.renameGroup(QStringLiteral("Román"), QStringLiteral("Próza")); },
         QStringLiteral("Próza")},
        {"trashing", [](LibraryStore& s, LibrarySheet* a) { s.trash(a); }, QStringLiteral(".Koš")},
        {"renaming after the title",
         [](LibraryStore& s, LibrarySheet* a) {
             // The heading changes from Alfa to Alef, so the rename has something to do. The sheet
             // stays in "Román", and its copies are still offered only if they match it under its
             // new name.
             a->setContent(QStringLiteral("# Alef\n\nTady.\n"));
             s.renameToTitle(a);
         },
         QStringLiteral("Román")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        writeAlfaWithCopies();
        // Beta is the known second sheet: it makes the target group exist, and whichever sheet is
        // not Beta must be the moved one.
        writeFile(QStringLiteral("Povídky/Beta.md"), "# Beta\n");
        restartStore();
        LibrarySheet* alfa = sheetAt(QStringLiteral("Román/Alfa.md"));
        ASSERT_TRUE(alfa);
        // Three versions are the sheet's own text and its two copies, so the setup is known to be
        // right before the move.
        ASSERT_EQ(store->conflictVersions(alfa).size(), 3);

        c.move(*store, alfa);

        // The new store knows only what is on disk. A copy separated from its sheet would be
        // listed there as a sheet of its own, and the count would be 3 instead of 2.
        restartStore();
        ASSERT_EQ(store->sheets().size(), 2) << sheetPaths().join(QLatin1Char(',')).toStdString();
        LibrarySheet* moved = nullptr;
        for (LibrarySheet* sheet : store->sheets()) {
            if (sheet->relPath() != QStringLiteral("Povídky/Beta.md"))
                moved = sheet;
        }
        ASSERT_TRUE(moved);
        EXPECT_EQ(SheetPaths::folderOf(moved->relPath()), c.folder);
        QStringList texts;
        for (const ConflictVersion& version : store->conflictVersions(moved))
            texts << version.text;
        // The sheet's own text differs in the rename case, so it is only counted; the two copies
        // are checked by their texts.
        EXPECT_EQ(texts.size(), 3);
        EXPECT_TRUE(texts.contains(QStringLiteral("# Alfa\n\nTam.\n")));
        EXPECT_TRUE(texts.contains(QStringLiteral("# Alfa\n\nJinde.\n")));
        // The old group may be gone or may stay empty. In the rename after the title the sheet
        // never leaves "Román", so that row passes by its folder alone.
        EXPECT_TRUE(QDir(path(QStringLiteral("Román"))).isEmpty() || c.folder == QStringLiteral("Román") ||
                    !QFileInfo::exists(path(QStringLiteral("Román"))))
            << "no copy left behind";
    }
}

// Looks at the raw files first, to see that nothing in the locked group is plain, and then opens
// them through a store with the key, to see that sealing lost no text.
TEST_F(ConflictCopiesMove, ACopyEntersALockedGroupOnlySealed)
{
    const LockKey key = *LockKey::fromBytes(QByteArray(32, '\x2a'));
    const struct {
        const char* way;
        bool lockedFirst;
        std::function<void(LibraryStore&, LibrarySheet*)> move;
    } cases[] = {
        {"Přesunout do", false, [](LibraryStore& s, LibrarySheet* a) { s.move(a, QStringLiteral("Tajné")); }},
        {"a locked sheet", true, [](LibraryStore& s, LibrarySheet* a) { s.move(a, QStringLiteral("Tajné")); }},
        {"drag into the group",
         false, [](LibraryStore& s, LibrarySheet* a) { s.reorder(a, nullptr, QStringLiteral("Tajné")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        writeAlfaWithCopies();
        writeFile(QStringLiteral("Tajné/Skryté.md"), "# Skryté\n");
        restartStore();
        storeRecordOf(*store, key);
        store->setLockKey(key);
        store->libraryLock().lockGroup(QStringLiteral("Tajné"));
        LibrarySheet* alfa = sheetAt(QStringLiteral("Román/Alfa.md"));
        ASSERT_TRUE(alfa);
        // Locking comes first and the copy is overwritten after it, so a sealed sheet has a plain
        // copy beside it. A move that sealed copies only when it had to seal the sheet too would
        // let this one through as plain text.
        if (c.lockedFirst) {
            // Locked, and a plain copy came in from another computer since.
            store->libraryLock().lock(alfa);
            writeFile(QStringLiteral("Román/") + syncthing, "# Alfa\n\nTam.\n");
        }

        c.move(*store, alfa);
        // The files are read straight from disk below, so the store's pending writes have to be
        // finished first.
        store->saveCycle().waitForWrites();

        // Four files are "Skryté.md", the moved sheet and its two copies. The count also keeps the
        // loop below from passing on an empty folder.
        const QStringList names = QDir(path(QStringLiteral("Tajné"))).entryList(QDir::Files);
        EXPECT_EQ(names.size(), 4) << names.join(QLatin1Char(',')).toStdString();
        for (const QString& name : names)
            EXPECT_TRUE(SheetCrypto::isLocked(QString::fromUtf8(readFile(QStringLiteral("Tajné/") + name))))
                << name.toStdString();
        // The key is set before start, so the store already has it when it first reads the sealed
        // files.
        store = std::make_unique<LibraryStore>(root());
        store->setLockKey(key);
        store->start();
        LibrarySheet* moved = sheetAt(QStringLiteral("Tajné/Alfa.md"));
        ASSERT_TRUE(moved);
        QStringList texts;
        for (const ConflictVersion& version : store->conflictVersions(moved))
            texts << version.text;
        EXPECT_EQ(texts.size(), 3);
        EXPECT_TRUE(texts.contains(QStringLiteral("# Alfa\n\nTam.\n")));
    }
}
