/*
 * Checks that FileTags keeps a file's tags in the user.xdg.tags attribute in a form other programs
 * can share. The tests cross the two sides: values set with setfattr are read through FileTags,
 * and values written through FileTags are fetched with getfattr. The rest covers refused and
 * failed writes, whose status and Czech message are both compared.
 */
#include <gtest/gtest.h>

#include "platform/AttributeTools.h"
#include "platform/FileTags.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct FileTagsTest : ::testing::Test {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-tags-XXXXXX")};
    QString file;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("Kapitola.md"));
        QFile f(file);
        // Opening for writing is enough to create the file; it stays empty, since only its
        // attributes matter.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QByteArray storedValue()
    {
        // The marker stands in when getfattr fails, so a removed attribute can't be mistaken for
        // one stored with an empty value.
        return AttributeTools::get(file, QStringLiteral("user.xdg.tags")).value_or("<none>");
    }
};

TEST_F(FileTagsTest, ReadsTagsThatOtherProgramsSet)
{
    // Tags are trimmed and empty ones dropped: "Román, 2. díl ,," splits into four pieces and
    // leaves two tags. Case counts, so "Žlutá" and "žlutá" both stay.
    const struct {
        const char* value;
        QStringList tags;
    } cases[] = {
        {"kniha", {"kniha"}},
        {"kniha,esej", {"kniha", "esej"}},
        {"Román, 2. díl ,,", {"Román", "2. díl"}},
        {"Žlutá,žlutá", {"Žlutá", "žlutá"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(AttributeTools::set(file, QStringLiteral("user.xdg.tags"), QString::fromUtf8(c.value)));
        EXPECT_EQ(FileTags::read(file), c.tags);
    }
    EXPECT_TRUE(FileTags::read(dir.filePath(QStringLiteral("chybi.md"))).isEmpty());
}

TEST_F(FileTagsTest, WritesCommaSeparatedUtf8AndEmptyListRemovesTheAttribute)
{
    EXPECT_TRUE(FileTags::read(file).isEmpty());
    EXPECT_TRUE(FileTags::write(file, {"Kniha", "Žlutá", "2. díl"}).ok());
    EXPECT_EQ(storedValue(), QByteArray("Kniha,Žlutá,2. díl"));
    EXPECT_EQ(FileTags::read(file), (QStringList{"Kniha", "Žlutá", "2. díl"}));

    EXPECT_TRUE(FileTags::write(file, {}).ok());
    EXPECT_EQ(storedValue(), QByteArray("<none>"));
    EXPECT_TRUE(FileTags::write(file, {}).ok()); // removing what is not there is no failure
}

TEST_F(FileTagsTest, FailuresKeepTheStoredTagsAndExplainWhy)
{
    ASSERT_TRUE(FileTags::write(file, {"kniha"}).ok());

    // One bad tag refuses the whole list: "esej" is fine by itself but must not be stored either.
    // A comma inside a tag would be read back as two tags.
    const FileTags::WriteResult comma = FileTags::write(file, {"esej", "a,b"});
    EXPECT_EQ(comma.status, FileTags::Status::Invalid);
    EXPECT_EQ(FileTags::failureMessage(comma),
              QStringLiteral("Štítky nelze uložit: štítek „a,b“ obsahuje čárku"));
    EXPECT_EQ(FileTags::read(file), QStringList{"kniha"});

    // An empty list succeeds on a file without tags, but a missing file is a failure even then.
    for (const QStringList& tags : {QStringList{"kniha"}, QStringList{}}) {
        const FileTags::WriteResult missing = FileTags::write(dir.filePath(QStringLiteral("chybi.md")), tags);
        EXPECT_EQ(missing.status, FileTags::Status::Failed);
        EXPECT_FALSE(missing.reason.isEmpty());
        EXPECT_TRUE(FileTags::failureMessage(missing).startsWith(QStringLiteral("Štítky nelze uložit: ")));
    }
}

TEST_F(FileTagsTest, FileSystemWithoutUserAttributesIsReported)
{
    // procfs keeps no extended attributes; tmpfs on older kernels and FAT behave the same.
    const QString noAttributes = QStringLiteral("/proc/self/comm");
    const FileTags::WriteResult result = FileTags::write(noAttributes, {"kniha"});
    EXPECT_EQ(result.status, FileTags::Status::Unsupported);
    EXPECT_EQ(FileTags::failureMessage(result),
              QStringLiteral("Štítky nelze uložit: tento souborový systém štítky neukládá"));
    EXPECT_TRUE(FileTags::read(noAttributes).isEmpty());
    // Only a write that would lose tags reports Unsupported; clearing them here already has its
    // result.
    EXPECT_TRUE(FileTags::write(noAttributes, {}).ok()); // no tags to keep, nothing lost
}

} // namespace
