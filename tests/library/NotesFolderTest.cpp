/*
 * Exercises NotesFolder on a real temporary directory, where a sheet's notes text and attachments
 * live in a folder found by the sheet's id. Each test starts with a fresh directory, a new id and
 * a notes root that does not exist yet, so a folder that appears or vanishes does so through the
 * calls under test. Files to attach are made in a sibling folder, outside the notes tree. The
 * tests also check the results of writeNotes and refresh, which are false once neither text nor a
 * visible attachment is left.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "library/NotesFolder.h"
#include "library/SheetId.h"

namespace {

struct NotesFolderTest : ::testing::Test {
    // Must stay declared before `notes`, whose initializer calls dir.filePath; members are built
    // in declaration order.
    QTemporaryDir dir;
    QString id = SheetId::create();
    NotesFolder notes{dir.filePath(".vellora/poznamky")};

    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }

    // The same name gives the same path, so a second call overwrites the first file. QFile closes
    // on return, so the content is on disk by then.
    QString makeFile(const QString& name, const QByteArray& content = "x")
    {
        QDir().mkpath(dir.filePath("zdroj"));
        const QString path = dir.filePath("zdroj/" + name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // Keeps the order in which attachments() lists the files, since one test checks that order.
    QStringList attachmentNames() const
    {
        QStringList names;
        for (const QString& p : notes.attachments(id))
            names << QFileInfo(p).fileName();
        return names;
    }
};

TEST_F(NotesFolderTest, NotesRoundTripAndBlankNotesLeaveNoFolder)
{
    EXPECT_TRUE(notes.writeNotes(id, "Ověřit jméno hostinského."));
    EXPECT_EQ(notes.readNotes(id), "Ověřit jméno hostinského.");
    EXPECT_TRUE(notes.exists(id));

    EXPECT_FALSE(notes.writeNotes(id, "  \n\t\n"));
    EXPECT_FALSE(notes.exists(id));
    EXPECT_EQ(notes.readNotes(id), "");
}

TEST_F(NotesFolderTest, InvalidIdsNeverBecomePaths)
{
    for (const QString bad : {"", "..", "../x", "abc", "/etc"}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(notes.folderOf(bad).isEmpty());
        EXPECT_FALSE(notes.writeNotes(bad, "text"));
        // addAttachment returns an empty string on success, so a non-empty one means it refused.
        EXPECT_FALSE(notes.addAttachment(bad, makeFile("a.txt")).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(".vellora")));
}

TEST_F(NotesFolderTest, AttachmentsGetFreeNamesAndFileManagerOrder)
{
    const QString map = makeFile("Mapa.png");
    const QString readme = makeFile("README");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(notes.addAttachment(id, map), "");
    notes.addAttachment(id, readme);
    notes.addAttachment(id, readme);
    for (const QString name : {"obr10.png", "obr2.png", "Obr1.png"})
        notes.addAttachment(id, makeFile(name));
    const QStringList names = attachmentNames();
    for (const QString name : {"Mapa.png", "Mapa 2.png", "Mapa 3.png", "README", "README 2"})
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    // filter() keeps the order. Numbers compare by value and case is ignored; plain character
    // order would put obr10 before obr2.
    EXPECT_EQ(names.filter("obr", Qt::CaseInsensitive), (QStringList{"Obr1.png", "obr2.png", "obr10.png"}));
    EXPECT_TRUE(QFileInfo::exists(map)); // the source stays
    EXPECT_TRUE(notes.refresh(id));
}

TEST_F(NotesFolderTest, HiddenFilesDoNotCountAsNotesButAreNeverDeleted)
{
    notes.writeNotes(id, "poznámka");
    // QFile creates no folders, so this open succeeds only if writeNotes has already made prilohy,
    // although nothing was attached.
    QFile hidden(notes.folderOf(id) + "/prilohy/.DS_Store");
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();

    EXPECT_TRUE(notes.attachments(id).isEmpty());
    EXPECT_FALSE(notes.writeNotes(id, ""));
    EXPECT_TRUE(QFileInfo::exists(hidden.fileName()));
}

TEST_F(NotesFolderTest, RemovingTheLastAttachmentTidiesTheFolder)
{
    notes.addAttachment(id, makeFile("plan.pdf"));
    const QStringList files = notes.attachments(id);
    ASSERT_EQ(files.size(), 1);

    notes.removeAttachment(id, dir.filePath("zdroj/plan.pdf")); // not an attachment: untouched
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("zdroj/plan.pdf")));

    notes.removeAttachment(id, files.first());
    EXPECT_FALSE(notes.refresh(id));
    EXPECT_FALSE(notes.exists(id));
}

} // namespace
