/*
 * Follows a review from the menu command through the dialog to the sheet. WordReviewCommand asks
 * for a file and shows DocxImportView, whose button starts WordReviewImport::apply; that puts the
 * sheet in revision, keeps its old text as a version and sends the merged text over EditorBus. If
 * no editor takes it, the text is written to the sheet after a pause. Time is moved by hand
 * through Clock, so each test decides which of these steps have happened when it looks.
 */
#include "shell/DocumentActionsFixture.h"

#include "ReviewFiles.h"

#include "editor/EditorBus.h"
#include "library/SaveCycle.h"
#include "review/WordReviewImport.h"
#include "review/widgets/DocxImportView.h"
#include "review/widgets/WordReviewCommand.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

// The import as the user meets it: the command, the dialog, and what applying does to the
// sheet, its history and its editor. A stand-in editor takes "vellora.replaceText" for the
// sheet while `editorShown` is set.
class WordReviewImportTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        // The base class must come first, since the sheet and the selection below need its library
        // and state.
        DocumentActionsFixture::SetUp();
        sheet = sheetIn(QStringLiteral("Doručené"), QStringLiteral("# Pes\n\nPes **štěkal** na poštu.\n"));
        state->setSelectedSheetID(sheet->id());
        editor = QObject::connect(
            &EditorBus::instance(), &EditorBus::notified,
            [this](const QString& name, const QVariantMap& info) {
                // The bus is shared by the whole program, so messages of other kinds or for other
                // sheets are passed over.
                if (name != EditorBus::replaceText || EditorBus::sheetID(info) != sheet->id())
                    return;
                // Counted even when no editor is shown, which lets a test tell "sent but not
                // taken" from "never sent".
                ++replacements;
                // Taking the text means typing it into the sheet. A message without text would
                // leave "?" there and fail the comparison.
                if (editorShown)
                    type(sheet, EditorBus::text(info, QStringLiteral("text")).value_or("?"));
            });
        review.original = QStringLiteral("Pes\n\nPes štěkal na poštu.");
        review.accepted = QStringLiteral("Pes\n\nPes vrčel na poštu.");
        // Position 24 is just before the final full stop: 5 characters for "Pes" and the blank
        // line, then 19 for "Pes štěkal na poštu".
        review.comments = {{QStringLiteral("Redakce"), QStringLiteral("Proč?"), 24}};
        savedPanel = WordReviewCommand::services();
    }

    void TearDown() override
    {
        // The services are one shared object. A test may have put in a panel that refers to its
        // own local variables, which are gone by now, so the saved one must return.
        WordReviewCommand::services() = savedPanel;
        QObject::disconnect(editor);
        DocumentActionsFixture::TearDown();
    }

    // Must equal the text given to the sheet in SetUp; the bold and the heading are there to show
    // that the merge keeps formatting the review knows nothing of.
    const QString before = QStringLiteral("# Pes\n\nPes **štěkal** na poštu.\n");
    const QString after = QStringLiteral("# Pes\n\nPes **vrčel** na poštu{>>Redakce: Proč?<<}.\n");
    LibrarySheet* sheet = nullptr;
    DocxReview review;
    QMetaObject::Connection editor;
    bool editorShown = true;
    int replacements = 0;
    WordReviewCommand::Services savedPanel;
};

TEST_F(WordReviewImportTest, ApplyingStartsRevisionKeepsTheOldTextAndHandsTheEditorTheNewOne)
{
    // With nothing selected, the later check proves that applying opens the sheet itself.
    state->setSelectedSheetID(QUuid());
    WordReviewImport::apply(state->library(), *state, *state, sheet, review);
    EXPECT_TRUE(sheet->inRevision());
    EXPECT_EQ(library().revisionBaseline(sheet), before);
    const QList<LibraryStore::SheetVersion> versions = library().versions(sheet);
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(library().readVersion(versions.first()), before);
    // Entering revision leaves the file alone; the new text is not even in the sheet yet.
    EXPECT_EQ(fileText(sheet), before);
    EXPECT_EQ(state->selectedSheetID(), sheet->id());
    EXPECT_EQ(state->inspectorTab(), QStringLiteral("prehled"));
    EXPECT_TRUE(state->showDashboard());
    // The editor gets the text one turn later, once the opened sheet has its editor.
    EXPECT_EQ(replacements, 0);
    Clock::advance(0);
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(sheet->content(), after);

    // A second review adds to the pending changes against the same baseline.
    DocxReview second;
    // Its original is the accepted text of the first review, that is, what the sheet now reads
    // without its marks. The baseline must stay the oldest text, or the first review's changes
    // would no longer show as pending.
    second.original = QStringLiteral("Pes\n\nPes vrčel na poštu.");
    second.accepted = QStringLiteral("Pes\n\nPes vrčel na faru.");
    WordReviewImport::apply(state->library(), *state, *state, sheet, second);
    Clock::advance(WordReviewImport::kFallbackDelayMs);
    EXPECT_EQ(library().revisionBaseline(sheet), before);
    EXPECT_EQ(sheet->content(), "# Pes\n\nPes **vrčel** na faru{>>Redakce: Proč?<<}.\n");
}

TEST_F(WordReviewImportTest, ASheetWithoutEditorGetsTheTextAfterThePause)
{
    editorShown = false;
    WordReviewImport::apply(state->library(), *state, *state, sheet, review);
    // One millisecond before the pause ends the message has gone out, nobody has taken it and the
    // sheet is unchanged. The next millisecond brings the text, which pins the limit exactly.
    Clock::advance(WordReviewImport::kFallbackDelayMs - 1);
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(sheet->content(), before);
    Clock::advance(1);
    EXPECT_EQ(sheet->content(), after);
    Clock::advance(1000);
    // The file is compared only once the pending writes are done, as the sheet's content changes
    // before its file does.
    library().saveCycle().waitForWrites();
    EXPECT_EQ(fileText(sheet), after);
}

TEST_F(WordReviewImportTest, TypingAfterTheEditorTookTheTextIsKept)
{
    WordReviewImport::apply(state->library(), *state, *state, sheet, review);
    Clock::advance(0);
    // The typed line makes the sheet differ from the text that was sent. The fallback must notice
    // that an editor took over, or it would put the sent text back and lose the line.
    type(sheet, after + QStringLiteral("Nový řádek."));
    Clock::advance(WordReviewImport::kFallbackDelayMs);
    EXPECT_EQ(sheet->content(), after + QStringLiteral("Nový řádek."));
}

TEST_F(WordReviewImportTest, TheCommandReadsTheChosenFileOrSaysWhyItCannot)
{
    QWidget window;
    int asked = 0;
    QString chosen;
    // Replaces the file dialog: it counts the questions and answers with the chosen path, an empty
    // one standing for a cancelled dialog.
    WordReviewCommand::services().openPanel = [&](QWidget*) -> std::optional<QString> {
        ++asked;
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    };
    // No sheet, a sheet in the trash: nothing is asked.
    state->setSelectedSheetID(QUuid());
    WordReviewCommand::importWordChanges(*state, &window);
    LibrarySheet* trashed = sheetIn(QStringLiteral("Doručené"), QStringLiteral("Koš"));
    library().trash(trashed);
    state->setSelectedSheetID(trashed->id());
    WordReviewCommand::importWordChanges(*state, &window);
    EXPECT_EQ(asked, 0);

    state->setSelectedSheetID(sheet->id());
    WordReviewCommand::importWordChanges(*state, &window); // cancelled
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window.findChild<DocxImportView*>(), nullptr);

    QTemporaryDir files;
    chosen = files.filePath(QStringLiteral("text.docx"));
    ReviewFiles::write(chosen, "Tohle není ZIP.");
    WordReviewCommand::importWordChanges(*state, &window);
    EXPECT_EQ(errorText(), QStringLiteral("Soubor není dokument Wordu (DOCX)."));
    EXPECT_EQ(window.findChild<DocxImportView*>(), nullptr);

    // The document holds neither the heading nor "na poštu". What it lacks is not taken for a
    // deletion: only its marked insertion changes the sheet.
    ReviewFiles::write(
        chosen, ReviewFiles::zipOf(
                    {{"word/document.xml", ReviewFiles::document("<w:p><w:r><w:t>Pes </w:t></w:r>"
                                                                 "<w:ins w:author=\"Eva\"><w:r><w:t>velký "
                                                                 "</w:t></w:r></w:ins><w:r><w:t>štěkal</w:t>"
                                                                 "</w:r></w:p>")}}));
    // The command returns while the dialog is still open, so the test can find it as a child of
    // the window and press its button.
    WordReviewCommand::importWordChanges(*state, &window);
    auto* dialog = window.findChild<DocxImportView*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->applyButton()->isEnabled());
    dialog->applyButton()->click();
    Clock::advance(0);
    // The inserted word goes before the word that follows it, inside its bold.
    EXPECT_EQ(sheet->content(), "# Pes\n\nPes **velký štěkal** na poštu.\n");
    EXPECT_TRUE(sheet->inRevision());
}

TEST_F(WordReviewImportTest, TheDialogSumsUpTheReview)
{
    DocxReview many;
    QStringList oldWords, newWords;
    // An unchanged word stands between each two changed ones. Without it the 35 replacements would
    // run together into one change, and neither the count nor the limit of the list could be
    // checked.
    for (int i = 0; i < 35; ++i) {
        oldWords << QStringLiteral("staré%1 pevné").arg(i);
        newWords << QStringLiteral("nové%1 pevné").arg(i);
    }
    many.original = oldWords.join(' ');
    many.accepted = newWords.join(' ');
    many.authors = {"Eva", "Jan"};
    DocxImportView dialog(state->library(), *state, *state, sheet, "/tmp/kniha – pro redakci.docx", many);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("„kniha – pro redakci.docx“ → list „Pes“"));
    EXPECT_TRUE(texts.contains("35 (+35 / −35 slov)"));
    EXPECT_TRUE(texts.contains("Eva, Jan"));
    // Only the first 30 changes are listed.
    const auto* list = dialog.findChild<QScrollArea*>("hunkList");
    ASSERT_NE(list, nullptr);
    // Each listed change is one label, so counting labels counts changes.
    EXPECT_EQ(list->widget()->findChildren<QLabel*>().size(), DocxImportView::kListedHunks);
    // Words of another text: the user is told before anything happens.
    EXPECT_NE(dialog.findChild<QLabel*>("mismatchWarning"), nullptr);

    DocxReview nothing;
    // Equal texts and no comments leave nothing to apply, so the button is off. The text matches
    // the sheet, so there is no warning either.
    nothing.original = nothing.accepted = QStringLiteral("Pes\n\nPes štěkal na poštu.");
    DocxImportView empty(state->library(), *state, *state, sheet, "/tmp/a.docx", nothing);
    EXPECT_FALSE(empty.applyButton()->isEnabled());
    EXPECT_EQ(empty.findChild<QScrollArea*>("hunkList"), nullptr);
    EXPECT_EQ(empty.findChild<QLabel*>("mismatchWarning"), nullptr);
    EXPECT_TRUE(empty.findChild<QLabel*>("caption")->text().startsWith("List přejde do režimu revizí"));
    empty.cancelButton()->click();
    EXPECT_FALSE(sheet->inRevision());
}

TEST_F(WordReviewImportTest, ALongListOfReviewersIsShownWhole)
{
    DocxReview review;
    review.original = QStringLiteral("Pes štěkal.");
    review.accepted = QStringLiteral("Pes štěkal na poštu.");
    // Fourteen long names do not fit on one line of the dialog, so the label has to wrap.
    for (int i = 0; i < 14; ++i)
        review.authors << QStringLiteral("Redaktorka Nakladatelství %1").arg(i);
    DocxImportView dialog(state->library(), *state, *state, sheet, "/tmp/a.docx", review);
    // The layout gives labels their real size once the dialog is shown and its events are handled;
    // measured earlier, the geometry would mean nothing.
    dialog.show();
    QCoreApplication::processEvents();
    const QString joined = review.authors.join(QStringLiteral(", "));
    QLabel* authors = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == joined)
            authors = label;
    }
    ASSERT_NE(authors, nullptr);
    const QRect shown = authors->geometry();
    // The label must be at least as high as its wrapped text needs at the width it got. The two
    // checks after it make sure that it also lies within the dialog.
    EXPECT_GE(shown.height(), authors->heightForWidth(shown.width())) << "the last lines are cut off";
    EXPECT_LE(shown.right(), dialog.contentsRect().right());
    EXPECT_LE(shown.bottom(), dialog.height());
    dialog.close();
}
