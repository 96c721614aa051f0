/*
 * Checks how the store treats a sheet between the start of its write and the report that the write
 * is done. The tests change a sheet's text, hand it to the store and then, often without waiting,
 * query the save cycle or reload, move or drop the sheet. Files are read back only after
 * waitForWrites, which also takes in the reports; before that a file may hold either text. Two
 * tests open the library with startStore, while the others put a file on disk and add its sheet by
 * hand.
 */
#include "library/LibraryFixture.h"
#include "library/SaveCycle.h"
#include "platform/Clock.h"
#include "platform/FolderWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>

// The files of a save are written off the main thread; the save reports back on it.
class SaveWriterTest : public LibraryFixture {
protected:
    // File and sheet get the same text, so the sheet starts out with nothing unsaved.
    LibrarySheet* sheetOnDisk(const QString& relPath, const QByteArray& text)
    {
        writeFile(relPath, text);
        return addSheet(relPath, QString::fromUtf8(text));
    }

    // Returns without waiting for the write, so call waitForWrites before reading the file.
    void save(LibrarySheet* sheet, const QString& text)
    {
        sheet->setContent(text);
        store->write(sheet);
    }

    SaveCycle& cycle() { return store->saveCycle(); }
};

TEST_F(SaveWriterTest, ATextCountsAsUnsavedUntilItsWriteHasReported)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("a.md"), "# A\n");
    save(sheet, QStringLiteral("# A\n\nNová věta.\n"));
    // Whether or not the writer is done, its report waits for the main thread.
    EXPECT_TRUE(cycle().isWriting(sheet));
    // Until the report is taken in, the cycle goes by the last text known to be on disk, even if
    // the file already holds the new one.
    EXPECT_TRUE(cycle().hasUnsavedEdits(sheet));
    EXPECT_EQ(cycle().diskText(sheet), QStringLiteral("# A\n"));

    cycle().waitForWrites();
    EXPECT_FALSE(cycle().isWriting(sheet));
    EXPECT_FALSE(cycle().hasUnsavedEdits(sheet));
    EXPECT_EQ(readFile(QStringLiteral("a.md")), "# A\n\nNová věta.\n");
    EXPECT_EQ(cycle().diskText(sheet), sheet->content());
}

TEST_F(SaveWriterTest, TheNewestTextOfEachSheetIsWhatTheFileKeeps)
{
    LibrarySheet* a = sheetOnDisk(QStringLiteral("a.md"), "A");
    LibrarySheet* b = sheetOnDisk(QStringLiteral("b.md"), "B");
    // Nothing waits between the saves, so newer texts can overtake older ones. Sheet b is saved at
    // 10, 20 and 30, in between those of a; only the last text of each is checked.
    for (int i = 1; i <= 30; ++i) {
        save(a, QStringLiteral("A %1").arg(i));
        if (i % 10 == 0)
            save(b, QStringLiteral("B %1").arg(i));
    }
    cycle().waitForWrites();
    EXPECT_EQ(readFile(QStringLiteral("a.md")), "A 30");
    EXPECT_EQ(readFile(QStringLiteral("b.md")), "B 30");
    EXPECT_EQ(cycle().savedContent(a), QStringLiteral("A 30"));
    EXPECT_EQ(cycle().savedContent(b), QStringLiteral("B 30"));
}

TEST_F(SaveWriterTest, ARescanWhileAWriteIsOnItsWayKeepsTheNewText)
{
    writeFile(QStringLiteral("Doručené/a.md"), "# A\n");
    startStore();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    ASSERT_NE(sheet, nullptr);
    save(sheet, QStringLiteral("# A\n\nText, který se nesmí ztratit.\n"));
    // The file may still hold the old text here, and the rescan must not take that for a change
    // made outside and put it back into the sheet.
    store->reload();
    EXPECT_EQ(sheet->content(), QStringLiteral("# A\n\nText, který se nesmí ztratit.\n"));
    cycle().waitForWrites();
    EXPECT_EQ(readFile(QStringLiteral("Doručené/a.md")), "# A\n\nText, který se nesmí ztratit.\n");
}

TEST_F(SaveWriterTest, AMoveRightAfterASaveLeavesNoFileBehind)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Doručené/a.md"), "# A\n");
    save(sheet, QStringLiteral("# A\n\nDruhá verze.\n"));
    // The write was started for the old path. If it landed there after the move, it would bring
    // Doručené/a.md back, which the last check rules out.
    store->move(sheet, QStringLiteral("Román"));
    cycle().waitForWrites();
    EXPECT_EQ(sheet->relPath(), QStringLiteral("Román/a.md"));
    EXPECT_EQ(readFile(QStringLiteral("Román/a.md")), "# A\n\nDruhá verze.\n");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Doručené/a.md"))));
}

TEST_F(SaveWriterTest, ASheetGoneBeforeItsWriteReportsStillHasItsTextOnDisk)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("a.md"), "A");
    save(sheet, QStringLiteral("A, poslední slova"));
    const QPointer<LibrarySheet> gone(sheet);
    store->setSheets({});
    // Objects passed to deleteLater go only when this event is delivered. Sending just this type
    // destroys the sheet without running the other queued events, so it is gone before
    // waitForWrites.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    cycle().waitForWrites();
    EXPECT_EQ(readFile(QStringLiteral("a.md")), "A, poslední slova");
}

TEST_F(SaveWriterTest, OurOwnWritesSetOffNoRescan)
{
    writeFile(QStringLiteral("Doručené/a.md"), "# A\n");
    startStore();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/a.md"));
    ASSERT_NE(sheet, nullptr);
    // Created after startStore, so it counts only the scans signalled from here on.
    QSignalSpy scans(store.get(), &LibraryStore::scanned);
    for (int i = 1; i <= 3; ++i)
        save(sheet, QStringLiteral("# A\n\n%1\n").arg(i));
    // The writes end first, however long a busy machine takes; then the watcher's window.
    cycle().waitForWrites();
    QElapsedTimer waited;
    waited.start();
    // The reports come through the event loop, as in the running program.
    while (waited.elapsed() < FolderWatcher::settleMs + FolderWatcher::latencyMs + 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(cycle().isWriting(sheet));
    EXPECT_EQ(readFile(QStringLiteral("Doručené/a.md")), "# A\n\n3\n");
    // Zero means something only because the loop outlasted the watcher's settle time and latency
    // by 200 ms; after a shorter wait a rescan could still be on its way.
    EXPECT_EQ(scans.count(), 0);
}
