#include "platform/FileMoves.h"
#include "support/FileSystemRules.h"
#include "support/SourceFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// ext4's own rules, a network file system (no flags, hard links) and a FAT-family one (neither).
const char* const fileSystems[] = {"", "noflags", "noflags,nolinks"};

} // namespace

// Whatever the file system allows, a move never replaces what lies at its target, never leaves
// a placeholder behind, and moves files and folders whole.
TEST(FileMoves, ARenameThatMustNotReplaceKeepsItsWordOnEveryFileSystem)
{
    for (const char* rules : fileSystems) {
        SCOPED_TRACE(rules);
        const FileSystemRules disk(rules);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
        put(at("a.md"), "alfa");
        put(at("b.md"), "beta");
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Román/Díl")));
        put(at("Román/Díl/c.md"), "gama");
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Próza")));

        EXPECT_EQ(FileMoves::renameNoReplace(at("a.md"), at("b.md")), EEXIST);
        // An empty folder too: a plain rename would replace it.
        EXPECT_EQ(FileMoves::renameNoReplace(at("Román"), at("Próza")), EEXIST);
        EXPECT_EQ(FileMoves::renameNoReplace(at("chybí.md"), at("d.md")), ENOENT);
        EXPECT_EQ(listing(dir.path()), (QStringList{QStringLiteral("Próza"), QStringLiteral("Román"),
                                                    QStringLiteral("a.md"), QStringLiteral("b.md")}));
        EXPECT_EQ(contents(at("a.md")), QByteArray("alfa"));
        EXPECT_EQ(contents(at("b.md")), QByteArray("beta"));

        EXPECT_EQ(FileMoves::renameNoReplace(at("a.md"), at("Próza/a.md")), 0);
        EXPECT_EQ(FileMoves::renameNoReplace(at("Román"), at("Kniha")), 0);
        EXPECT_EQ(listing(dir.path()),
                  (QStringList{QStringLiteral("Kniha"), QStringLiteral("Próza"), QStringLiteral("b.md")}));
        EXPECT_EQ(contents(at("Próza/a.md")), QByteArray("alfa"));
        EXPECT_EQ(contents(at("Kniha/Díl/c.md")), QByteArray("gama"));
    }
}

// Two names of one file (a hard link) are one file by its numbers, except where the file
// system numbers every spelling apart; a move onto the other name keeps both.
TEST(FileMoves, TheSameFileUnderTwoNames)
{
    const FileSystemRules ext4("");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.md"));
    const QString b = dir.filePath(QStringLiteral("b.md"));
    const QString upper = dir.filePath(QStringLiteral("A.md"));
    put(a, "alfa");
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    EXPECT_TRUE(FileMoves::sameEntry(a, b));
    EXPECT_TRUE(FileMoves::sameEntry(a, dir.filePath(QStringLiteral("./a.md"))));
    EXPECT_EQ(FileMoves::move(a, b), EEXIST);
    EXPECT_EQ(listing(dir.path()), (QStringList{QStringLiteral("a.md"), QStringLiteral("b.md")}));
    {
        const FileSystemRules disk("inodes");
        EXPECT_FALSE(FileMoves::sameEntry(a, b));
        EXPECT_TRUE(FileMoves::sameEntry(a, a));
    }
    // A case-sensitive disk: another spelling is another file, or none.
    EXPECT_FALSE(FileMoves::sameEntry(a, upper));
    put(upper, "ALFA");
    EXPECT_FALSE(FileMoves::sameEntry(a, upper));
    EXPECT_TRUE(FileMoves::listedAs(upper));
    EXPECT_FALSE(FileMoves::listedAs(dir.filePath(QStringLiteral("B.md"))));
}

// A rename with flags or a hard link made anywhere else would meet a USB stick or a network
// folder without the fallback, and the store's second run (which asks FileMoves) would not see it.
TEST(FileMoves, EveryFlaggedRenameAndHardLinkGoesThroughThePlatformsPrimitives)
{
    static const QRegularExpression call(
        QStringLiteral(R"(\b(renameat2|linkat|RENAME_NOREPLACE|RENAME_EXCHANGE)\b|(?<!\w)::link\()"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QStringList callers;
    for (const SourceFile& file : sourceFiles()) {
        QString code = file.text;
        code.remove(comment);
        if (file.path != QLatin1String("platform/FileMoves.cpp") && call.match(code).hasMatch())
            callers << file.path;
    }
    EXPECT_EQ(callers, QStringList());
}
