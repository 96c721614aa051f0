/*
 * Drives the new-sheet and append commands in process, from argument list to exit status, message
 * and bytes on disk. The helper chains parsing and running over a bus connection that leads
 * nowhere, so the work is done on the library folder directly. That folder reaches the commands
 * through the libraryPath setting, which the fixture sets before a test and removes after it.
 * Files a test needs must therefore be on disk before its command runs.
 */
#include "system/AppIntents.h"
#include "library/LibraryLock.h"
#include "platform/Settings.h"
#include "support/LibraryFixture.h"
#include "system/CommandLine.h"

#include <QRegularExpression>

namespace {

// The command line as a user types it, with no Vellora running (no bus at all).
CommandLine::Outcome command(const QStringList& arguments)
{
    // Parser refusals come back through the same outcome as run failures, so a test can tell
    // status 2 (wrong arguments) from status 1 (a refused group).
    return CommandLine::run(CommandLine::parse(arguments), QDBusConnection(QString()));
}

} // namespace

class AppIntentsTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so root() is asked for only once the library fixture is
        // ready.
        LibraryFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("libraryPath"), root());
    }
    // Settings are shared by the whole process; a path left behind would point a later test at
    // this library.
    void TearDown() override { Settings::instance().remove(QStringLiteral("libraryPath")); }
};

TEST_F(AppIntentsTest, NewSheetFromTheCommandLineLandsInTheInbox)
{
    // The padding is trimmed before the text names the file and fills it, and a group of one blank
    // counts as no group, which means the inbox folder Doručené.
    const CommandLine::Outcome outcome =
        command({QStringLiteral("new-sheet"), QStringLiteral("--text"), QStringLiteral("  Nápad  "),
                 QStringLiteral("--group"), QStringLiteral(" ")});
    EXPECT_EQ(outcome.status, 0) << outcome.message.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Doručené/Nápad.md")), QByteArray("Nápad\n"));
    EXPECT_EQ(outcome.message, QStringLiteral("List „Nápad“ je uložený."));
}

TEST_F(AppIntentsTest, GroupsFromOutsideMustStayInsideTheLibrary)
{
    // The paths climb out, are absolute, have an empty part, or name a hidden folder at the first
    // or second level. The last one enters Kniha and then climbs two levels, ending above the
    // library.
    for (const char* group : {"../x", "/tmp", "a//b", ".Koš", "Kniha/.skryté", "Kniha/../.."}) {
        SCOPED_TRACE(group);
        const CommandLine::Outcome outcome =
            command({QStringLiteral("new-sheet"), QStringLiteral("--text"), QStringLiteral("x"),
                     QStringLiteral("--group"), QString::fromUtf8(group)});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("neleží v knihovně")));
    }
    // A sheet with the text x would be called x.md, so this is where the first case would have
    // landed had it been written.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("../x/x.md"))));
    // Blanks around an otherwise good name are no ground for refusal.
    EXPECT_FALSE(AppIntents::groupRefusal(QStringLiteral(" Román ")));
}

TEST_F(AppIntentsTest, AGroupNameWithAControlCharacterIsRefusedAndMakesNoFolder)
{
    // The tab stands after the slash, where trimming the whole path would not remove it.
    for (const char* group : {"x\ny", "Kniha/\tKapitoly", "a\x1b[31m"}) {
        SCOPED_TRACE(group);
        const CommandLine::Outcome outcome =
            command({QStringLiteral("new-sheet"), QStringLiteral("--text"), QStringLiteral("Nápad"),
                     QStringLiteral("--group"), QString::fromUtf8(group)});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("řídicí znaky")))
            << outcome.message.toStdString();
    }
    // Hidden folders are listed too, and \p{Cc} is Unicode's class of control characters, so
    // newline, tab and escape are covered alike.
    for (const QString& folder : QDir(root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(folder.contains(QRegularExpression(QStringLiteral("\\p{Cc}")))) << folder.toStdString();
}

TEST_F(AppIntentsTest, AppendFindsTheTitleIgnoringCaseAndAccents)
{
    // Cesta.md is named differently from its heading, Úvod.md ends in spare blank lines, and one
    // sheet lies in the trash: these are what the rows below depend on.
    writeFile(QStringLiteral("Kniha/Kapitola.md"), "# Kapitola\n");
    writeFile(QStringLiteral("Kniha/Cesta.md"), "# Cesta do České\n");
    writeFile(QStringLiteral("Kniha/Úvod.md"), "Úvod\n\nPrvní odstavec.\n\n\n");
    writeFile(QStringLiteral(".Koš/Smazaný.md"), "# Smazaný\n");
    // The rows run in order on one library. A sheet found by title may be renamed to match it, as
    // Cesta.md is. A title with a trailing blank matches nothing, and a sheet in the trash is not
    // searched, so both rows make a new sheet in the inbox with the title as heading.
    const struct {
        const char* title;
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"kapitola", "Kniha/Kapitola.md", "# Kapitola\n\nDruhý odstavec.\n"},
        {"Cesta do Ceske", "Kniha/Cesta do České.md", "# Cesta do České\n\nDruhý odstavec.\n"},
        {"Úvod", "Kniha/Úvod.md", "Úvod\n\nPrvní odstavec.\n\nDruhý odstavec.\n"},
        {"Kapitola ", "Doručené/Kapitola.md", "# Kapitola \n\nDruhý odstavec.\n"},
        {"Smazaný", "Doručené/Smazaný.md", "# Smazaný\n\nDruhý odstavec.\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.title);
        // The added text has a leading blank and a final newline; the expected bytes show it
        // trimmed, set off by exactly one blank line and closed by one newline.
        const CommandLine::Outcome outcome =
            command({QStringLiteral("append"), QStringLiteral("--title"), QString::fromUtf8(row.title),
                     QStringLiteral("--text"), QStringLiteral(" Druhý odstavec.\n")});
        EXPECT_EQ(outcome.status, 0) << outcome.message.toStdString();
        EXPECT_EQ(readFile(QString::fromUtf8(row.file)), row.bytes);
    }
    // The new inbox sheet of the same title must leave the one in the trash as it was.
    EXPECT_EQ(readFile(QStringLiteral(".Koš/Smazaný.md")), QByteArray("# Smazaný\n"));
}

TEST_F(AppIntentsTest, ASealedSheetIsNeverReportedAsAppendedTo)
{
    writeFile(QStringLiteral("Kniha/Tajné.md"), "# Tajné\n");
    startStore();
    ASSERT_TRUE(store->libraryLock().setupLock(QStringLiteral("heslo123"), {}, false));
    store->libraryLock().lock(sheetAt(QStringLiteral("Kniha/Tajné.md")));
    // Taken after locking, so the comparison at the end is with the sealed bytes and not with the
    // plain heading.
    const QByteArray sealed = readFile(QStringLiteral("Kniha/Tajné.md"));
    // Ends the store in which the password was set up, so the command meets just the sealed file
    // on disk.
    store.reset();

    const CommandLine::Outcome outcome =
        command({QStringLiteral("append"), QStringLiteral("--title"), QStringLiteral("Tajné"),
                 QStringLiteral("--text"), QStringLiteral("x")});
    EXPECT_NE(outcome.status, 0);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("zamčený"))) << outcome.message.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Kniha/Tajné.md")), sealed);
}

TEST_F(AppIntentsTest, WrongArgumentsEndWithStatusTwo)
{
    // In turn: the text option is absent, an option lacks its value, and an option is unknown.
    for (const QStringList& arguments : {QStringList{QStringLiteral("new-sheet")},
                                         QStringList{QStringLiteral("append"), QStringLiteral("--text")},
                                         QStringList{QStringLiteral("new-sheet"), QStringLiteral("--text"),
                                                     QStringLiteral("x"), QStringLiteral("--nope")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(command(arguments).status, 2);
    }
    // A plain launch takes the toolkit's own options and nothing else.
    using Kind = CommandLine::Request::Kind;
    // The first row spells out std::pair, which fixes the type for the braced rows after it.
    // -session needs a value, so it is fine with 10abc and invalid alone, while -reverse stands by
    // itself. A file name is invalid too.
    for (const auto& [arguments, kind] :
         {std::pair{QStringList{}, Kind::none},
          {QStringList{QStringLiteral("-session"), QStringLiteral("10abc")}, Kind::none},
          {QStringList{QStringLiteral("--platform"), QStringLiteral("xcb"), QStringLiteral("-reverse")},
           Kind::none},
          {QStringList{QStringLiteral("--help")}, Kind::help},
          {QStringList{QStringLiteral("--version")}, Kind::version},
          {QStringList{QStringLiteral("--some-desktop-flag")}, Kind::invalid},
          {QStringList{QStringLiteral("soubor.md")}, Kind::invalid},
          {QStringList{QStringLiteral("-session")}, Kind::invalid}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(CommandLine::parse(arguments).kind, kind);
    }
}
