/*
 * Checks how templates kept as files in a folder are listed, saved and filled with dates. Each
 * test gets a new temporary directory in which the template folder does not exist yet, so the test
 * itself decides whether that folder is missing, empty or populated. Listing goes through the
 * object under test, while saved contents are read straight from disk.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "library/TemplateFolder.h"

namespace {

struct TemplateFolderTest : ::testing::Test {
    QTemporaryDir dir;
    TemplateFolder templates{dir.filePath(".vellora/sablony")};

    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    QStringList names() const
    {
        QStringList result;
        for (const Template& t : templates.list())
            result << t.name;
        return result;
    }
    void touch(const QString& name, const QByteArray& content = "x")
    {
        QFile f(QDir(templates.folder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

TEST_F(TemplateFolderTest, BuiltInsAppearOnlyWhenTheFolderIsMissing)
{
    // This first listing also creates the files, which is why removing Dopis.md leaves four names
    // instead of bringing the built-ins back.
    EXPECT_EQ(names(), (QStringList{"Článek", "Deník", "Dopis", "Kapitola", "Scéna"}));
    QFile::remove(templates.folder() + "/Dopis.md");
    EXPECT_EQ(names().size(), 4);

    QDir(templates.folder()).removeRecursively();
    QDir().mkpath(templates.folder());
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(TemplateFolderTest, OnlyVisibleMarkdownAndTextFilesAreTemplates)
{
    QDir().mkpath(templates.folder());
    touch("Recenze.MD");
    touch("poznámka.txt");
    touch("Starý.rtf");
    touch(".skrytá.md");
    QDir(templates.folder()).mkdir("podsložka.md");
    // By character code R would come before p, so this order shows a sort that does not put
    // capitals first.
    EXPECT_EQ(names(), (QStringList{"poznámka", "Recenze"}));
}

TEST_F(TemplateFolderTest, SavingReplacesATemplateOfTheSameName)
{
    EXPECT_EQ(templates.save("# První\n", "Povídka"), "");
    EXPECT_EQ(templates.save("# Druhá\n", "Povídka"), "");
    QFile f(templates.folder() + "/Povídka.md");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "# Druhá\n");
    EXPECT_TRUE(names().contains("Povídka"));
    // The characters / : ? are dropped, not replaced, so "a/b:c?" is stored as abc.md.
    EXPECT_EQ(templates.save("x", "a/b:c?"), "");
    EXPECT_TRUE(QFileInfo::exists(templates.folder() + "/abc.md"));
}

TEST_F(TemplateFolderTest, PlaceholdersAreFilledInCzech)
{
    const QDateTime friday(QDate(2024, 3, 1), QTime(14, 5));
    EXPECT_EQ(TemplateFolder::fill("{{datum}}\n\nVážená paní", friday), "1. března 2024\n\nVážená paní");
    EXPECT_EQ(TemplateFolder::fill("# {{den}} {{datum}} {{čas}}", friday), "# pátek 1. března 2024 14:05");
    EXPECT_EQ(TemplateFolder::fill("Bez {{zástupců}}", friday), "Bez {{zástupců}}");
}

} // namespace
