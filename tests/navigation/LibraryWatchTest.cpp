/*
 * Checks that LibraryWatch gathers the changes of several sheets into one signal for each round of
 * event processing, and stays silent for fields a list doesn't show.
 */
#include "NavigationFixture.h"

#include "navigation/LibraryWatch.h"

#include <QSignalSpy>

namespace {

class LibraryWatchTest : public NavigationFixture {};

// The fields a list shows, of any sheet, bring one refresh a turn; the others none.
TEST_F(LibraryWatchTest, ShownFieldsOfAnySheetBringOneRefreshOthersNone)
{
    LibrarySheet* first = addSheet(QStringLiteral("a.md"), QStringLiteral("# A\n"));
    LibrarySheet* second = addSheet(QStringLiteral("b.md"), QStringLiteral("# B\n"));
    // Both sheets exist before the watch does, so it has to pick them up when it is built; the
    // third one joins later.
    LibraryWatch watch(library());
    QSignalSpy changed(&watch, &LibraryWatch::changed);

    first->setSynopsis(QStringLiteral("Shrnutí"));
    second->setAliases({QStringLiteral("Béčko")});
    second->setInRevision(true);
    second->setHasConflict(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);

    first->setFavorite(true);
    second->setContent(QStringLiteral("# B2\n"));
    second->setTags({QStringLiteral("Kniha")});
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    // A sheet that joins is followed too.
    LibrarySheet* third = addSheet(QStringLiteral("c.md"), QStringLiteral("# C\n"));
    QCoreApplication::processEvents();
    // Adding a sheet may bring a signal of its own, so the count is taken afresh once that has
    // been delivered.
    const qsizetype before = changed.count();
    first->setFavorite(false);
    third->setFavorite(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), before + 1);
    // A change in a later round is not merged with the two before it.
    third->setStatus(SheetStatus::draft);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), before + 2);
}

} // namespace
