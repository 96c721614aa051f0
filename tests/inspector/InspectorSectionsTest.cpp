/*
 * Drives the inspector's sections as widgets on a real library, from the click to the stored
 * record. A test builds a section, hands it a sheet with setSheet, works its controls, and then
 * compares what the section shows with the sheet, the application state or the metadata file.
 * Changes made through the library reach a section partly through queued events, so settle() has
 * to run between a change and a look at rebuilt rows or buttons. Pointers to such widgets are
 * therefore fetched from the section anew after each change.
 */
#include "InspectorFixture.h"

#include "inspector/widgets/AuthorshipSection.h"
#include "inspector/widgets/LinksSection.h"
#include "inspector/widgets/SheetGoalSection.h"
#include "inspector/widgets/VersionHistorySection.h"
#include "shell/widgets/TextPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

class InspectorSectionsTest : public InspectorFixture {
protected:
    // Joins the texts of all labels below the row, so a test can look for a text without knowing
    // which label holds it. endsWith() on the result tests the last label found.
    static QString labelsOf(QWidget* row)
    {
        QStringList texts;
        for (QLabel* label : row->findChildren<QLabel*>())
            texts << label->text();
        return texts.join(QLatin1Char('|'));
    }
};

TEST_F(InspectorSectionsTest, SheetGoalIsSetShownChangedAndRemovedThroughTheLibrary)
{
    // 250 words against the 1000 that the button sets as the first target make the 25 % and the
    // remaining 750 below.
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/a.md"), QStringLiteral("slovo ").repeated(250));
    SheetGoalSection section(state->library());
    section.setSheet(sheet);
    ASSERT_TRUE(section.setButton());
    EXPECT_FALSE(section.ring());

    section.setButton()->click();
    settle();
    EXPECT_EQ(sheet->goalKind(), GoalKind::words);
    EXPECT_EQ(entryJson(sheet->relPath()).value(QStringLiteral("goalTarget")).toInt(), 1000);
    ASSERT_TRUE(section.percentLabel());
    EXPECT_EQ(section.percentLabel()->text(), QStringLiteral("25 %"));
    EXPECT_EQ(section.remainingLabel()->text(), QStringLiteral("Zbývá 750"));
    EXPECT_TRUE(section.valueLabel()->text().startsWith(QStringLiteral("<b>250</b> / 1\u00A0000 slov")))
        << section.valueLabel()->text().toStdString();

    struct Case {
        int words;
        QString percent;
        bool reached;
    };
    // Only the sheet's counts change here, and the section has to follow at once, without
    // settle(). At 1500 words the ring stays full instead of running past its end.
    for (const Case& c : {Case{999, "99 %", false}, Case{1000, "100 %", true}, Case{1500, "100 %", true}}) {
        SCOPED_TRACE(c.words);
        sheet->setTextStats(TextTools::stats(QStringLiteral("slovo ").repeated(c.words)));
        EXPECT_EQ(section.percentLabel()->text(), c.percent);
        EXPECT_EQ(section.remainingLabel()->text() == QStringLiteral("Splněno! 🎉"), c.reached);
        EXPECT_LE(section.ring()->fraction(), 1.0);
    }

    // Characters keep the number; 0 and negative targets are stored as 1.
    section.kindBox()->setCurrentIndex(1);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // test has to send it itself.
    emit section.kindBox()->activated(1);
    settle();
    EXPECT_EQ(sheet->goalKind(), GoalKind::chars);
    EXPECT_EQ(sheet->goalTarget(), 1000);
    EXPECT_EQ(entryJson(sheet->relPath()).value(QStringLiteral("goalKind")).toString(),
              QStringLiteral("chars"));
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-5")}) {
        section.targetField()->setText(typed);
        // setText() does not end an edit either; the section takes the typed target on this
        // signal.
        emit section.targetField()->editingFinished();
        settle();
        EXPECT_EQ(sheet->goalTarget(), 1);
        EXPECT_EQ(entryJson(sheet->relPath()).value(QStringLiteral("goalTarget")).toInt(), 1);
        EXPECT_EQ(section.targetField()->text(), QStringLiteral("1"));
    }
    // Text that is not a number is thrown away and the field goes back to the stored target, which
    // is 1 after the loop above.
    section.targetField()->setText(QStringLiteral("pět"));
    emit section.targetField()->editingFinished();
    settle();
    EXPECT_EQ(section.targetField()->text(), QStringLiteral("1"));

    section.removeButton()->click();
    settle();
    EXPECT_FALSE(sheet->goalKind());
    // Removing the goal takes the key out of the record rather than leaving an empty value, and
    // the section returns to its button for setting one.
    EXPECT_FALSE(entryJson(sheet->relPath()).contains(QStringLiteral("goalKind")));
    EXPECT_TRUE(section.setButton());
}

TEST_F(InspectorSectionsTest, VersionHistoryListsNamedFirstAndFifteenAutomaticOnes)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral(".Koš/b.md"), "# B\n");
    library().start();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Román/a.md"));
    LibrarySheet* trashed = sheetAt(QStringLiteral(".Koš/b.md"));
    ASSERT_TRUE(sheet && trashed);
    VersionHistorySection section(state->library(), *state, *state);
    // A sheet in the trash gets a hint and no button for saving versions. The same section is then
    // given a living sheet, which also checks that it rebuilds itself on a change of sheet.
    section.setSheet(trashed);
    EXPECT_TRUE(section.hintLabel());
    EXPECT_FALSE(section.saveButton());
    section.setSheet(sheet);
    settle();
    // The sheet may already have versions at this point, so the loop below adds only as many as
    // are needed to reach 23.
    const int before = section.rows().size();
    EXPECT_EQ(before == 0, section.hintLabel() != nullptr);
    ASSERT_TRUE(section.saveButton() && section.nameButton());

    for (int i = 0; i < 23 - before; ++i) {
        // The clock moves a minute with each snapshot and each text differs, so the versions are
        // distinct and their order is definite.
        Clock::setNow(now.addSecs(60 * (i + 1)));
        library().snapshot(sheet, QStringLiteral("# A\n\nverze %1").arg(i));
    }
    const QList<SheetVersion> versions = library().versions(sheet);
    ASSERT_EQ(versions.size(), 23);
    // The names are given with blanks around them and must come back trimmed. Naming three of 23
    // leaves 20 automatic versions, of which 15 get rows and 5 go into the label for older ones.
    for (int i : {1, 5, 9})
        library().nameVersion(versions.at(i), QStringLiteral("  Název %1 ").arg(i));
    settle();
    ASSERT_EQ(section.rows().size(), 3 + 15);
    EXPECT_TRUE(section.divider());
    EXPECT_EQ(section.rows().first().version.name, QStringLiteral("Název 1"));
    ASSERT_TRUE(section.olderLabel());
    EXPECT_EQ(section.olderLabel()->text(), QStringLiteral("a 5 starších"));

    // A click opens the preview.
    section.rows().at(4).button->click();
    // The three named versions fill rows 0 to 2, so row 4 is the second automatic one.
    EXPECT_EQ(state->previewVersion(), section.rows().at(4).version);

    // Renaming offers the current name; an empty name makes the version automatic again.
    QMenu* menu = section.menuFor(section.rows().first().version);
    // A named version can be renamed or lose its name; an automatic one, further down, offers only
    // naming.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Přejmenovat…"));
    menu->actions().at(0)->trigger();
    ASSERT_TRUE(section.namingPrompt());
    EXPECT_EQ(section.namingPrompt()->field()->text(), QStringLiteral("Název 1"));
    // Blanks alone count as an empty name. The version joins the automatic ones, now 21, so the
    // rows drop to 2 + 15 and the older count rises to 6.
    section.namingPrompt()->field()->setText(QStringLiteral("   "));
    section.namingPrompt()->accept();
    settle();
    EXPECT_EQ(section.rows().size(), 2 + 15);
    EXPECT_EQ(section.olderLabel()->text(), QStringLiteral("a 6 starších"));

    // With two named versions left, row 5 is an automatic one. It is copied because the rows are
    // rebuilt once it gets its name.
    const SheetVersion automatic = section.rows().at(5).version;
    menu = section.menuFor(automatic);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Pojmenovat…"));
    menu->actions().at(0)->trigger();
    EXPECT_EQ(section.namingPrompt()->field()->text(), QString());
    section.namingPrompt()->field()->setText(QStringLiteral(" Pro nakladatele "));
    section.namingPrompt()->accept();
    settle();
    EXPECT_EQ(section.rows().size(), 3 + 15);

    // Named versions come first, so the first row is sure to have the second action.
    menu = section.menuFor(section.rows().first().version);
    menu->actions().at(1)->trigger(); // "Zrušit název"
    settle();
    EXPECT_EQ(section.rows().size(), 2 + 15);

    // The section does not name a version itself here: the button sets a request on the state, for
    // whoever shows the prompt.
    section.nameButton()->click();
    EXPECT_TRUE(state->askNamedVersion());
}

TEST_F(InspectorSectionsTest, LinksListBacklinksNewestFirstAndCreateMissingSheets)
{
    // The first two links differ only in case and name one missing sheet, so the section offers
    // two targets, not three, and keeps the spelling met first.
    writeFile(QStringLiteral("Román/Díl/Cíl.md"),
              "# Cíl\n\nOdkaz na [[Nový list]] a [[nový list]] a [[Jinde]].\n");
    library().start();
    LibrarySheet* target = sheetAt(QStringLiteral("Román/Díl/Cíl.md"));
    ASSERT_TRUE(target);
    LinksSection section(state->library(), *state);
    section.setSheet(target);
    EXPECT_FALSE(section.hintLabel());
    EXPECT_TRUE(section.backlinkRows().isEmpty());
    EXPECT_EQ(section.missingTargets(), (QStringList{"Nový list", "Jinde"}));

    // The last argument of addSheet sets how old a sheet is, larger being older. The rows must
    // therefore come as b.md (60), d.md (3000), a.md (7200), which is not the order of adding.
    // This sheet links twice and still gets one row.
    LibrarySheet* older =
        addSheet(QStringLiteral("a.md"), QStringLiteral("# A\n\nViz [[cíl|tam]].\nA znovu [[Cíl]]."), 7200);
    // The long run of letters before the link forces the excerpt to be cut, which its closing
    // ellipsis shows.
    LibrarySheet* newer =
        addSheet(QStringLiteral("b.md"),
                 QStringLiteral("# B\n\n") + QString(200, QLatin1Char('x')) + QStringLiteral(" [[Cíl]]"), 60);
    // This would be the newest backlink of all, but sheets in the trash are left out.
    addSheet(QStringLiteral(".Koš/c.md"), QStringLiteral("# C\n[[Cíl]]"), 10);
    // Link targets are matched without regard to case or to blanks around them, the no-break space
    // included.
    LibrarySheet* spaced = addSheet(QStringLiteral("d.md"), QStringLiteral("# D\n[[\u00A0CÍL ]]"), 3000);
    settle();
    ASSERT_EQ(section.backlinkRows().size(), 3);
    EXPECT_TRUE(labelsOf(section.backlinkRows().at(0)).contains(newer->title()));
    EXPECT_TRUE(labelsOf(section.backlinkRows().at(0)).endsWith(QStringLiteral("…")));
    EXPECT_TRUE(labelsOf(section.backlinkRows().at(1)).contains(spaced->title()));
    // The excerpt shows a link as a reader sees it: "[[cíl|tam]]" becomes its alias "tam".
    EXPECT_TRUE(labelsOf(section.backlinkRows().at(2)).contains(QStringLiteral("Viz tam.")));
    section.backlinkRows().at(2)->click();
    EXPECT_EQ(state->currentSheet(), older);

    // The buttons follow the order of missingTargets(), so the first one creates "Nový list". The
    // new sheet goes into the folder of the sheet that links to it, starts with its title as a
    // heading, and is opened.
    section.createButtons().at(0)->click();
    settle();
    LibrarySheet* created = library().sheetTitled(QStringLiteral("Nový list"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->content(), QStringLiteral("# Nový list\n\n"));
    EXPECT_TRUE(created->relPath().startsWith(QStringLiteral("Román/Díl/")));
    EXPECT_EQ(state->currentSheet(), created);
    // The section still shows the linking sheet although another one is now open, and the created
    // title has left its list.
    EXPECT_EQ(section.missingTargets(), QStringList{"Jinde"});
}

TEST_F(InspectorSectionsTest, LinksShowTheHintWithoutAnyLink)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("a.md"), QStringLiteral("# Sám\n"));
    LinksSection section(state->library(), *state);
    section.setSheet(sheet);
    EXPECT_TRUE(section.hintLabel());
}

TEST_F(InspectorSectionsTest, AuthorshipSharesFollowTheStoredSpansAndTheToggleFollowsTheSetting)
{
    // Settings are shared by the whole process, so the test sets a known start value instead of
    // relying on what ran before.
    Settings::instance().setValue(QStringLiteral("showAuthorship"), false);
    struct Case {
        QString text;
        QList<AuthorSpan> spans;
        QStringList rows; // label: count share
    };
    const auto words = [](int n) { return QStringLiteral("slovo ").repeated(n).trimmed(); };
    // Own text is the total less the words of the spans: 100 less 30 leaves 70. Shares are rounded
    // one by one and need not add up to 100: 199 and 1 of 200 give 100 % and 1 %. Spans left over
    // from an emptied text still show their count, but own text stops at 0 and a dash stands in
    // for the share. Without spans there are no rows.
    const QList<Case> cases = {
        {words(100), {{"ai", 0, words(30)}}, {"Vlastní text: 70 sl. 70 %", "Od asistenta: 30 sl. 30 %"}},
        {QStringLiteral("jedna dva tři"),
         {{"ai", 0, "jedna"}, {"paste", 0, "dva"}},
         {"Vlastní text: 1 sl. 33 %", "Od asistenta: 1 sl. 33 %", "Vloženo: 1 sl. 33 %"}},
        {words(200), {{"paste", 0, "slovo"}}, {"Vlastní text: 199 sl. 100 %", "Vloženo: 1 sl. 1 %"}},
        {words(201), {{"paste", 0, "slovo"}}, {"Vlastní text: 200 sl. 100 %", "Vloženo: 1 sl. 0 %"}},
        {QStringLiteral(""), {{"paste", 0, "slovo"}}, {"Vlastní text: 0 sl. –", "Vloženo: 1 sl. –"}},
        {words(5), {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(QStringLiteral("; ")).toStdString());
        // A new sheet for each case keeps the spans of the previous one out of the count.
        LibrarySheet* sheet = addSheet(QStringLiteral("a%1.md").arg(n++), c.text);
        library().setAuthorship(sheet, c.spans);
        AuthorshipSection section(state->library());
        section.setSheet(sheet);
        QStringList rows;
        for (const AuthorshipSection::Row& row : section.rows())
            rows << row.label + QStringLiteral(": ") + row.count + QLatin1Char(' ') + row.share;
        EXPECT_EQ(rows, c.rows);
        // A section with nothing to tell hides itself, and the toggle is then not tried.
        EXPECT_EQ(section.isHidden(), c.rows.isEmpty());
        if (c.rows.isEmpty())
            continue;
        section.highlightToggle()->click();
        EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("showAuthorship")));
        // The link works both ways: a click writes the setting, and a setting changed elsewhere
        // moves the toggle. This also puts the setting back for the next case.
        Settings::instance().setValue(QStringLiteral("showAuthorship"), false);
        EXPECT_FALSE(section.highlightToggle()->isChecked());
    }
}

} // namespace
