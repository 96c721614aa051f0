/*
 * Feeds the document readers, the Word review reader and the EPUB validator with documents nested
 * far too deep, and checks that each stops at the limit without using much memory. Helpers build
 * the bytes: nested() makes the levels, and word(), openDocument() and epub() wrap them in a
 * package that is otherwise plain. Another set of helpers turns a reader's answer into one yes or
 * no, so that a single table can drive all formats. Each row is built, written to a file, read
 * under measurement and removed again. A second test approaches the limit from below, so that it
 * cannot become stricter unnoticed.
 */
#include "export/DocxPackage.h"
#include "export/EpubValidator.h"
#include "import/AttributedMarkdown.h"
#include "import/ImportFixtures.h"
#include "import/Importer.h"
#include "import/NestingLimit.h"
#include "import/RichDocumentReader.h"
#include "review/DocxReview.h"
#include "support/PeakMemory.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Passed along with every measured call. The LL suffix matters: 3 * 1024 * 1024 * 1024 is
// 3,221,225,472, which does not fit in a 32-bit int.
constexpr qint64 addressSpace = 3LL * 1024 * 1024 * 1024;
// What the packages' parts may unpack to is 64 MB: the crafted ones stay well below.
constexpr qsizetype partBudget = 40 * 1024 * 1024;

// `open` nested `depth` times around `inner`, each closed by `close` (left open when empty); by
// default as deep as the part's budget allows, millions of levels.
QByteArray nested(const QByteArray& open, const QByteArray& inner, const QByteArray& close, int depth = 0)
{
    // For "<div>" and "</div>" this is 41,943,040 / 11, or 3,813,003 levels. With an empty `close`
    // the whole budget goes to opening tags, 8,388,608 of "<div>". The two must not both be empty,
    // as their sizes are the divisor.
    if (depth == 0)
        depth = int(partBudget / (open.size() + close.size()));
    return open.repeated(depth) + inner + close.repeated(depth);
}

// A ZIP package of the parts. The packer checks its XML, which a crafted part must pass by:
// such a part goes in under another name of the same length and is renamed in the bytes.
QByteArray package(const QList<std::pair<QString, QByteArray>>& parts, bool storedMimetype = false)
{
    DocxPackage zip;
    // The names have to keep their length because a ZIP records name lengths and offsets. Each
    // name stands in the archive twice, before the part's data and in the central directory, and
    // the replacements below reach both.
    for (const auto& [name, bytes] : parts)
        zip.setPart(QString(name).replace(QLatin1String(".xhtml"), QLatin1String(".xhtm_"))
                        .replace(QLatin1String(".xml"), QLatin1String(".xm_")),
                    bytes);
    if (storedMimetype)
        zip.setStored(QStringLiteral("mimetype"));
    // A failed pack gives empty bytes, which the test on the rows checks for before it writes the
    // file.
    QByteArray bytes = zip.pack(nullptr, 9).value_or(QByteArray());
    bytes.replace(".xhtm_", ".xhtml");
    bytes.replace(".xm_", ".xml");
    return bytes;
}

// The document and its body already take two levels before whatever `body` adds.
QByteArray word(const QByteArray& body)
{
    return package({{QStringLiteral("word/document.xml"),
                     R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
                         body + "</w:body></w:document>"}});
}

QByteArray openDocument(const QByteArray& text)
{
    return package({{QStringLiteral("content.xml"),
                     R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)" +
                         text + "</office:text></office:body></office:document-content>"}});
}

// A small but whole book, so that the validator gets as far as the chapter: the container leads to
// the OPF, which lists the navigation page and the chapter. Only kapitola.xhtml carries `body`,
// and validationNamesTheLimit() looks for that name. The mimetype part comes first and is stored
// uncompressed, as EPUB requires.
QByteArray epub(const QByteArray& body)
{
    const QByteArray opf = R"(<?xml version="1.0" encoding="UTF-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id"><metadata
 xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:identifier id="id">x</dc:identifier><dc:title>T</dc:title>
<dc:language>cs</dc:language><meta property="dcterms:modified">2026-01-01T00:00:00Z</meta></metadata>
<manifest><item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>
<item id="c1" href="kapitola.xhtml" media-type="application/xhtml+xml"/></manifest>
<spine><itemref idref="c1"/></spine></package>)";
    const QByteArray page = R"(<html xmlns="http://www.w3.org/1999/xhtml"><head><title>T</title></head><body>)";
    return package({{QStringLiteral("mimetype"), "application/epub+zip"},
                    {QStringLiteral("META-INF/container.xml"),
                     R"(<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>
<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>)"},
                    {QStringLiteral("OEBPS/content.opf"), opf},
                    {QStringLiteral("OEBPS/nav.xhtml"), page + "<nav/></body></html>"},
                    {QStringLiteral("OEBPS/kapitola.xhtml"), page + body + "</body></html>"}},
                   true);
}

bool refusedWithTheLimit(const QString& error)
{
    // Readers may put their own words before the refusal, as Word import does, so the sentence has
    // to be either the whole error or what follows the last ": ".
    return error == NestingLimit::refusal() || error.endsWith(QStringLiteral(": ") + NestingLimit::refusal());
}

// Imported, or refused with the sentence that names the limit.
bool importRefused(const QString& path)
{
    QString error;
    // Failing to read is not enough: a complaint about broken XML, for example, gives false and so
    // fails the row.
    return !RichDocumentReader::read(path, &error) && refusedWithTheLimit(error);
}

// Imported with its text, the summary naming the limit past which tags were left out.
bool htmlImportedWithItsText(const QString& path)
{
    const std::optional<AttributedText> text = RichDocumentReader::read(path);
    // All three have to hold: the page was read, its innermost word survived, and the summary of
    // omissions mentions the limit. A reader that dropped the text together with the deep tags
    // would fail at the second.
    return text && AttributedMarkdown::convert(*text).contains(QStringLiteral("hluboko")) &&
           Importer::omitted(*text).contains(QString::number(NestingLimit::maxDepth));
}

bool reviewRefused(const QString& path)
{
    QString error;
    return !DocxReview::read(path, &error) && refusedWithTheLimit(error);
}

bool validationNamesTheLimit(const QString& path)
{
    const QStringList problems = EpubValidator::validate(path);
    // One matching problem is enough, since the validator may list others. It must name the
    // chapter as well as the limit, so a complaint about another part does not count.
    return std::any_of(problems.cbegin(), problems.cend(), [](const QString& problem) {
        return problem.startsWith(QStringLiteral("kapitola.xhtml: ")) && refusedWithTheLimit(problem);
    });
}

} // namespace

TEST(ReaderNestingTest, EveryReaderRefusesOrCutsNestingPastTheLimitInBoundedMemory)
{
    // `bytes` is a function so that each document is built only when its row comes up; otherwise
    // all the big buffers would be in memory together. `outcome` returns true when the reader
    // behaved as the row expects.
    struct Row {
        const char* name;
        const char* fileName;
        std::function<QByteArray()> bytes;
        std::function<bool(const QString&)> outcome;
    };
    const QByteArray text = "<w:p><w:r><w:t>hluboko</w:t></w:r></w:p>";
    const QByteArray odfText = "<text:p>hluboko</text:p>";
    const QByteArray reviewText = "<w:p><w:r><w:t>hluboko</w:t></w:r></w:p>";
    // Six readers, each with elements it knows, elements it does not know, and elements never
    // closed. The last kind reaches the end of the input with every level still open, so a reader
    // that acts only on closing tags would not notice the depth.
    const QList<Row> rows = {
        {"Word, known elements", "hluboko.docx",
         [&] { return word(nested("<w:customXml>", text, "</w:customXml>")); }, importRefused},
        {"Word, unknown elements", "neznámé.docx", [&] { return word(nested("<w:x>", text, "</w:x>")); },
         importRefused},
        {"Word, unclosed elements", "neuzavřené.docx", [&] { return word(nested("<w:customXml>", text, {})); },
         importRefused},
        {"OpenDocument, known elements", "hluboko.odt",
         [&] { return openDocument(nested("<text:section>", odfText, "</text:section>")); }, importRefused},
        {"OpenDocument, unknown elements", "neznámé.odt",
         [&] { return openDocument(nested("<text:x>", odfText, "</text:x>")); }, importRefused},
        {"OpenDocument, unclosed elements", "neuzavřené.odt",
         [&] { return openDocument(nested("<text:section>", odfText, {})); }, importRefused},
        {"RTF, known groups", "hluboko.rtf", [] { return "{\\rtf1 " + nested("{\\b ", "hluboko", "}") + "}"; },
         importRefused},
        {"RTF, unknown destinations", "neznámé.rtf",
         [] { return "{\\rtf1 " + nested("{\\*\\x ", "hluboko", "}") + "}"; }, importRefused},
        {"RTF, unclosed groups", "neuzavřené.rtf",
         [] { return "{\\rtf1 " + QByteArray(16'000'000, '{') + "hluboko"; }, importRefused},
        // Qt's HTML reader takes time for every tag and each one around it: fewer levels here.
        {"HTML, known elements", "hluboko.html",
         [] { return nested("<div>", "hluboko", "</div>", 200'000); }, htmlImportedWithItsText},
        {"HTML, unknown elements", "neznámé.html",
         [] { return nested("<x-y>", "hluboko", "</x-y>", 200'000); }, htmlImportedWithItsText},
        {"HTML, unclosed elements", "neuzavřené.html", [] { return nested("<span>", "hluboko", {}, 200'000); },
         htmlImportedWithItsText},
        {"review, known elements", "revize.docx",
         [&] { return word(nested("<w:ins w:author=\"A\">", reviewText, "</w:ins>")); }, reviewRefused},
        {"review, unknown elements", "revize-neznámé.docx",
         [&] { return word(nested("<w:x>", reviewText, "</w:x>")); }, reviewRefused},
        {"review, unclosed elements", "revize-neuzavřené.docx",
         [&] { return word(nested("<w:ins>", reviewText, {})); }, reviewRefused},
        {"EPUB validation, known elements", "kniha.epub",
         [] { return epub(nested("<div>", "hluboko", "</div>")); }, validationNamesTheLimit},
        {"EPUB validation, unknown elements", "neznámé.epub",
         [] { return epub(nested("<x>", "hluboko", "</x>")); }, validationNamesTheLimit},
        {"EPUB validation, unclosed elements", "neuzavřené.epub", [] { return epub(nested("<div>", "hluboko", {})); },
         validationNamesTheLimit},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromUtf8(row.fileName));
        // Built and written before the measurement starts, so that the memory for making the
        // document is not charged to the reader.
        const QByteArray bytes = row.bytes();
        ASSERT_FALSE(bytes.isEmpty());
        ImportFixtures::write(path, bytes);
        const double growth = PeakMemory::childGrowthMegabytes([&] { return row.outcome(path); }, addressSpace);
        std::cout << row.name << ": " << bytes.size() / 1024 << " kB, peak memory +" << growth << " MB\n";
        // A negative number stands for an outcome that was not true or a call that did not finish;
        // both fail here. These are EXPECT checks, so the remaining rows still run.
        EXPECT_GE(growth, 0) << "neither read nor refused with the limit, or the reader ran out of memory";
        EXPECT_LT(growth, 600);
        // The RTF and HTML files are not compressed and take tens of megabytes or less each;
        // removing them here keeps them from piling up until the directory goes.
        QFile::remove(path);
    }
}

TEST(ReaderNestingTest, DocumentsNestedJustWithinTheLimitAreRead)
{
    // The document and its body, the paragraph, the run and its text take 5 of the levels.
    const int within = NestingLimit::maxDepth - 5;
    QString error;
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("v.docx"));
    ImportFixtures::write(docx, word(nested("<w:customXml>", "<w:p><w:r><w:t>hluboko</w:t></w:r></w:p>",
                                            "</w:customXml>", within)));
    const std::optional<AttributedText> text = RichDocumentReader::read(docx, &error);
    ASSERT_TRUE(text) << error.toStdString();
    EXPECT_EQ(text->text(), QStringLiteral("hluboko"));
    // The review reader gets the same file, so both ways of reading Word have to agree on what is
    // still allowed.
    EXPECT_TRUE(DocxReview::read(docx, &error)) << error.toStdString();

    const QString rtf = dir.filePath(QStringLiteral("v.rtf"));
    // The outer {\rtf1 group is a level too, so one less than the limit fits inside it.
    ImportFixtures::write(rtf, "{\\rtf1 " + nested("{\\b ", "hluboko", "}", NestingLimit::maxDepth - 1) + "}");
    const std::optional<AttributedText> rich = RichDocumentReader::read(rtf, &error);
    ASSERT_TRUE(rich) << error.toStdString();
    EXPECT_EQ(rich->text(), QStringLiteral("hluboko"));
    // One more group, 257 levels with the outer one, has to be refused. Together with the read
    // above this pins the limit for RTF to the exact level.
    ImportFixtures::write(rtf, "{\\rtf1 " + nested("{\\b ", "hluboko", "}", NestingLimit::maxDepth) + "}");
    EXPECT_FALSE(RichDocumentReader::read(rtf, &error));
}
