#include "DocumentActionsFixture.h"

#include "library/SaveCycle.h"
#include "lock/LockKey.h"
#include "lock/SheetCrypto.h"
#include "shell/SheetSplit.h"

namespace {

const QString group = QStringLiteral("Román");
const QString threeParagraphs = QStringLiteral("Úvod\n\nDruhý odstavec.\n\nTřetí odstavec.\n");

} // namespace

class SplitJoinActionsTest : public DocumentActionsFixture {
protected:
    QStringList versionTexts(LibrarySheet* sheet) const
    {
        QStringList texts;
        for (const LibraryStore::SheetVersion& version : library().versions(sheet))
            texts.append(library().readVersion(version));
        return texts;
    }
};

TEST_F(SplitJoinActionsTest, SplitInTheMiddleOfAGroup)
{
    LibrarySheet* first = sheetIn(group, threeParagraphs);
    LibrarySheet* neighbour = sheetIn(group, QStringLiteral("Soused\n"));
    state->setSelectedSheetID(first->id());
    // Words typed before the split count; the split itself counts nothing.
    type(first, threeParagraphs + QStringLiteral("\nKonec kapitoly.\n"));
    const qint64 wordsBefore = todaysWords();

    state->splitSheet(first, first->content().indexOf(QStringLiteral("Třetí")));
    library().saveCycle().waitForWrites();
    EXPECT_FALSE(library().errorMessage());
    LibrarySheet* second = state->currentSheet();
    ASSERT_NE(second, first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->content(), QStringLiteral("Úvod\n\nDruhý odstavec.\n"));
    EXPECT_EQ(fileText(first), first->content());
    EXPECT_EQ(second->content(), QStringLiteral("Třetí odstavec.\n\nKonec kapitoly.\n"));
    EXPECT_EQ(fileText(second), second->content());
    EXPECT_EQ(fileName(second), QStringLiteral("Třetí odstavec.md"));
    EXPECT_EQ(SheetPaths::folderOf(second->relPath()), group);
    EXPECT_EQ(orderOf(group), (QStringList{fileName(first), fileName(second), fileName(neighbour)}));
    EXPECT_EQ(versionTexts(first).first(), threeParagraphs + QStringLiteral("\nKonec kapitoly.\n"));
    EXPECT_EQ(todaysWords(), wordsBefore + 2);
    Clock::advance(3000);
    EXPECT_EQ(todaysWords(), wordsBefore + 2);
}

TEST_F(SplitJoinActionsTest, SplittingTheLastSheetPutsTheNewOneLast)
{
    LibrarySheet* a = sheetIn(group, QStringLiteral("A\n"));
    LibrarySheet* b = sheetIn(group, QStringLiteral("B první\n\nB druhá\n"));
    state->splitSheet(b, b->content().indexOf(QStringLiteral("B druhá")));
    EXPECT_EQ(orderOf(group), (QStringList{fileName(a), fileName(b), QStringLiteral("B druhá.md")}));
}

TEST_F(SplitJoinActionsTest, TheFileOfACutFirstLineTakesItsNewTitle)
{
    LibrarySheet* sheet = sheetIn(group, QStringLiteral("Dlouhý nadpis\n\nText.\n"));
    state->splitSheet(sheet, sheet->content().indexOf(QStringLiteral(" nadpis")));
    EXPECT_EQ(fileName(sheet), QStringLiteral("Dlouhý.md"));
    EXPECT_EQ(fileName(state->currentSheet()), QStringLiteral("nadpis.md"));
}

TEST_F(SplitJoinActionsTest, SplitsThatDoNothing)
{
    LibrarySheet* sheet = sheetIn(group, QStringLiteral("\n\nText.\n\n[^1]: nikde\n"));
    state->setSelectedSheetID(sheet->id());
    const QString before = sheet->content();
    for (const qsizetype at : {qsizetype(0), before.size()}) {
        state->splitSheet(sheet, at);
        EXPECT_FALSE(library().errorMessage());
    }
    for (const qsizetype at : {qsizetype(1), before.indexOf(QStringLiteral("[^1]"))}) {
        state->splitSheet(sheet, at);
        EXPECT_EQ(errorText(), SheetSplit::refusal());
        library().setErrorMessage(std::nullopt);
    }
    EXPECT_EQ(sheet->content(), before);
    EXPECT_EQ(library().orderedSheets(group, false).size(), 1);
    EXPECT_EQ(state->currentSheet(), sheet);
    EXPECT_TRUE(library().versions(sheet).isEmpty());
}

TEST_F(SplitJoinActionsTest, ASecondSheetThatCannotBeCreatedLeavesTheSheetWhole)
{
    LibrarySheet* sheet = sheetIn(group, threeParagraphs);
    state->setSelectedSheetID(sheet->id());
    // The store refuses new sheets in a group that is locked while the key is not loaded.
    library().changeMeta([](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{group}; });
    state->splitSheet(sheet, sheet->content().indexOf(QStringLiteral("Třetí")));
    EXPECT_TRUE(errorText().contains(QStringLiteral("zamčená"))) << errorText().toStdString();
    EXPECT_EQ(sheet->content(), threeParagraphs);
    EXPECT_EQ(fileText(sheet), threeParagraphs);
    EXPECT_EQ(library().orderedSheets(group, false).size(), 1);
    EXPECT_EQ(state->currentSheet(), sheet);
}

TEST_F(SplitJoinActionsTest, Join)
{
    LibrarySheet* first = sheetIn(group, QStringLiteral("První text.\n\n\n"));
    LibrarySheet* trashed = sheetIn(group, QStringLiteral("V koši\n"));
    LibrarySheet* next = sheetIn(group, QStringLiteral("\nDruhý text.\n"));
    LibrarySheet* last = sheetIn(group, QString());
    library().trash(trashed);
    state->setSelectedSheetID(first->id());
    type(next, QStringLiteral("\nDruhý text, upravený.\n"));
    const qint64 wordsBefore = todaysWords();

    state->joinNext();
    EXPECT_FALSE(library().errorMessage());
    EXPECT_EQ(first->content(), QStringLiteral("První text.\n\nDruhý text, upravený.\n"));
    EXPECT_EQ(fileText(first), first->content());
    EXPECT_TRUE(next->trashed());
    EXPECT_EQ(fileText(next), QStringLiteral("\nDruhý text, upravený.\n"));
    EXPECT_EQ(state->currentSheet(), first);
    EXPECT_EQ(versionTexts(first).first(), QStringLiteral("První text.\n\n\n"));
    EXPECT_EQ(versionTexts(next).first(), QStringLiteral("\nDruhý text, upravený.\n"));
    // The next sheet's pending edit counts; the join does not.
    EXPECT_EQ(todaysWords(), wordsBefore + 1);

    // With an empty next sheet.
    state->joinNext();
    EXPECT_EQ(first->content(), QStringLiteral("První text.\n\nDruhý text, upravený.\n\n\n"));
    EXPECT_TRUE(last->trashed());
    EXPECT_EQ(todaysWords(), wordsBefore + 1);

    // Nothing follows any more.
    state->joinNext();
    EXPECT_EQ(
        errorText(),
        QStringLiteral("Za tímto listem už ve skupině žádný další není (pořadí podle „Vlastního pořadí“)."));
    EXPECT_EQ(first->content(), QStringLiteral("První text.\n\nDruhý text, upravený.\n\n\n"));
}

TEST_F(SplitJoinActionsTest, JoinRefusesSealedSheets)
{
    LibrarySheet* first = sheetIn(group, QStringLiteral("První.\n"));
    LibrarySheet* sealed = sheetIn(group, QStringLiteral("Tajné.\n"));
    sealed->setContent(QString());
    sealed->setEncrypted(true);
    sealed->setSealed(true);
    sheetIn(group, QStringLiteral("Třetí.\n"));
    state->setSelectedSheetID(first->id());
    state->joinNext();
    EXPECT_TRUE(errorText().contains(QStringLiteral("zamčený"))) << errorText().toStdString();
    EXPECT_FALSE(sealed->trashed());
    EXPECT_EQ(first->content(), QStringLiteral("První.\n"));

    // Nor is a sealed sheet joined onto.
    library().setErrorMessage(std::nullopt);
    state->setSelectedSheetID(sealed->id());
    state->joinNext();
    EXPECT_TRUE(errorText().contains(QStringLiteral("zamčený")));
}

TEST_F(SplitJoinActionsTest, EncryptedTextNeverReachesTheDiskInTheClear)
{
    library().setLockKey(LockKey::fromBytes(QByteArray(32, 'k')));
    LibrarySheet* secret = sheetIn(group, QStringLiteral("Tajemství\n\nDruhá tajná část.\n"));
    secret->setEncrypted(true);
    type(secret, secret->content() + QStringLiteral("Dodatek.\n"));
    library().flushAll();
    ASSERT_TRUE(SheetCrypto::isLocked(fileText(secret)));

    state->splitSheet(secret, secret->content().indexOf(QStringLiteral("Druhá")));
    LibrarySheet* second = state->currentSheet();
    ASSERT_NE(second, secret);
    EXPECT_TRUE(second->encrypted());
    EXPECT_EQ(second->content(), QStringLiteral("Druhá tajná část.\nDodatek.\n"));
    EXPECT_TRUE(SheetCrypto::isLocked(fileText(second)));
    EXPECT_EQ(fileName(second), QStringLiteral("Druhá tajná část.md"));
    EXPECT_EQ(orderOf(group), (QStringList{fileName(secret), fileName(second)}));

    // Joining the encrypted part onto a plain sheet would write it in the clear.
    LibrarySheet* plain = sheetIn(QStringLiteral("Jinde"), QStringLiteral("Veřejné.\n"));
    library().move(secret, QStringLiteral("Jinde"));
    library().saveOrder({fileName(plain), fileName(secret)}, QStringLiteral("Jinde"));
    state->setSelectedSheetID(plain->id());
    ASSERT_EQ(library().orderedSheets(QStringLiteral("Jinde"), false), (QList<LibrarySheet*>{plain, secret}));
    state->joinNext();
    EXPECT_TRUE(errorText().contains(QStringLiteral("zašifrovaný"))) << errorText().toStdString();
    EXPECT_FALSE(secret->trashed());
    EXPECT_EQ(fileText(plain), QStringLiteral("Veřejné.\n"));
}
