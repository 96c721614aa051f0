#include "library/LibraryLock.h"

#include "library/LibraryFolders.h"
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "library/SheetFile.h"
#include "library/SheetPaths.h"
#include "lock/SecureMemory.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "platform/ConflictCopies.h"
#include "platform/FileDates.h"
#include "platform/FileStamp.h"
#include "platform/FileTags.h"
#include "platform/FolderSync.h"
#include "platform/Keychain.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <openssl/crypto.h>

namespace {

constexpr int accountSaltLength = 12;
const QString autoLockKey = QStringLiteral("autoLockMinutes");

// A text that differs from every saved text, so that the save that follows is not skipped
// as unchanged.
QString unsaved(const QString& content)
{
    return content + QChar(0);
}

std::optional<QByteArray> strictBase64(const QString& text)
{
    auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || text.size() % 4 != 0)
        return std::nullopt;
    return std::move(decoded.decoded);
}

// The store's own sentence for a metadata file it could not save.
QString metaUnsaved(const QString& reason)
{
    return QCoreApplication::translate("LibraryStore", "Metadata knihovny „%1“ nelze uložit: %2")
        .arg(LibraryFolders::metaFileName, reason);
}

LockInfo makeRecord(const LibraryLock::NewKey& created, const QString& hint)
{
    LockInfo info;
    info.salt = QString::fromLatin1(created.salt.toBase64());
    info.check = SheetCrypto::makeCheck(created.key);
    info.rounds = LockInfo::DefaultRounds;
    info.hint = LockInfo::cleanHint(hint);
    return info;
}

} // namespace

LibraryLock::LibraryLock(LibraryStore& store) : m_store(store)
{
    // A sync tool's files arrive with a scan.
    connect(&store, &LibraryStore::scanned, this, &LibraryLock::sealArrivals);
}

// ----- the record

bool LibraryLock::hasLock() const
{
    return m_store.meta().lock.has_value();
}

QString LibraryLock::account(const LockInfo& info)
{
    return QStringLiteral("zamek-") + info.salt.left(accountSaltLength);
}

std::optional<QString> LibraryLock::account() const
{
    if (!m_store.meta().lock)
        return std::nullopt;
    return account(*m_store.meta().lock);
}

QList<LockInfo> LibraryLock::records() const
{
    QList<LockInfo> list;
    if (m_store.meta().lock)
        list << *m_store.meta().lock;
    if (m_store.meta().lock && m_store.meta().lockPending)
        list << m_store.meta().lockPending->info;
    return list;
}

// ----- deriving keys

std::optional<LockKey> LibraryLock::findKey(const QString& password, const QList<LockInfo>& records)
{
    if (password.isEmpty())
        return std::nullopt;
    for (const LockInfo& record : records) {
        const std::optional<QByteArray> salt = strictBase64(record.salt);
        if (!salt || !record.roundsAllowed())
            continue;
        const std::optional<LockKey> key = SheetCrypto::deriveKey(password, *salt, record.rounds);
        if (key && SheetCrypto::verify(*key, record))
            return key;
    }
    return std::nullopt;
}

std::optional<LibraryLock::NewKey> LibraryLock::newKey(const QString& password)
{
    const QByteArray salt = SheetCrypto::randomSalt();
    if (salt.size() != SheetCrypto::SaltSize || password.isEmpty())
        return std::nullopt;
    const std::optional<LockKey> key = SheetCrypto::deriveKey(password, salt, LockInfo::DefaultRounds);
    if (!key)
        return std::nullopt;
    return NewKey{*key, salt};
}

// ----- set-up and unlocking

bool LibraryLock::setupLock(const QString& password, const QString& hint, bool remember)
{
    if (hasLock() || password.isEmpty())
        return false;
    const std::optional<NewKey> created = newKey(password);
    return created && setupLock(*created, hint, remember);
}

bool LibraryLock::setupLock(const NewKey& created, const QString& hint, bool remember)
{
    // Every sheet of the library, also while it is still being read in.
    m_store.waitUntilOpened();
    const LockInfo record = makeRecord(created, hint);
    if (record.check.isEmpty())
        return false;
    bool made = false;
    // Against the file as it is now: another device may have set a password meanwhile. The
    // record is the only way back to the key: no sheet may be sealed under a key whose record
    // is not safely on disk.
    const bool safe = commitRecord(
        [&](LibraryStore::Meta& meta) {
            if (meta.lock)
                return;
            meta.lock = record;
            made = true;
        },
        [&](LibraryStore::Meta& meta) {
            if (made && meta.lock == record)
                meta.lock.reset();
        },
        [&](const LibraryStore::Meta& onDisk) { return !made || leadsTo(onDisk, created.key); },
        tr("Heslo zamčených listů nelze nastavit, nic se nezamklo. %1"));
    if (!safe || !made || m_store.meta().lock != record)
        return false;
    install(created.key, remember);
    return true;
}

bool LibraryLock::unlock(const QString& password, bool remember)
{
    const std::optional<LockKey> key = findKey(password, records());
    return key && unlock(*key, remember);
}

bool LibraryLock::unlock(const LockKey& key, bool remember)
{
    m_store.waitUntilOpened();
    const std::optional<LockKey> ring = keyRing(key);
    if (!ring)
        return false;
    install(*ring, remember);
    return true;
}

bool LibraryLock::hasRememberedKey() const
{
    const std::optional<QString> name = account();
    return name && Keychain::read(*name).has_value();
}

void LibraryLock::forgetRememberedKey()
{
    if (const std::optional<QString> name = account())
        Keychain::remove(*name);
}

void LibraryLock::rememberLoadedKey()
{
    if (const std::optional<LockKey> key = m_store.lockKey())
        remember(*key);
}

bool LibraryLock::unlockWithRememberedKey()
{
    const std::optional<QString> name = account();
    if (!name)
        return false;
    std::optional<QString> stored = Keychain::read(*name);
    if (!stored)
        return false;
    std::optional<QByteArray> bytes = strictBase64(*stored);
    OPENSSL_cleanse(stored->data(), size_t(stored->size()) * sizeof(QChar));
    if (!bytes)
        return false;
    const std::optional<LockKey> key = LockKey::fromBytes(*bytes);
    OPENSSL_cleanse(bytes->data(), size_t(bytes->size()));
    const std::optional<LockKey> ring = key ? keyRing(*key) : std::nullopt;
    if (!ring) {
        // Another device replaced the password: the remembered key is of no use any more.
        Keychain::remove(*name);
        return false;
    }
    install(*ring, true);
    return true;
}

std::optional<LockKey> LibraryLock::keyRing(const LockKey& verified) const
{
    const LibraryStore::Meta& meta = m_store.meta();
    if (!meta.lock)
        return std::nullopt;
    const bool current = SheetCrypto::verify(verified, *meta.lock);
    if (!meta.lockPending)
        return current ? std::optional(verified.withoutPrevious()) : std::nullopt;
    const PendingLock& pending = *meta.lockPending;
    if (current) {
        if (const std::optional<LockKey> next = SheetCrypto::unwrapKey(pending.nextKey, verified))
            return next->withPrevious(verified);
        return verified.withoutPrevious();
    }
    if (!SheetCrypto::verify(verified, pending.info))
        return std::nullopt;
    if (const std::optional<LockKey> previous = SheetCrypto::unwrapKey(pending.previousKey, verified))
        return verified.withPrevious(*previous);
    return verified.withoutPrevious();
}

void LibraryLock::install(const LockKey& key, bool rememberKey)
{
    // Locked texts are about to be opened in memory; see SecureMemory.
    SecureMemory::wipeFreedMemory();
    m_store.setLockKey(key);
    m_store.m_lastActivity = Clock::now();
    if (rememberKey)
        remember(key);
    // Sealed sheets keep their locked text in memory; they open without touching the disk.
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (sheet->sealed())
            m_store.load(sheet, m_store.saveCycle().diskText(sheet));
    }
    if (m_store.meta().lockPending)
        finishChange();
    finishGroupChanges();
    sealArrivals();
    emit changed();
}

void LibraryLock::remember(const LockKey& key)
{
    const std::optional<QString> name = account();
    if (!name)
        return;
    // The remembered key is the one of the record in force; during an unfinished change that
    // is the previous key.
    const LockKey& current = m_store.meta().lockPending && key.previous() ? *key.previous() : key;
    QByteArray secret = current.toBase64();
    Keychain::save(QString::fromLatin1(secret), *name);
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
}

void LibraryLock::lockAll()
{
    m_store.waitUntilOpened();
    if (!m_store.lockKey())
        return;
    // What arrived since the last scan is sealed while the key is still at hand.
    sealArrivals();
    SaveCycle& cycle = m_store.saveCycle();
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (!sheet->encrypted() || sheet->sealed() || !m_store.sheets().contains(sheet))
            continue;
        m_store.write(sheet);
        cycle.waitForWrites();
        if (cycle.isRenamePending(sheet)) {
            cycle.cancelRename(sheet);
            m_store.renameToTitle(sheet);
        }
        // A failed write keeps the text in memory: sealing now would lose it.
        if (cycle.hasUnsavedEdits(sheet))
            continue;
        cycle.cancelSave(sheet);
        cycle.cancelStats(sheet);
        sheet->setSealed(true);
        // The content and the saved text share one buffer: the copy held here is its last
        // owner once both are emptied, and wipes it.
        QString text = sheet->content();
        QString saved = cycle.savedContent(sheet);
        sheet->setContent(QString());
        cycle.setSavedContent(sheet, QString());
        SecureMemory::wipe(saved);
        SecureMemory::wipe(text);
        sheet->setTextStats(TextStats());
    }
    m_store.setLockKey(std::nullopt);
    holdArrivals();
    emit changed();
    // What the views and the workers let go when they followed the lock, the C library may
    // still keep.
    SecureMemory::clearThreadCache();
    SecureMemory::clearThreadCaches(*QThreadPool::globalInstance());
}

void LibraryLock::checkAutoLock()
{
    const int minutes = Settings::instance().intValue(autoLockKey);
    if (minutes < 1 || !m_store.isUnlocked())
        return;
    const qint64 idleMs = m_store.lastActivity().msecsTo(Clock::now());
    if (double(idleMs) > double(minutes) * 60.0 * 1000.0)
        lockAll();
}

// ----- the password change

LibraryLock::Change LibraryLock::changeLockPassword(const QString& oldPassword, const QString& newPassword,
                                                    const QString& hint)
{
    if (newPassword.isEmpty() || !hasLock())
        return Change::wrongPassword;
    const std::optional<LockKey> oldKey = findKey(oldPassword, records());
    if (!oldKey)
        return Change::wrongPassword;
    const std::optional<NewKey> created = newKey(newPassword);
    if (!created)
        return Change::failed;
    return changeLockPassword(*oldKey, *created, hint);
}

LibraryLock::Change LibraryLock::changeLockPassword(const LockKey& oldKey, const NewKey& created,
                                                    const QString& hint)
{
    m_store.waitUntilOpened();
    const std::optional<LockKey> ring = keyRing(oldKey);
    if (!ring)
        return Change::wrongPassword;
    // The library may have been locked; every sheet must be open to be written.
    m_store.setLockKey(*ring);
    m_store.m_lastActivity = Clock::now();
    for (LibrarySheet* sheet : m_store.sheets()) {
        if (sheet->sealed())
            m_store.load(sheet, m_store.saveCycle().diskText(sheet));
    }
    // An earlier change that was cut short is finished first: a second pending record would
    // leave files under a key that neither password opens.
    if (m_store.meta().lockPending && !finishChange()) {
        emit changed();
        return Change::failed;
    }
    const LockKey current = m_store.lockKey()->withoutPrevious();
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (sheet->encrypted())
            m_store.write(sheet);
    }
    // Every file is re-sealed from disk: none may still be on its way under the old key.
    m_store.saveCycle().waitForWrites();

    PendingLock pending;
    pending.info = makeRecord(created, hint);
    pending.nextKey = SheetCrypto::wrapKey(created.key, current);
    pending.previousKey = SheetCrypto::wrapKey(current, created.key);
    if (pending.info.check.isEmpty() || pending.nextKey.isEmpty() || pending.previousKey.isEmpty())
        return Change::failed;
    // Not one file may be re-sealed before the record that opens it is safely on disk.
    if (!commitRecord([&](LibraryStore::Meta& meta) { meta.lockPending = pending; },
                      [](LibraryStore::Meta& meta) { meta.lockPending.reset(); },
                      [&](const LibraryStore::Meta& onDisk) { return onDisk.lockPending == pending; },
                      tr("Heslo zamčených listů nelze změnit, platí dosavadní heslo. %1"))) {
        emit changed();
        return Change::failed;
    }
    m_store.setLockKey(created.key.withPrevious(current));
    const bool finished = finishChange();
    // The sheets held sealed were opened with the old key, plain as they are on disk.
    sealArrivals();
    emit changed();
    return finished ? Change::done : Change::failed;
}

bool LibraryLock::finishChange()
{
    const std::optional<PendingLock> pending = m_store.meta().lockPending;
    if (!pending)
        return true;
    const std::optional<LockKey> ring = m_store.lockKey();
    if (!ring || !ring->previous() || !SheetCrypto::verify(*ring, pending->info))
        return false;

    int index = 0;
    int failures = 0;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (!sheet->encrypted() || !m_store.sheets().contains(sheet))
            continue;
        const QString path = m_store.url(sheet->relPath());
        const Resealed result = reseal(path, *ring, index);
        if (result == Resealed::stopped)
            return false;
        if (result == Resealed::failed)
            ++failures;
        if (result == Resealed::done) {
            if (const std::optional<QString> text = SheetFile::read(path))
                m_store.saveCycle().setDiskText(sheet, *text);
            m_store.noteOwnChange(path);
        }
        for (const QString& version : versionFiles(sheet)) {
            const Resealed versionResult = reseal(version, *ring, index);
            if (versionResult == Resealed::stopped)
                return false;
            if (versionResult == Resealed::failed)
                ++failures;
        }
    }
    if (failures > 0) {
        m_store.setErrorMessage(
            tr("Heslo zamčených listů se zatím nezměnilo: %1 %2 nepodařilo znovu zašifrovat. "
               "Do dokončení změny platí staré i nové heslo; změna se dokončí při příštím odemknutí.")
                .arg(TextTools::num(failures),
                     TextTools::plural(failures, {"soubor se", "soubory se", "souborů se"},
                                       {"súbor sa", "súbory sa", "súborov sa"}, {"file", "files"})));
        return false;
    }

    const std::optional<QString> oldAccount = account();
    const bool remembered = oldAccount && Keychain::read(*oldAccount).has_value();
    // Until the new record alone is on disk, both keys stay at hand, as both passwords work.
    const std::optional<LockInfo> previousRecord = m_store.meta().lock;
    if (!commitRecord(
            [&](LibraryStore::Meta& meta) {
                meta.lock = pending->info;
                meta.lockPending.reset();
            },
            [&](LibraryStore::Meta& meta) {
                meta.lock = previousRecord;
                meta.lockPending = pending;
            },
            [&](const LibraryStore::Meta& onDisk) {
                return onDisk.lock == pending->info && !onDisk.lockPending;
            },
            tr("Heslo zamčených listů se zatím nezměnilo: do dokončení změny platí staré i nové heslo a "
               "změna se "
               "dokončí při příštím odemknutí. %1")))
        return false;
    m_store.setLockKey(ring->withoutPrevious());
    if (oldAccount)
        Keychain::remove(*oldAccount);
    if (remembered)
        remember(ring->withoutPrevious());
    return true;
}

bool LibraryLock::leadsTo(const LibraryRecords::Meta& meta, const LockKey& key)
{
    // During a change the sheets are sealed under the new key, which the pending record opens.
    return meta.lock &&
           (SheetCrypto::verify(key.withoutPrevious(), *meta.lock) ||
            (meta.lockPending && SheetCrypto::verify(key.withoutPrevious(), meta.lockPending->info)));
}

bool LibraryLock::commitRecord(const std::function<void(LibraryRecords::Meta&)>& change,
                               const std::function<void(LibraryRecords::Meta&)>& undo,
                               const std::function<bool(const LibraryRecords::Meta&)>& holds,
                               const QString& refusal)
{
    // The store says in its error message why a write failed, and keeps the change for the
    // next write to carry: the one said here replaces it, and the change is taken back.
    m_store.setErrorMessage(std::nullopt);
    m_store.changeMeta(change);
    const QString hidden = m_store.url(LibraryFolders::hidden);
    std::optional<QString> failure = m_store.errorMessage();
    if (!failure) {
        if (const std::optional<QString> unsynced = FolderSync::sync(hidden))
            failure = metaUnsaved(*unsynced);
    }
    if (!failure) {
        // What the disk gives back, not what was handed to it, is what a restart will find.
        QFile file(hidden + QLatin1Char('/') + LibraryFolders::metaFileName);
        const std::optional<LibraryStore::Meta> onDisk =
            file.open(QIODevice::ReadOnly) ? LibraryStore::Meta::decode(file.readAll()) : std::nullopt;
        if (!onDisk || !holds(*onDisk))
            failure = metaUnsaved(tr("zapsaný soubor neobsahuje, co do něj bylo uloženo"));
    }
    if (!failure)
        return true;
    if (undo)
        m_store.changeMeta(undo);
    m_store.setErrorMessage(refusal.arg(*failure));
    return false;
}

bool LibraryLock::recordOnDisk(const QString& refusal)
{
    const std::optional<LockKey> key = m_store.lockKey();
    if (!key)
        return false;
    QFile file(m_store.url(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::metaFileName));
    if (file.open(QIODevice::ReadOnly)) {
        const std::optional<LibraryStore::Meta> onDisk = LibraryStore::Meta::decode(file.readAll());
        if (onDisk && leadsTo(*onDisk, *key))
            return true;
    }
    // Written again from the record in memory, which the key came from.
    return commitRecord(
        {}, {}, [&](const LibraryStore::Meta& onDisk) { return leadsTo(onDisk, *key); }, refusal);
}

LibraryLock::Resealed LibraryLock::reseal(const QString& path, const LockKey& ring, int& index)
{
    const std::optional<QString> text = SheetFile::read(path);
    if (!text)
        return Resealed::failed;
    if (!SheetCrypto::isLocked(*text) || SheetCrypto::open(*text, ring.withoutPrevious()))
        return Resealed::untouched;
    // Sealed under neither key (another library's, or damaged): nothing this change can do.
    std::optional<QString> plain = SheetCrypto::open(*text, ring);
    if (!plain)
        return Resealed::untouched;
    const std::optional<QString> sealed = SheetCrypto::seal(*plain, ring);
    if (!sealed)
        return Resealed::failed;
    const Step step = beforeReseal ? beforeReseal(index, path) : Step::go;
    ++index;
    if (step == Step::stop)
        return Resealed::stopped;
    if (step == Step::refuse)
        return Resealed::failed;
    return rewrite(path, *sealed) ? Resealed::done : Resealed::failed;
}

bool LibraryLock::rewrite(const QString& path, const QString& text, const FileStamp* seen)
{
    // The atomic write replaces the file: its attributes travel with the new text, and its
    // modification time is set back, as the text it holds has not changed (lists sort by it).
    const QDateTime created = FileDates::created(path);
    const QStringList tags = FileTags::read(path);
    const QDateTime modified = FileDates::modified(path);
    if (seen) {
        if (SheetFile::replace(path, text, {tags, created}, *seen) != TextFile::Replaced::yes)
            return false;
    } else if (SheetFile::write(path, text, {tags, created})) {
        return false;
    }
    FileDates::setModified(path, modified);
    return true;
}

bool LibraryLock::sealFile(const QString& path)
{
    // A sync tool may still be writing the file: only the text read is replaced, never a
    // newer one.
    const FileStamp seen = FileStamp::of(path);
    const std::optional<QString> text = SheetFile::read(path);
    if (!text)
        return false;
    if (SheetCrypto::isLocked(*text))
        return true;
    const std::optional<LockKey> key = m_store.lockKey();
    if (!key)
        return false;
    const std::optional<QString> sealed = SheetCrypto::seal(*text, *key);
    if (!sealed || !rewrite(path, *sealed, &seen))
        return false;
    m_store.noteOwnChange(path);
    return true;
}

void LibraryLock::sealCopies(LibrarySheet* sheet)
{
    for (const ConflictCopies::Copy& copy : ConflictCopies::copiesOf(m_store.url(sheet->relPath()))) {
        if (!m_store.outside(copy.path))
            sealFile(copy.path);
    }
}

void LibraryLock::openCopies(LibrarySheet* sheet)
{
    const std::optional<LockKey> key = m_store.lockKey();
    for (const ConflictCopies::Copy& copy : ConflictCopies::copiesOf(m_store.url(sheet->relPath()))) {
        const std::optional<QString> text = SheetFile::read(copy.path);
        if (!key || !text || !SheetCrypto::isLocked(*text) || m_store.outside(copy.path))
            continue;
        if (const std::optional<QString> plain = SheetCrypto::open(*text, *key))
            rewrite(copy.path, *plain);
    }
}

QStringList LibraryLock::versionFiles(LibrarySheet* sheet) const
{
    const std::optional<QString> id = m_store.existingSheetID(sheet);
    if (!id)
        return {};
    const std::optional<QString> folder = m_store.perSheetPath(LibraryFolders::versionsArea, *id);
    if (!folder)
        return {};
    QStringList files;
    const QDir dir(*folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// ----- sheets and groups

void LibraryLock::lock(LibrarySheet* sheet)
{
    if (!m_store.lockKey() || sheet->encrypted() || sheet->sealed())
        return;
    if (recordOnDisk(
            tr("List „%1“ nelze zamknout, nic se nezamklo. %2").arg(sheet->title(), QStringLiteral("%1"))))
        seal(sheet);
}

void LibraryLock::seal(LibrarySheet* sheet)
{
    if (!m_store.lockKey() || sheet->encrypted() || sheet->sealed())
        return;
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("lock");
    entry.sheet = sheet->relPath();
    if (!m_store.beginJournal(entry,
                              tr("List „%1“ nelze zamknout: %2").arg(sheet->title(), QStringLiteral("%1"))))
        return;
    // Everything that keeps the sheet's text is sealed or gone before the sheet itself: a
    // sealed sheet never has a plain old text behind it. The baseline and the authorship
    // record are plain files beside the sheet.
    if (sheet->inRevision())
        m_store.endRevision(sheet);
    m_store.setAuthorship(sheet, {});
    sealVersions(sheet);
    sealCopies(sheet);
    SaveCycle& cycle = m_store.saveCycle();
    const QString before = cycle.savedContent(sheet);
    sheet->setEncrypted(true);
    cycle.setSavedContent(sheet, unsaved(sheet->content()));
    m_store.write(sheet);
    cycle.waitForWrites();
    m_store.journal().end(entry);
    if (sheet->content() != cycle.savedContent(sheet)) {
        // The file is still plain: the sheet must not look locked. The store says why.
        sheet->setEncrypted(false);
        cycle.setSavedContent(sheet, before);
        return;
    }
    noteFreed(sheet, false);
    emit sheetsLockChanged();
}

void LibraryLock::sealVersions(LibrarySheet* sheet)
{
    const std::optional<LockKey> key = m_store.lockKey();
    for (const QString& path : versionFiles(sheet)) {
        const std::optional<QString> text = SheetFile::read(path);
        if (!text || SheetCrypto::isLocked(*text))
            continue;
        if (const std::optional<QString> sealed = SheetCrypto::seal(*text, *key))
            SheetFile::write(path, *sealed);
    }
}

void LibraryLock::removeLock(LibrarySheet* sheet)
{
    if (!m_store.lockKey() || !sheet->encrypted() || sheet->sealed())
        return;
    // Freed by the author inside a locked group, it is no arrival to seal again: noted on disk
    // before the plain text is, or the next start would seal it behind the author's back.
    const QString relPath = sheet->relPath();
    const bool insideLockedGroup = m_store.isLockedGroup(SheetPaths::folderOf(relPath));
    if (insideLockedGroup &&
        !commitRecord(
            [&](LibraryStore::Meta& meta) { meta.sheets[relPath].lockRemoved = true; },
            [&](LibraryStore::Meta& meta) { meta.sheets[relPath].lockRemoved.reset(); },
            [&](const LibraryStore::Meta& onDisk) {
                const auto found = onDisk.sheets.constFind(relPath);
                return found != onDisk.sheets.constEnd() && found->lockRemoved.value_or(false);
            },
            tr("List „%1“ nelze odemknout, zůstal zamčený. %2").arg(sheet->title(), QStringLiteral("%1"))))
        return;
    // The plain text goes through a temporary file beside the sheet: killed before it takes
    // the sheet's place, the next opening removes it.
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("unlock");
    entry.sheet = relPath;
    if (!m_store.beginJournal(
            entry, tr("List „%1“ nelze odemknout: %2").arg(sheet->title(), QStringLiteral("%1")))) {
        if (insideLockedGroup)
            noteFreed(sheet, false);
        return;
    }
    SaveCycle& cycle = m_store.saveCycle();
    const QString before = cycle.savedContent(sheet);
    sheet->setEncrypted(false);
    cycle.setSavedContent(sheet, unsaved(sheet->content()));
    m_store.write(sheet);
    cycle.waitForWrites();
    m_store.journal().end(entry);
    if (sheet->content() != cycle.savedContent(sheet)) {
        // The file is still sealed, and so the sheet stays locked.
        sheet->setEncrypted(true);
        cycle.setSavedContent(sheet, before);
        if (insideLockedGroup)
            noteFreed(sheet, false);
        return;
    }
    openCopies(sheet);
    emit sheetsLockChanged();
}

void LibraryLock::lockGroup(const QString& groupPath)
{
    m_store.waitUntilOpened();
    if (!m_store.lockKey())
        return;
    // Recorded, and listed as locked, before the first sheet is sealed: cut short, the group is
    // locked and what is still plain in it is sealed when the key is next at hand (see
    // `finishGroupChanges`). New sheets in it are sealed from the start.
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("lockGroup");
    entry.group = groupPath;
    if (!m_store.beginJournal(entry, tr("Skupinu „%1“ nelze zamknout: %2")
                                         .arg(SheetPaths::fileNameOf(groupPath), QStringLiteral("%1"))))
        return;
    const std::optional<LockKey> key = m_store.lockKey();
    const bool wasListed = m_store.meta().lockedGroups.value_or(QStringList()).contains(groupPath);
    const bool listed = commitRecord(
        [&](LibraryStore::Meta& meta) { listLocked(meta, groupPath, true); },
        [&](LibraryStore::Meta& meta) {
            if (!wasListed)
                listLocked(meta, groupPath, false);
        },
        [&](const LibraryStore::Meta& onDisk) {
            return leadsTo(onDisk, *key) && onDisk.lockedGroups.value_or(QStringList()).contains(groupPath);
        },
        tr("Skupinu „%1“ nelze zamknout, nic se nezamklo. %2")
            .arg(SheetPaths::fileNameOf(groupPath), QStringLiteral("%1")));
    if (!listed || sealLockedGroups(true))
        m_store.journal().end(entry);
    emit changed();
}

void LibraryLock::unlockGroup(const QString& groupPath)
{
    m_store.waitUntilOpened();
    if (!m_store.lockKey())
        return;
    // No longer listed before the first sheet is opened: cut short, the sheets still sealed
    // are locked sheets of an unlocked group until the key is next at hand.
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("unlockGroup");
    entry.group = groupPath;
    if (!m_store.beginJournal(entry, tr("Skupinu „%1“ nelze odemknout: %2")
                                         .arg(SheetPaths::fileNameOf(groupPath), QStringLiteral("%1"))))
        return;
    const std::optional<QStringList> groupsBefore = m_store.meta().lockedGroups;
    const bool unlisted =
        commitRecord([&](LibraryStore::Meta& meta) { listLocked(meta, groupPath, false); },
                     [&](LibraryStore::Meta& meta) { meta.lockedGroups = groupsBefore; },
                     [&](const LibraryStore::Meta& onDisk) {
                         return !onDisk.lockedGroups.value_or(QStringList()).contains(groupPath);
                     },
                     tr("Skupinu „%1“ nelze odemknout, její listy zůstaly zamčené. %2")
                         .arg(SheetPaths::fileNameOf(groupPath), QStringLiteral("%1")));
    if (!unlisted || openGroup(groupPath))
        m_store.journal().end(entry);
    emit changed();
}

void LibraryLock::listLocked(LibraryRecords::Meta& meta, const QString& groupPath, bool locked)
{
    QStringList groups = meta.lockedGroups.value_or(QStringList());
    groups.removeAll(groupPath);
    if (locked)
        groups << groupPath;
    meta.lockedGroups = groups.isEmpty() ? std::nullopt : std::optional(groups);
}

bool LibraryLock::sealLockedGroups(bool freedToo)
{
    bool whole = true;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (sheet->trashed() || sheet->encrypted() ||
            !m_store.isLockedGroup(SheetPaths::folderOf(sheet->relPath())) ||
            (!freedToo && !keepsSealed(sheet->relPath())) || !m_store.sheets().contains(sheet))
            continue;
        seal(sheet);
        whole = whole && sheet->encrypted();
    }
    return whole;
}

bool LibraryLock::openGroup(const QString& groupPath)
{
    bool whole = true;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (!sheet->isIn(groupPath) || !sheet->encrypted() || !m_store.sheets().contains(sheet) ||
            m_store.isLockedGroup(SheetPaths::folderOf(sheet->relPath())))
            continue;
        removeLock(sheet);
        whole = whole && !sheet->encrypted();
    }
    return whole;
}

void LibraryLock::finishGroupChanges()
{
    if (!m_store.lockKey())
        return;
    StoreJournal log = m_store.journal();
    if (m_store.outside(log.path()))
        return;
    const QList<StoreJournal::Entry> entries = log.entries();
    for (const StoreJournal::Entry& entry : entries) {
        bool whole = false;
        if (entry.operation == QLatin1String("lockGroup"))
            whole = sealLockedGroups(true);
        else if (entry.operation == QLatin1String("unlockGroup"))
            whole = m_store.isLockedGroup(entry.group) || openGroup(entry.group);
        else
            continue;
        if (whole)
            log.end(entry);
    }
}

// ----- what a sync tool brings in

bool LibraryLock::keepsSealed(const QString& relPath) const
{
    if (LibrarySheet::isTrashPath(relPath) || !m_store.isLockedGroup(SheetPaths::folderOf(relPath)))
        return false;
    const auto found = m_store.meta().sheets.constFind(relPath);
    return found == m_store.meta().sheets.constEnd() || !found->lockRemoved.value_or(false);
}

bool LibraryLock::holdsSealed(const QString& relPath) const
{
    // Without a record there is no key to wait for: nothing may be held out of sight.
    return !m_store.lockKey() && hasLock() && keepsSealed(relPath);
}

void LibraryLock::noteFreed(LibrarySheet* sheet, bool freed)
{
    const auto found = m_store.meta().sheets.constFind(sheet->relPath());
    const bool noted = found != m_store.meta().sheets.constEnd() && found->lockRemoved.value_or(false);
    if (noted == freed)
        return;
    m_store.updateMeta(sheet, [freed](LibraryStore::SheetMeta& entry) {
        entry.lockRemoved = freed ? std::optional(true) : std::nullopt;
    });
}

void LibraryLock::sealArrivals()
{
    if (!m_store.lockKey()) {
        holdArrivals();
        return;
    }
    // Run after every scan: the sheets to act on are picked first, cheaply.
    QList<LibrarySheet*> plain;
    QList<LibrarySheet*> withCopies;
    const bool lockedGroups = m_store.meta().lockedGroups.has_value();
    for (LibrarySheet* sheet : m_store.sheets()) {
        if (sheet->encrypted()) {
            if (sheet->hasConflict())
                withCopies << sheet;
        } else if (lockedGroups && !sheet->trashed() && keepsSealed(sheet->relPath())) {
            plain << sheet;
        }
    }
    if (plain.isEmpty() && withCopies.isEmpty())
        return;
    // The sweep of the temporary files a crash left must not meet those of the sealing.
    m_store.m_staleSweep.waitForFinished();
    if (!plain.isEmpty() &&
        !recordOnDisk(tr("Listy zamčených skupin nelze zamknout, zůstávají nezamčené. %1")))
        plain.clear();
    for (LibrarySheet* sheet : std::as_const(plain)) {
        // Locking seals its versions and copies first, as one journaled step.
        if (m_store.sheets().contains(sheet))
            seal(sheet);
    }
    for (LibrarySheet* sheet : std::as_const(withCopies)) {
        if (m_store.sheets().contains(sheet))
            sealCopies(sheet);
    }
}

void LibraryLock::holdArrivals()
{
    if (!m_store.meta().lockedGroups)
        return;
    SaveCycle& cycle = m_store.saveCycle();
    for (LibrarySheet* sheet : m_store.sheets()) {
        // Unsaved words stay open rather than lost; the next pass holds the sheet.
        if (!sheet->encrypted() && !sheet->trashed() && holdsSealed(sheet->relPath()) &&
            !cycle.hasUnsavedEdits(sheet))
            m_store.load(sheet, cycle.diskText(sheet));
    }
}
