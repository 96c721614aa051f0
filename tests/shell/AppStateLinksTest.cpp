/*
 * Drives AppState against a library in a temporary folder and checks where opening a sheet, or
 * following a link by its title, leaves the selection, the sidebar and the files. A test registers
 * its sheets with the store, through addFile when the file on disk matters, calls open or
 * openLink, and reads the outcome back from the state, the store and the folder. openLink gets the
 * source sheet along with the title, because the source decides which folder receives a sheet
 * created for a title that matches nothing.
 */
#include "ShellFixture.h"

#include <QFile>

namespace {

class AppStateLinksTest : public ShellFixture {
protected:
    // A sheet with its file on disk, as the scan would have found it.
    LibrarySheet* addFile(const QString& relPath, const QString& text, qint64 secondsAgo = 3600)
    {
        const QString path = dir.filePath(relPath);
        // QFile::open does not create missing folders, so a nested path such as
        // "Román/Kapitoly/Zdroj.md" needs its parents made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning a pointer.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // QFile buffers its writes; closing here puts the text on disk before the tested code
        // reads or renames the file.
        file.close();
        // Both time stamps of the sheet get this one moment, an hour before the fixture's now
        // unless the caller says otherwise.
        const QDateTime updated = now.addSecs(-secondsAgo);
        auto* sheet = new LibrarySheet(relPath, text, updated, updated);
        // setSheets takes the whole list, so the present one is extended and handed back; passing
        // the new sheet alone would drop those added before it.
        QList<LibrarySheet*> sheets = library().sheets();
        sheets.append(sheet);
        library().setSheets(sheets);
        return sheet;
    }

    QString fileText(const QString& relPath) const
    {
        // A file that cannot be opened reads as an empty string, so comparisons are made with text
        // that is not empty; otherwise a missing file would pass.
        QFile file(dir.filePath(relPath));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(AppStateLinksTest, OpenKeepsTheSidebarOnlyWhenItContainsTheSheet)
{
    LibrarySheet* chapter = addSheet(QStringLiteral("Román/Kapitoly/Jedna.md"));
    // Eight days is 691 200 seconds, old enough to fall outside the recent item, while the cases
    // below count the chapter as an hour old.
    LibrarySheet* blog = addSheet(QStringLiteral("Blog/Příspěvek.md"), 8 * 86400);
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/Starý.md"));
    trashed->setTrashed(true);

    struct Case {
        const char* name;
        SidebarItem sidebar;
        LibrarySheet* sheet;
        SidebarItem expected;
    };
    // An item that does not contain the sheet gives way to all sheets. "Rom" begins the string
    // "Román/Kapitoly/Jedna.md" but is not one of its folders, so containment goes by whole path
    // parts. The random smart group id stands for no stored group. A trashed sheet counts as
    // inside the trash item only, even when its folder is selected as a group.
    const QList<Case> cases = {
        {"sub-group of the selected group", SidebarItem::group(QStringLiteral("Román")), chapter,
         SidebarItem::group(QStringLiteral("Román"))},
        {"another group", SidebarItem::group(QStringLiteral("Román")), blog, SidebarItem::all()},
        {"a group whose name only starts alike", SidebarItem::group(QStringLiteral("Rom")), chapter,
         SidebarItem::all()},
        {"deleted smart group", SidebarItem::smart(QUuid::createUuid()), chapter, SidebarItem::all()},
        {"recent, changed 8 days ago", SidebarItem::recent(), blog, SidebarItem::all()},
        {"recent, changed an hour ago", SidebarItem::recent(), chapter, SidebarItem::recent()},
        {"trash, sheet outside it", SidebarItem::trash(), chapter, SidebarItem::all()},
        {"trash, trashed sheet", SidebarItem::trash(), trashed, SidebarItem::trash()},
        {"group, trashed sheet", SidebarItem::group(QStringLiteral(".Koš")), trashed, SidebarItem::all()},
        {"tag the sheet lacks", SidebarItem::tag(QStringLiteral("draft")), chapter, SidebarItem::all()},
    };
    for (const Case& c : cases) {
        // open may change the sidebar and clears the search, so both are set afresh for each case.
        state->setSidebar(c.sidebar);
        state->setSearchText(QStringLiteral("hledám"));
        state->open(c.sheet);
        EXPECT_EQ(state->sidebar(), c.expected) << c.name;
        EXPECT_EQ(state->selectedSheetID(), c.sheet->id()) << c.name;
        EXPECT_TRUE(state->searchText().isEmpty()) << c.name;
    }

    // No sidebar item at all is left as it is: open does not turn it into all sheets.
    state->setSidebar(std::nullopt);
    state->open(blog);
    EXPECT_EQ(state->sidebar(), std::nullopt);
    EXPECT_EQ(state->currentSheet(), blog);
}

TEST_F(AppStateLinksTest, LinkOpensTheSheetWhoseTitleKeyMatches)
{
    LibrarySheet* source = addFile(QStringLiteral("Román/Zdroj.md"), QStringLiteral("# Zdroj\n\n[[Noc]]\n"));
    LibrarySheet* target = addFile(QStringLiteral("Román/Dlouhá noc.md"), QStringLiteral("# Dlouhá noc\n"));
    const int sheetCount = library().sheets().size();

    for (const QString& title :
         {QStringLiteral("dlouhá NOC"), QStringLiteral("  Dlouhá noc "), QStringLiteral("Dlouhá\u00A0noc")}) {
        // Going back to the source first makes each round prove the lookup; from the second round
        // on the target would otherwise be selected already.
        state->setSelectedSheetID(source->id());
        state->openLink(title, source);
        EXPECT_EQ(state->currentSheet(), target) << title.toStdString();
    }
    // Letter case, outer spaces and a no-break space in place of a plain one all led to the
    // existing sheet, so none was created.
    EXPECT_EQ(library().sheets().size(), sheetCount);

    // A diacritic makes another title: a new sheet beside the source.
    state->openLink(QStringLiteral("Dlouha noc"), source);
    EXPECT_EQ(library().sheets().size(), sheetCount + 1);
    LibrarySheet* created = state->currentSheet();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, target);
    EXPECT_EQ(created->relPath(), QStringLiteral("Román/Dlouha noc.md"));
    // A created sheet starts with its title as a heading and an empty line, and the same text is
    // on disk by the time openLink returns.
    EXPECT_EQ(created->content(), QStringLiteral("# Dlouha noc\n\n"));
    EXPECT_EQ(fileText(created->relPath()), QStringLiteral("# Dlouha noc\n\n"));
}

// A source inside a group passes its own folder on, nested or not. A source in the root or in the
// trash has no usable group, so its new sheet goes to the inbox, "Doručené".
TEST_F(AppStateLinksTest, MissingTargetIsCreatedInTheSourcesGroupOrTheInbox)
{
    struct Case {
        const char* source;
        const char* expectedFolder;
    };
    for (const Case& c : {Case{"Román/Kapitoly/Zdroj.md", "Román/Kapitoly"}, Case{"Kořen.md", "Doručené"},
                          Case{".Koš/Vyhozený.md", "Doručené"}}) {
        LibrarySheet* source = addFile(QString::fromUtf8(c.source), QStringLiteral("# Zdroj\n"));
        // The title differs per source, as in "Cíl z Zdroj" and "Cíl z Kořen". With one fixed
        // title the second round would find the sheet made by the first and create nothing.
        const QString title = QStringLiteral("Cíl z ") + QFileInfo(source->relPath()).completeBaseName();
        // Opening the previous round's sheet may have moved the sidebar to all sheets, so the
        // group is selected again.
        state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
        state->openLink(title, source);
        LibrarySheet* created = state->currentSheet();
        ASSERT_NE(created, nullptr) << c.source;
        EXPECT_EQ(created->relPath(), QString::fromUtf8(c.expectedFolder) + "/" + title + ".md") << c.source;
        EXPECT_EQ(fileText(created->relPath()), QStringLiteral("# ") + title + "\n\n") << c.source;
        EXPECT_FALSE(created->favorite());
        // The sidebar follows the new sheet the way opening any sheet does.
        EXPECT_EQ(state->sidebar(), QString::fromUtf8(c.expectedFolder).startsWith(QStringLiteral("Román"))
                                        ? SidebarItem::group(QStringLiteral("Román"))
                                        : SidebarItem::all())
            << c.source;
    }
}

TEST_F(AppStateLinksTest, MatchOutsideTheTrashWins)
{
    // The trashed "Mapa" is registered before the kept one, so a lookup that took the first match
    // in list order would return the wrong sheet.
    LibrarySheet* source = addFile(QStringLiteral("Zdroj.md"), QStringLiteral("# Zdroj\n"));
    LibrarySheet* trashedFirst = addFile(QStringLiteral(".Koš/Mapa.md"), QStringLiteral("# Mapa\n"));
    LibrarySheet* kept = addFile(QStringLiteral("Svět/Mapa.md"), QStringLiteral("# Mapa\n"));
    LibrarySheet* onlyTrashed =
        addFile(QStringLiteral(".Koš/Deník lodi.md"), QStringLiteral("# Deník lodi\n"));
    const int sheetCount = library().sheets().size();

    state->openLink(QStringLiteral("Mapa"), source);
    EXPECT_EQ(state->currentSheet(), kept);
    EXPECT_NE(state->currentSheet(), trashedFirst);

    // With no match outside the trash, the trashed sheet is opened and no second "Deník lodi" is
    // created. It lies outside the selected group, so the sidebar falls back to all sheets.
    state->setSidebar(SidebarItem::group(QStringLiteral("Svět")));
    state->openLink(QStringLiteral("Deník lodi"), source);
    EXPECT_EQ(state->currentSheet(), onlyTrashed);
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
    EXPECT_EQ(library().sheets().size(), sheetCount);
}

TEST_F(AppStateLinksTest, SourceIsSavedUnderItsFinalNameFirst)
{
    LibrarySheet* source = addFile(QStringLiteral("Román/Staré jméno.md"), QStringLiteral("# Staré jméno\n"));
    // The edit changes the heading while the file still carries the old name and text. openLink
    // has to finish both the save and the rename before it returns.
    source->setContent(QStringLiteral("# Nové jméno\n\n[[Nové jméno]]\n"));
    library().contentChanged(source);

    // The link names the source itself under its new title: the renamed file is found.
    state->openLink(QStringLiteral("Nové jméno"), source);
    EXPECT_EQ(state->currentSheet(), source);
    EXPECT_EQ(source->relPath(), QStringLiteral("Román/Nové jméno.md"));
    EXPECT_EQ(fileText(source->relPath()), source->content());
    // The old path must be gone, which tells a rename from a second file written beside it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Román/Staré jméno.md"))));
}

TEST_F(AppStateLinksTest, RefusedCreationOpensNothing)
{
    LibrarySheet* source = addFile(QStringLiteral("Tajné/Zdroj.md"), QStringLiteral("# Zdroj\n"));
    // The locked group is the source's own, which is where the sheet for the missing title would
    // be created.
    library().changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Tajné")}; });
    state->setSelectedSheetID(source->id());
    const int sheetCount = library().sheets().size();

    state->openLink(QStringLiteral("Nikde"), source);
    EXPECT_EQ(library().sheets().size(), sheetCount);
    EXPECT_EQ(state->currentSheet(), source);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(library().errorMessage().has_value());
    EXPECT_TRUE(library().errorMessage()->contains(QStringLiteral("zamčená")));
}

TEST_F(AppStateLinksTest, BookGroup)
{
    LibrarySheet* blog = addSheet(QStringLiteral("Blog/Příspěvek.md"));
    LibrarySheet* root = addSheet(QStringLiteral("Kořen.md"));
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/Starý.md"));
    trashed->setTrashed(true);

    // A selected group decides even when the selected sheet lies elsewhere: the sheet is in
    // "Blog", the result is "Román/Kapitoly".
    state->setSidebar(SidebarItem::group(QStringLiteral("Román/Kapitoly")));
    state->setSelectedSheetID(blog->id());
    EXPECT_EQ(state->bookGroup(), QStringLiteral("Román/Kapitoly"));

    // Without a selected group the folder of the selected sheet is used. A sheet in the root or in
    // the trash gives no group, and neither does an empty selection.
    state->setSidebar(SidebarItem::all());
    EXPECT_EQ(state->bookGroup(), QStringLiteral("Blog"));
    for (LibrarySheet* sheet : {root, trashed}) {
        state->setSelectedSheetID(sheet->id());
        EXPECT_EQ(state->bookGroup(), std::nullopt) << sheet->relPath().toStdString();
    }
    state->setSelectedSheetID(QUuid());
    EXPECT_EQ(state->bookGroup(), std::nullopt);
}

} // namespace
