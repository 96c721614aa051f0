/*
 * Checks which files under a library folder count as sheets and what the scanner reads from them.
 * Each test builds a real folder tree, scans it whole or asks for one path, and compares the
 * records, which are keyed by relative path. Several tests use one scanner for more than one scan,
 * because it keeps what it has read and must still notice changes. The later tests cover decoding
 * at piece boundaries, a named pipe and the stamp that goes with a text.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "library/FolderScanner.h"
#include "platform/FileStamp.h"

#include <QThread>

namespace {

// The library is a subfolder of one temporary folder, and a second temporary folder holds the
// targets of links that lead out of it.
struct FolderScannerTest : ::testing::Test {
    QTemporaryDir dir;
    QTemporaryDir outside;
    QString root;

    void SetUp() override
    {
        // Fixes the default locale, so the order of groups does not depend on the language
        // settings of the machine.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        root = dir.filePath("Vellora");
        QDir().mkpath(root);
    }
    // Makes the parent folders as needed and replaces a file that is already there. A failed
    // assertion in here leaves only this helper; the test itself goes on.
    void write(const QString& relPath, const QByteArray& bytes = "# Text\n")
    {
        const QString path = QDir(root).filePath(relPath);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Sorts by character code, not by Czech rules, so the expected lists put ".Koš" first and
    // capitals before small letters: "Poznámka.MD", "Román/01.md", "a.markdown".
    QStringList sheetPaths(const ScanResult& r) const
    {
        QStringList paths = r.sheets.keys();
        paths.sort();
        return paths;
    }
};

// Left out are hidden files and folders, other extensions, folders inside ".Koš", files that are
// not UTF-8 and everything behind a link. Sheets lying directly in ".Koš" are found, yet ".Koš" is
// not listed as a group.
TEST_F(FolderScannerTest, FindsSheetsByTheFolderRules)
{
    for (const QString path : {"Poznámka.MD", "a.markdown", "b.txt", "c.rtf", ".skryty.md", ".vellora/x.md",
                               ".Koš/z.md", ".Koš/Stará skupina/y.md", "Román/.skryta/w.md", "Román/01.md"})
        write(path);
    write("spatne.md", "\xff\xfe neplatné UTF-8");
    // The link is made before its target, which is written just below. By the time of the scan it
    // leads to a readable file, so it is left out for being a link and not for being broken.
    QFile::link(outside.filePath("venku.md"), QDir(root).filePath("odkaz.md"));
    QFile f(outside.filePath("venku.md"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("venku");
    f.close();
    QFile::link(outside.path(), QDir(root).filePath("Odkaz ven"));
    // This link leads back to the root: a scan that followed it would go round through
    // "Román/smyčka/Román" and on.
    QFile::link(root, QDir(root).filePath("Román/smyčka"));

    FolderScanner scanner(root);
    const ScanResult result = scanner.scan();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(sheetPaths(result),
              (QStringList{".Koš/z.md", "Poznámka.MD", "Román/01.md", "a.markdown", "b.txt"}));
    EXPECT_EQ(result.groupPaths, (QStringList{"Román"}));
    EXPECT_EQ(result.sheets.value("b.txt").text, "# Text\n");
}

TEST_F(FolderScannerTest, GroupsSortInboxFirstThenByNumbersAndCzechLetters)
{
    // The expected order shows four rules: "Doručené" comes first with its subgroup, letter case
    // is ignored ("abc" before "Hrad"), the Czech "ch" sorts after "h", and numbers go by value,
    // so 2 comes before 10.
    const QStringList paths = {"Román",       "Doručené/Nápady", "abc",   "Doručené",
                               "Kapitola 10", "Kapitola 2",      "Chata", "Hrad"};
    for (const QString& p : paths)
        QDir().mkpath(QDir(root).filePath(p));
    EXPECT_EQ(FolderScanner(root).scan().groupPaths,
              (QStringList{"Doručené", "Doručené/Nápady", "abc", "Hrad", "Chata", "Kapitola 2", "Kapitola 10",
                           "Román"}));
}

TEST_F(FolderScannerTest, RescanSeesChangedAndVanishedFiles)
{
    write("a.md", "první");
    write("b.md", "druhý");
    FolderScanner scanner(root);
    EXPECT_EQ(scanner.scan().sheets.size(), 2);

    // The same scanner goes over the folder again. The new text also differs in size, 15 bytes
    // against 6, so the files differ even if both writes fall into one tick of the clock.
    write("a.md", "změněný text");
    QFile::remove(QDir(root).filePath("b.md"));
    const ScanResult again = scanner.scan();
    EXPECT_EQ(sheetPaths(again), QStringList{"a.md"});
    EXPECT_EQ(again.sheets.value("a.md").text, "změněný text");
}

TEST_F(FolderScannerTest, ConflictCopiesFlagTheirSheetAndTagsAreRead)
{
    // The copy beside its sheet is not listed and only sets the sheet's conflict flag. The copy
    // whose sheet does not exist is listed as a sheet of its own and without the flag, so its text
    // is not lost from sight.
    write("Román/Kapitola.md", "moje");
    write("Román/Kapitola.sync-conflict-20240301-093000-ABCDEFG.md", "jejich");
    write("Osamělá (conflicted copy 2024-03-01 093000).md", "jediný text");
    // Tags are read from an extended attribute of the file, as a comma-separated list. This needs
    // the setfattr tool and a temporary folder whose file system takes user attributes.
    ASSERT_EQ(QProcess::execute("setfattr", {"-n", "user.xdg.tags", "-v", "Kniha,Esej",
                                             QDir(root).filePath("Román/Kapitola.md")}),
              0);

    const ScanResult result = FolderScanner(root).scan();
    EXPECT_EQ(sheetPaths(result),
              (QStringList{"Osamělá (conflicted copy 2024-03-01 093000).md", "Román/Kapitola.md"}));
    EXPECT_TRUE(result.sheets.value("Román/Kapitola.md").conflict);
    EXPECT_EQ(result.sheets.value("Román/Kapitola.md").tags, (QStringList{"Kniha", "Esej"}));
    EXPECT_FALSE(result.sheets.value("Osamělá (conflicted copy 2024-03-01 093000).md").conflict);
}

// Reading one path must follow the same rules as the walk; otherwise a sheet could be opened that
// the next scan does not list.
TEST_F(FolderScannerTest, OneSheetIsReadOnlyWhereAScanWouldReadIt)
{
    for (const QString path : {"Román/01.md", ".Koš/z.md", ".skryty.md", ".vellora/x.md", ".Koš/Stará/y.md",
                               "Román/.skryta/w.md", "c.rtf", "Kapitola.sync-conflict-20240301-093000-ABCDEFG.md"})
        write(path);
    QFile f(outside.filePath("venku.md"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("venku");
    f.close();
    QFile::link(outside.filePath("venku.md"), QDir(root).filePath("odkaz.md"));
    QFile::link(QDir(root).filePath("Román"), QDir(root).filePath("Zkratka"));
    const QString up = QStringLiteral("../") + QDir(outside.path()).dirName() + QStringLiteral("/venku.md");

    const QDateTime now = QDateTime::currentDateTime();
    for (const QString path : {"Román/01.md", ".Koš/z.md"}) {
        const ScanResult one = FolderScanner(root).scanOne(path, now);
        EXPECT_TRUE(one.ok) << path.toStdString();
        EXPECT_EQ(sheetPaths(one), QStringList{path});
        EXPECT_EQ(one.sheets.value(path).text, "# Text\n");
        EXPECT_EQ(one.sheets.value(path).title, "Text");
    }
    // Besides what a walk would skip, this refuses a real sheet reached through a linked folder, a
    // missing file, and paths that are empty, absolute or have a doubled slash. The last two would
    // give one file a second key.
    for (const QString path : {".skryty.md", ".vellora/x.md", ".Koš/Stará/y.md", "Román/.skryta/w.md", "c.rtf",
                               "Kapitola.sync-conflict-20240301-093000-ABCDEFG.md", "odkaz.md", "Zkratka/01.md",
                               "chybí.md", "", "/Román/01.md", "Román//01.md"}) {
        const ScanResult one = FolderScanner(root).scanOne(path, now);
        EXPECT_FALSE(one.ok) << path.toStdString();
        EXPECT_TRUE(one.sheets.isEmpty()) << path.toStdString();
    }
    EXPECT_FALSE(FolderScanner(root).scanOne(up, now).ok);
}

// The files are read on several threads: each record must still be its own file's, and a
// rescan must keep what it read of the unchanged ones.
TEST_F(FolderScannerTest, ManyFilesEachKeepTheirOwnTextAndTitle)
{
    constexpr int count = 300;
    // Sheet i goes into group i % 7 and carries its own number in title and text, so a record
    // mixed up between threads shows at once.
    for (int i = 0; i < count; ++i)
        write(QStringLiteral("Skupina %1/List %2.md").arg(i % 7).arg(i),
              QStringLiteral("# Název %1\n\ntext %1").arg(i).toUtf8());
    FolderScanner scanner(root);
    for (int round = 0; round < 2; ++round) {
        // The second round rewrites only sheet 3, which lies in group 3 because 3 % 7 = 3. The
        // other 299 must come back the same from the scanner that has already read them.
        if (round == 1)
            write("Skupina 3/List 3.md", "# Nový název\n");
        const ScanResult result = scanner.scan();
        ASSERT_EQ(result.sheets.size(), count);
        for (int i = 0; i < count; ++i) {
            // A path missing from the result gives an empty record here, which then fails the
            // comparisons below.
            const ScanRecord record =
                result.sheets.value(QStringLiteral("Skupina %1/List %2.md").arg(i % 7).arg(i));
            const bool changed = round == 1 && i == 3;
            EXPECT_EQ(record.text, changed ? QStringLiteral("# Nový název\n")
                                           : QStringLiteral("# Název %1\n\ntext %1").arg(i));
            EXPECT_EQ(record.title,
                      changed ? QStringLiteral("Nový název") : QStringLiteral("Název %1").arg(i));
            EXPECT_TRUE(record.modified.isValid() && record.created.isValid());
            EXPECT_EQ(record.modifiedMs, record.modified.toMSecsSinceEpoch());
            EXPECT_FALSE(record.hasCarriageReturn);
        }
    }
}

// A library opens with the sheet shown first read alone, then walked whole by the same
// scanner: the walk takes that sheet's text as read, one copy of a sheet that may be hundreds
// of megabytes, unless the file changed in between.
TEST_F(FolderScannerTest, AScanAfterReadingOneSheetTakesItsTextUnlessTheFileChanged)
{
    write("Román/Kapitola.md", "# Kapitola\n\nDlouhý text.\n");
    write("Román/Další.md", "# Další\n");
    for (const bool changed : {false, true}) {
        // Each pass gets a new scanner, so the only text it can already hold is the one read by
        // scanOne below.
        FolderScanner scanner(root);
        const QDateTime now = QDateTime::currentDateTime();
        const ScanResult first = scanner.scanOne("Román/Kapitola.md", now);
        ASSERT_TRUE(first.ok);
        const QString read = first.sheets.value("Román/Kapitola.md").text;
        if (changed) {
            QThread::msleep(20); // past the coarse clock's tick, so that the times differ
            write("Román/Kapitola.md", "# Kapitola\n\nJiný text.\n");
        }
        const ScanResult whole = scanner.scan(now);
        ASSERT_EQ(sheetPaths(whole), (QStringList{"Román/Další.md", "Román/Kapitola.md"}));
        const QString walked = whole.sheets.value("Román/Kapitola.md").text;
        if (changed) {
            EXPECT_EQ(walked, "# Kapitola\n\nJiný text.\n");
        } else {
            EXPECT_EQ(walked, read);
            // Equal text would also come from reading the file twice. The same data pointer proves
            // that both strings share one buffer.
            EXPECT_EQ(walked.constData(), read.constData()) << "a second copy of the text";
        }
    }
}

TEST_F(FolderScannerTest, MissingRootIsNotAnEmptyLibrary)
{
    // Without this flag a caller could not tell a folder that is gone from a library whose sheets
    // were all deleted.
    EXPECT_FALSE(FolderScanner(dir.filePath("nic")).scan().ok);
}

} // namespace

namespace {

// Large files are read a piece at a time: each case puts what is delicate right where a piece
// of 1 MiB ends, and the text must be the whole file's strict UTF-8 decoding all the same.
TEST_F(FolderScannerTest, AFileReadsAsItsWholeDecoding)
{
    constexpr int piece = 1 << 20;
    // One byte short of a piece, so the next byte appended is the last of the first piece. "č"
    // takes two bytes and is split one and one; after filler.left(piece - 2) the four bytes of the
    // emoji are split two and two.
    const QByteArray filler(piece - 1, 'a');
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> text; // nothing: the file is no sheet
    };
    // In the byte order mark case, 3 bytes and piece - 3 letters fill the first piece exactly, so
    // the second mark opens the next piece. A decoder started afresh for each piece would drop it.
    // The bytes ED A0 80 would stand for the surrogate U+D800, which strict UTF-8 does not allow.
    const Case cases[] = {
        {"a letter of two bytes across the cut", filler + "č" + "konec",
         QString::fromLatin1(filler) + QStringLiteral("čkonec")},
        {"a character of four bytes across the cut", filler.left(piece - 2) + "😀" + "x",
         QString::fromLatin1(filler.left(piece - 2)) + QStringLiteral("😀x")},
        {"a byte order mark at the start is dropped, one later kept", bom + filler.left(piece - 3) + bom + "b",
         QString::fromLatin1(filler.left(piece - 3)) + QChar(0xFEFF) + QStringLiteral("b")},
        {"a sequence cut off at the end", filler + "a" + QByteArray("\xC4"), std::nullopt},
        {"an invalid byte in the second piece", filler + "ab\xFF", std::nullopt},
        {"two pieces exactly", filler + "a" + filler + "a", QString::fromLatin1(filler + "a" + filler + "a")},
        // A file that fits one piece is decoded whole.
        {"a small file: letters of two and four bytes after a byte order mark",
         "\xEF\xBB\xBF" "č" "\xF0\x9F\x98\x80" "x", QStringLiteral("č😀x")},
        {"a small file: empty", QByteArray(), QString()},
        {"a small file: an invalid byte", "ab\xFF", std::nullopt},
        {"a small file: a sequence cut off at the end", "a\xC4", std::nullopt},
        {"a small file: a surrogate written as UTF-8", "a\xED\xA0\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, and the new scanner below has no earlier text it
        // could fall back on.
        write(QStringLiteral("velký.md"), c.bytes);
        FolderScanner scanner(root);
        const ScanResult result = scanner.scan();
        ASSERT_TRUE(result.ok);
        if (c.text) {
            ASSERT_TRUE(result.sheets.contains(QStringLiteral("velký.md")));
            // Compared inside EXPECT_TRUE, so a failure does not print two strings of a million
            // characters.
            EXPECT_TRUE(result.sheets.value(QStringLiteral("velký.md")).text == *c.text);
        } else {
            EXPECT_FALSE(result.sheets.contains(QStringLiteral("velký.md")));
        }
    }
}

// A sheet is opened before it is looked at; what only bears a sheet's name must not hold the
// scan, the first or a later one.
TEST_F(FolderScannerTest, ANamedPipeUnderASheetsNameHoldsNoScan)
{
    write(QStringLiteral("Kapitola.md"), "# Kapitola\n");
    // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody does
    // here, so a plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(root).filePath(QStringLiteral("Roura.md"))).constData(), 0600), 0);
    FolderScanner scanner(root);
    // The second round uses the same scanner, which by then has seen the folder once and may take
    // another path through its code.
    for (int scan = 0; scan < 2; ++scan) {
        SCOPED_TRACE(scan);
        const ScanResult result = scanner.scan();
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(sheetPaths(result), QStringList{QStringLiteral("Kapitola.md")});
        EXPECT_EQ(result.sheets.value(QStringLiteral("Kapitola.md")).title, QStringLiteral("Kapitola"));
    }
}

// The save compares a file's stamp with the one its text was read under: the scan's must be
// the one any later look at the unchanged file gives, or every save would see a change.
TEST_F(FolderScannerTest, TheStampOfAReadSheetIsTheOneALaterLookGives)
{
    write(QStringLiteral("Kapitola.md"), "# Kapitola\n");
    QThread::msleep(30); // past the coarse clock's tick of the write
    const ScanResult result = FolderScanner(root).scan();
    ASSERT_TRUE(result.sheets.contains(QStringLiteral("Kapitola.md")));
    const FileStamp stamp = result.sheets.value(QStringLiteral("Kapitola.md")).stamp;
    // Makes sure the stamp was really taken from a file, so that the comparison below cannot
    // succeed on two empty stamps.
    ASSERT_TRUE(stamp.exists);
    EXPECT_TRUE(stamp == FileStamp::of(QDir(root).filePath(QStringLiteral("Kapitola.md"))));
}

} // namespace
