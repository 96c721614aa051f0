#include "DocxFixture.h"

#include "export/DocxBook.h"
#include "export/EditorMarks.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorMarks, ChangesAndCommentsBecomeMarksNumberedFromTheEnd)
{
    struct Row {
        const char* name;
        QString baseline;
        QString current;
        QString marked;
    };
    const QList<Row> rows = {
        {"word replaced", "Starý dům stál.", "Nový dům stál.", "⟦DEL1⟧⟦INS1⟧Nový⟦/INS1⟧ dům stál."},
        {"heading inserted", "Text.\n", "Text.\n# Nadpis\n", "Text.\n# ⟦INS1⟧Nadpis⟦/INS1⟧\n"},
        {"list item inserted", "- a\n", "- a\n- b\n", "- a\n- ⟦INS1⟧b⟦/INS1⟧\n"},
        {"table row inserted", "| A | B |\n|---|---|\n", "| A | B |\n|---|---|\n| x | y |\n",
         "| A | B |\n|---|---|\n| ⟦INS1⟧x⟦/INS1⟧ | ⟦INS1⟧y⟦/INS1⟧ |\n"},
        {"two hunks", "jedna dva tři", "JEDNA dva TŘI",
         "⟦DEL2⟧⟦INS2⟧JEDNA⟦/INS2⟧ dva ⟦DEL1⟧⟦INS1⟧TŘI⟦/INS1⟧"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EditorMarks::build(row.current, row.baseline).first, row.marked);
    }
    const auto [text, marks] =
        EditorMarks::build(QStringLiteral("A {>>Jana Nová: první<<} b {>>druhá<<}."), std::nullopt);
    EXPECT_EQ(text, QStringLiteral("A ⟦CMT2⟧ b ⟦CMT1⟧."));
    EXPECT_EQ(marks.comments.value(1), QStringLiteral("druhá"));
    const QString comments = marks.commentsXML();
    EXPECT_TRUE(comments.contains(QStringLiteral("w:author=\"Jana Nová\"")));
    EXPECT_TRUE(comments.contains(QStringLiteral("w:initials=\"JN\"")));
    EXPECT_LT(comments.indexOf(QStringLiteral("w:id=\"1\"")), comments.indexOf(QStringLiteral("w:id=\"2\"")));
}

class WordCopy : public DocxFixture {};

TEST_F(WordCopy, PandocSeesTheChangesAndCommentsAndAcceptingOrRejectingGivesEachText)
{
    const QString baseline = QStringLiteral(
        "# Zpráva\n\nStarý dům stál u [řeky](https://example.com/reka).\n\n| Věc | Cena |\n|---|---|\n"
        "| Chléb | 35 |\n\nKonec textu.\n");
    const QString current = QStringLiteral(
        "# Zpráva\n\nNový dům stál u [velké řeky](https://example.com/reka) {>>Jana Nová: ověřit<<}.\n\n"
        "| Věc | Cena |\n|---|---|\n| Chléb | 42 |\n\nKonec textu. {>>hotovo<<}\n");
    const auto [marked, marks] = EditorMarks::build(current, baseline);
    Exporter::BookSpec book;
    book.title = QStringLiteral("Zpráva");
    book.chapters = {{QStringLiteral("Zpráva"), marked, std::nullopt}};
    QString error;
    const std::optional<QByteArray> bytes = Exporter::docxBook(book, false, &error, &marks);
    ASSERT_TRUE(bytes) << qPrintable(error);
    const QString path = saved(*bytes, QStringLiteral("redakce.docx"));
    const std::optional<DocxPackage> package = DocxPackage::unpack(*bytes);
    ASSERT_TRUE(package);
    EXPECT_TRUE(package->checkXml());
    const QString document = QString::fromUtf8(package->part(QStringLiteral("word/document.xml")));
    EXPECT_FALSE(document.contains(QStringLiteral("⟦"))) << "a mark was left as text";
    // The edit inside the table row stays inside its cell.
    EXPECT_TRUE(document.contains(QStringLiteral("<w:delText xml:space=\"preserve\">35</w:delText>")));
    EXPECT_TRUE(document.contains(QStringLiteral("<w:t xml:space=\"preserve\">42</w:t></w:r></w:ins>")));

    const std::optional<QString> all =
        run(QStringLiteral("pandoc"),
            {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("--track-changes=all"),
             QStringLiteral("-t"), QStringLiteral("native"), path});
    if (!all)
        GTEST_SKIP() << "pandoc is not installed";
    EXPECT_TRUE(all->contains(QStringLiteral("\"insertion\""))) << qPrintable(*all);
    EXPECT_TRUE(all->contains(QStringLiteral("\"deletion\"")));
    EXPECT_TRUE(all->contains(QStringLiteral("\"comment-start\"")));
    EXPECT_TRUE(all->contains(marks.author));
    EXPECT_TRUE(all->contains(QStringLiteral("Jana Nov")));
    auto plain = [&](const char* mode) {
        return run(QStringLiteral("pandoc"),
                   {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("--track-changes=") + mode,
                    QStringLiteral("-t"), QStringLiteral("plain"), QStringLiteral("--wrap=none"), path})
            .value_or(QString())
            .replace(QChar(0x00A0), QLatin1Char(' '));
    };
    const QString accepted = plain("accept");
    const QString rejected = plain("reject");
    EXPECT_TRUE(accepted.contains(QStringLiteral("Nový dům stál u velké řeky"))) << qPrintable(accepted);
    EXPECT_TRUE(rejected.contains(QStringLiteral("Starý dům stál u řeky"))) << qPrintable(rejected);

    const QString xml = output.filePath(QStringLiteral("document.xml"));
    ExportTestFiles::writeFile(xml, package->part(QStringLiteral("word/document.xml")));
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return;
    EXPECT_TRUE(run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xml}));
}

} // namespace
