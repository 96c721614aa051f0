/*
 * Checks how ConflictCopies recognises the copies that sync tools leave beside a file, and how it
 * finds them on disk. The first two tests work on names alone: one table of names that must parse
 * into tool, original name, device and date, and one of near misses that must be refused. The last
 * test fills a temporary folder with real files, a folder and a link, and checks which of them
 * copiesOf returns and in what order.
 */
#include <gtest/gtest.h>

#include "platform/ConflictCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using ConflictCopies::Tool;

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // No zone is given, so the result is in local time. Names that carry only a day are expected
    // at midnight, which the default arguments supply.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

TEST(ConflictCopiesTest, ReadsTheNamesTheSyncToolsGive)
{
    // The marker is cut out and the extension stays: "v1.2 poznámky.sync-conflict-….txt" gives
    // "v1.2 poznámky.txt", while README has no extension to keep. The digits 143012 read as
    // 14:30:12. The words "conflicted copy" are shared by two tools: with a time after the day the
    // name counts as Nextcloud's, with the day alone as Dropbox's.
    const struct {
        const char* name;
        Tool tool;
        const char* original;
        const char* device;
        QDateTime date;
    } cases[] = {
        {"Kapitola 1.sync-conflict-20240305-143012-ABCD3FG.md", Tool::Syncthing, "Kapitola 1.md", "ABCD3FG",
         local(2024, 3, 5, 14, 30, 12)},
        {"v1.2 poznámky.sync-conflict-20240305-143012-ABCD3FG.txt", Tool::Syncthing, "v1.2 poznámky.txt",
         "ABCD3FG", local(2024, 3, 5, 14, 30, 12)},
        {"README.sync-conflict-20240305-143012-ABCD3FG", Tool::Syncthing, "README", "ABCD3FG",
         local(2024, 3, 5, 14, 30, 12)},
        {"Starý.sync-conflict-20190101-000000.md", Tool::Syncthing, "Starý.md", "", local(2019, 1, 1)},
        {"Kapitola 1 (conflicted copy 2024-03-05 143012).md", Tool::Nextcloud, "Kapitola 1.md", "",
         local(2024, 3, 5, 14, 30, 12)},
        {"Kapitola 1 (conflicted copy Jana Nováková 2024-03-05 143012).md", Tool::Nextcloud, "Kapitola 1.md",
         "Jana Nováková", local(2024, 3, 5, 14, 30, 12)},
        {"Kapitola 1 (Jana's conflicted copy 2024-03-05).md", Tool::Dropbox, "Kapitola 1.md", "Jana",
         local(2024, 3, 5)},
        {"Kapitola 1 (MacBook Jany’s conflicted copy 2024-03-05 (1)).md", Tool::Dropbox, "Kapitola 1.md",
         "MacBook Jany", local(2024, 3, 5)},
        {"Kapitola (2) (conflicted copy 2024-03-05).md", Tool::Dropbox, "Kapitola (2).md", "",
         local(2024, 3, 5)},
        // Unison with -copyonconflict: the day only, no device; a second copy the same day is
        // numbered; a file that lost to a deletion or rename on the other side is "was_deleted".
        {"Kapitola (conflict_on_2026-12-18).md", Tool::Unison, "Kapitola.md", "", local(2026, 12, 18)},
        {"Kapitola (conflict #1_on_2026-12-18).md", Tool::Unison, "Kapitola.md", "", local(2026, 12, 18)},
        {"Gama (conflict_on_2026-12-18_was_deleted).md", Tool::Unison, "Gama.md", "", local(2026, 12, 18)},
        {"knihovna (conflict #2_on_2026-12-18_was_deleted).json", Tool::Unison, "knihovna.json", "",
         local(2026, 12, 18)},
        {"Poznámky (conflict_on_2026-12-18)", Tool::Unison, "Poznámky", "", local(2026, 12, 18)},
        // A conflict on a copy belongs to the first original.
        {"a.sync-conflict-20240101-101010-AAA.sync-conflict-20240102-101010-BBB.md", Tool::Syncthing, "a.md",
         "BBB", local(2024, 1, 2, 10, 10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto copy = ConflictCopies::parse(QString::fromUtf8(c.name));
        // The lines below dereference the optional, so a name that fails to parse has to end the
        // test here.
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->tool, c.tool);
        EXPECT_EQ(copy->fileName, QString::fromUtf8(c.name));
        EXPECT_EQ(copy->originalName, QString::fromUtf8(c.original));
        EXPECT_EQ(copy->device, QString::fromUtf8(c.device));
        EXPECT_EQ(copy->date, c.date);
    }
}

TEST(ConflictCopiesTest, OrdinaryNamesAreNotCopies)
{
    // Each name misses by one detail: nothing before the marker, a time written 14:30, a 30th of
    // February, no brackets, spaces in place of underscores, or a # without its number. A loose
    // pattern would take a writer's own file for a copy.
    for (const char* name : {
             "Kapitola 1.md",
             "sync-conflict.md",
             ".sync-conflict-20240305-143012-ABC.md",
             "a.sync-conflict-2024-ABC.md",
             "a.sync-conflict-20241305-143012-ABC.md", // no 13th month
             "Poznámky (conflicted copy).md",
             "Poznámky (conflicted copy 2024-03-05 14:30).md",
             "Poznámky (conflicted copy 2024-02-30).md",
             "Jana's conflicted copy 2024-03-05.md",
             "Kapitola (conflict on 2026-12-18).md",
             "Kapitola (conflict_on_2026-13-18).md",
             "Kapitola (conflict #_on_2026-12-18).md",
         }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ConflictCopies::isConflictCopy(QString::fromUtf8(name)));
    }
}

TEST(ConflictCopiesTest, ListsTheCopiesBesideAFileOldestFirst)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vellora-conflicts-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // Decomposed, "é" is an "e" followed by a combining accent: the same text to a reader, but a
    // different string. A plain comparison with the original's name would miss this copy.
    const QString nfd = QStringLiteral("Doručené").normalized(QString::NormalizationForm_D);
    // The expectation at the end picks entries by index, so keep the order when adding names, or
    // change the indexes too.
    const QStringList files{
        "Doručené.md",
        nfd + ".sync-conflict-20240302-090000-ABC.md", // the original's name decomposed
        "Doručené (conflicted copy Jana 2024-03-01 120000).md",
        "Doručené (Jana's conflicted copy 2024-03-03).md",
        "Doručené 2.sync-conflict-20240301-090000-ABC.md", // another sheet's copy
        "Doručené.sync-conflict-20240301-090000-ABC.txt",  // a copy of "Doručené.txt"
        "Jiný.md",
    };
    for (const QString& name : files) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Folders and links are never copies of a sheet.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("Doručené.sync-conflict-20240301-080000-ABC.md")));
    // The link's name fits and its target is an ordinary file, so only the check for links can
    // keep it out.
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("Jiný.md")),
                    folder.filePath(QStringLiteral("Doručené (conflicted copy 2024-03-01 070000).md"))));

    const QList<ConflictCopies::Copy> copies =
        ConflictCopies::copiesOf(folder.filePath(QStringLiteral("Doručené.md")));
    QStringList names;
    for (const auto& copy : copies) {
        names << copy.fileName;
        // The name has to come back exactly as it is on disk, decomposed if it was so, or the path
        // built from it would not lead to the file.
        EXPECT_EQ(copy.path, folder.filePath(copy.fileName));
        EXPECT_TRUE(copy.modified.isValid());
    }
    // The dates in the names decide: 1 March 12:00, 2 March 09:00, 3 March. The files were created
    // in list order, so sorting by modification time would put files[1] before files[2].
    EXPECT_EQ(names, (QStringList{files[2], files[1], files[3]}));
    EXPECT_TRUE(ConflictCopies::copiesOf(folder.filePath(QStringLiteral("Jiný.md"))).isEmpty());
}

} // namespace
