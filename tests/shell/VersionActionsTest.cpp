/*
 * Checks saving and restoring versions of a sheet through the application state, with a small
 * substitute in place of a real editor. A restore does not change the sheet directly: it sends a
 * notification on the editor bus, the substitute picks it up and types the text into the sheet,
 * and the normal save cycle writes it. The tests therefore watch the sheet's content, its file,
 * the list of versions, the day's word count and the number of notifications. Short clock steps
 * keep an edit unsaved, longer ones let it be saved.
 */
#include "DocumentActionsFixture.h"

#include "editor/EditorBus.h"
#include "library/SaveCycle.h"

// Stands in for the editor of one sheet: takes "vellora.replaceText" addressed to it and
// hands the new text to the store like a typed change.
class VersionActionsTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        sheet = sheetIn(QStringLiteral("Doručené"), QStringLiteral("První verze textu.\n"));
        state->setSelectedSheetID(sheet->id());
        editor =
            QObject::connect(&EditorBus::instance(), &EditorBus::notified,
                             [this](const QString& name, const QVariantMap& info) {
                                 if (name != EditorBus::replaceText)
                                     return;
                                 // Counted before the sheet is compared, so a count of 0 in a test
                                 // means that no replacement was sent at all, not even to another
                                 // sheet.
                                 ++replacements;
                                 // A notification without a text would put "?" into the sheet,
                                 // which makes the content checks fail visibly.
                                 if (EditorBus::sheetID(info) == sheet->id())
                                     type(sheet, EditorBus::text(info, QStringLiteral("text")).value_or("?"));
                             });
    }

    void TearDown() override
    {
        // The bus is a single shared object that outlives the fixture, and the lambda holds a
        // pointer to the fixture. Without this a later notification would call into a destroyed
        // object.
        QObject::disconnect(editor);
        DocumentActionsFixture::TearDown();
    }

    // Gives the texts in the store's order, newest first, so first() is the version saved last.
    QStringList versionTexts() const
    {
        QStringList texts;
        for (const LibraryStore::SheetVersion& version : library().versions(sheet))
            texts.append(library().readVersion(version));
        return texts;
    }

    LibrarySheet* sheet = nullptr;
    QMetaObject::Connection editor;
    int replacements = 0;
};

TEST_F(VersionActionsTest, SavingVersions)
{
    state->saveVersion();
    // The text has not changed since the first call, so the second one must not add a version.
    state->saveVersion();
    EXPECT_EQ(versionTexts(), QStringList{QStringLiteral("První verze textu.\n")});

    // The unsaved edit is written and the file takes its title before the version is taken.
    type(sheet, QStringLiteral("Druhá verze.\n"));
    // Too short for the save cycle to write the edit by itself; the writing checked below is the
    // work of saveNamedVersion.
    Clock::advance(100);
    state->saveNamedVersion(QStringLiteral("Před škrty"));
    EXPECT_EQ(fileText(sheet), QStringLiteral("Druhá verze.\n"));
    EXPECT_EQ(fileName(sheet), QStringLiteral("Druhá verze.md"));
    const QList<LibraryStore::SheetVersion> list = library().versions(sheet);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first().name, QStringLiteral("Před škrty"));

    // Nothing for a sheet in the trash.
    state->trash(sheet);
    // The trashed sheet is selected again so that the refusal comes from its being in the trash
    // and not from a lack of selection.
    state->setSelectedSheetID(sheet->id());
    const qsizetype before = library().versions(sheet).size();
    state->saveVersion();
    EXPECT_EQ(library().versions(sheet).size(), before);
}

TEST_F(VersionActionsTest, RestoringOverAnUnsavedEdit)
{
    state->saveVersion();
    const LibraryStore::SheetVersion first = library().versions(sheet).first();
    type(sheet, QStringLiteral("První verze textu a tři slova.\n"));
    Clock::advance(100);
    const qint64 wordsBefore = todaysWords();
    state->setPreviewVersion(first);

    state->restoreVersion(first);
    // The edit was written and kept as a version before the editor got the old text.
    EXPECT_EQ(versionTexts().first(), QStringLiteral("První verze textu a tři slova.\n"));
    // The text went from three words to six. Those three are counted when the restore writes the
    // edit, although they are replaced right afterwards.
    EXPECT_EQ(todaysWords(), wordsBefore + 3);
    EXPECT_EQ(sheet->content(), QStringLiteral("První verze textu.\n"));
    EXPECT_FALSE(state->previewVersion());

    // The restore is saved like typing, and does not count as words written.
    Clock::advance(3000);
    EXPECT_EQ(fileText(sheet), QStringLiteral("První verze textu.\n"));
    EXPECT_EQ(todaysWords(), wordsBefore + 3);
    // The next edit counts again.
    type(sheet, QStringLiteral("První verze textu. Nové.\n"));
    // The sheet goes from three words to four, which adds one to the three counted before. The
    // skipping of statistics must thus apply to the save of the restore and no further.
    Clock::advance(600);
    library().saveCycle().waitForWrites();
    EXPECT_EQ(todaysWords(), wordsBefore + 4);
}

TEST_F(VersionActionsTest, AVersionThatCannotBeReadIsRefused)
{
    state->saveVersion();
    type(sheet, QStringLiteral("Nový text.\n"));
    Clock::advance(600);
    // The oldest version, which holds the text from SetUp. Its file is damaged in a different way
    // in each pass below.
    const LibraryStore::SheetVersion version = library().versions(sheet).last();
    const qsizetype versionCount = library().versions(sheet).size();

    const struct {
        const char* name;
        QByteArray bytes; // empty: the file is removed
        const char* reason;
    } cases[] = {
        {"not UTF-8", QByteArray("\xff\xfe\xfa", 3), "nelze přečíst"},
        {"locked without the key", "VELLORA-ZAMCENO-1\nzbytek\n", "zamčená"},
        {"missing", QByteArray(), "chybí"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(version.url);
        if (c.bytes.isEmpty()) {
            file.remove();
        } else {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
            file.close();
        }
        // Clears the message of the previous pass, so that each case has to produce its own.
        library().setErrorMessage(std::nullopt);
        state->restoreVersion(version);
        EXPECT_TRUE(errorText().startsWith(QStringLiteral("Verzi nelze obnovit: ")))
            << errorText().toStdString();
        EXPECT_TRUE(errorText().contains(QString::fromUtf8(c.reason))) << errorText().toStdString();
        EXPECT_EQ(replacements, 0);
        EXPECT_EQ(sheet->content(), QStringLiteral("Nový text.\n"));
        // A refused restore must not leave a request to skip statistics behind, or the writer's
        // next words would go uncounted.
        EXPECT_FALSE(library().saveCycle().skipStatsOnce(sheet));
    }
    Clock::advance(3000);
    EXPECT_EQ(fileText(sheet), QStringLiteral("Nový text.\n"));
    // The last case removed a version's file, so the list may have become shorter, but the refused
    // restores must not have added to it.
    EXPECT_LE(library().versions(sheet).size(), versionCount);
}

TEST_F(VersionActionsTest, NothingWithoutACurrentSheet)
{
    state->saveVersion();
    const LibraryStore::SheetVersion version = library().versions(sheet).first();
    // A null id leaves no sheet selected. The version itself is still valid, so the missing
    // selection is the only reason for nothing to happen.
    state->setSelectedSheetID(QUuid());
    state->restoreVersion(version);
    state->saveNamedVersion(QStringLiteral("jméno"));
    EXPECT_EQ(replacements, 0);
    EXPECT_FALSE(library().versions(sheet).first().name);
}
