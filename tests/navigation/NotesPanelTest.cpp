/*
 * Exercises the notes panel of a sheet: the rows for comments in the text, the notes with their
 * delayed saving, and the attachments. Comment rows do not change the sheet themselves; they post
 * requests on the editor bus, which the fixture records so that positions and replacement text can
 * be checked. Notes and attachments go through the library to the disk and are read back from
 * there. Saving hangs on a timer, so the tests also cover the moments that must not wait for it,
 * such as a change of sheet or the end of the program.
 */
#include "NavigationFixture.h"

#include "editor/EditorBus.h"
#include "inspector/widgets/DashboardView.h"
#include "navigation/widgets/NotesPanel.h"
#include "navigation/widgets/TagEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Records what is posted on the editor bus during a test and offers a second directory for files
// that come from outside the library.
class NotesPanelTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // The bus is a single object shared by the whole program and outlives the fixture, while
        // the function captures this. The connection is therefore kept, so that TearDown() can cut
        // it.
        connection = QObject::connect(&EditorBus::instance(), &EditorBus::notified,
                                      [this](const QString& name, const QVariantMap& info) {
                                          posted << std::pair{name, info};
                                      });
    }

    void TearDown() override
    {
        QObject::disconnect(connection);
        NavigationFixture::TearDown();
    }

    // Gives the path of the sheet's notes file, or an empty string when the library has no notes
    // folder for it. QFile::exists() is false for both an empty path and a missing file.
    QString notesFile(LibrarySheet* sheet) const
    {
        const std::optional<QString> folder = library().notesDir(sheet);
        return folder ? *folder + QStringLiteral("/poznamky.md") : QString();
    }

    // Creates a file apart from the library's own directory, as one picked by the user would be.
    // The file is closed when the function returns, so its content is on disk before the path is
    // used.
    QString outside(const QString& name, const QByteArray& bytes = "obsah") const
    {
        const QString path = QDir(source.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir source;
    // Name and data of each notification in the order of arrival. The size shows whether a click
    // posted anything, and last() is what it posted.
    QList<std::pair<QString, QVariantMap>> posted;
    QMetaObject::Connection connection;
};

TEST_F(NotesPanelTest, CommentRowsShowRepliesAuthorsAndEmptyComments)
{
    addSheet(QStringLiteral("Román/a.md"),
             QStringLiteral("Text {>>Redakce: zkrátit<<}{>>ano<<} a {>>  \n <<} konec {>>malé: ne<<}"));
    NotesPanel panel(state->library(), library().sheets().first());
    const QList<CommentRow*> rows = panel.commentRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(panel.commentsHeader()->text(), QStringLiteral("KOMENTÁŘE V TEXTU (4)"));
    // Each entry holds the reply flag, the author and the body. A comment directly after another
    // is a reply, while text between them starts a new one. Blank content gets a placeholder, and
    // the lower-case "malé:" stays in the body instead of becoming an author.
    const QList<std::tuple<bool, QString, QString>> expected{{false, "Redakce", "zkrátit"},
                                                             {true, "", "ano"},
                                                             {false, "", "(prázdný komentář)"},
                                                             {false, "", "malé: ne"}};
    for (int i = 0; i < rows.size(); ++i) {
        const auto& [reply, author, body] = expected.at(i);
        EXPECT_EQ(rows.at(i)->isReply(), reply) << i;
        EXPECT_EQ(rows.at(i)->authorLabel()->isVisibleTo(rows.at(i)), !author.isEmpty()) << i;
        if (!author.isEmpty())
            EXPECT_EQ(rows.at(i)->authorLabel()->text(), author);
        EXPECT_EQ(rows.at(i)->bodyLabel()->text(), body) << i;
    }

    // A long comment in a narrow column: four whole lines, the last ending in an ellipsis,
    // and the row tall enough for them.
    const QString longBody = QStringLiteral("Tady je potřeba celý odstavec přepsat, protože ").repeated(8);
    NotesPanel narrow(state->library(),
                      addSheet(QStringLiteral("Román/c.md"),
                               QStringLiteral("Text {>>") + longBody + QStringLiteral("<<} konec")));
    narrow.resize(260, 600);
    narrow.show();
    // The layout has to run first, because where the text is cut depends on the width the label
    // really gets.
    QCoreApplication::processEvents();
    ASSERT_EQ(narrow.commentRows().size(), 1);
    QLabel* body = narrow.commentRows().first()->bodyLabel();
    EXPECT_TRUE(body->text().endsWith(QChar(0x2026))) << body->text().toStdString();
    EXPECT_GE(body->height(), body->heightForWidth(body->width()));
    EXPECT_LE(body->heightForWidth(body->width()),
              body->fontMetrics().lineSpacing() * CommentRow::bodyLines + 4);

    // A sheet without comments has no comments section.
    addSheet(QStringLiteral("Román/b.md"), QStringLiteral("Bez komentářů"));
    // Takes the sheet added just above, which relies on the library listing it last.
    NotesPanel plain(state->library(), library().sheets().last());
    EXPECT_TRUE(plain.commentRows().isEmpty());
    plain.show();
    EXPECT_FALSE(plain.commentsHeader()->isVisible());
}

TEST_F(NotesPanelTest, JumpReplyAndResolveArePostedForTheSheetsEditor)
{
    // With no author set, the reply sent below carries no name in front of its text.
    Settings::instance().setValue(QStringLiteral("commentAuthor"), QString());
    LibrarySheet* sheet =
        addSheet(QStringLiteral("Román/a.md"), QStringLiteral("Slovo {>>Redakce: zkrátit<<} dál"));
    NotesPanel panel(state->library(), sheet);
    ASSERT_EQ(panel.commentRows().size(), 1);
    CommentRow* row = panel.commentRows().first();
    // "Slovo " takes up positions 0 to 5, so the comment starts at 6. With its marks it is 22
    // characters long, and a jump has to select all of them.
    const int location = 6;
    const int length = int(QStringLiteral("{>>Redakce: zkrátit<<}").size());

    row->commentButton()->click();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.last().first, EditorBus::jump);
    EXPECT_EQ(posted.last().second.value("offset").toInt(), location);
    EXPECT_EQ(posted.last().second.value("length").toInt(), length);
    EXPECT_EQ(EditorBus::sheetID(posted.last().second), sheet->id());

    // A blank reply is not sent; a reply with "<<}" cannot end the comment early.
    row->replyButton()->click();
    typeText(row->replyField(), QStringLiteral("   "));
    EXPECT_FALSE(row->sendButton()->isEnabled());
    // Return is a second way to send, so it has to refuse a blank reply just as the disabled
    // button does.
    QTest::keyClick(row->replyField(), Qt::Key_Return);
    EXPECT_EQ(posted.size(), 1);
    row->replyField()->setText(QStringLiteral("  ano <<} jistě "));
    row->sendButton()->click();
    ASSERT_EQ(posted.size(), 2);
    const std::optional<EditorBus::ReplaceRange> reply = EditorBus::replaceRangeOf(posted.last().second);
    ASSERT_TRUE(reply);
    // The reply is an insertion: it replaces nothing at 6 + 22 = 28, right behind the comment.
    // Standing there without a gap is what makes it a reply.
    EXPECT_EQ(reply->location, location + length);
    EXPECT_EQ(reply->length, 0);
    const QString inserted = reply->text;
    EXPECT_TRUE(inserted.startsWith(QStringLiteral("{>>")));
    EXPECT_EQ(inserted.count(QStringLiteral("<<}")), 1);
    EXPECT_TRUE(inserted.endsWith(QStringLiteral("jistě<<}")));
    EXPECT_EQ(TextTools::comments(inserted).size(), 1);
    EXPECT_EQ(CommentRow::replyComment(QStringLiteral("ano"), QStringLiteral("Jana")),
              QStringLiteral("{>>Jana: ano<<}"));
    EXPECT_EQ(CommentRow::replyComment(QStringLiteral("ano"), std::nullopt), QStringLiteral("{>>ano<<}"));

    // Resolving takes the space before the comment with it.
    row->resolveButton()->click();
    ASSERT_EQ(posted.size(), 3);
    const std::optional<EditorBus::ReplaceRange> removal = EditorBus::replaceRangeOf(posted.last().second);
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->text, QString());
    // The removal starts at 5 and covers 23 characters, so "Slovo" and "dál" keep one space
    // between them instead of two.
    EXPECT_EQ(removal->location, location - 1);
    EXPECT_EQ(removal->length, length + 1);

    // The text moved before the list caught up: the row acts on where the comment is now.
    sheet->setContent(QStringLiteral("Nové úvodní slovo {>>Redakce: zkrátit<<} dál"));
    row->resolveButton()->click();
    const std::optional<EditorBus::ReplaceRange> moved = EditorBus::replaceRangeOf(posted.last().second);
    ASSERT_TRUE(moved);
    // "Nové úvodní slovo " is 18 characters long, so the comment now starts at 18 and the removal
    // one earlier, at its space.
    EXPECT_EQ(moved->location, 17);
    EXPECT_EQ(moved->length, length + 1);
    // Gone altogether: nothing is posted.
    sheet->setContent(QStringLiteral("Bez komentáře"));
    const qsizetype before = posted.size();
    row->resolveButton()->click();
    row->commentButton()->click();
    EXPECT_EQ(posted.size(), before);
}

TEST_F(NotesPanelTest, NotesAreWrittenAfterThePauseAndFlushedToTheirOwnSheet)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral("Román/b.md"), "# B\n");
    library().start();
    LibrarySheet* a = sheetAt(QStringLiteral("Román/a.md"));
    LibrarySheet* b = sheetAt(QStringLiteral("Román/b.md"));
    ASSERT_TRUE(a && b);

    {
        // Opened and left without typing: no file.
        NotesPanel panel(state->library(), a);
    }
    // The panel was destroyed at the closing brace. Its last save must leave an untouched sheet
    // without a notes file.
    EXPECT_FALSE(QFile::exists(notesFile(a)));

    {
        NotesPanel panel(state->library(), a);
        typeText(panel.notesEditor(), QStringLiteral("Rešerše"));
        // One save pending, restarted by each key, 0.6 s after the last.
        EXPECT_TRUE(panel.saveTimer()->isActive());
        EXPECT_EQ(panel.saveTimer()->interval(), 600);
        EXPECT_TRUE(panel.saveTimer()->isSingleShot());
        EXPECT_FALSE(QFile::exists(notesFile(a)));
        // Fires the timer's signal by hand, so the save runs without waiting out the 600 ms.
        QMetaObject::invokeMethod(panel.saveTimer(), "timeout");
        EXPECT_EQ(library().readNotes(a), QStringLiteral("Rešerše"));
    }

    // The inspector switches sheets within the delay: the old sheet's notes are written at once.
    state->setShowDashboard(true);
    state->setInspectorTab(QStringLiteral("poznamky"));
    state->setSelectedSheetID(a->id());
    DashboardView inspector(*state);
    ASSERT_TRUE(inspector.notesPanel());
    EXPECT_EQ(inspector.notesPanel()->notesEditor()->toPlainText(), QStringLiteral("Rešerše"));
    // The new text has to follow the notes already loaded, so the cursor is moved behind them
    // first.
    inspector.notesPanel()->notesEditor()->moveCursor(QTextCursor::End);
    typeText(inspector.notesPanel()->notesEditor(), QStringLiteral(" a nápady"));
    state->setSelectedSheetID(b->id());
    EXPECT_EQ(library().readNotes(a), QStringLiteral("Rešerše a nápady"));
    EXPECT_EQ(library().readNotes(b), QString());
    ASSERT_TRUE(inspector.notesPanel());
    // The panel is asked for again after the switch, since the one now in the inspector must
    // belong to the other sheet.
    EXPECT_EQ(inspector.notesPanel()->sheet(), b);

    // Pending notes are written when the program quits.
    typeText(inspector.notesPanel()->notesEditor(), QStringLiteral("Konec"));
    // Sends the quit signal without ending the test program. The text typed just before is still
    // waiting for its timer.
    QMetaObject::invokeMethod(qApp, "aboutToQuit");
    EXPECT_EQ(library().readNotes(b), QStringLiteral("Konec"));

    // Leaving the tab removes the panel; the overview holds the tag editor.
    state->setInspectorTab(QStringLiteral("prehled"));
    EXPECT_FALSE(inspector.notesPanel());
    EXPECT_TRUE(inspector.tagEditor());
}

TEST_F(NotesPanelTest, AttachmentsAreAddedNamedAndRemoved)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral(".Koš/b.md"), "# B\n");
    library().start();
    LibrarySheet* a = sheetAt(QStringLiteral("Román/a.md"));
    LibrarySheet* trashed = sheetAt(QStringLiteral(".Koš/b.md"));
    NotesPanel panel(state->library(), a);
    const QString pdf = outside(QStringLiteral("a.pdf"));
    // The source is made executable on purpose; without that, the later check that attachments
    // have no execute permission would prove nothing.
    QFile::setPermissions(pdf, QFile::permissions(pdf) | QFile::ExeOwner | QFile::ExeUser);
    // Takes the place of the file dialog and returns the same file twice, so the second one needs
    // a new name, "a 2.pdf", instead of replacing the first.
    panel.chooseFiles = [&](QWidget*) { return QStringList{pdf, pdf}; };
    panel.addButton()->click();
    QStringList names;
    for (int i = 0; i < panel.attachmentList()->count(); ++i)
        names << panel.attachmentList()->item(i)->text();
    // Sorting makes the check independent of the order in the list. A space comes before a full
    // stop, so "a 2.pdf" is first.
    names.sort();
    EXPECT_EQ(names, (QStringList{"a 2.pdf", "a.pdf"}));
    for (const QString& path : library().attachments(a))
        EXPECT_FALSE(QFile::permissions(path) &
                     (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther))
            << path.toStdString();

    // A web link adds nothing, yet the drop is accepted.
    EXPECT_TRUE(panel.dropUrls({QUrl(QStringLiteral("https://example.com/x.pdf"))}));
    EXPECT_EQ(panel.attachmentList()->count(), 2);

    // Removing the last attachment with blank notes removes the notes folder.
    const QString folder = *library().notesDir(a);
    for (const QString& path : library().attachments(a))
        library().removeAttachment(a, path);
    // The files were removed through the library and not through the panel, so the list has to
    // follow the library's changes.
    EXPECT_EQ(panel.attachmentList()->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder));

    // A sheet in the trash: no editing, no adding, drops refused.
    NotesPanel inTrash(state->library(), trashed);
    EXPECT_FALSE(inTrash.notesEditor()->isEnabled());
    EXPECT_FALSE(inTrash.addButton()->isEnabled());
    EXPECT_FALSE(inTrash.dropUrls({QUrl::fromLocalFile(pdf)}));
    EXPECT_TRUE(library().attachments(trashed).isEmpty());
}

} // namespace
