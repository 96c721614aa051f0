/*
 * Runs whole packages through DocxReview::read and checks what comes out: the text before the
 * changes, the text with them accepted, the comments, and the sheet's Markdown once apply has
 * merged them in. Our own copies start as a baseline and a current text, become a DOCX through
 * EditorMarks and Exporter, and are then read untouched, saved anew by LibreOffice, or edited in
 * their XML. Packages from other programs and broken files go straight to the reader. The two
 * sheet texts are shared by several tests, so a change to them means new expected strings in each
 * of those.
 */
#include "export/DocxFixture.h"

#include "ReviewFiles.h"

#include "export/EditorMarks.h"
#include "review/DocxReview.h"

#include <QDir>

// Reviews read from real packages: our own Word copy (as sent, and after a reviewer's edits),
// documents pandoc and LibreOffice write with tracked changes, and files that are no review.
class DocxReviewFiles : public DocxFixture {
protected:
    // The reader takes a path, so the bytes go to disk first. A test that passes no error string
    // learns only that reading failed, not why.
    std::optional<DocxReview> read(const QByteArray& bytes, QString* error = nullptr)
    {
        return DocxReview::read(saved(bytes, QStringLiteral("review.docx")), error);
    }

    // Our Word copy of `current` against `baseline`.
    QByteArray wordCopy(const QString& current, const QString& baseline, EditorMarks* marksOut = nullptr)
    {
        // The two results belong together: the chapter carries the marked text, and docxBook gets
        // the marks from the same build.
        const auto [marked, marks] = EditorMarks::build(current, baseline);
        if (marksOut)
            *marksOut = marks;
        Exporter::BookSpec book;
        book.title = QStringLiteral("Zpráva");
        book.chapters = {{QStringLiteral("Zpráva"), marked, std::nullopt}};
        QString error;
        const std::optional<QByteArray> bytes = Exporter::docxBook(book, false, &error, &marks);
        // A fatal assertion cannot stand in a function that returns a value, so a failed export is
        // only recorded here. The caller then goes on with empty bytes and stops at its own
        // checks.
        EXPECT_TRUE(bytes) << qPrintable(error);
        return bytes.value_or(QByteArray());
    }

    const QString baseline = QStringLiteral(
        "# Zpráva\n\nStarý dům stál u [řeky](https://example.com/reka).\n\n| Věc | Cena |\n|---|---|\n"
        "| Chléb | 35 |\n\nKonec textu.\n");
    // Differs from the baseline in a plain word, inside the text of a link and in a table cell (35
    // to 42). Of the two comments one names its author before a colon and the other names nobody,
    // which covers both ways an author is found.
    const QString current = QStringLiteral(
        "# Zpráva\n\nNový dům stál u [velké řeky](https://example.com/reka){>>Jana Nová: ověřit<<}.\n\n"
        "| Věc | Cena |\n|---|---|\n| Chléb | 42 |\n\nKonec textu. {>>hotovo<<}\n");
};

TEST_F(DocxReviewFiles, OurWordCopyReadsBackAsBaselineCurrentAndComments)
{
    EditorMarks marks;
    const std::optional<DocxReview> review = read(wordCopy(current, baseline, &marks));
    ASSERT_TRUE(review);
    // No-break spaces count as ordinary ones here, so the expected strings need not say where the
    // copy holds them.
    const auto plain = [](QString text) { return text.replace(QChar(0x00A0), QLatin1Char(' ')); };
    // The heading comes back once, although the book title and the chapter title hold the same
    // word. Link targets and table borders leave no trace: a link is just its text and each cell
    // is a paragraph of its own.
    EXPECT_EQ(plain(review->original),
              "Zpráva\n\nStarý dům stál u řeky.\n\nVěc\n\nCena\n\nChléb\n\n35\n\nKonec textu.");
    EXPECT_EQ(plain(review->accepted),
              "Zpráva\n\nNový dům stál u velké řeky.\n\nVěc\n\nCena\n\nChléb\n\n42\n\nKonec textu.");
    ASSERT_EQ(review->comments.size(), 2);
    EXPECT_EQ(review->comments[0].author, "Jana Nová");
    EXPECT_EQ(review->comments[0].text, "ověřit");
    // A comment without a name goes out under the author held in the marks, which is why this test
    // asks wordCopy for them.
    EXPECT_EQ(review->comments[1].author, marks.author);
    EXPECT_EQ(review->comments[1].text, "hotovo");
    EXPECT_EQ(review->authors, QStringList({"Jana Nová", marks.author}));
    // Nothing came back from the editor, so the sheet stays as it is: its own pending changes
    // and comments are not added a second time.
    EXPECT_EQ(review->apply(current), current);
}

// A reviewer may well use LibreOffice: what it saves again of our Word copy reads the same.
TEST_F(DocxReviewFiles, LibreOfficeKeepsTheChangesAndCommentsOfOurWordCopy)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString sent = saved(wordCopy(current, baseline), QStringLiteral("kopie.docx"));
    // The converter keeps the file name and changes only the folder, so its output needs a folder
    // of its own to stand beside the sent copy.
    const QString folder = output.filePath("lo");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A throw-away profile, so the test neither needs nor touches a user's LibreOffice.
    const QString profile = QUrl::fromLocalFile(output.filePath("profile")).toString();
    ASSERT_TRUE(run("soffice",
                    {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to",
                     "docx:MS Word 2007 XML", "--outdir", folder, sent},
                    output.path(), 240000));
    const std::optional<DocxReview> ours = DocxReview::read(sent);
    const std::optional<DocxReview> resaved = DocxReview::read(folder + "/kopie.docx");
    ASSERT_TRUE(ours);
    ASSERT_TRUE(resaved);
    // The first reading is the measure here, not fixed strings. Anything lost or moved by the
    // second program shows up as a difference, including comment positions, which are part of the
    // compared comments.
    EXPECT_EQ(resaved->original, ours->original);
    EXPECT_EQ(resaved->accepted, ours->accepted);
    EXPECT_EQ(resaved->comments, ours->comments);
    EXPECT_EQ(resaved->apply(current), current);
}

TEST_F(DocxReviewFiles, AReviewersEditsOfOurWordCopyReachTheSheet)
{
    const std::optional<DocxPackage> sent = DocxPackage::unpack(wordCopy(current, baseline));
    ASSERT_TRUE(sent);
    DocxPackage package = *sent;
    QString document = QString::fromUtf8(package.part("word/document.xml"));
    const QString reviewer = QStringLiteral("w:author=\"Redaktorka Eva\" w:date=\"2026-03-11T09:00:00Z\"");
    // Replacing text that is not there changes nothing and reports nothing. Checking first makes a
    // change in how the exporter splits its runs fail here and not as a puzzling result at the
    // end.
    ASSERT_TRUE(document.contains("Konec textu."));
    // The new markup closes the run it lands in, adds a deletion and an insertion beside it, and
    // opens another run for the full stop. The closing tags already in the document then end that
    // last run, so the XML stays well-formed. The original still reads "Konec textu." and the
    // accepted text "Konec příběhu.".
    document.replace("Konec textu.",
                     "Konec </w:t></w:r><w:del w:id=\"9001\" " + reviewer +
                         "><w:r><w:delText>textu</w:delText></w:r></w:del><w:ins w:id=\"9002\" " + reviewer +
                         "><w:r><w:t>příběhu</w:t></w:r></w:ins><w:r><w:t xml:space=\"preserve\">.");
    ASSERT_TRUE(document.contains(" dům stál"));
    // Splits the run in the same way to place a comment after "dům". There is no range start: the
    // end of the range is enough to anchor it. The id 50 must be the same here and in the comments
    // part, as it is the one link between them.
    document.replace(" dům stál", " dům</w:t></w:r><w:commentRangeEnd w:id=\"50\"/><w:r><w:commentReference "
                                  "w:id=\"50\"/></w:r><w:r><w:t xml:space=\"preserve\"> stál");
    package.setPart("word/document.xml", document.toUtf8());
    QString comments = QString::fromUtf8(package.part("word/comments.xml"));
    // The comment has two paragraphs, which come back joined by a space, as a comment in the sheet
    // stands on one line.
    comments.replace("</w:comments>", "<w:comment w:id=\"50\" " + reviewer +
                                          "><w:p><w:r><w:t>Zkontrolovat</w:t></w:r></w:p><w:p><w:r><w:t>"
                                          "adresu.</w:t></w:r></w:p></w:comment></w:comments>");
    package.setPart("word/comments.xml", comments.toUtf8());
    QString error;
    const std::optional<QByteArray> bytes = package.pack(&error);
    ASSERT_TRUE(bytes) << qPrintable(error);

    const std::optional<DocxReview> review = read(*bytes);
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->authors.contains("Redaktorka Eva"));
    // Just the reviewer's two edits reach the sheet. The changes and comments that were in the
    // copy when it was sent are not repeated, and the link, the table and the existing comments
    // keep their places.
    EXPECT_EQ(review->apply(current),
              "# Zpráva\n\nNový dům{>>Redaktorka Eva: Zkontrolovat adresu.<<} stál u [velké "
              "řeky](https://example.com/reka){>>Jana Nová: ověřit<<}.\n\n"
              "| Věc | Cena |\n|---|---|\n| Chléb | 42 |\n\nKonec příběhu. {>>hotovo<<}\n");
}

TEST_F(DocxReviewFiles, PandocsTrackedChangesAndCommentsAreRead)
{
    // Pandoc trims the spaces at the ends of a span, so they stand outside.
    const QString markdown = QStringLiteral(
        "Pes [velký]{.insertion author=\"Eva Malá\" date=\"2026-03-11T09:00:00Z\"} štěkal "
        "[hlasitě]{.deletion author=\"Jan Kos\" date=\"2026-03-11T09:00:00Z\"} na "
        "[]{.comment-start id=\"0\" author=\"Eva Malá\" date=\"2026-03-11T09:00:00Z\"}Kazítko "
        "pošťáka[Zmínit dřív.]{.comment-start id=\"1\" author=\"Jan Kos\" date=\"2026-03-11T09:00:00Z\"}"
        "[]{.comment-end id=\"1\"}[]{.comment-end id=\"0\"}.\n");
    const QString source = output.filePath("review.md");
    ExportTestFiles::writeFile(source, markdown.toUtf8());
    const QString docx = output.filePath("pandoc.docx");
    if (!run("pandoc", {"-f", "markdown", "-o", docx, source}))
        GTEST_SKIP() << "pandoc is not installed";
    const std::optional<DocxReview> review = DocxReview::read(docx);
    ASSERT_TRUE(review);
    // Both spaces around the inserted word lie outside the insertion, so the original has two of
    // them where "velký" is missing. The accepted text has the same gap where "hlasitě" was
    // deleted.
    EXPECT_EQ(review->original, "Pes  štěkal hlasitě na Kazítko pošťáka.");
    EXPECT_EQ(review->accepted, "Pes velký štěkal  na Kazítko pošťáka.");
    EXPECT_EQ(review->insertions, 1);
    EXPECT_EQ(review->deletions, 1);
    EXPECT_EQ(review->authors, QStringList({"Eva Malá", "Jan Kos"}));
    // The empty comment is dropped; the other ends after "pošťáka".
    ASSERT_EQ(review->comments.size(), 1);
    // The position counts characters of the original, double space included: "Pes  štěkal " is 12,
    // "hlasitě na " brings it to 23, "Kazítko " to 31 and "pošťáka" to 38, just before the full
    // stop.
    EXPECT_EQ(review->comments[0], (DocxReview::Comment{"Jan Kos", "Zmínit dřív.", 38}));
    // The spaces pandoc left around the change join it into one, which takes the italics of
    // the word inside it; the untouched word keeps its bold.
    EXPECT_EQ(review->apply("Pes *štěkal* hlasitě na Kazítko **pošťáka**."),
              "Pes velký štěkal  na Kazítko **pošťáka{>>Jan Kos: Zmínit dřív.<<}**.");
}

// Made headless by LibreOffice from tests/data/review/libreoffice.fodt (a flat document with
// tracked changes and a comment): its own way of writing changes, runs and anchors.
TEST_F(DocxReviewFiles, LibreOfficesTrackedChangesAreRead)
{
    const std::optional<DocxReview> review =
        DocxReview::read(QStringLiteral(VELLORA_TEST_DATA "/review/libreoffice.docx"));
    ASSERT_TRUE(review);
    EXPECT_EQ(review->original, "Stará věta zůstane.\n\nPes štěkal na poštu.");
    EXPECT_EQ(review->accepted, "Stará věta zůstane.\n\nPes velký štěkal na faru.");
    EXPECT_EQ(review->authors, QStringList({"Eva Malá"}));
    ASSERT_EQ(review->comments.size(), 1);
    // The first paragraph has 19 characters and the blank line adds 2, so the second starts at 21;
    // "Pes štěkal" ends at 31. The inserted "velký " is not counted, since positions belong to the
    // original; in the accepted text the same place is 37.
    EXPECT_EQ(review->comments[0], (DocxReview::Comment{"Eva Malá", "Proč zrovna pes?", 31}));
}

TEST_F(DocxReviewFiles, FilesThatAreNoReviewSayWhy)
{
    const QString notWord = QStringLiteral("Soubor není dokument Wordu (DOCX).");
    const QByteArray document = ReviewFiles::document("<w:p><w:r><w:t>Text</w:t></w:r></w:p>");
    // One byte over the limit. Spaces deflate to very little, so the package itself stays small
    // and it is the unpacked size that must be checked.
    QByteArray bomb(DocxReview::kMaxPartBytes + 1, ' ');
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error; // empty: read
    };
    // A missing main document gives the same message as a file that is no ZIP, while a bad part is
    // named. The truncated case loses 30 characters, which cuts into the closing tag of the run:
    // "Text" is already complete by then, so the file counts as read and no error is set.
    const QList<Case> cases = {
        {"not a ZIP", "PK\x03\x04 useknutý", notWord},
        {"a ZIP without the main document", ReviewFiles::zipOf({{"word/styles.xml", document}}), notWord},
        {"an oversized main document", ReviewFiles::zipOf({{"word/document.xml", bomb}}),
         "Dokument Wordu nelze načíst: jeho část „word/document.xml“ je poškozená nebo větší než 64 MB."},
        {"an oversized comments part",
         ReviewFiles::zipOf({{"word/document.xml", document}, {"word/comments.xml", bomb}}),
         "Dokument Wordu nelze načíst: jeho část „word/comments.xml“ je poškozená nebo větší než 64 MB."},
        {"a DTD",
         ReviewFiles::zipOf({{"word/document.xml", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]>" +
                                                       document.mid(document.indexOf("<w:document"))}}),
         "Dokument Wordu obsahuje definici typu dokumentu (DTD), kterou Word nikdy nepíše; z bezpečnostních "
         "důvodů se nenačte."},
        {"a truncated main document",
         ReviewFiles::zipOf({{"word/document.xml", document.left(document.size() - 30)}}), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<DocxReview> review = read(c.bytes, &error);
        // A review and an error exclude each other: a file that is read must leave the string
        // empty, and a refused one must fill it.
        EXPECT_EQ(review.has_value(), c.error.isEmpty());
        EXPECT_EQ(error, c.error);
    }
    QString error;
    // A file that is not there has its own message, apart from that for a file of the wrong kind.
    // Only its start is compared.
    EXPECT_FALSE(DocxReview::read(output.filePath("chybí.docx"), &error));
    EXPECT_TRUE(error.startsWith("Soubor nelze otevřít"));
}
