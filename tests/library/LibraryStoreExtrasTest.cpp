#include "library/LibraryFixture.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

const QDateTime start(QDate(2025, 3, 10), QTime(10, 0));

QString words(int count, const QString& word)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(word);
    return list.join(QLatin1Char(' '));
}

} // namespace

// Sheet files in a library folder on disk; the clock is manual.
class ExtrasTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(start);
    }
    void TearDown() override { Clock::useSystemTime(); }

    QString path(const QString& relPath) const { return dir.filePath(relPath); }

    void writeFile(const QString& relPath, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(relPath)).path());
        QFile file(path(relPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString fileText(const QString& relPath) const
    {
        QFile file(path(relPath));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    LibrarySheet* sheetOnDisk(const QString& relPath, const QString& text)
    {
        writeFile(relPath, text.toUtf8());
        return addSheet(relPath, text);
    }
};

// ----- revision baselines

TEST_F(ExtrasTest, StartingRevisionSavesAndKeepsTheBaselineUnderANewId)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Doručené/Kapitola.md"), QStringLiteral("# Kapitola\n"));
    sheet->setContent(QStringLiteral("# Kapitola\n\nNový odstavec.\n"));
    const qint64 revisions = store->revisionRevision();

    store->startRevision(sheet);

    EXPECT_EQ(fileText(QStringLiteral("Doručené/Kapitola.md")), sheet->content());
    const QString id = store->existingSheetID(sheet).value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(fileText(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md")), sheet->content());
    EXPECT_TRUE(sheet->inRevision());
    EXPECT_EQ(entryJson(sheet->relPath()).value(QStringLiteral("id")).toString(), id);
    EXPECT_TRUE(entryJson(sheet->relPath()).value(QStringLiteral("revision")).toBool());
    EXPECT_EQ(store->revisionRevision(), revisions + 1);
    EXPECT_EQ(store->revisionBaseline(sheet), sheet->content());
    EXPECT_FALSE(store->errorMessage());

    // Accepting a change moves the baseline; leaving the mode deletes it.
    store->setRevisionBaseline(sheet, QStringLiteral("# Kapitola\n\nPřijato.\n"));
    EXPECT_EQ(store->revisionBaseline(sheet), QStringLiteral("# Kapitola\n\nPřijato.\n"));
    EXPECT_EQ(store->revisionRevision(), revisions + 2);

    store->endRevision(sheet);
    EXPECT_FALSE(sheet->inRevision());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md"))));
    EXPECT_FALSE(entryJson(sheet->relPath()).contains(QStringLiteral("revision")));
    EXPECT_EQ(store->revisionBaseline(sheet), std::nullopt);
}

TEST_F(ExtrasTest, StartingRevisionRenamesFirstAndKeepsTheTextAsAVersion)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Doručené/Starý.md"), QStringLiteral("# Starý\n"));
    sheet->setContent(QStringLiteral("# Nový titul\n\nText.\n"));
    store->contentChanged(sheet);
    Clock::advance(600); // saved, the rename still pending

    store->startRevision(sheet);

    EXPECT_EQ(sheet->relPath(), QStringLiteral("Doručené/Nový titul.md"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Doručené/Starý.md"))));
    EXPECT_EQ(store->revisionBaseline(sheet), sheet->content());
    const QList<LibraryStore::SheetVersion> versions = store->versions(sheet);
    ASSERT_FALSE(versions.isEmpty());
    EXPECT_EQ(store->readVersion(versions.first()), sheet->content());
    EXPECT_TRUE(entryJson(QStringLiteral("Doručené/Nový titul.md")).value(QStringLiteral("revision")).toBool());
}

TEST_F(ExtrasTest, AnEncryptedSheetCannotEnterRevisionMode)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Tajné.md"), QStringLiteral("x"));
    sheet->setEncrypted(true);

    store->startRevision(sheet);

    EXPECT_EQ(store->errorMessage(), QStringLiteral("Zamčený list nemůže být v režimu revizí."));
    EXPECT_FALSE(sheet->inRevision());
    EXPECT_EQ(store->existingSheetID(sheet), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".vellora/revize"))));
}

TEST_F(ExtrasTest, AStaleBaselineIsNotReadWhileTheFlagIsOff)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    const QString id = store->sheetID(sheet);
    writeFile(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md"), "stará verze");

    EXPECT_EQ(store->revisionBaseline(sheet), std::nullopt);
    store->setRevisionFlag(sheet, true);
    EXPECT_EQ(store->revisionBaseline(sheet), QStringLiteral("stará verze"));
}

TEST_F(ExtrasTest, ABaselineThatCannotBeWrittenLeavesTheModeOffAndSaysSo)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    // A file where the baselines' folder belongs.
    writeFile(QStringLiteral(".vellora/revize"), "");
    const qint64 revisions = store->revisionRevision();

    store->startRevision(sheet);

    ASSERT_TRUE(store->errorMessage());
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Režim revizí listu „A“ nelze zapnout: ")));
    EXPECT_FALSE(sheet->inRevision());
    EXPECT_FALSE(entryJson(sheet->relPath()).contains(QStringLiteral("revision")));
    EXPECT_EQ(store->revisionRevision(), revisions);
}

TEST_F(ExtrasTest, WithoutASheetIdBaselineOperationsOnlyTouchTheFlag)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    const qint64 revisions = store->revisionRevision();

    store->setRevisionBaseline(sheet, QStringLiteral("x"));
    EXPECT_EQ(store->revisionRevision(), revisions);

    sheet->setInRevision(true);
    store->endRevision(sheet);
    EXPECT_FALSE(sheet->inRevision());
    EXPECT_EQ(store->existingSheetID(sheet), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".vellora/revize"))));
}

// ----- authorship records

TEST_F(ExtrasTest, SpansAreStoredUnderANewIdAndReadBackByTheNextStore)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    const QList<AuthorSpan> spans{{QStringLiteral("ai"), 4, QStringLiteral("Napsal asistent.")},
                                  {QStringLiteral("paste"), 30, QStringLiteral("Vložený „text“\n")},
                                  {QStringLiteral("jiný"), 50, QStringLiteral("x")}};
    const qint64 revisions = store->authorshipRevision();

    store->setAuthorship(sheet, spans);

    const QString id = store->existingSheetID(sheet).value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(entryJson(sheet->relPath()).value(QStringLiteral("id")).toString(), id);
    EXPECT_EQ(store->authorshipRevision(), revisions + 1);
    const QString file = path(QStringLiteral(".vellora/autorstvi/") + id + QStringLiteral(".json"));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.contains('\n')) << "pretty-printed";
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    ASSERT_EQ(array.size(), 3);
    EXPECT_EQ(array[1].toObject().value(QStringLiteral("location")).toInteger(), 30);

    EXPECT_EQ(store->authorship(sheet), spans);
    LibraryStore next(dir.path());
    next.loadMeta();
    LibrarySheet* again = new LibrarySheet(sheet->relPath(), sheet->content(), start, start);
    next.setSheets({again});
    EXPECT_EQ(next.authorship(again), spans);
}

TEST_F(ExtrasTest, AnUnreadableFileReadsAsNoSpansUntilTheNextStore)
{
    const QByteArray unreadable[] = {
        "{not json",
        R"([{"kind": "ai", "text": "bez místa"}])",
        R"([{"kind": "ai", "location": 1.5, "text": "x"}])",
        R"({"kind": "ai", "location": 1, "text": "x"})",
    };
    const QByteArray valid = R"([{"text": "ok", "location": 2, "kind": "paste"}])";
    for (const QByteArray& bytes : unreadable) {
        SCOPED_TRACE(bytes.constData());
        LibraryStore fresh(dir.path());
        fresh.loadMeta();
        LibrarySheet* sheet = new LibrarySheet(QStringLiteral("A.md"), QStringLiteral("x"), start, start);
        fresh.setSheets({sheet});
        const QString file =
            QStringLiteral(".vellora/autorstvi/") + fresh.sheetID(sheet) + QStringLiteral(".json");
        writeFile(file, bytes);

        EXPECT_TRUE(fresh.authorship(sheet).isEmpty());
        // The empty list is kept: a repaired file counts only for a new store.
        writeFile(file, valid);
        EXPECT_TRUE(fresh.authorship(sheet).isEmpty());

        LibraryStore next(dir.path());
        next.loadMeta();
        LibrarySheet* again = new LibrarySheet(QStringLiteral("A.md"), QStringLiteral("x"), start, start);
        next.setSheets({again});
        EXPECT_EQ(next.authorship(again),
                  QList<AuthorSpan>({{QStringLiteral("paste"), 2, QStringLiteral("ok")}}));
    }
}

TEST_F(ExtrasTest, SpansOfAnEncryptedSheetDeleteItsFile)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 0, QStringLiteral("tajné")}});
    const QString id = *store->existingSheetID(sheet);
    const QString file = path(QStringLiteral(".vellora/autorstvi/") + id + QStringLiteral(".json"));
    ASSERT_TRUE(QFile::exists(file));

    sheet->setEncrypted(true);
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 0, QStringLiteral("tajné")}});

    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
}

TEST_F(ExtrasTest, NoSpansOnASheetWithoutAnIdCreateNothing)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    const qint64 revisions = store->authorshipRevision();

    store->setAuthorship(sheet, {});

    EXPECT_EQ(store->existingSheetID(sheet), std::nullopt);
    EXPECT_FALSE(QFile::exists(metaPath()));
    EXPECT_EQ(store->authorshipRevision(), revisions + 1);
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
}

TEST_F(ExtrasTest, SharesCountTheStoredSpanTextsAndTheWholeSheet)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), words(100, QStringLiteral("slovo")));
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 0, words(20, QStringLiteral("stroj"))},
                                 {QStringLiteral("paste"), 200, words(5, QStringLiteral("vlep"))},
                                 {QStringLiteral("paste"), 300, words(5, QStringLiteral("vlep"))},
                                 {QStringLiteral("AI"), 400, words(7, QStringLiteral("jiné"))}});

    const LibraryStore::AuthorshipStats stats = store->authorshipStats(sheet);

    EXPECT_EQ(stats.ai, 20);
    EXPECT_EQ(stats.paste, 10);
    EXPECT_EQ(stats.total, 100);
}
