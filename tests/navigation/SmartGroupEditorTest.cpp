/*
 * Checks the editor for smart groups: how its controls turn into conditions, how the count label
 * follows them, and how saving or escaping ends the editing. The editor works on its own copy of
 * the record, which group() returns after each change; the library sees it on save. In the window
 * test the app state drives the editor: setting a group to edit opens it, and saving or escaping
 * clears that value again. An absent condition is an empty optional, which the tests keep apart
 * from false or an empty list.
 */
#include "NavigationFixture.h"

#include "navigation/widgets/SmartGroupEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

class SmartGroupEditorTest : public NavigationFixture {
protected:
    // A record with a fresh id and no conditions, as it is before the user sets anything.
    LibraryStore::SmartGroup newGroup() const
    {
        LibraryStore::SmartGroup group;
        group.id = QUuid::createUuid();
        group.name = QStringLiteral("Nová chytrá skupina");
        return group;
    }

    // Replaces what the field holds; without the selection and deletion, the new text would be
    // added to the old.
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->del();
        typeText(field, text);
    }
};

TEST_F(SmartGroupEditorTest, ControlsStoreOnlyWhatIsSet)
{
    writeFile(QStringLiteral("Román/Kapitola/a.md"), "# A\ndrak\n");
    writeFile(QStringLiteral("Román/b.md"), "# B\n");
    writeFile(QStringLiteral(".Koš/c.md"), "# C\ndrak\n");
    library().start();
    // Giving both tags to b.md makes them known to the library, so the editor offers a toggle for
    // each.
    library().setTags(sheetAt(QStringLiteral("Román/b.md")), {QStringLiteral("děj"), QStringLiteral("R&D")});

    LibraryStore::SmartGroup stored = newGroup();
    stored.favoritesOnly = false; // written elsewhere: shows off, sets no condition
    // Not among the picker's usual choices; checked further down.
    stored.updatedWithinDays = 14;
    SmartGroupEditor editor(*state, stored);
    EXPECT_FALSE(editor.favoritesToggle()->isChecked());
    // Sheets a and b match. The stored false is no condition, and c is in the trash.
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Odpovídají 2 listy"));

    // Toggles store true or nothing.
    for (QCheckBox* box : {editor.favoritesToggle(), editor.notesToggle(), editor.goalToggle()}) {
        box->setChecked(true);
        // Switching off must leave the condition absent and not false. The favourite condition
        // began as a stored false and is absent afterwards as well.
        box->setChecked(false);
    }
    EXPECT_EQ(editor.group().favoritesOnly, std::nullopt);
    EXPECT_EQ(editor.group().hasNotes, std::nullopt);
    EXPECT_EQ(editor.group().hasGoal, std::nullopt);
    editor.notesToggle()->setChecked(true);
    EXPECT_EQ(editor.group().hasNotes, std::optional<bool>(true));
    editor.notesToggle()->setChecked(false);

    // Text: empty is absent, blanks are kept but match everything; a trashed sheet never counts.
    type(editor.textField(), QStringLiteral("drak"));
    EXPECT_EQ(editor.group().text, std::optional<QString>(QStringLiteral("drak")));
    // The word is in a.md and c.md, but the second is in the trash.
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Odpovídá 1 list"));
    type(editor.textField(), QStringLiteral("   "));
    EXPECT_EQ(editor.group().text, std::optional<QString>(QStringLiteral("   ")));
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Odpovídají 2 listy"));
    editor.textField()->selectAll();
    QTest::keyClick(editor.textField(), Qt::Key_Delete);
    EXPECT_EQ(editor.group().text, std::nullopt);

    // Pickers: nested paths shown with " › ", stored with "/"; an unknown day count is kept.
    EXPECT_EQ(editor.updatedPicker()->currentText(), QStringLiteral("Posledních 14 dní"));
    // Finds the entry by the stored path and not by the text shown.
    const int nested = editor.groupPicker()->findData(QStringLiteral("Román/Kapitola"));
    ASSERT_GE(nested, 0);
    EXPECT_EQ(editor.groupPicker()->itemText(nested), QStringLiteral("Román › Kapitola"));
    editor.groupPicker()->setCurrentIndex(nested);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the test
    // emits it by hand.
    emit editor.groupPicker()->activated(nested);
    EXPECT_EQ(editor.group().group, std::optional<QString>(QStringLiteral("Román/Kapitola")));
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Odpovídá 1 list"));
    // The picker itself is not moved here, so the result depends on the index the signal carries.
    // Entry 0 stands for no condition.
    emit editor.groupPicker()->activated(0);
    EXPECT_EQ(editor.group().group, std::nullopt);
    emit editor.updatedPicker()->activated(1);
    EXPECT_EQ(editor.group().updatedWithinDays, std::optional<qint64>(1));
    emit editor.updatedPicker()->activated(0);
    EXPECT_EQ(editor.group().updatedWithinDays, std::nullopt);

    // Tags: one toggle per library tag; off again leaves no array, on-off-on keeps it once.
    ASSERT_EQ(editor.tagToggles().size(), 2);
    // A single "&" in a button text marks a shortcut letter in Qt, so it is doubled to appear as
    // itself.
    EXPECT_EQ(editor.tagToggles().at(1)->text(), QStringLiteral("R&&D"));
    QCheckBox* plot = editor.tagToggles().at(0);
    plot->setChecked(true);
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Odpovídá 1 list"));
    plot->setChecked(false);
    // Switching off the last tag removes the list altogether instead of leaving an empty one.
    EXPECT_EQ(editor.group().tags, std::nullopt);
    plot->setChecked(true);
    plot->setChecked(false);
    plot->setChecked(true);
    EXPECT_EQ(editor.group().tags, std::optional<QStringList>(QStringList{QStringLiteral("děj")}));

    // A condition nothing matches.
    type(editor.textField(), QStringLiteral("nic takového"));
    // The wording follows the Czech number forms: 1 list, 2 listy, 0 listů.
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Odpovídá 0 listů"));
}

TEST_F(SmartGroupEditorTest, NamesAndTheTagSection)
{
    EXPECT_EQ(SmartGroupEditor::savedName(QString()), QStringLiteral("Chytrá skupina"));
    // A non-breaking space counts as blank too. A name with other characters is kept as typed,
    // including the blanks around it.
    EXPECT_EQ(SmartGroupEditor::savedName(QStringLiteral(" \t\u00A0")), QStringLiteral("Chytrá skupina"));
    EXPECT_EQ(SmartGroupEditor::savedName(QStringLiteral(" Drak ")), QStringLiteral(" Drak "));
    library().start();
    // No tag on any sheet outside the trash: no tag section, and a held tag stays in the record.
    LibraryStore::SmartGroup group = newGroup();
    group.tags = QStringList{QStringLiteral("zmizelý")};
    SmartGroupEditor editor(*state, group);
    EXPECT_TRUE(editor.tagToggles().isEmpty());
    editor.save();
    ASSERT_EQ(library().smartGroups().size(), 1);
    // The tag has no toggle, so the user could not see or restore it; saving must pass it through
    // unchanged.
    EXPECT_EQ(library().smartGroups().first().tags, group.tags);
}

TEST_F(SmartGroupEditorTest, MainWindowPresentsItSavesAppendsAndEscapeStoresNothing)
{
    library().start();
    QWidget window;
    window.show();
    // Has to come before the first setEditingSmartGroup, since it ties the window to that state.
    SmartGroupEditor::follow(*state, &window);

    LibraryStore::SmartGroup first = newGroup();
    state->setEditingSmartGroup(first);
    SmartGroupEditor* editor = SmartGroupEditor::shown(&window);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->saveButton()->isDefault());
    // Saving a blank name stores the default one.
    type(editor->nameField(), QStringLiteral("  "));
    editor->saveButton()->click();
    EXPECT_EQ(state->editingSmartGroup(), std::nullopt);
    ASSERT_EQ(library().smartGroups().size(), 1);
    EXPECT_EQ(library().smartGroups().first().name, QStringLiteral("Chytrá skupina"));
    EXPECT_EQ(state->sidebar(), SidebarItem::smart(first.id));
    // The check that the window no longer has an editor comes after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(SmartGroupEditor::shown(&window));

    // Escape stores nothing.
    LibraryStore::SmartGroup second = newGroup();
    state->setEditingSmartGroup(second);
    editor = SmartGroupEditor::shown(&window);
    ASSERT_TRUE(editor);
    type(editor->nameField(), QStringLiteral("Zahozená"));
    // The key goes to the editor, and the new name typed before it is lost with the rest.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(state->editingSmartGroup(), std::nullopt);
    EXPECT_EQ(library().smartGroups().size(), 1);

    // A new one is appended after the existing ones and selected; an edited one keeps its place.
    state->setEditingSmartGroup(second);
    // The editor is fetched anew for each round, as the pointer from the last one belongs to an
    // editor that was closed.
    editor = SmartGroupEditor::shown(&window);
    type(editor->nameField(), QStringLiteral("Druhá"));
    // Return in the name field has the effect of the default button, which is Save.
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    ASSERT_EQ(library().smartGroups().size(), 2);
    EXPECT_EQ(library().smartGroups().at(1).name, QStringLiteral("Druhá"));
    EXPECT_EQ(state->sidebar(), SidebarItem::smart(second.id));
    // This record has the id of a stored group, so saving replaces that entry instead of appending
    // a third.
    state->setEditingSmartGroup(library().smartGroups().at(0));
    editor = SmartGroupEditor::shown(&window);
    type(editor->nameField(), QStringLiteral("První"));
    editor->saveButton()->click();
    EXPECT_EQ(library().smartGroups().at(0).name, QStringLiteral("První"));
    EXPECT_EQ(library().smartGroups().at(1).name, QStringLiteral("Druhá"));
}

} // namespace
