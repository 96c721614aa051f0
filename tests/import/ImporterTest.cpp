/*
 * Runs the importer on files and folders written to a temporary directory and compares the
 * resulting groups, sheet texts and messages with what is expected. Most tests follow one path:
 * put() writes the sources, Importer::importAll() takes their paths, a target group and the
 * running store, and the test then checks the returned counts and messages. The sheets themselves
 * are looked up afterwards through the same store, and groups as directories on disk. The order in
 * the store matters as much as the content, since binder order and file order have to survive the
 * import. The full-disk test stands apart, because it needs a library on a file system of its own.
 */
#include "import/Importer.h"
#include "export/DocxPackage.h"
#include "import/ImportFixtures.h"
#include "library/LibraryFolders.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "support/LibraryFixture.h"
#include "support/SmallDisk.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps two places apart: the library that LibraryFixture sets up, and `outside`, where the files
// to import are written. A source therefore cannot pass for an imported sheet by merely lying in
// the library.
class ImporterTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // write its sources into a directory that could not be created.
        ASSERT_TRUE(outside.isValid());
        startStore();
    }

    QString source(const QString& relPath) const { return outside.filePath(relPath); }
    // The path may run through folders that do not exist yet, such as "Balíček.rtfd/TXT.rtf"; the
    // tests count on the write to make them. Bytes that contain a NUL have to come as a QByteArray
    // with an explicit length, because a plain literal would end at the NUL.
    void put(const QString& relPath, const QByteArray& bytes) const
    {
        ImportFixtures::write(source(relPath), bytes);
    }

    // The titles of a group's sheets in the library's order.
    QStringList titles(const QString& group) const
    {
        QStringList result;
        // The tests rely on this listing leaving out the sheets of subgroups: "Román" is expected
        // to give three titles although "Román/Část první" holds two more.
        for (const LibrarySheet* sheet : store->orderedSheets(group, false))
            result << sheet->title();
        return result;
    }

    QString contentOf(const QString& group, const QString& title) const
    {
        // The first sheet with the title wins, so this is only of use where titles in the group
        // are unique. Sheets are found by title, not by file name, which is why a document with
        // its own heading is looked up under that heading.
        for (const LibrarySheet* sheet : store->orderedSheets(group, false)) {
            if (sheet->title() == title)
                return sheet->content();
        }
        // A marker instead of an empty string, so that a sheet that was not made cannot be
        // mistaken for one that came in empty.
        return QStringLiteral("<missing>");
    }

    // Looks at the disk instead of asking the store: a group is a directory in the library, and a
    // group that should not have been made must not be left behind as an empty directory either.
    bool isGroup(const QString& group) const { return QFileInfo(path(group)).isDir(); }

    // A Scrivener project with texts in both of Scrivener's places, nested folders, a trash, a
    // research folder, and an id that tries to read a file beside the project.
    QString scrivenerProject() const
    {
        // The binder leads to five sheets: Úvod, Kapitola, Prázdná, Cizí and Postavy. Items with a
        // UUID have their text in Files/Data/<UUID>/content.rtf, the one with a plain ID in
        // Files/Docs/<ID>.rtf. A-3 gets no text file on purpose, and A-4 is a folder without
        // children.
        const QString package = QStringLiteral("Román.scriv");
        put(package + QStringLiteral("/Román.scrivx"), R"(<?xml version="1.0" encoding="UTF-8"?>
<ScrivenerProject>
 <Binder>
  <BinderItem UUID="D-0" Type="DraftFolder"><Title>Rukopis</Title><Children>
   <BinderItem UUID="A-1" Type="Text"><Title>Úvod</Title></BinderItem>
   <BinderItem UUID="A-2" Type="Folder"><Title>Část první</Title><Children>
    <BinderItem ID="7" Type="Text"><Title>Kapitola</Title></BinderItem>
    <BinderItem UUID="A-3" Type="Text"><Title>Prázdná</Title></BinderItem>
   </Children></BinderItem>
   <BinderItem UUID="../../../venku" Type="Text"><Title>Cizí</Title></BinderItem>
   <BinderItem UUID="A-4" Type="Folder"><Title>Prázdná složka</Title></BinderItem>
  </Children></BinderItem>
  <BinderItem UUID="R-0" Type="ResearchFolder"><Title>Výzkum</Title><Children>
   <BinderItem UUID="A-5" Type="Text"><Title>Rešerše</Title></BinderItem></Children></BinderItem>
  <BinderItem UUID="T-0" Type="TrashFolder"><Title>Koš</Title><Children>
   <BinderItem UUID="A-6" Type="Text"><Title>Smazané</Title></BinderItem></Children></BinderItem>
  <BinderItem UUID="A-7" Type="Text"><Title>Postavy</Title></BinderItem>
 </Binder>
</ScrivenerProject>)");
        const QByteArray text = "{\\rtf1\\ansi Text \\'favodu\\par}";
        // In RTF, \'fa is one byte given in hexadecimal, here "ú", so the text reads "Text úvodu".
        // It has no heading, so the sheet has to take its heading from the binder title.
        put(package + QStringLiteral("/Files/Data/A-1/content.rtf"), text);
        // \fs counts half points, so \fs48 is 24 points, and that size is the only sign of a
        // heading here. It has to be read as one and then replaces the binder title: the sheet is
        // expected as "Vlastní nadpis", not "Kapitola".
        put(package + QStringLiteral("/Files/Docs/7.rtf"),
            "{\\rtf1\\ansi {\\fs48 Vlastn\\'ed nadpis}\\par Text kapitoly, ktery je delsi nez nadpis.}");
        // The research and trash items get real texts, so their absence after the import shows
        // that the folders were passed over, not that there was nothing to read.
        put(package + QStringLiteral("/Files/Data/A-5/content.rtf"), text);
        put(package + QStringLiteral("/Files/Data/A-6/content.rtf"), text);
        put(package + QStringLiteral("/Files/Data/A-7/content.rtf"), "{\\rtf1 Jan a Eva}");
        // Where "Files/Data/../../../venku/content.rtf" would lead.
        put(QStringLiteral("venku/content.rtf"), "{\\rtf1 TAJNE}");
        // The project is handed over as its package folder; finding the .scrivx file inside is
        // left to the importer.
        return source(package);
    }

    QTemporaryDir outside{QDir::tempPath() + QStringLiteral("/vellora-import-XXXXXX")};
};

} // namespace

TEST_F(ImporterTest, TextFilesComeInUnchangedInUtf8OrWindows1250AndOthersAreReported)
{
    // The CRLF after "Ahoj" is expected to arrive as a plain LF; line ends are the one thing about
    // a text file that changes.
    put(QStringLiteral("utf8.md"), "Ahoj\r\nsvěte\n");
    // "příliš žluťoučký kůň" in Windows-1250.
    put(QStringLiteral("cesky.txt"), "p\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2");
    // The length is given because the middle byte is NUL. 0x81 can neither start a UTF-8 sequence
    // nor stand for a character in Windows-1250, so both decodings have to fail.
    put(QStringLiteral("binarni.txt"), QByteArray("\x81\x00\x98", 3));
    put(QStringLiteral("obrazek.png"), "\x89PNG");
    // The two bad files stand between and after the good ones, which shows that a failure does not
    // stop the rest and that the messages keep the order of the paths.
    const Importer::Result result =
        Importer::importAll({source(QStringLiteral("utf8.md")), source(QStringLiteral("binarni.txt")),
                             source(QStringLiteral("cesky.txt")), source(QStringLiteral("obrazek.png"))},
                            LibraryFolders::inbox, *store);
    EXPECT_EQ(result.made, 2);
    EXPECT_EQ(result.failures,
              QStringList({QStringLiteral("binarni.txt: Soubor není text v kódování UTF-8 ani Windows-1250."),
                           QStringLiteral("obrazek.png: Nepodporovaný formát.")}));
    // A text file gets no heading added, unlike the rich documents in the next test; its title is
    // simply its first line.
    EXPECT_EQ(contentOf(LibraryFolders::inbox, QStringLiteral("Ahoj")), QStringLiteral("Ahoj\nsvěte\n"));
    EXPECT_EQ(contentOf(LibraryFolders::inbox, QStringLiteral("příliš žluťoučký kůň")),
              QStringLiteral("příliš žluťoučký kůň"));
    // With failures the details list them one per line. Without any they say where to look, naming
    // just the last part of the group's path: "Knihy/Román" gives "Román".
    EXPECT_EQ(Importer::summaryDetails(result.failures, LibraryFolders::inbox),
              QStringLiteral("Některé soubory se nepodařilo načíst:\n") + result.failures.join(u'\n'));
    EXPECT_EQ(Importer::summaryDetails({}, QStringLiteral("Knihy/Román")),
              QStringLiteral("Najdete je ve skupině „Román“ nebo v nové skupině projektu."));
}

TEST_F(ImporterTest, RichDocumentsGetTheirFileNameAsHeadingOnlyWhenTheyHaveNone)
{
    // No heading in the page, so the file name without its extension becomes the heading, and the
    // sheet's title with it.
    put(QStringLiteral("bez nadpisu.html"), "<p>Jen <b>text</b>.</p>");
    put(QStringLiteral("s nadpisem.htm"), "<h1>Vlastní</h1><p>Text delší než nadpis.</p>");
    // A package folder, imported as the document it holds.
    put(QStringLiteral("Balíček.rtfd/TXT.rtf"), "{\\rtf1 Text z RTFD}");
    // Three paths, three sheets: the .rtfd folder counts as one document and lends its own name,
    // not that of the TXT.rtf inside, to the heading.
    const Importer::Result result = Importer::importAll({source(QStringLiteral("bez nadpisu.html")),
                                                         source(QStringLiteral("s nadpisem.htm")),
                                                         source(QStringLiteral("Balíček.rtfd"))},
                                                        QStringLiteral("Knihy"), *store);
    EXPECT_EQ(result.made, 3);
    EXPECT_EQ(contentOf(QStringLiteral("Knihy"), QStringLiteral("Balíček")),
              QStringLiteral("# Balíček\n\nText z RTFD\n"));
    EXPECT_EQ(contentOf(QStringLiteral("Knihy"), QStringLiteral("bez nadpisu")),
              QStringLiteral("# bez nadpisu\n\nJen **text**.\n"));
    EXPECT_EQ(contentOf(QStringLiteral("Knihy"), QStringLiteral("Vlastní")),
              QStringLiteral("# Vlastní\n\nText delší než nadpis.\n"));
}

// The page is given with its length, since it holds a NUL that would otherwise end it early. The
// literal is split after \xEC because a hexadecimal escape takes every hex digit that follows, and
// the "da" of the word would be swallowed.
TEST_F(ImporterTest, AnHtmlPageKeepsALinkAroundABlockWholeAndNoControlCharacters)
{
    // How every page of LibreOffice's help starts, in Windows-1250 and with a NUL and a form
    // feed in its text.
    put(QStringLiteral("napoveda.html"),
        QByteArray(
            "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1250\">"
            "</head><body><a id=\"bm_top\" name=\"top\"><div></div></a>"
            "<a href=\"https://help.libreoffice.org/7.4/cs/\"><p>N\xE1pov\xEC"
            "da LibreOffice 7.4</p></a>"
            "<h1>Styly</h1><p>Prvn\xED\0 odstavec\x0C s textem\x01.</p></body></html>",
            284));
    const Importer::Result result =
        Importer::importAll({source(QStringLiteral("napoveda.html"))}, LibraryFolders::inbox, *store);
    ASSERT_EQ(result.made, 1) << qPrintable(result.failures.join(u'\n'));
    // The empty first anchor leaves no trace, and the second becomes one link around the
    // paragraph's text. The page has a heading, but not at its start, so the file name still goes
    // on top. Control characters vanish without a replacement: "Prvn\xED\0 odstavec" comes out as
    // "První odstavec".
    const QString expected =
        QStringLiteral("# napoveda\n\n[Nápověda LibreOffice 7.4](https://help.libreoffice.org/7.4/cs/)"
                       "\n\n# Styly\n\nPrvní odstavec s textem.\n");
    EXPECT_EQ(contentOf(LibraryFolders::inbox, QStringLiteral("napoveda")), expected);
    // The file is read back as well, because the store's copy in memory could be right while the
    // bytes on disk differ. Whatever the source's encoding was, the sheet is expected there in
    // UTF-8.
    QFile file(path(LibraryFolders::inbox + QStringLiteral("/napoveda.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
}

TEST_F(ImporterTest, AScrivenerProjectBecomesGroupsAndSheetsInBinderOrder)
{
    const QString project = scrivenerProject();
    const Importer::Result first = Importer::importAll({project}, LibraryFolders::inbox, *store);
    EXPECT_TRUE(first.failures.isEmpty()) << first.failures.join(u'\n').toStdString();
    // Research, trash and the folders themselves add nothing to the count, which is of sheets
    // only.
    EXPECT_EQ(first.made, 5);
    // From the inbox the project goes to the root; drafts first, then the other top items.
    EXPECT_EQ(titles(QStringLiteral("Román")),
              QStringList({QStringLiteral("Úvod"), QStringLiteral("Cizí"), QStringLiteral("Postavy")}));
    // "Část první" is a folder without a text of its own, so it becomes just a group; its two
    // children keep their binder order.
    EXPECT_EQ(titles(QStringLiteral("Román/Část první")),
              QStringList({QStringLiteral("Vlastní nadpis"), QStringLiteral("Prázdná")}));
    EXPECT_EQ(contentOf(QStringLiteral("Román"), QStringLiteral("Úvod")),
              QStringLiteral("# Úvod\n\nText úvodu\n"));
    EXPECT_EQ(contentOf(QStringLiteral("Román/Část první"), QStringLiteral("Vlastní nadpis")),
              QStringLiteral("# Vlastní nadpis\n\nText kapitoly, ktery je delsi nez nadpis.\n"));
    // An item whose text file is missing still becomes a sheet with only its heading, and is not
    // reported as a failure.
    EXPECT_EQ(contentOf(QStringLiteral("Román/Část první"), QStringLiteral("Prázdná")),
              QStringLiteral("# Prázdná\n"));
    // An id that is not a plain name reads nothing from outside the project.
    EXPECT_EQ(contentOf(QStringLiteral("Román"), QStringLiteral("Cizí")), QStringLiteral("# Cizí\n"));
    // Groups come into being only for folders that bring sheets, so neither the empty folder nor
    // the skipped research folder leaves a directory.
    EXPECT_FALSE(isGroup(QStringLiteral("Román/Prázdná složka")));
    EXPECT_FALSE(isGroup(QStringLiteral("Román/Výzkum")));

    // A repeated import never merges into the earlier group: it makes all five sheets again under
    // the next free name. Names are compared within the target only, so the import into "Knihy"
    // gets a plain "Román", and the one after it at the root is "Román 3", not "Román 4".
    EXPECT_EQ(Importer::importAll({project}, LibraryFolders::inbox, *store).made, 5);
    EXPECT_EQ(titles(QStringLiteral("Román 2")).size(), 3);
    Importer::importAll({project}, QStringLiteral("Knihy"), *store);
    EXPECT_EQ(titles(QStringLiteral("Knihy/Román")).size(), 3);
    Importer::importAll({project}, LibraryFolders::inbox, *store);
    EXPECT_TRUE(isGroup(QStringLiteral("Román 3")));

    // The file is there only to make the package folder exist; it is the lack of a .scrivx that
    // has to be named.
    put(QStringLiteral("Prázdný.scriv/Files/nic.txt"), "");
    EXPECT_EQ(Importer::importAll({source(QStringLiteral("Prázdný.scriv"))}, LibraryFolders::inbox, *store)
                  .failures,
              QStringList(QStringLiteral("Prázdný.scriv: V projektu chybí soubor .scrivx.")));
}

TEST_F(ImporterTest, UlyssesSheetsBecomeMarkdownLines)
{
    // Covers the cases that need more than copying the text: elements with a start tag but no end
    // tag, attributes that must stay out of the text, a link with a javascript: address, a
    // paragraph of spaces and an attachment.
    const QByteArray content =
        R"(<sheet version="5" app="ulysses"><markup version="1"/><string xml:space="preserve">
<p><tag kind="heading1"># </tag>Nadpis</p>
<p>Text s <element kind="strong" startTag="**">tučným</element> a <element kind="annotation" startTag="{">poznámkou<attribute identifier="text">x</attribute></element>.</p>
<p>Odkaz na <element kind="link" startTag="[" endTag="]">web<attribute identifier="URL">https://example.com</attribute></element> a <element kind="link">zlý<attribute identifier="URL">javascript:alert(1)</attribute></element></p>
<p><tag kind="orderedList">1. </tag>jedna</p>
<p><tag kind="orderedList">2. </tag>dvě</p>
<p><tag kind="blockquote">&gt; </tag>citát</p>
<p><tag kind="unorderedList">- </tag>po citátu</p>
<p>   </p>
<p><element kind="comment">jen komentář</element></p>
<p><attachment type="image">x.png</attachment>Konec <element kind="emph" startTag="*">kurzívou</element> a <element kind="mark" startTag="::" endTag="::">zvýraznění</element></p>
</string></sheet>)";
    const std::optional<XmlNode> document = XmlTree::parse(content);
    ASSERT_TRUE(document);
    // A missing end tag is made up from the kind or start tag, so strong closes with "**". Items
    // of one list stay on adjacent lines, while a change of kind, such as quote to list, puts a
    // blank line between. Only the https address becomes a link; the other keeps just its text.
    // The attachment's file name and the blank paragraph disappear.
    EXPECT_EQ(Importer::ulyssesMarkdown(*document),
              QStringLiteral(
                  "# Nadpis\n\nText s **tučným** a {>>poznámkou<<}.\n\nOdkaz na [web](https://example.com) "
                  "a zlý\n\n1. jedna\n2. dvě\n\n> citát\n\n- po citátu\n\n{>>jen komentář<<}\n\n"
                  "Konec *kurzívou* a ::zvýraznění::\n"));

    // Sheets in file-manager order (numbers by value); a sheet without readable XML is passed over.
    const auto sheet = [](const char* text) {
        // The smallest sheet that still has a title: one paragraph, whose text is what the test
        // looks for.
        return QByteArray("<sheet><string><p>") + text + "</p></string></sheet>";
    };
    put(QStringLiteral("Povídky/List 10.ulysses/Content.xml"), sheet("Desátý"));
    put(QStringLiteral("Povídky/Složka/List 2.ulysses/Content.xml"), sheet("Druhý"));
    put(QStringLiteral("Povídky/List 3.ulysses/Content.xml"), "<nedokončené");
    // A package inside another one's Media folder belongs to that sheet and must not be imported
    // as a sheet itself.
    put(QStringLiteral("Povídky/List 10.ulysses/Media/vnořený.ulysses/Content.xml"), sheet("Nečíst"));
    const Importer::Result result =
        Importer::importAll({source(QStringLiteral("Povídky"))}, QStringLiteral("Knihy"), *store);
    // Four packages are written, but the one with broken XML and the nested one make no sheet, and
    // neither is reported.
    EXPECT_EQ(result.made, 2);
    EXPECT_TRUE(result.failures.isEmpty());
    // Both sheets land in one group, although one lay in "Složka": subfolders of Ulysses sheets
    // are flattened, whereas those of a plain folder become groups, as the next test shows.
    EXPECT_EQ(titles(QStringLiteral("Knihy/Povídky")),
              QStringList({QStringLiteral("Desátý"), QStringLiteral("Druhý")}));
}

TEST_F(ImporterTest, APlainFolderImportsItsDocumentsWithSubFoldersAsGroups)
{
    // Written in the reverse of the expected order, so that sorting by file name (a.txt, then
    // b.md) is what puts "První" before "Druhý".
    put(QStringLiteral("Texty/b.md"), "# Druhý\n");
    put(QStringLiteral("Texty/a.txt"), "První");
    put(QStringLiteral("Texty/obrazek.png"), "\x89PNG");
    put(QStringLiteral("Texty/vadný.txt"), QByteArray("\x81\x00", 2));
    put(QStringLiteral("Texty/Díl 2/c.md"), "Třetí");
    put(QStringLiteral("Texty/Obrázky/d.png"), "\x89PNG");
    put(QStringLiteral("Prázdná/obrazek.png"), "\x89PNG");
    const Importer::Result result = Importer::importAll(
        {source(QStringLiteral("Texty")), source(QStringLiteral("Prázdná"))}, LibraryFolders::inbox, *store);
    // Pictures inside a folder are skipped in silence, while a picture picked directly is a
    // failure. A supported file that cannot be read is still reported, with its path from the
    // chosen folder. A folder with nothing to import gets a single message and no group.
    EXPECT_EQ(result.made, 3);
    EXPECT_EQ(
        result.failures,
        QStringList(
            {QStringLiteral("Texty/vadný.txt: Soubor není text v kódování UTF-8 ani Windows-1250."),
             QStringLiteral("Prázdná: Ve složce nejsou listy Ulyssesu ani jiné podporované soubory.")}));
    EXPECT_EQ(titles(QStringLiteral("Texty")),
              QStringList({QStringLiteral("První"), QStringLiteral("Druhý")}));
    EXPECT_EQ(titles(QStringLiteral("Texty/Díl 2")), QStringList(QStringLiteral("Třetí")));
    EXPECT_FALSE(isGroup(QStringLiteral("Texty/Obrázky")));
    EXPECT_FALSE(isGroup(QStringLiteral("Prázdná")));
}

TEST_F(ImporterTest, AFolderImportNamesAndCountsTheFilesWhoseNamesAreNoUtf8)
{
    // Names from an old Windows disk: Latin-1 "café", Latin-2 "Složka" and "část", and bytes
    // that are no text at all.
    const QByteArray root = QFile::encodeName(outside.path()) + "/Texty";
    // Uses POSIX calls on raw bytes, because a QString path cannot be relied on to carry names
    // that are not valid UTF-8. The ASSERT macros return from the lambda only, which therefore has
    // to return void.
    const auto raw = [&](const QByteArray& relPath, const QByteArray& bytes = "# Text\n") {
        const QByteArray path = root + '/' + relPath;
        // The search begins at the slash right after `root`, so the first directory made is root
        // itself, then each one below it. For "Slo\xbeka/a.md" that is Texty and then
        // Texty/Slo\xbeka. The result of mkdir is ignored, since later files find their
        // directories already there.
        for (qsizetype slash = root.size() - 1; (slash = path.indexOf('/', slash + 1)) > 0;)
            ::mkdir(path.left(slash).constData(), 0700);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0) << relPath.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    };
    raw("ok.md");
    raw("caf\xe9.md");
    raw("\xff\xfe.txt");
    raw("Slo\xbeka/a.md");
    raw("Slo\xbeka/b.txt");
    raw("Slo\xbeka/obr\xe1zek.png");
    raw("D\xc3\xadl/dobr\xc3\xbd.md");
    raw("D\xc3\xadl/\xe8\xc3\xa1st.md");
    raw("D\xc3\xadl/\xff.png");

    const Importer::Result result =
        Importer::importAll({source(QStringLiteral("Texty"))}, LibraryFolders::inbox, *store);

    // Only ok.md and Díl/dobrý.md have names that are valid UTF-8 all the way down.
    EXPECT_EQ(result.made, 2);
    const auto shown = [](const QByteArray& name) { return QString::fromUtf8(name); };
    // Five files but four names: the folder with the bad name appears once, with a slash at its
    // end, and stands for both a.md and b.txt. The two pictures with bad names are not counted, as
    // they would not have been imported anyway. fromUtf8() puts replacement characters for the
    // invalid bytes, the way the message shows them.
    EXPECT_EQ(result.failures,
              QStringList(QStringLiteral("Vynecháno kvůli názvu, který na disku není platný text UTF-8 (5 "
                                         "souborů): %1, %2, %3, %4. Po přejmenování ve správci souborů půjde "
                                         "import zopakovat.")
                              .arg(shown("Texty/D\xc3\xadl/\xe8\xc3\xa1st.md"), shown("Texty/Slo\xbeka/"),
                                   shown("Texty/caf\xe9.md"), shown("Texty/\xff\xfe.txt"))));
    EXPECT_EQ(titles(QStringLiteral("Texty")), QStringList(QStringLiteral("Text")));
    EXPECT_EQ(titles(QStringLiteral("Texty/Díl")), QStringList(QStringLiteral("Text")));

    // A folder that holds nothing else says so too, and a single file counts as one.
    const QByteArray alone = QFile::encodeName(outside.path()) + "/Jen/caf\xe9.md";
    ::mkdir(QFile::encodeName(outside.path() + QStringLiteral("/Jen")).constData(), 0700);
    ::close(::open(alone.constData(), O_WRONLY | O_CREAT, 0600));
    // The message about names takes the place of the one about a folder without supported files,
    // and the word for "file" changes to its singular form.
    EXPECT_EQ(
        Importer::importAll({source(QStringLiteral("Jen"))}, LibraryFolders::inbox, *store).failures,
        QStringList(QStringLiteral("Vynecháno kvůli názvu, který na disku není platný text UTF-8 (1 "
                                   "soubor): %1. Po přejmenování ve správci souborů půjde import zopakovat.")
                        .arg(shown("Jen/caf\xe9.md"))));
}

TEST_F(ImporterTest, DocumentsNestedPastTheLimitAreRefusedOrCutAndTheSummaryNamesTheLimit)
{
    // 300 levels against a limit of 256, so each document is clearly past it. The formats differ
    // in what follows: RTF and Word are refused whole, HTML is cut and still imported.
    put(QStringLiteral("skupiny.rtf"), "{\\rtf1 " + QByteArray("{").repeated(300) + "text}");
    DocxPackage word;
    word.setPart(
        QStringLiteral("word/document.xml"),
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
            QByteArray("<w:x>").repeated(300) + QByteArray("</w:x>").repeated(300) +
            "</w:body></w:document>");
    put(QStringLiteral("prvky.docx"), word.pack().value_or(QByteArray()));
    put(QStringLiteral("stránka.html"), QByteArray("<div>").repeated(300) + "Hluboko");
    const Importer::Result result =
        Importer::importAll({source(QStringLiteral("skupiny.rtf")), source(QStringLiteral("prvky.docx")),
                             source(QStringLiteral("stránka.html"))},
                            LibraryFolders::inbox, *store);
    EXPECT_EQ(result.made, 1);
    const QString refusal =
        QStringLiteral("Dokument je vnořený příliš hluboko: načíst lze nejvýš 256 úrovní vnoření.");
    EXPECT_EQ(result.failures,
              QStringList({QStringLiteral("skupiny.rtf: ") + refusal,
                           QStringLiteral("prvky.docx: Text dokumentu Word nelze přečíst: ") + refusal}));
    EXPECT_EQ(contentOf(LibraryFolders::inbox, QStringLiteral("stránka")),
              QStringLiteral("# stránka\n\nHluboko\n"));
    // 300 nested tags less the 256 allowed leave 44, the number in the message. Their text is
    // kept, so this is an omission and not a failure.
    EXPECT_EQ(result.omissions,
              QStringList(QStringLiteral("stránka.html: nepřeneseno: značky vnořené hlouběji než 256 úrovní "
                                         "(jejich text zůstal) (44)")));
}

TEST_F(ImporterTest, OfficeDocumentsBringTheirNotesAndTablesAndSayWhatTheyLeftOut)
{
    // The path stops at the dot, so that the three formats of the same document differ only in the
    // extension added below.
    const QString data = QStringLiteral(VELLORA_TEST_DATA "/import/poznamky.");
    // A Word file with a picture and a comment beside the text.
    put(QStringLiteral("s obrázkem.html"), "<p>Text <img src=\"a.png\"> a <img src=\"b.png\"></p>");
    const Importer::Result result =
        Importer::importAll({data + QStringLiteral("docx"), data + QStringLiteral("odt"),
                             data + QStringLiteral("rtf"), source(QStringLiteral("s obrázkem.html"))},
                            QStringLiteral("Knihy"), *store);
    EXPECT_EQ(result.made, 4);
    EXPECT_TRUE(result.failures.isEmpty()) << result.failures.join(u'\n').toStdString();
    // The same checks apply to all three formats, which shows that they end up as the same
    // Markdown. The pipe within "pán | správce" has to be escaped, or it would start another table
    // cell.
    for (const LibrarySheet* sheet : store->orderedSheets(QStringLiteral("Knihy"), false)) {
        if (sheet->title() != QLatin1String("Kapitola první"))
            continue;
        EXPECT_TRUE(sheet->content().contains(QStringLiteral(
            "| Jméno | Rok | Úloha |\n| --- | --- | --- |\n| Vilém | 1350 | pán \\| správce |\n")));
        EXPECT_TRUE(sheet->content().contains(QStringLiteral("[^1]: Podle kroniky z roku **1348**.\n\n"
                                                             "[^2]: Dnes Ploučnice.\n")));
    }
    // The loop above would also pass if it met no such sheet at all; this count makes sure that it
    // checked three.
    EXPECT_EQ(titles(QStringLiteral("Knihy")).count(QStringLiteral("Kapitola první")), 3);
    // One line for each document, with the pictures counted: two img tags give "(2)". The three
    // office documents must add no line.
    EXPECT_EQ(result.omissions, QStringList(QStringLiteral("s obrázkem.html: nepřeneseno: obrázky (2)")));
    EXPECT_EQ(Importer::summaryDetails(result.failures, QStringLiteral("Knihy"), result.omissions),
              QStringLiteral("Najdete je ve skupině „Knihy“ nebo v nové skupině projektu.\n\n"
                             "Co se do listů nepřeneslo:\ns obrázkem.html: nepřeneseno: obrázky (2)"));
}

TEST(ImporterFullDiskTest, AnImportOntoAFullDiskNamesEveryFileItCouldNotMakeAndWhy)
{
    // The library on a small tmpfs of its own, filled up. Mounting needs root, which the
    // developers' machines and CI have; elsewhere the test is skipped.
    QTemporaryDir library(QDir::tempPath() + QStringLiteral("/vellora-import-full-XXXXXX"));
    // The sources lie outside the small disk, so they can still be written and read when the
    // library has no room.
    QTemporaryDir outside;
    ASSERT_TRUE(library.isValid() && outside.isValid());
    // Declared after `library`, so it is destroyed first, before the directory it is mounted on is
    // removed.
    SmallDisk disk;
    if (const std::string why = disk.mount(library.path(), "256k"); !why.empty())
        GTEST_SKIP() << why;
    // These folders have to be made after mounting, or the mount would hide them, and before the
    // disk is filled, when there is still room.
    ASSERT_TRUE(QDir(library.path()).mkpath(QStringLiteral(".vellora")));
    ASSERT_TRUE(QDir(library.path()).mkpath(LibraryFolders::inbox));
    {
        // The inner block ends the store's life before the disk and the directories below it go
        // away.
        LibraryStore store(library.path());
        store.start();
        const QStringList files = {outside.filePath(QStringLiteral("první.md")),
                                   outside.filePath(QStringLiteral("druhý.html"))};
        for (const QString& path : files)
            ImportFixtures::write(path, "<p>" + QByteArray(8000, 'a') + "</p>");
        // Filling comes last before the import: the store has started by then, so running out of
        // space hits the import and not the start.
        ASSERT_TRUE(SmallDisk::fill(library.filePath(QStringLiteral("filler.bin"))));
        const Importer::Result result = Importer::importAll(files, LibraryFolders::inbox, store);
        EXPECT_EQ(result.made, 0);
        ASSERT_EQ(result.failures.size(), 2);
        EXPECT_TRUE(result.failures.at(0).startsWith(QStringLiteral("první.md: ")))
            << result.failures.at(0).toStdString();
        EXPECT_TRUE(result.failures.at(1).startsWith(QStringLiteral("druhý.html: ")))
            << result.failures.at(1).toStdString();
        // Something must follow the file name. For "první.md: " the separator is at 8 and the size
        // is 10, and 10 is not greater than 8 + 2, so an empty reason fails the check.
        for (const QString& failure : result.failures)
            EXPECT_GT(failure.size(), failure.indexOf(QStringLiteral(": ")) + 2) << failure.toStdString();
    }
}
