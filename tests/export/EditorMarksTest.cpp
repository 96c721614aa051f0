/*
 * Follows an editor's revision from two Markdown texts to tracked changes and comments in Word.
 * EditorMarks::build compares the current text with the baseline and returns the current text with
 * marks in it, together with the data the marks stand for; docxBook needs both, since it turns the
 * marks into markup using that data. The first test checks the marks as text, and the others go
 * through WordCopy to a whole package and read it with pandoc, LibreOffice or xmllint where these
 * are installed. Throughout, no mark may survive into the finished document.
 */
#include "DocxFixture.h"

#include "export/DocxBook.h"
#include "export/EditorMarks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(EditorMarks, ChangesAndCommentsBecomeMarksNumberedFromTheEnd)
{
    // The baseline comes first here, in reading order, while build() takes the current text first.
    struct Row {
        const char* name;
        QString baseline;
        QString current;
        QString marked;
    };
    // A deletion leaves a single mark where the words stood, and an insertion wraps its words in a
    // pair; a replacement uses one number for both. Counting runs from the end, so in the case
    // with two hunks the last word has 1 and the first has 2. Markdown syntax such as "# ", "- "
    // and the cell borders stays outside the marks, or it would no longer be read as syntax. An
    // insertion across cells therefore repeats its pair, with the same number, in each cell.
    const QList<Row> rows = {
        {"word replaced", "Starý dům stál.", "Nový dům stál.", "⟦DEL1⟧⟦INS1⟧Nový⟦/INS1⟧ dům stál."},
        {"heading inserted", "Text.\n", "Text.\n# Nadpis\n", "Text.\n# ⟦INS1⟧Nadpis⟦/INS1⟧\n"},
        {"list item inserted", "- a\n", "- a\n- b\n", "- a\n- ⟦INS1⟧b⟦/INS1⟧\n"},
        {"table row inserted", "| A | B |\n|---|---|\n", "| A | B |\n|---|---|\n| x | y |\n",
         "| A | B |\n|---|---|\n| ⟦INS1⟧x⟦/INS1⟧ | ⟦INS1⟧y⟦/INS1⟧ |\n"},
        {"two hunks", "jedna dva tři", "JEDNA dva TŘI",
         "⟦DEL2⟧⟦INS2⟧JEDNA⟦/INS2⟧ dva ⟦DEL1⟧⟦INS1⟧TŘI⟦/INS1⟧"},
        // Targets, picture sources and footnote labels are no text of the page: no mark enters them.
        {"link target changed", "Viz [řeku](https://example.com/reka).",
         "Viz [řeku](https://example.com/more).", "Viz [řeku](https://example.com/more)."},
        {"link text and target changed", "[řeky](a.html)", "[moře](b.html)",
         "[⟦DEL2⟧⟦INS2⟧moře⟦/INS2⟧](b.html)"},
        {"link inserted whole", "Text.", "Text [x](u).", "Text⟦INS1⟧ [x](u)⟦/INS1⟧."},
        {"picture source changed", "![Mapa](a.png)", "![Mapa](b.png)", "![Mapa](b.png)"},
        {"footnote label renamed", "A[^a].\n\n[^a]: B.", "A[^b].\n\n[^b]: B.", "A[^b].\n\n[^b]: B."},
        {"insertion from mid-row over cell borders", "| a | d |", "| a | b | c | d |",
         "| a | ⟦INS1⟧b⟦/INS1⟧ | ⟦INS1⟧c⟦/INS1⟧ | d |"},
        // A comment is no inserted text: an insertion of a comment alone leaves no insertion.
        {"comment with its space added", "Konec textu.", "Konec textu. {>>hotovo<<}", "Konec textu. ⟦CMT1⟧"},
        {"comment added inside a line", "A b.", "A {>>c<<}b.", "A ⟦CMT1⟧b."},
        {"comment over two new lines", "A.\n", "A.\n{>>dlouhý\nkomentář<<}\n", "A.\n⟦CMT1⟧\n"},
        {"words and a comment added", "A b.", "A nové {>>c<<} slovo b.",
         "A ⟦INS1⟧nové ⟦CMT1⟧ slovo ⟦/INS1⟧b."},
    };
    // When both the text and the target of a link change, the text carries number 2 though no mark
    // 1 appears: the later change, in the target, is counted but not written. Numbers may thus
    // have gaps. Comments are counted apart from changes, so INS1 and CMT1 can stand side by side.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EditorMarks::build(row.current, row.baseline).first, row.marked);
    }
    // The comment's line break is kept in the stored text, while in the marked text the whole
    // comment shrinks to one mark on one line.
    EXPECT_EQ(EditorMarks::build(QStringLiteral("A.\n{>>dlouhý\nkomentář<<}\n"), QStringLiteral("A.\n"))
                  .second.comments.value(1),
              QStringLiteral("dlouhý\nkomentář"));
    // Without a baseline there is nothing to compare, so only comments are marked.
    const auto [text, marks] =
        EditorMarks::build(QStringLiteral("A {>>Jana Nová: první<<} b {>>druhá<<}."), std::nullopt);
    EXPECT_EQ(text, QStringLiteral("A ⟦CMT2⟧ b ⟦CMT1⟧."));
    EXPECT_EQ(marks.comments.value(1), QStringLiteral("druhá"));
    const QString comments = marks.commentsXML();
    // The name before the colon becomes the comment's author, and its first letters the initials.
    // The part lists the comments by rising id, which is the reverse of their order in the text.
    EXPECT_TRUE(comments.contains(QStringLiteral("w:author=\"Jana Nová\"")));
    EXPECT_TRUE(comments.contains(QStringLiteral("w:initials=\"JN\"")));
    EXPECT_LT(comments.indexOf(QStringLiteral("w:id=\"1\"")), comments.indexOf(QStringLiteral("w:id=\"2\"")));
}

// Takes a test from a pair of texts to a written, unpacked and checked Word package, on top of the
// folders and programs of the DOCX fixture.
class WordCopy : public DocxFixture {
protected:
    // The Word copy of `current` marked against `baseline`, as one chapter; its bytes land in
    // `bytes`, and the package is checked to hold well-formed XML.
    std::optional<DocxPackage> wordCopy(const QString& title, const QString& current, const QString& baseline,
                                        const std::optional<Exporter::ImageBase>& images, QByteArray& bytes)
    {
        // The marked text goes into the chapter and the marks go to docxBook by pointer, so both
        // must come from the same build() call: the numbers in the text are keys into the marks.
        const auto [marked, marks] = EditorMarks::build(current, baseline);
        Exporter::BookSpec book;
        book.title = title;
        book.chapters = {{title, marked, images}};
        QString error;
        const std::optional<QByteArray> written = Exporter::docxBook(book, false, &error, &marks);
        EXPECT_TRUE(written) << qPrintable(error);
        // On failure `bytes` is left as it was, and the empty result makes the caller's assertion
        // end the test.
        if (!written)
            return std::nullopt;
        bytes = *written;
        std::optional<DocxPackage> package = DocxPackage::unpack(bytes);
        // Nothing is stopped here when unpacking fails; the && keeps checkXml from being called on
        // a missing package, and the caller receives the empty result.
        EXPECT_TRUE(package && package->checkXml());
        author = marks.author;
        return package;
    }

    // The name the tracked changes are signed with, set by wordCopy. It is empty until a copy has
    // been written.
    QString author;
};

// The words of pandoc's JSON that stand inside an insertion span.
void insertedWords(const QJsonValue& value, QStringList& words, bool inside = false)
{
    // Arrays pass their state on to each item, so this reaches words at whatever depth pandoc
    // nests them, table cells included.
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            insertedWords(item, words, inside);
        return;
    }
    if (!value.isObject())
        return;
    // A pandoc node is an object with its type under "t" and its content under "c". A node without
    // content, such as a space, yields an undefined value, at which the next call simply returns.
    const QJsonObject node = value.toObject();
    const QString type = node.value(QStringLiteral("t")).toString();
    const QJsonValue content = node.value(QStringLiteral("c"));
    // A span's content is a pair: the attributes, which are an id, a list of classes and key-value
    // pairs, and then the inline nodes. So at(0), at(1) is the class list and at(1) the text. For
    // a span of class "insertion" around the word bb, the result gains "bb". Once inside an
    // insertion, spans nested in it count as inside too.
    if (type == QLatin1String("Str") && inside)
        words << content.toString();
    else if (type == QLatin1String("Span"))
        insertedWords(content.toArray().at(1), words,
                      inside || content.toArray().at(0).toArray().at(1).toArray().contains(
                                    QStringLiteral("insertion")));
    else
        insertedWords(content, words, inside);
}

TEST_F(WordCopy, PandocSeesTheChangesAndCommentsAndAcceptingOrRejectingGivesEachText)
{
    const QString baseline = QStringLiteral(
        "# Zpráva\n\nStarý dům stál u [řeky](https://example.com/reka).\n\n| Věc | Cena |\n|---|---|\n"
        "| Chléb | 35 |\n\nKonec textu.\n");
    // The revision replaces a word in a sentence, adds one inside a link's text, changes a number
    // in a table cell and adds two comments, one of them with a name.
    const QString current = QStringLiteral(
        "# Zpráva\n\nNový dům stál u [velké řeky](https://example.com/reka) {>>Jana Nová: ověřit<<}.\n\n"
        "| Věc | Cena |\n|---|---|\n| Chléb | 42 |\n\nKonec textu. {>>hotovo<<}\n");
    QByteArray bytes;
    const std::optional<DocxPackage> package =
        wordCopy(QStringLiteral("Zpráva"), current, baseline, std::nullopt, bytes);
    ASSERT_TRUE(package);
    const QString path = saved(bytes, QStringLiteral("redakce.docx"));
    const QString document = QString::fromUtf8(package->part(QStringLiteral("word/document.xml")));
    // Marks that no step recognised would be printed as ordinary text in Word.
    EXPECT_FALSE(document.contains(QStringLiteral("⟦"))) << "a mark was left as text";
    // The edit inside the table row stays inside its cell.
    EXPECT_TRUE(document.contains(QStringLiteral("<w:delText xml:space=\"preserve\">35</w:delText>")));
    EXPECT_TRUE(document.contains(QStringLiteral("<w:t xml:space=\"preserve\">42</w:t></w:r></w:ins>")));
    // The comments added with the revision are comments, not blank insertions beside them.
    static const QRegularExpression blankInsertion(QStringLiteral(
        "<w:ins [^>]*><w:r>(<w:rPr>(?:(?!</w:rPr>).)*</w:rPr>)?<w:t[^>]*>\\s*</w:t></w:r></w:ins>"));
    EXPECT_FALSE(document.contains(blankInsertion)) << qPrintable(document);

    // With "all", pandoc keeps insertions, deletions and comments as spans with their attributes,
    // where its default would accept the changes and drop the comments.
    const std::optional<QString> all =
        run(QStringLiteral("pandoc"),
            {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("--track-changes=all"),
             QStringLiteral("-t"), QStringLiteral("native"), path});
    if (!all)
        GTEST_SKIP() << "pandoc is not installed";
    EXPECT_TRUE(all->contains(QStringLiteral("\"insertion\""))) << qPrintable(*all);
    EXPECT_TRUE(all->contains(QStringLiteral("\"deletion\"")));
    EXPECT_TRUE(all->contains(QStringLiteral("\"comment-start\"")));
    EXPECT_TRUE(all->contains(author));
    EXPECT_TRUE(all->contains(QStringLiteral("Jana Nov")));
    // Both comments with their texts, and every change and comment dated.
    EXPECT_EQ(all->count(QStringLiteral("\"comment-start\"")), 2) << qPrintable(*all);
    // The native format may write letters outside ASCII as decimal escapes, ě as \283 and ř as
    // \345, so either spelling is accepted. The name above is cut before its accented letter for
    // the same reason.
    EXPECT_TRUE(all->contains(QStringLiteral("ov\\283\\345it")) || all->contains(QStringLiteral("ověřit")));
    EXPECT_TRUE(all->contains(QStringLiteral("hotovo")));
    // Equal counts mean that no author stands without a date. The next check keeps two zeros from
    // passing as equal.
    EXPECT_EQ(all->count(QStringLiteral("( \"date\" ,")), all->count(QStringLiteral("( \"author\" ,")));
    EXPECT_GT(all->count(QStringLiteral("( \"date\" ,")), 0);
    // Wrapping is off so that a sentence stays on one line, and no-break spaces set by the
    // typography become plain ones, so that the expected sentences can be written normally. If
    // pandoc fails, the text is empty and the checks below fail.
    auto plain = [&](const char* mode) {
        return run(QStringLiteral("pandoc"),
                   {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("--track-changes=") + mode,
                    QStringLiteral("-t"), QStringLiteral("plain"), QStringLiteral("--wrap=none"), path})
            .value_or(QString())
            .replace(QChar(0x00A0), QLatin1Char(' '));
    };
    // Accepting must give the wording of the current text and rejecting that of the baseline. The
    // added word lies inside the link, so this also shows that a change within link text can be
    // undone.
    const QString accepted = plain("accept");
    const QString rejected = plain("reject");
    EXPECT_TRUE(accepted.contains(QStringLiteral("Nový dům stál u velké řeky"))) << qPrintable(accepted);
    EXPECT_TRUE(rejected.contains(QStringLiteral("Starý dům stál u řeky"))) << qPrintable(rejected);

    // Ends the test without marking it skipped, because the checks with pandoc have already run.
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return;
    for (const QString& name : package->names()) {
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QString xml = output.filePath(QString(name).replace(QLatin1Char('/'), QLatin1Char('_')));
        ExportTestFiles::writeFile(xml, package->part(name));
        EXPECT_TRUE(run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xml}));
    }
}

TEST_F(WordCopy, ChangedTargetsStayWholeAndAnInsertionOverCellsIsMarkedInEachCell)
{
    // Only the new picture exists on disk; stary.png is never written. A drawing in the document
    // therefore proves that the new source reached the exporter unbroken by marks.
    ExportTestFiles::writeFile(folder + "/foto.png", ExportTestFiles::imageBytes(30, 20));
    const QString baseline =
        QStringLiteral("U [řeky](https://example.com/reka) stál dům[^a] a ![Dům](stary.png).\n\n"
                       "| A | B | C | D |\n|---|---|---|---|\n| a | d |\n\n[^a]: Poznámka.\n");
    // Three things change that a reader of the page never sees: the link's target, the note's
    // label and the picture's source. The fourth change is one insertion that runs over a cell
    // border, from bb to cc.
    const QString current =
        QStringLiteral("U [řeky](https://example.com/more) stál dům[^dum] a ![Dům](foto.png).\n\n"
                       "| A | B | C | D |\n|---|---|---|---|\n| a | bb | cc | d |\n\n[^dum]: Poznámka.\n");
    QByteArray bytes;
    const std::optional<DocxPackage> package = wordCopy(QStringLiteral("Dům"), current, baseline,
                                                        Exporter::ImageBase{folder, library.path()}, bytes);
    ASSERT_TRUE(package);
    const QString document = QString::fromUtf8(package->part(QStringLiteral("word/document.xml")));
    const QString rels = QString::fromUtf8(package->part(QStringLiteral("word/_rels/document.xml.rels")));
    // The second check looks for the mark's name alone, which would still show if the brackets had
    // been escaped, as may happen within a link's target.
    for (const QString& part :
         {document, rels, QString::fromUtf8(package->part(QStringLiteral("word/footnotes.xml")))}) {
        EXPECT_FALSE(part.contains(QStringLiteral("⟦"))) << qPrintable(part);
        EXPECT_FALSE(part.contains(QStringLiteral("INS1"))) << qPrintable(part);
    }
    EXPECT_TRUE(rels.contains(QStringLiteral("Target=\"https://example.com/more\"")));
    EXPECT_TRUE(document.contains(QStringLiteral("<w:drawing>"))) << "the picture's new source was not found";
    // The note's label changed in both the reference and the definition. A mark inside either
    // would keep them from matching, and there would be no reference.
    EXPECT_TRUE(document.contains(QStringLiteral("<w:footnoteReference w:id=\"1\"/>")));
    EXPECT_TRUE(package->part(QStringLiteral("word/footnotes.xml")).contains("Poznámka."));

    const QString path = saved(bytes, QStringLiteral("bunky.docx"));
    const std::optional<QString> json =
        run(QStringLiteral("pandoc"),
            {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("--track-changes=all"),
             QStringLiteral("-t"), QStringLiteral("json"), path});
    if (!json)
        GTEST_SKIP() << "pandoc is not installed";
    QStringList inserted;
    // Each word must be found inside an insertion of its own cell, because Word cannot hold one
    // insertion that spans two cells.
    insertedWords(QJsonDocument::fromJson(json->toUtf8()).object().value(QStringLiteral("blocks")), inserted);
    EXPECT_TRUE(inserted.contains(QStringLiteral("bb"))) << qPrintable(inserted.join(u' '));
    EXPECT_TRUE(inserted.contains(QStringLiteral("cc"))) << qPrintable(inserted.join(u' '));
}

TEST_F(WordCopy, AChangeInAFootnoteIsTrackedInTheNotesAndACommentThereLeftOut)
{
    // The comment in the note is the same in both texts, so the two tracked changes are the word
    // in the body and the season in the note.
    const QString baseline =
        QStringLiteral("Starý dům stál.[^a]\n\n[^a]: Stavba skončila v zimě. {>>Jana Nová: ověřit<<}\n");
    const QString current =
        QStringLiteral("Nový dům stál.[^a]\n\n[^a]: Stavba skončila v létě. {>>Jana Nová: ověřit<<}\n");
    QByteArray bytes;
    const std::optional<DocxPackage> package =
        wordCopy(QStringLiteral("Dům"), current, baseline, std::nullopt, bytes);
    ASSERT_TRUE(package);
    const QString notes = QString::fromUtf8(package->part(QStringLiteral("word/footnotes.xml")));
    EXPECT_FALSE(notes.contains(QStringLiteral("⟦"))) << qPrintable(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("<w:delText xml:space=\"preserve\">zimě</w:delText>")))
        << qPrintable(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("<w:t xml:space=\"preserve\">létě</w:t></w:r></w:ins>")));
    // Word does not allow comments in footnotes. The comment has to vanish entirely, with neither
    // its reference nor its words left in the note.
    EXPECT_FALSE(notes.contains(QStringLiteral("comment"))) << qPrintable(notes);
    EXPECT_FALSE(notes.contains(QStringLiteral("ověřit")));
    // The note held the only comment, so with that left out there is nothing to put in a comments
    // part.
    EXPECT_FALSE(package->has(QStringLiteral("word/comments.xml")));
    // No change id of the notes repeats one of the body or of another change.
    const QString document = QString::fromUtf8(package->part(QStringLiteral("word/document.xml")));
    static const QRegularExpression changeId(QStringLiteral("<w:(?:ins|del) w:id=\"(\\d+)\""));
    QStringList ids;
    for (const QString& part : {document, notes}) {
        for (QRegularExpressionMatchIterator it = changeId.globalMatch(part); it.hasNext();)
            ids << it.next().captured(1);
    }
    // Two replacements, each a deletion and an insertion, make at least four ids. This lower limit
    // keeps the uniqueness check from passing on an empty list.
    EXPECT_GE(ids.size(), 4);
    // removeDuplicates returns how many entries it took out, so 0 means that the ids were all
    // different across both parts.
    EXPECT_EQ(ids.removeDuplicates(), 0) << qPrintable(ids.join(u' '));

    const QString path = saved(bytes, QStringLiteral("poznamka.docx"));
    if (!QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        // A throw-away profile, so the test neither needs nor touches a user's LibreOffice.
        const QString profile = QUrl::fromLocalFile(output.filePath(QStringLiteral("profile"))).toString();
        // The result is not used here, as run() records a failure by itself; what counts is
        // whether the converted file appears. The fodt format is a single plain XML file, so the
        // note's text can be searched for without unpacking.
        run(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
             QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("fodt"),
             QStringLiteral("--outdir"), output.path(), path},
            output.path(), 240000);
        QFile opened(output.filePath(QStringLiteral("poznamka.fodt")));
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << "LibreOffice could not open the file";
        EXPECT_TRUE(QString::fromUtf8(opened.readAll()).contains(QStringLiteral("létě")));
    }
    // The result stays optional here, so that a missing pandoc can be told apart from empty output
    // and lead to a skip.
    auto plain = [&](const char* mode) {
        return run(QStringLiteral("pandoc"),
                   {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("--track-changes=") + mode,
                    QStringLiteral("-t"), QStringLiteral("plain"), QStringLiteral("--wrap=none"), path});
    };
    const std::optional<QString> accepted = plain("accept");
    if (!accepted)
        GTEST_SKIP() << "pandoc is not installed";
    EXPECT_TRUE(accepted->contains(QStringLiteral("Stavba skončila v létě."))) << qPrintable(*accepted);
    // pandoc has answered once by now, so an empty text from this second call is a real failure
    // and is caught by the check below.
    const QString rejected = plain("reject").value_or(QString());
    EXPECT_TRUE(rejected.contains(QStringLiteral("Stavba skončila v zimě."))) << qPrintable(rejected);
}

} // namespace
