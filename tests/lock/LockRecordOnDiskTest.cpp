// The lock's record (salt, check) is the only way from a password to the key. A lock operation
// that relies on a metadata write must stop, with nothing sealed and a message, when the write
// does not reach the disk: the metadata file made immutable, or the disk refusing it through
// the fault hook. After a restart the password opens what was sealed, and what was not sealed
// is the plain text it was.

#include "library/LibraryLock.h"
#include "lock/SheetCrypto.h"
#include "platform/FaultPoint.h"
#include "platform/KeychainFixture.h"
#include "shell/ShellFixture.h"

#include <QFile>
#include <QProcess>
#include <cerrno>

namespace {

const QString password = QStringLiteral("heslo123");

enum class Refusal { immutableFile, injected };

int refuseMetadata(const QString& path)
{
    return path.endsWith(QStringLiteral("/.vellora/knihovna.json")) ? EPERM : 0;
}

struct Sheet {
    const char* relPath;
    const char* text;
};
const Sheet sheets[] = {
    {"Kniha/a.md", "# Alfa\n\nPrvní kapitola knihy.\n"},
    {"Kniha/b.md", "# Beta\n\nDruhá kapitola knihy.\n"},
    {"Volné/c.md", "# Gama\n\nVolný list.\n"},
};

} // namespace

class LockRecordOnDiskTest : public ShellFixture, public ::testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (const Sheet& sheet : sheets) {
            const QString target = dir.filePath(QString::fromUtf8(sheet.relPath));
            QDir().mkpath(QFileInfo(target).path());
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(sheet.text);
        }
        library().start();
        // The file exists before it is refused, as in a library in use.
        library().saveMeta();
        ASSERT_TRUE(QFile::exists(metaPath()));
    }

    void TearDown() override
    {
        allowMetadata();
        ShellFixture::TearDown();
    }

    QString metaPath() const { return dir.filePath(QStringLiteral(".vellora/knihovna.json")); }

    static bool chattr(const QString& flag, const QString& path)
    {
        QProcess process;
        process.start(QStringLiteral("chattr"), {flag, path});
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // Makes every write of the metadata file fail; false where the machine cannot.
    bool refuseMetadataWrites()
    {
        if (GetParam() == Refusal::injected) {
            FaultPoint::setRefusal(refuseMetadata);
            return true;
        }
        m_immutable = chattr(QStringLiteral("+i"), metaPath());
        return m_immutable;
    }

    void allowMetadata()
    {
        FaultPoint::setRefusal(nullptr);
        if (m_immutable)
            chattr(QStringLiteral("-i"), metaPath());
        m_immutable = false;
    }

    LibrarySheet* sheet(const char* relPath) const
    {
        for (LibrarySheet* found : library().sheets()) {
            if (found->relPath() == QString::fromUtf8(relPath))
                return found;
        }
        return nullptr;
    }

    QByteArray file(const char* relPath) const
    {
        QFile file(dir.filePath(QString::fromUtf8(relPath)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool sealedOnDisk(const char* relPath) const { return file(relPath).startsWith("VELLORA-ZAMCENO-1\n"); }

    // The program ends and starts again on the same folder.
    void restart()
    {
        state.reset();
        state = std::make_unique<AppState>(std::make_unique<LibraryStore>(dir.path()));
        library().start();
    }

    // Every sheet file holds its text: plain, or sealed and opening to it with the loaded key.
    void expectEveryTextWhole()
    {
        for (const Sheet& expected : sheets) {
            SCOPED_TRACE(expected.relPath);
            LibrarySheet* found = sheet(expected.relPath);
            ASSERT_TRUE(found);
            EXPECT_FALSE(found->sealed());
            EXPECT_EQ(found->content(), QString::fromUtf8(expected.text));
        }
    }

    std::optional<QString> message() const { return library().errorMessage(); }

    LibraryLock& lock() const { return library().libraryLock(); }

    MemoryKeychain keychain;
    bool m_immutable = false;
};

TEST_P(LockRecordOnDiskTest, APasswordWhoseRecordCannotBeSavedSealsNothing)
{
    if (!refuseMetadataWrites())
        GTEST_SKIP() << "chattr +i is not available here";
    // "Zamknout list…" and "Zamknout skupinu…" without a password: the set-up comes first.
    state->lockSheet(sheet("Kniha/a.md"));
    ASSERT_TRUE(state->showLockSetup());
    EXPECT_FALSE(lock().setupLock(password, {}, false));
    ASSERT_TRUE(message());
    EXPECT_TRUE(message()->contains(QStringLiteral("knihovna.json"))) << message()->toStdString();
    EXPECT_TRUE(message()->contains(QStringLiteral("nic se nezamklo"))) << message()->toStdString();
    EXPECT_FALSE(lock().hasLock()) << "no record in memory that a later write would carry";
    EXPECT_FALSE(library().isUnlocked());
    // The dialog drops the action on a failed set-up; even run, it finds no key.
    state->runPendingLockAction();
    state->lockGroup(QStringLiteral("Kniha"));
    for (const Sheet& expected : sheets)
        EXPECT_EQ(file(expected.relPath), QByteArray(expected.text)) << expected.relPath;

    allowMetadata();
    restart();
    EXPECT_FALSE(lock().hasLock());
    expectEveryTextWhole();
    // Once the disk takes the record, the same steps lock, and the password opens after a restart.
    ASSERT_TRUE(lock().setupLock(password, {}, false));
    state->lockGroup(QStringLiteral("Kniha"));
    EXPECT_TRUE(sealedOnDisk("Kniha/a.md"));
    restart();
    ASSERT_TRUE(lock().unlock(password, false));
    expectEveryTextWhole();
}

TEST_P(LockRecordOnDiskTest, GroupLocksUnlocksAndPasswordChangesStopWhenTheMetadataCannotBeSaved)
{
    ASSERT_TRUE(lock().setupLock(password, {}, false));
    state->lockGroup(QStringLiteral("Volné"));
    ASSERT_TRUE(sealedOnDisk("Volné/c.md"));
    if (!refuseMetadataWrites())
        GTEST_SKIP() << "chattr +i is not available here";

    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"lock a group", [&] { state->lockGroup(QStringLiteral("Kniha")); }},
        {"unlock a group", [&] { state->unlockGroup(QStringLiteral("Volné")); }},
        {"change the password",
         [&] {
             EXPECT_EQ(lock().changeLockPassword(password, QStringLiteral("nové heslo"), {}),
                       LibraryLock::Change::failed);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        library().setErrorMessage(std::nullopt);
        step.run();
        ASSERT_TRUE(message());
        EXPECT_TRUE(message()->contains(QStringLiteral("knihovna.json"))) << message()->toStdString();
        EXPECT_EQ(file("Kniha/a.md"), QByteArray(sheets[0].text));
        EXPECT_EQ(file("Kniha/b.md"), QByteArray(sheets[1].text));
        EXPECT_TRUE(sealedOnDisk("Volné/c.md"));
        EXPECT_EQ(library().meta().lockedGroups, QStringList{QStringLiteral("Volné")});
        EXPECT_FALSE(library().meta().lockPending);
    }

    allowMetadata();
    restart();
    EXPECT_EQ(library().meta().lockedGroups, QStringList{QStringLiteral("Volné")});
    EXPECT_FALSE(lock().unlock(QStringLiteral("nové heslo"), false));
    ASSERT_TRUE(lock().unlock(password, false));
    expectEveryTextWhole();
    EXPECT_TRUE(sealedOnDisk("Volné/c.md"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, LockRecordOnDiskTest,
                         ::testing::Values(Refusal::immutableFile, Refusal::injected),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return info.param == Refusal::immutableFile ? "ImmutableFile"
                                                                         : "InjectedFailure";
                         });
