/*
 * Checks the editing of a whole group of sheets as one text. CompositeText joins the parts with a
 * separator and splits them again; CompositeSession keeps the joined text in a scratch sheet and
 * hands each edit back to the sheet it belongs to; CompositeEditor puts that scratch sheet on
 * screen. An edit sets the scratch content and then calls distribute, which relies on the
 * separators to find the parts. Changes to the sheets themselves go the other way and rebuild the
 * scratch text.
 */
#include "editor/EditorBus.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "shell/ShellFixture.h"
#include "workspace/CompositeSession.h"
#include "workspace/CompositeText.h"
#include "workspace/widgets/CompositeEditor.h"
#include "workspace/widgets/StyledEditor.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Three UTF-16 units long, as the offsets below show: "A" ends at 1 and the next part starts at 4.
const QString J = CompositeText::joiner;

TEST(CompositeTextTest, JoinsAndSplitsPartsWithTheirOffsets)
{
    struct Case {
        const char* name;
        QStringList parts;
        QString joined;
        QList<qsizetype> offsets;
    };
    // Five units for "Ahoj " and two for the emoji make 7, so with the separator the next part
    // starts at 10.
    const QString emoji = QStringLiteral("Ahoj 😀");
    for (const Case& row : {
             Case{"A, empty, C", {"A", "", "C"}, "A" + J + J + "C", {0, 4, 7}},
             Case{"one part", {"# Jen\ntext\n"}, "# Jen\ntext\n", {0}},
             Case{"none", {}, "", {}},
             Case{"emoji count as two units", {emoji, "B"}, emoji + J + "B", {0, 10}},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CompositeText::join(row.parts), row.joined);
        EXPECT_EQ(CompositeText::offsets(row.parts), row.offsets);
        // An empty text could as well be one empty part, so the empty list cannot make the round
        // trip.
        if (!row.parts.isEmpty())
            EXPECT_EQ(CompositeText::split(row.joined), row.parts);
    }
    EXPECT_EQ(J.size(), CompositeText::joinerLength);
    // Offsets count UTF-16 units, not bytes; the same separator takes five bytes in a file.
    EXPECT_EQ(J.toUtf8().size(), 5);
}

// Gives each test the group "Kniha" with three sheets of its own, the middle one empty, and a
// fourth in the subfolder "Díl".
class CompositeSessionTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (const auto& [name, text] : {std::pair{"Kniha/a.md", "# Jedna\n\nPrvní."},
                                         {"Kniha/b.md", ""},
                                         {"Kniha/c.md", "# Tři\n\nTřetí."},
                                         {"Kniha/Díl/d.md", "# Čtyři\n"}})
            write(QString::fromUtf8(name), QString::fromUtf8(text));
        // The files are on disk before the library starts, and the saved order then fixes a, b, c,
        // which the expected offsets depend on.
        library().start();
        library().saveOrder({"a.md", "b.md", "c.md"}, QStringLiteral("Kniha"));
    }

    // A failed ASSERT here returns from this helper only, so the calling test goes on. The file is
    // closed when it goes out of scope, which is what puts the text on disk.
    void write(const QString& relPath, const QString& text) const
    {
        QDir().mkpath(QFileInfo(dir.filePath(relPath)).path());
        QFile file(dir.filePath(relPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // A file that cannot be opened gives a null string, which compares equal to an empty one;
    // compare with non-empty text to prove that a file exists.
    QString fileText(const QString& relPath) const
    {
        QFile file(dir.filePath(relPath));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Returns null when no sheet has the path. The library keeps ownership of the sheet.
    LibrarySheet* sheetAt(const QString& relPath) const
    {
        for (LibrarySheet* sheet : library().sheets()) {
            if (sheet->relPath() == relPath)
                return sheet;
        }
        return nullptr;
    }

    // The editor's edit: the new text in the scratch sheet, then the callback.
    static void edit(CompositeSession& session, const QString& text)
    {
        session.scratch()->setContent(text);
        session.distribute();
    }
};

TEST_F(CompositeSessionTest, JoinsTheGroupDepthFirstAndAnEditSavesExactlyItsPart)
{
    CompositeSession session(library(), QStringLiteral("Kniha"));
    session.rebuild();
    // Two separators in a row enclose the empty b.md. The group's own sheets come before those of
    // its subfolder.
    const QString joined = "# Jedna\n\nPrvní." + J + J + "# Tři\n\nTřetí." + J + "# Čtyři\n";
    EXPECT_EQ(session.scratch()->content(), joined);
    // Four parts have three dividers, because nothing stands above the first; the empty sheet gets
    // the fallback title.
    EXPECT_EQ(session.dividerTitles(), (QStringList{"Bez názvu", "Tři", "Čtyři"}));
    EXPECT_EQ(session.offsetOf(sheetAt("Kniha/b.md")->id()),
              qsizetype(QStringLiteral("# Jedna\n\nPrvní.").size() + 3));
    EXPECT_EQ(session.offsetOf(QUuid::createUuid()), std::nullopt);
    EXPECT_EQ(session.offsetOf({}), std::nullopt);

    LibrarySheet* a = sheetAt("Kniha/a.md");
    LibrarySheet* c = sheetAt("Kniha/c.md");
    // Stays at zero through both edits below, which shows that an edit leaves the other sheets
    // alone instead of setting the same text again.
    QSignalSpy cChanged(c, &LibrarySheet::contentChanged);
    // Typing in the first part, and in the empty middle one.
    QString text = joined;
    text.insert(QStringLiteral("# Jedna\n\nPrvní").size(), QStringLiteral(" slovo"));
    edit(session, text);
    EXPECT_EQ(a->content(), QStringLiteral("# Jedna\n\nPrvní slovo."));
    EXPECT_EQ(cChanged.count(), 0);
    // Asked for again because the first edit moved it: " slovo" is six units long, so the part now
    // starts at 24 instead of 18.
    const qsizetype middle = *session.offsetOf(sheetAt("Kniha/b.md")->id());
    text.insert(middle, QStringLiteral("# Dvě"));
    edit(session, text);
    EXPECT_EQ(sheetAt("Kniha/b.md")->content(), QStringLiteral("# Dvě"));
    EXPECT_EQ(session.dividerTitles().first(), QStringLiteral("Dvě"));
    EXPECT_EQ(cChanged.count(), 0);

    // A rebuild flushes: the files carry the edits.
    session.rebuild();
    EXPECT_EQ(fileText(a->relPath()), QStringLiteral("# Jedna\n\nPrvní slovo."));
    EXPECT_EQ(session.scratch()->content(), text);
}

TEST_F(CompositeSessionTest, ASeparatorRemovedByAProgramRebuildsWithoutLosingParts)
{
    CompositeSession session(library(), QStringLiteral("Kniha"));
    session.rebuild();
    const QString before = session.scratch()->content();
    QString broken = before;
    // With one separator gone the text splits into three parts for four sheets and can no longer
    // be matched to them. The session then drops the edit and restores the joined text from the
    // sheets.
    broken.replace(broken.indexOf(J), J.size(), QStringLiteral("\n"));
    edit(session, broken);
    EXPECT_EQ(session.scratch()->content(), before);
    EXPECT_EQ(sheetAt("Kniha/a.md")->content(), QStringLiteral("# Jedna\n\nPrvní."));
    EXPECT_EQ(session.parts().size(), 4);
    // One added by a program snaps back too.
    edit(session, before + J + QStringLiteral("nový"));
    EXPECT_EQ(session.scratch()->content(), before);
}

TEST_F(CompositeSessionTest, ASheetHoldingTheSeparatorIsLeftOutWithANoticeAndTypingIsKept)
{
    LibrarySheet* odd = sheetAt("Kniha/c.md");
    // Joined in, this sheet would split into two parts and shift the ones after it, so the session
    // leaves it out and names it in the notice.
    odd->setContent(QStringLiteral("# Tři") + J + QStringLiteral("zbytek"));
    CompositeSession session(library(), QStringLiteral("Kniha"));
    session.rebuild();
    EXPECT_EQ(session.parts().size(), 3);
    EXPECT_EQ(session.leftOut(), QList<LibrarySheet*>{odd});
    EXPECT_TRUE(session.leftOutNotice().contains(QStringLiteral("„Tři“")));
    // Typing in every remaining part reaches it.
    QString text = session.scratch()->content();
    // Text at the very end belongs to the last part, and text put at the very start to the first.
    text.append(QStringLiteral(" konec"));
    edit(session, text);
    EXPECT_EQ(sheetAt("Kniha/Díl/d.md")->content(), QStringLiteral("# Čtyři\n konec"));
    text.prepend(QStringLiteral("Úvod "));
    edit(session, text);
    EXPECT_EQ(sheetAt("Kniha/a.md")->content(), QStringLiteral("Úvod # Jedna\n\nPrvní."));
    // The parts still match the sheets, so the scratch text stays as typed and is not rebuilt.
    EXPECT_EQ(session.scratch()->content(), text);
}

TEST_F(CompositeSessionTest, ChangesMadeElsewhereRebuildTheJoinedText)
{
    CompositeSession session(library(), QStringLiteral("Kniha"));
    session.rebuild();
    LibrarySheet* c = sheetAt("Kniha/c.md");
    // This goes straight to the sheet, not through the session, and the test calls no rebuild of
    // its own.
    c->setContent(QStringLiteral("# Tři\n\nZ okna."));
    EXPECT_TRUE(session.scratch()->content().contains(QStringLiteral("Z okna.")));

    library().trash(sheetAt("Kniha/b.md"));
    // Lets pending events run before the parts are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(session.parts().size(), 3);
    // The word total is taken from the session, so this line fixes the wording and the plural
    // forms, not the count.
    EXPECT_EQ(session.summary(), QStringLiteral("Kniha · 3 listy · ") + TextTools::num(session.wordTotal()) +
                                     u' ' + TextTools::words(session.wordTotal()));
}

TEST_F(CompositeSessionTest, EditorShowsTheGroupAndJumpsToASelectedPart)
{
    CompositeEditor view(*state, QStringLiteral("Kniha"));
    view.resize(800, 600);
    ASSERT_TRUE(view.editor() && view.editor()->editor());
    EXPECT_FALSE(view.emptyState());
    EXPECT_TRUE(view.noticeLabel()->isHidden());
    VelloraTextView* text = view.editor()->editor()->textView();
    // Equal lengths matter because offsets in the joined text are used as positions in the view.
    EXPECT_EQ(text->toPlainText().size(), view.session()->scratch()->content().size());

    QList<QVariantMap> jumps;
    // The lambda holds a reference to the local list while the bus is shared, so the connection
    // must be cut before the test ends.
    const auto connection = QObject::connect(&EditorBus::instance(), &EditorBus::notified,
                                             [&](const QString& name, const QVariantMap& info) {
                                                 if (name == QStringLiteral("vellora.jump"))
                                                     jumps << info;
                                             });
    state->setSelectedSheetID(sheetAt("Kniha/b.md")->id());
    ASSERT_EQ(jumps.size(), 1);
    // The first part has 15 units and the separator 3, so the jump goes to 18.
    EXPECT_EQ(jumps.first().value("offset").toInt(), QStringLiteral("# Jedna\n\nPrvní.").size() + 3);
    // The jump names the scratch sheet, which is what the editor shows, and not the selected b.md.
    EXPECT_EQ(jumps.first().value("sheetID").toUuid(), view.session()->scratch()->id());
    state->setSelectedSheetID({});
    // Clearing the selection sends no further jump.
    EXPECT_EQ(jumps.size(), 1);
    QObject::disconnect(connection);

    // Escape in the text is "Hotovo", except in focus mode, which it leaves first.
    state->setComposeGroup(QStringLiteral("Kniha"));
    state->setFocusMode(true);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(state->composeGroup());
    state->setFocusMode(false);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(state->composeGroup());
    // Escape has just cleared the group, so it is set again to give the button something to end.
    state->setComposeGroup(QStringLiteral("Kniha"));
    view.doneButton()->click();
    EXPECT_FALSE(state->composeGroup());

    // A group without sheets gets the empty state and no editor.
    QDir(dir.path()).mkpath(QStringLiteral("Prázdná"));
    CompositeEditor empty(*state, QStringLiteral("Prázdná"));
    EXPECT_TRUE(empty.emptyState());
    EXPECT_FALSE(empty.editor());
}

} // namespace
