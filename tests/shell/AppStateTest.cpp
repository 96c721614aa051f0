/*
 * Checks how AppState keeps the selection, the sidebar and the remembered sheet in step with the
 * library and the stored settings, both on the fixture's state and on one started from a folder by
 * AppState::create. Selecting a sheet stores its path under lastSheetPath, restoreSelection reads
 * that path back, and leaving a sheet finishes its waiting save and rename. Settings::instance()
 * outlives a single state, so tests set or remove the keys they depend on before the step they
 * check.
 */
#include "ShellFixture.h"

#include "app/AppDefaults.h"
#include "platform/InterfaceLanguage.h"
#include "library/SaveCycle.h"

#include <QScopeGuard>
#include <QSignalSpy>

namespace {

class AppStateTest : public ShellFixture {};

TEST_F(AppStateTest, LanguageDefaultsAndStoredValues)
{
    struct Case {
        const char* language;
        const char* spell;
        bool typography;
    };
    // The language and its defaults are the process's: later tests in this process must find
    // them as they were, the built-in (Czech) defaults and no language chosen.
    Settings& settings = Settings::instance();
    const auto restore = qScopeGuard([&] {
        settings.remove(QStringLiteral("AppleLanguages"));
        settings.remove(InterfaceLanguage::settingsKey());
        settings.registerLanguageDefaults(QStringLiteral("cs"));
    });
    // Czech and Slovak turn the typography options on and name their own spelling language;
    // English leaves the options off and the spelling on "auto".
    for (const Case& c : {Case{"cs", "cs", true}, Case{"sk", "sk", true}, Case{"en", "auto", false}}) {
        settings.setValue(QStringLiteral("AppleLanguages"), QStringList{QString::fromLatin1(c.language)});
        AppDefaults::registerLanguageDefaults();
        EXPECT_EQ(settings.stringValue(QStringLiteral("spellLanguage")), QString::fromLatin1(c.spell))
            << c.language;
        for (const char* key : {"autoNBSP", "czechProofing", "exportNBSP"})
            EXPECT_EQ(settings.boolValue(QString::fromLatin1(key)), c.typography) << c.language << key;

        // What the user chose wins over the default of every language.
        settings.setValue(QStringLiteral("spellLanguage"), QStringLiteral("en"));
        // The opposite of the default is stored, so a lost choice shows: for "en" the default is
        // false and the stored value true. The spelling choice "en" likewise differs from all
        // three defaults.
        settings.setValue(QStringLiteral("autoNBSP"), !c.typography);
        AppDefaults::registerLanguageDefaults();
        EXPECT_EQ(settings.stringValue(QStringLiteral("spellLanguage")), QStringLiteral("en"));
        EXPECT_EQ(settings.boolValue(QStringLiteral("autoNBSP")), !c.typography);
        // A stored value hides the default, so both are removed before the next language is
        // checked.
        settings.remove(QStringLiteral("spellLanguage"));
        settings.remove(QStringLiteral("autoNBSP"));
    }
}

TEST_F(AppStateTest, RestoreSelection)
{
    struct Case {
        const char* name;
        std::optional<QString> remembered;
        bool onlyTrashed;
        const char* expected; // nullptr: nothing selected
    };
    const QList<Case> cases = {
        {"remembered sheet", QStringLiteral("Román/b.md"), false, "Román/b.md"},
        {"remembered sheet in the trash", QStringLiteral(".Koš/c.md"), false, "Doručené/a.md"},
        {"remembered sheet missing", QStringLiteral("Zmizelý.md"), false, "Doručené/a.md"},
        {"nothing remembered", std::nullopt, false, "Doručené/a.md"},
        {"only trashed sheets", QStringLiteral(".Koš/c.md"), true, nullptr},
    };
    for (const Case& c : cases) {
        clearSettings();
        // A new state over a new store drops the sheets and the selection of the previous case.
        // The settings live outside both, hence the separate clearing above.
        state = std::make_unique<AppState>(std::make_unique<LibraryStore>(dir.path()));
        if (!c.onlyTrashed) {
            addSheet(QStringLiteral("Román/b.md"), 7200);
            addSheet(QStringLiteral("Doručené/a.md"), 60);
            // As new as a.md and added after it, so this pair checks the tie: a.md is the one
            // expected.
            addSheet(QStringLiteral("Doručené/stejně nový.md"), 60);
        }
        // One second old and so the newest sheet of all, which shows that the choice by age passes
        // over the trash.
        addSheet(QStringLiteral(".Koš/c.md"), 1);
        // For the case with nothing remembered the key stays absent instead of holding an empty
        // path.
        if (c.remembered)
            Settings::instance().setValue(QStringLiteral("lastSheetPath"), *c.remembered);

        state->restoreSelection();
        LibrarySheet* selected = state->currentSheet();
        if (c.expected) {
            ASSERT_NE(selected, nullptr) << c.name;
            EXPECT_EQ(selected->relPath(), QString::fromUtf8(c.expected)) << c.name;
            // A fallback choice is remembered too: after "Zmizelý.md" finds no sheet, the setting
            // holds "Doručené/a.md".
            EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("lastSheetPath")), selected->relPath());
        } else {
            EXPECT_EQ(selected, nullptr) << c.name;
            // The path of the trashed sheet was stored before the call, so restoring with nothing
            // to select also has to remove it.
            EXPECT_FALSE(Settings::instance().isStored(QStringLiteral("lastSheetPath"))) << c.name;
        }
    }
}

TEST_F(AppStateTest, StartUpRestoresTheRememberedSheetFromTheFolder)
{
    QDir root(dir.filePath(QStringLiteral("Knihovna")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("Román")));
    // The root file is written last and "Román/Kapitola.md" is the remembered one, so a choice by
    // age would tend to pick the other sheet. Each QFile closes at the end of its round, which
    // flushes the text before start-up reads the folder.
    for (const char* name : {"Román/Kapitola.md", "Nejnovější.md"}) {
        QFile file(root.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# Text\n");
    }
    Settings::instance().setValue(QStringLiteral("lastSheetPath"), QStringLiteral("Román/Kapitola.md"));

    std::unique_ptr<AppState> started = AppState::create(root.path());
    EXPECT_FALSE(started->library().errorMessage().has_value());
    // The remembered sheet is selected as soon as create returns, with no wait for the rest of the
    // library.
    ASSERT_NE(started->currentSheet(), nullptr);
    EXPECT_EQ(started->currentSheet()->relPath(), QStringLiteral("Román/Kapitola.md"));
    // Only "Román" was made above; the inbox folder comes from the start-up.
    EXPECT_TRUE(root.exists(QStringLiteral("Doručené")));
}

// The first run's samples and the newest sheet wait until the whole library is known.
TEST_F(AppStateTest, StartUpWithNothingRememberedWaitsForTheWholeLibrary)
{
    QDir root(dir.filePath(QStringLiteral("Knihovna")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("Román")));
    QFile file(root.filePath(QStringLiteral("Román/Jediná.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Jediná\n");
    file.close();
    // Without these two keys the start looks like a first run: no sheet to return to and no record
    // that the samples were dealt with.
    Settings::instance().remove(QStringLiteral("lastSheetPath"));
    Settings::instance().remove(QStringLiteral("seeded"));

    std::unique_ptr<AppState> started = AppState::create(root.path());
    // The selection is still empty when create returns. waitUntilOpened lets the opening finish,
    // and by its return the only sheet has been selected.
    EXPECT_EQ(started->currentSheet(), nullptr);
    started->library().waitUntilOpened();
    ASSERT_NE(started->currentSheet(), nullptr);
    EXPECT_EQ(started->currentSheet()->relPath(), QStringLiteral("Román/Jediná.md"));
    // A library that is not empty gets no samples.
    EXPECT_EQ(started->library().sheets().size(), 1);
    // The flag is set although no sample was added, so the question counts as settled for later
    // starts.
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("seeded")));
}

TEST_F(AppStateTest, RestoreKeepsAnExistingSelection)
{
    // Two hours old against one minute for b.md: a restore that chose anew would move to b.md.
    LibrarySheet* older = addSheet(QStringLiteral("a.md"), 7200);
    addSheet(QStringLiteral("b.md"), 60);
    state->setSelectedSheetID(older->id());
    state->restoreSelection();
    EXPECT_EQ(state->currentSheet(), older);
}

TEST_F(AppStateTest, SelectionIsRememberedOnEveryAssignment)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/a.md"));
    QSignalSpy changed(state.get(), &AppState::selectedSheetIDChanged);
    state->setSelectedSheetID(sheet->id());
    // Removing the key between two equal assignments proves that the second one writes it again.
    // The change signal still comes once, since the id did not change.
    Settings::instance().remove(QStringLiteral("lastSheetPath"));
    state->setSelectedSheetID(sheet->id());
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("lastSheetPath")),
              QStringLiteral("Román/a.md"));
    EXPECT_EQ(changed.count(), 1);

    // The null id clears the selection and the remembered path with it.
    state->setSelectedSheetID(QUuid());
    EXPECT_FALSE(Settings::instance().isStored(QStringLiteral("lastSheetPath")));
    EXPECT_EQ(state->currentSheet(), nullptr);
}

// Takes a full path; a file that cannot be opened reads as an empty string.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(AppStateTest, SwitchingSheetsSavesTheSheetLeftAtOnce)
{
    QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
    LibrarySheet* a = library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# A\n"));
    LibrarySheet* b = library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# B\n"));
    ASSERT_TRUE(a && b);
    state->setSelectedSheetID(a->id());

    a->setContent(QStringLiteral("# Alfa\n\nNové slovo.\n"));
    library().contentChanged(a);
    // The preconditions of the test: a rename is waiting and the file still holds the old text.
    // Without them the switch below would have nothing to finish. The old path is kept now because
    // the rename changes relPath.
    ASSERT_TRUE(library().saveCycle().renameWork(a) && library().saveCycle().renameWork(a)->isPending());
    const QString aPath = library().url(a->relPath());
    ASSERT_NE(fileText(aPath), a->content());

    // No time passes: the save and the rename must not wait for their timers.
    state->setSelectedSheetID(b->id());
    EXPECT_EQ(a->relPath(), QStringLiteral("Doručené/Alfa.md"));
    EXPECT_EQ(fileText(library().url(a->relPath())), QStringLiteral("# Alfa\n\nNové slovo.\n"));
    EXPECT_FALSE(QFileInfo::exists(aPath));
    // No save job and a job that is no longer pending both mean that nothing is left to write.
    EXPECT_FALSE(library().saveCycle().saveWork(a) && library().saveCycle().saveWork(a)->isPending());
    EXPECT_FALSE(library().saveCycle().renameWork(a)->isPending());
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("lastSheetPath")), b->relPath());

    // Selecting the same sheet again writes nothing and remembers it again.
    b->setContent(QStringLiteral("# B\n\nNeuloženo.\n"));
    library().contentChanged(b);
    Settings::instance().remove(QStringLiteral("lastSheetPath"));
    state->setSelectedSheetID(b->id());
    EXPECT_EQ(fileText(library().url(b->relPath())), QStringLiteral("# B\n"));
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("lastSheetPath")), b->relPath());
}

TEST_F(AppStateTest, LookupOfAnIdThatNoLongerMatches)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("a.md"));
    state->setSelectedSheetID(sheet->id());
    state->setSecondarySheetID(sheet->id());
    // Emptying the store leaves both ids set but matching nothing. The lookups then return null,
    // so a non-null id does not promise a sheet.
    library().setSheets({});
    EXPECT_EQ(state->currentSheet(), nullptr);
    EXPECT_EQ(state->secondarySheet(), nullptr);
    EXPECT_FALSE(state->selectedSheetID().isNull());
}

TEST_F(AppStateTest, LeavingTheComposedGroupEndsComposing)
{
    struct Case {
        std::optional<SidebarItem> item;
        bool keeps;
    };
    // Composing survives only the very same group. A sub-group ends it, and so does a tag that
    // merely shares the group's name.
    const QList<Case> cases = {
        {SidebarItem::group(QStringLiteral("Román")), true},
        {SidebarItem::group(QStringLiteral("Román/Kapitoly")), false},
        {SidebarItem::tag(QStringLiteral("Román")), false},
        {SidebarItem::all(), false},
        {std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Set again for each case, because an earlier one may have ended composing.
        state->setComposeGroup(QStringLiteral("Román"));
        state->setSidebar(c.item);
        EXPECT_EQ(state->composeGroup().has_value(), c.keeps);
        EXPECT_EQ(state->sidebar(), c.item);
    }
}

TEST_F(AppStateTest, SelectingTheJournalCreatesItsFolder)
{
    library().start();
    // The folder must be missing at first, or its presence below would prove nothing.
    ASSERT_FALSE(library().groupPaths().contains(QStringLiteral("Deník")));
    state->setSidebar(SidebarItem::group(QStringLiteral("Deník")));
    EXPECT_TRUE(QDir(dir.path()).exists(QStringLiteral("Deník")));
    EXPECT_TRUE(library().groupPaths().contains(QStringLiteral("Deník")));

    // The spy starts after the first selection, so it counts only the second one, where the folder
    // exists and the group list must not be announced again.
    QSignalSpy rescans(&library(), &LibraryStore::groupPathsChanged);
    state->setSidebar(SidebarItem::group(QStringLiteral("Deník")));
    EXPECT_EQ(rescans.count(), 0);
}

TEST_F(AppStateTest, InitialValues)
{
    // The sidebar can also hold no item at all, so the start value is compared with all sheets
    // explicitly.
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
    EXPECT_EQ(state->inspectorTab(), QStringLiteral("prehled"));
    EXPECT_FALSE(state->focusMode());
    EXPECT_FALSE(state->showDashboard());
    EXPECT_TRUE(state->selectedSheetID().isNull());
}

} // namespace
