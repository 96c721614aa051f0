/*
 * Checks the web export at three depths: the slugs chosen for a list of sheets, the text produced
 * for one sheet, and the files and pictures written to a folder. Sheets are built in memory by one
 * helper, so the expected text can be spelled out in full. The tests that write use temporary
 * folders, export into them and then read the result back from disk. Order matters in the input
 * lists: earlier sheets take the plain name, later ones with the same name get a number, and links
 * between sheets depend on those names. The last test also hands the front matter to a real YAML
 * parser.
 */
#include "ExportTestFiles.h"

#include "export/WebExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixed day is where the expected "date: 2026-03-07" entries come from. The picture base is
// left empty; tests with pictures set it on the returned sheet.
Exporter::WebSheet sheet(const QString& title, const QString& content, const QStringList& tags = {})
{
    return {title, content, QDateTime(QDate(2026, 3, 7), QTime(12, 0)), tags, std::nullopt};
}

// A file that can't be opened reads as an empty string, so a missing export fails the text check
// that follows instead of stopping the test run.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(WebExport, SlugsComeFromTitlesOrSafeFrontMatterAndAreNumberedOnClashes)
{
    // Longer than the limit on a slug: the 100 letters are expected to come back as 80.
    const QString hundred(100, QLatin1Char('a'));
    const QList<Exporter::WebSheet> sheets = {
        sheet(QStringLiteral("Příliš žluťoučký kůň: úpěl!"), QStringLiteral("Text")),
        sheet(QStringLiteral("?!…"), QString()),
        sheet(QStringLiteral("Жизнь"), QString()),
        sheet(hundred, QString()),
        sheet(QStringLiteral("Stejný"), QString()),
        sheet(QStringLiteral("Stejný"), QString()),
        sheet(QStringLiteral("Stejný"), QString()),
        sheet(QStringLiteral("Vlastní"), QStringLiteral("---\nslug: muj-clanek\n---\nText")),
        sheet(QStringLiteral("Jiný"), QStringLiteral("---\nslug: muj-clanek\n---\nText")),
        sheet(QStringLiteral("Ven"), QStringLiteral("---\nslug: \"../x\"\n---\nText")),
        sheet(QStringLiteral("Skrytý"), QStringLiteral("---\nslug: .hidden\n---\nText")),
    };
    // Accents are dropped and runs of other characters become one hyphen. A title that leaves no
    // usable letters, such as "?!…" or the Cyrillic one, falls back to "bez-nazvu", and since both
    // end there the second becomes "bez-nazvu-2". The front matter slugs "../x" and ".hidden" lose
    // their dots and slash and come out as "x" and "hidden".
    EXPECT_EQ(
        Exporter::webSlugs(sheets),
        (QStringList{"prilis-zlutoucky-kun-upel", "bez-nazvu", "bez-nazvu-2", QString(80, QLatin1Char('a')),
                     "stejny", "stejny-2", "stejny-3", "muj-clanek", "jiny-2", "x", "hidden"}));
}

TEST(WebExport, FrontMatterIsCompletedAndTheRepeatedTitleDropped)
{
    const QHash<QString, QString> none;
    struct Row {
        const char* name;
        Exporter::WebSheet sheet;
        QString expected;
    };
    // The first row covers several rules at once: a first-level heading equal to the title goes
    // together with the blank lines after it, and the {>>…<<} remark leaves a single space behind.
    // Missing entries are added around the sheet's own: in the last row the title goes before
    // "categories", date and draft after it. An empty "tags: []" is filled in where it stands,
    // while "categories" prevents a tags entry altogether.
    const QList<Row> rows = {
        {"plain sheet with tags",
         sheet(QStringLiteral("Kapitola"), QStringLiteral("# Kapitola\n\n\nPrvní {>>pozn<<} odstavec."),
               {QStringLiteral("a\"b"), QStringLiteral("c")}),
         QStringLiteral(
             "---\ntitle: \"Kapitola\"\ndate: 2026-03-07\ntags: [\"a\\\"b\", \"c\"]\ndraft: false\n---\n\n"
             "První odstavec.\n")},
        {"second-level heading stays",
         sheet(QStringLiteral("Kapitola"), QStringLiteral("## Kapitola\n\nText")),
         QStringLiteral(
             "---\ntitle: \"Kapitola\"\ndate: 2026-03-07\ndraft: false\n---\n\n## Kapitola\n\nText\n")},
        {"quotes and backslashes in the title",
         sheet(QStringLiteral("Řekl \"ne\" \\ konec"), QStringLiteral("Text")),
         QStringLiteral(
             "---\ntitle: \"Řekl \\\"ne\\\" \\\\ konec\"\ndate: 2026-03-07\ndraft: false\n---\n\nText\n")},
        {"own entries kept, empty tags replaced",
         sheet(QStringLiteral("A"),
               QStringLiteral("---\ntitle: Vlastní\ndate: 2020-01-01\ndraft: true\ntags: []\n---\nText"),
               {QStringLiteral("x"), QStringLiteral("y")}),
         QStringLiteral(
             "---\ntitle: Vlastní\ndate: 2020-01-01\ndraft: true\ntags: [\"x\", \"y\"]\n---\n\nText\n")},
        {"categories keep the tags away",
         sheet(QStringLiteral("A"), QStringLiteral("---\ncategories: [psaní]\n---\nText"),
               {QStringLiteral("x")}),
         QStringLiteral(
             "---\ntitle: \"A\"\ncategories: [psaní]\ndate: 2026-03-07\ndraft: false\n---\n\nText\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Exporter::webText(row.sheet, none), row.expected);
    }
}

TEST(WebExport, WikiLinksPointToTheFirstSheetOfATitle)
{
    QTemporaryDir dir;
    // Two sheets share a title on purpose: they become cil.md and cil-2.md, and both links must
    // choose the first. The link written "  cíl " also shows that case and outer spaces don't
    // matter for finding the sheet, although the shown text keeps them.
    const QList<Exporter::WebSheet> sheets = {
        sheet(QStringLiteral("Cíl"), QStringLiteral("První.")),
        sheet(QStringLiteral("Cíl"), QStringLiteral("Druhý.")),
        sheet(QStringLiteral("Odkazy"), QStringLiteral("Viz [[  cíl ]], [[Cíl|tam]] a [[Nikde]].")),
    };
    Exporter::WebExportCount count;
    // The result converts to false when the export succeeded; the counts and files are worth
    // checking only then.
    ASSERT_FALSE(Exporter::writeForWeb(sheets, dir.path(), &count));
    EXPECT_EQ(count.files, 3);
    EXPECT_EQ(count.images, 0);
    // [[Nikde]] names no sheet, so just its text remains, without a link.
    EXPECT_TRUE(readText(dir.filePath("odkazy.md"))
                    .contains(QStringLiteral("Viz [  cíl ](/cil/), [tam](/cil/) a Nikde.")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("cil-2.md")));
}

// Pictures in ".obrazky" and beside the sheet are copied; two different pictures of one name
// keep both, each link pointing to its own.
TEST(WebExport, PicturesOfTheGroupAreCopiedOnceAndLinkedFromImages)
{
    QTemporaryDir library;
    QTemporaryDir out;
    // The pictures differ in size so that the width read back later tells which source ended up
    // under which name: 4 and 8 for the two "moje foto.png", 6 for "vedle (1).png".
    ExportTestFiles::writeFile(library.filePath("A/.obrazky/moje foto.png"),
                               ExportTestFiles::imageBytes(4, 4));
    ExportTestFiles::writeFile(library.filePath("B/.obrazky/moje foto.png"),
                               ExportTestFiles::imageBytes(8, 8));
    ExportTestFiles::writeFile(library.filePath("A/vedle (1).png"), ExportTestFiles::imageBytes(6, 6));
    Exporter::WebSheet a = sheet(QStringLiteral("A"),
                                 QStringLiteral("![Foto](.obrazky/moje%20foto.png) ![Chybí](.obrazky/nic.png) "
                                                "![Vedle](vedle%20(1).png) ![Znovu](.obrazky/moje%20foto.png)"));
    // The base pairs the sheet's own folder, from which its links are resolved, with the root of
    // the library.
    a.base = Exporter::ImageBase{library.filePath("A"), library.path()};
    Exporter::WebSheet b = sheet(QStringLiteral("B"), QStringLiteral("![Foto](.obrazky/moje%20foto.png)"));
    b.base = Exporter::ImageBase{library.filePath("B"), library.path()};
    // The link begins in the picture folder but climbs three levels from A/.obrazky, which ends
    // one level above the library root.
    Exporter::WebSheet outside =
        sheet(QStringLiteral("C"), QStringLiteral("![x](.obrazky/../../../etc/passwd)"));
    outside.base = Exporter::ImageBase{library.filePath("A"), library.path()};
    Exporter::WebExportCount count;
    ASSERT_FALSE(Exporter::writeForWeb({a, b, outside}, out.path(), &count));
    // Three copies for six links: A's photo is linked twice but copied once, B's photo of the same
    // name is a second file, and "vedle (1).png" is the third. The missing picture and the one
    // outside the library add nothing.
    EXPECT_EQ(count.images, 3);
    EXPECT_EQ(QImage(out.filePath("images/moje foto.png")).width(), 4);
    EXPECT_EQ(QImage(out.filePath("images/vedle (1).png")).width(), 6);
    EXPECT_EQ(QImage(out.filePath("images/moje foto-2.png")).width(), 8);
    // The link to the missing picture stays as written. In the others a space becomes %20 and the
    // parentheses %28 and %29, because a bare closing parenthesis could end the Markdown link
    // early.
    EXPECT_TRUE(readText(out.filePath("a.md"))
                    .contains(QStringLiteral("![Foto](/images/moje%20foto.png) ![Chybí](.obrazky/nic.png) "
                                             "![Vedle](/images/vedle%20%281%29.png) ![Znovu](/images/moje%20foto.png)")));
    EXPECT_TRUE(readText(out.filePath("b.md")).contains(QStringLiteral("![Foto](/images/moje%20foto-2.png)")));
    EXPECT_FALSE(QFileInfo::exists(out.filePath("images/passwd")));
}

TEST(WebExport, EveryFrontMatterParsesAsYamlAndNoSlugWritesOutsideTheFolder)
{
    QTemporaryDir root;
    // The export goes one level below the temporary folder, so a slug that climbed out with ".."
    // would leave its file in root, where the check below looks.
    const QString folder = root.filePath(QStringLiteral("web"));
    QDir().mkpath(folder);
    const QList<Exporter::WebSheet> sheets = {
        sheet(QStringLiteral("Uvozovky \" a \\ zpětné: lomítko"), QStringLiteral("Text"),
              {QStringLiteral("t\"ag")}),
        sheet(QStringLiteral("Ven"), QStringLiteral("---\nslug: ../x\n---\nText")),
        sheet(QStringLiteral("Ven 2"), QStringLiteral("---\nslug: \"..\\\\x\"\n---\nText")),
    };
    // The count is optional; a null pointer is accepted.
    ASSERT_FALSE(Exporter::writeForWeb(sheets, folder, nullptr));
    // The "web" folder itself doesn't count here, since only files are listed.
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files).isEmpty());
    const QStringList written = QDir(folder).entryList({QStringLiteral("*.md")}, QDir::Files);
    EXPECT_EQ(written.size(), 3);
    // The skip comes after the path checks, so those run on machines without Python too.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    for (const QString& name : written) {
        SCOPED_TRACE(name.toStdString());
        QProcess python;
        // The text before the first "---" is empty, so index 1 of the split is the front matter. A
        // parse error or a missing key raises an exception, Python exits with a non-zero code, and
        // its error output becomes the failure message.
        python.start(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, yaml; t = open(sys.argv[1], encoding='utf-8').read(); "
                            "d = yaml.safe_load(t.split('---')[1]); assert 'title' in d and 'draft' in d"),
             QDir(folder).filePath(name)});
        python.waitForFinished(30000);
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }
}

} // namespace
