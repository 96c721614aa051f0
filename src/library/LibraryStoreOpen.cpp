#include "library/LibraryStore.h"

#include "library/CanonicalText.h"
#include "library/GroupTree.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLock.h"
#include "library/SaveCycle.h"
#include "library/SheetFile.h"
#include "library/SheetPaths.h"
#include "library/SwitchCommit.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/SystemFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString& notesArea = LibraryFolders::notesArea;
const QString& templatesArea = LibraryFolders::templatesArea;
constexpr qint64 lockCheckIntervalMs = LibraryLock::checkIntervalMs;

// File names synced from macOS may be decomposed: a folder that is canonically the wanted
// name is that folder, under the name it has on disk.
QString existingFolderName(const QString& parent, const QString& name)
{
    const QString wanted = CanonicalText::nfc(name);
    const QStringList names = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& found : names) {
        if (CanonicalText::nfc(found) == wanted)
            return found;
    }
    return name;
}

// Newest first. Equal dates go by path, so the list keeps its order from scan to scan.
void sortNewestFirst(QList<LibrarySheet*>& sheets)
{
    struct Key {
        qint64 updatedMs;
        LibrarySheet* sheet;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(sheets.size()));
    for (LibrarySheet* sheet : std::as_const(sheets))
        keys.push_back({sheet->updatedMs(), sheet});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.updatedMs != b.updatedMs)
            return a.updatedMs > b.updatedMs;
        return a.sheet->relPath() < b.sheet->relPath();
    });
    for (qsizetype i = 0; i < sheets.size(); ++i)
        sheets[i] = keys[size_t(i)].sheet;
}

bool sameMembersAndOrder(const QList<LibrarySheet*>& a, const QList<LibrarySheet*>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const LibrarySheet* x, const LibrarySheet* y) { return x->id() == y->id(); });
}

} // namespace

// ----- opening and watching the library

QString LibraryStore::savedRoot()
{
    Settings& settings = Settings::instance();
    const QString key = QStringLiteral("libraryPath");
    // An empty path would make the working folder the library.
    if (settings.isStored(key)) {
        const QString path = settings.stringValue(key);
        if (!path.isEmpty())
            return path;
    }
    return QDir(SystemFolders::documents()).filePath(QStringLiteral("Vellora"));
}

void LibraryStore::createLibraryFolders()
{
    // The hidden folder only in a library whose inbox could be made.
    std::optional<QString> failure =
        SheetFile::createFolder(url(existingFolderName(m_root, LibraryFolders::inbox)));
    if (!failure)
        failure = SheetFile::createFolder(url(LibraryFolders::hidden));
    if (failure)
        setErrorMessage(tr("Nelze vytvořit složku knihovny: %1").arg(*failure));
}

void LibraryStore::prepareStart()
{
    createLibraryFolders();
    // A metadata file that a replacement cut short left aside is the one to read.
    TextFile::restoreAsideIn(url(LibraryFolders::hidden));
    loadMeta();
    // Before the scan: what a crash cut short is finished or undone first. A library switch
    // that was to carry a merge on has then done so, or never will.
    recoverJournal();
    SwitchCommit::clear();
    loadStats();
    m_watcher.reset(); // a restarted store must not rescan twice per event
    refreshTemplates();
}

void LibraryStore::start()
{
    prepareStart();
    m_openingScan.reset(); // an opening still under way is superseded
    watchFolder();
    reload();
    m_staleSweep.waitForFinished();
    m_lock->finishGroupChanges();
    finishInterruptedWork();
    startLockTimer();
}

void LibraryStore::startInBackground(const QString& firstSheet, bool walkLater)
{
    prepareStart();
    const QDateTime now = Clock::now();
    m_scanner = std::make_unique<FolderScanner>(m_root);
    // A scanner of its own, so that a reload on this thread meanwhile never shares one. It
    // reads the sheet shown first, and keeps it: the walk then takes the sheet's text from
    // it unless the file changed, instead of a second copy of a sheet that may be hundreds
    // of megabytes.
    auto scanner = std::make_shared<FolderScanner>(m_root);
    if (!firstSheet.isEmpty())
        applyScan(scanner->scanOne(firstSheet, now), false);
    // Watched before the walk lists the first folder, so that nothing changed while the
    // library opens is missed; its reports wait until the opening scan is listed.
    watchFolder();
    scanner->setWatchFolder(m_watcher->watchAdder(), m_watcher->instance());
    m_openingScan = OpeningScan{{}, scanner, ++m_scanGeneration, now, false};
    if (!walkLater)
        startOpeningWalk();
}

void LibraryStore::startOpeningWalk()
{
    if (!m_openingScan || m_openingScan->walking)
        return;
    m_openingScan->walking = true;
    m_openingScan->result = QtConcurrent::run(
        [scanner = m_openingScan->scanner, now = m_openingScan->now] { return scanner->scan(now); });
    auto* watcher = new QFutureWatcher<ScanResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        waitUntilOpened();
    });
    watcher->setFuture(m_openingScan->result);
}

void LibraryStore::waitUntilOpened()
{
    // None when the library has opened, or a restart has opened it anew.
    if (!m_openingScan)
        return;
    startOpeningWalk();
    const OpeningScan opening = *std::exchange(m_openingScan, std::nullopt);
    const ScanResult scan = opening.result.result();
    // A reload since then has read the folder later than this scan did, and watched what
    // it listed.
    if (opening.generation == m_scanGeneration) {
        m_scanner = std::make_unique<FolderScanner>(std::move(*opening.scanner));
        applyScan(scan, true);
    }
    m_staleSweep.waitForFinished();
    m_lock->finishGroupChanges();
    finishInterruptedWork();
    startLockTimer();
    // What the watcher saw while the library opened.
    if (std::exchange(m_changedWhileOpening, false))
        reload();
    emit opened();
}

void LibraryStore::watchFolder()
{
    // The root alone for now: every scan adds the folders it walks before it lists them.
    m_watcher = std::make_unique<FolderWatcher>(m_root, QStringList());
    m_changedWhileOpening = false;
    // Only what a scan reads; the temporary files of our atomic writes are not. Nor is a file
    // the save cycle's writer is still writing: the watcher can tell our own change from
    // another program's only once the write has reported how it left the file, and until
    // then its events are ours.
    m_watcher->setFileFilter([this](const QString& relPath) {
        return FolderScanner::isSheetFileName(SheetPaths::fileNameOf(relPath)) &&
               !m_saveCycle->isWriting(url(relPath));
    });
    // The connection dies with the store, so a late batch never reaches a store that is gone.
    // While the library opens, the opening scan is still to be listed: a rescan then would
    // read the whole folder on this thread, so it waits for the opening's end.
    connect(m_watcher.get(), &FolderWatcher::changed, this, [this] {
        if (isOpening())
            m_changedWhileOpening = true;
        else
            reload();
    });
}

void LibraryStore::startLockTimer()
{
    m_lockTimer = std::make_unique<DelayedCall>([this] { checkAutoLock(); });
    m_lockTimer->startRepeating(lockCheckIntervalMs);
}

void LibraryStore::checkAutoLock()
{
    m_lock->checkAutoLock();
}

void LibraryStore::reload()
{
    takeInOutsideChanges();
    if (!m_scanner || m_scanner->root() != m_root)
        m_scanner = std::make_unique<FolderScanner>(m_root);
    if (m_watcher)
        m_scanner->setWatchFolder(m_watcher->watchAdder(), m_watcher->instance());
    else
        m_scanner->setWatchFolder({}, {});
    ++m_scanGeneration;
    // Each sheet is taken in as soon as it is read, while the readers go on with the rest.
    Intake intake = beginIntake();
    const ScanResult scan =
        m_scanner->scan(Clock::now(), [&](const QString& relPath, const ScanRecord& record) {
            takeIn(intake, relPath, record);
        });
    finishIntake(intake, scan, true);
}

void LibraryStore::applyScan(const ScanResult& scan, bool whole)
{
    if (!scan.ok)
        return;
    Intake intake = beginIntake();
    for (auto record = scan.sheets.cbegin(); record != scan.sheets.cend(); ++record)
        takeIn(intake, record.key(), *record);
    finishIntake(intake, scan, whole);
}

LibraryStore::Intake LibraryStore::beginIntake() const
{
    Intake intake;
    intake.byPath.reserve(m_sheets.size());
    // Backwards, so that the first sheet of a path wins.
    for (auto it = m_sheets.crbegin(); it != m_sheets.crend(); ++it)
        intake.byPath.insert((*it)->relPath(), *it);
    intake.found.reserve(m_sheets.size());
    return intake;
}

void LibraryStore::takeIn(Intake& intake, const QString& relPath, const ScanRecord& record)
{
    LibrarySheet* sheet = intake.byPath.take(relPath);
    if (sheet) {
        if (!CanonicalText::sameText(m_saveCycle->diskText(sheet), record.text) &&
            !m_saveCycle->hasUnsavedEdits(sheet)) {
            load(sheet, record.text);
            m_saveCycle->setDiskText(sheet, record.text, record.stamp);
            sheet->setUpdatedAt(record.modified);
        }
        m_keptWithoutFile.remove(sheet->id());
    } else if (SheetCrypto::isLocked(record.text) || record.hasCarriageReturn ||
               m_lock->holdsSealed(relPath)) {
        // Locked texts open through the lock, as does a plain one in a locked group, which it
        // holds sealed; other line ends are converted on the way in.
        sheet = new LibrarySheet(relPath, QString(), record.created, record.modified, this);
        load(sheet, record.text);
        m_saveCycle->setDiskText(sheet, record.text, record.stamp);
    } else {
        // Made as the store's child at once: taking it into the list then costs nothing.
        sheet = new LibrarySheet(relPath, record, this);
        m_saveCycle->adoptScanned(sheet, record.text, record.title, record.stamp);
        intake.uncounted.append(sheet);
    }
    sheet->setTags(record.tags);
    sheet->setHasConflict(record.conflict);
    applyMeta(sheet);
    const auto id = existingSheetID(sheet);
    sheet->setHasNotes(id && notesFolder().hasNotes(*id));
    intake.found.append(sheet);
}

void LibraryStore::reportBadNames(const QStringList& names)
{
    QStringList fresh;
    for (const QString& name : names) {
        if (!m_reportedBadNames.contains(name))
            fresh.append(name);
    }
    // Said once for each name: the watcher rescans often, and the file stays until renamed.
    m_reportedBadNames = QSet<QString>(names.cbegin(), names.cend());
    if (fresh.isEmpty())
        return;
    setErrorMessage(tr("Knihovna nezobrazí „%1“: název na disku není platný text UTF-8. Přejmenujte ho "
                       "ve správci souborů.")
                        .arg(fresh.join(QStringLiteral(", "))));
}

void LibraryStore::finishIntake(Intake& intake, const ScanResult& scan, bool whole)
{
    if (!scan.ok)
        return;
    QList<LibrarySheet*>& found = intake.found;
    // A sheet whose file vanished is dropped, unless that would lose edits not yet saved:
    // then it stays, and its next save writes the file again. A scan of one sheet keeps the
    // others as they are.
    for (LibrarySheet* sheet : std::as_const(m_sheets)) {
        if (intake.byPath.value(sheet->relPath()) != sheet)
            continue;
        if (!whole) {
            found.append(sheet);
            continue;
        }
        if (!m_saveCycle->hasUnsavedEdits(sheet))
            continue;
        found.append(sheet);
        if (!m_keptWithoutFile.contains(sheet->id())) {
            m_keptWithoutFile.insert(sheet->id());
            // Found by a scan the writer did not ask for: said in the window, no alert.
            m_unsaved->report(tr("Soubor listu „%1“ zmizel ze složky knihovny. List zůstává otevřený s "
                                 "neuloženými úpravami a jeho text se při uložení zapíše znovu.")
                                  .arg(sheet->relPath()));
        }
    }

    sortNewestFirst(found);
    if (!sameMembersAndOrder(found, m_sheets))
        setSheets(found);
    countLater(intake.uncounted);
    for (auto it = m_keptWithoutFile.begin(); it != m_keptWithoutFile.end();) {
        const bool listed = std::any_of(m_sheets.cbegin(), m_sheets.cend(),
                                        [&](const LibrarySheet* sheet) { return sheet->id() == *it; });
        it = listed ? std::next(it) : m_keptWithoutFile.erase(it);
    }
    if (!whole)
        return;
    reportBadNames(scan.badNames);
    emit scanned();

    if (scan.groupPaths != m_groupPaths) {
        setGroupPaths(scan.groupPaths);
        setGroups(GroupTree::build(scan.groupPaths));
    }
    // The walk watched every folder before it listed it; a scan made without the watcher's
    // hook hands over the folders it listed instead.
    if (m_watcher && !m_watcher->takeWatches(scan.watches, scan.watchedBy))
        m_watcher->rewatch(scan.folders);
}

void LibraryStore::countLater(const QList<LibrarySheet*>& sheets)
{
    if (sheets.isEmpty())
        return;
    // One task counts them in chunks, so that the figures fill in while the rest is counted and
    // each delivery costs the main thread little.
    constexpr qsizetype chunkSize = 200;
    struct Item {
        QPointer<LibrarySheet> sheet;
        qint64 generation;
    };
    QList<Item> items;
    items.reserve(sheets.size());
    QStringList texts;
    texts.reserve(sheets.size());
    for (LibrarySheet* sheet : sheets) {
        items.append({sheet, m_saveCycle->statsGeneration(sheet)});
        texts.append(sheet->content());
    }
    // Owned by the store: a store that is gone takes the deliveries with it.
    auto* watcher = new QFutureWatcher<QList<TextStats>>(this);
    connect(watcher, &QFutureWatcherBase::resultReadyAt, this, [this, watcher, items](int index) {
        const QList<TextStats> results = watcher->resultAt(index);
        const qsizetype first = qsizetype(index) * chunkSize;
        for (qsizetype i = 0; i < results.size() && first + i < items.size(); ++i) {
            const Item& item = items[first + i];
            // A newer count (after an edit or a reload) is already on its way.
            if (item.sheet && m_saveCycle->statsGeneration(item.sheet) == item.generation)
                item.sheet->setTextStats(results[i]);
        }
    });
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(QtConcurrent::run([texts](QPromise<QList<TextStats>>& promise) {
        for (qsizetype first = 0; first < texts.size(); first += chunkSize) {
            QList<TextStats> results;
            results.reserve(std::min(qsizetype(chunkSize), texts.size() - first));
            for (qsizetype i = first; i < texts.size() && i < first + chunkSize; ++i)
                results.append(TextTools::stats(texts[i]));
            promise.addResult(std::move(results));
        }
    }));
}

// ----- notes and attachments

NotesFolder LibraryStore::notesFolder() const
{
    return NotesFolder(url(LibraryFolders::hidden + QLatin1Char('/') + notesArea), m_root);
}

std::optional<QString> LibraryStore::notesDir(LibrarySheet* sheet) const
{
    const auto id = existingSheetID(sheet);
    if (!id)
        return std::nullopt;
    return perSheetPath(notesArea, *id);
}

QString LibraryStore::readNotes(LibrarySheet* sheet) const
{
    const auto id = existingSheetID(sheet);
    return id ? notesFolder().readNotes(*id) : QString();
}

void LibraryStore::writeNotes(LibrarySheet* sheet, const QString& text)
{
    // An empty note never makes a sheet id or a folder.
    if (text.isEmpty() && !notesDir(sheet))
        return;
    const QString id = sheetID(sheet);
    std::optional<QString> error = outside(perSheetPath(notesArea, id).value_or(QString()));
    if (!error) {
        QString failure;
        sheet->setHasNotes(notesFolder().writeNotes(id, text, &failure));
        if (!failure.isEmpty())
            error = failure;
    }
    if (error)
        setErrorMessage(tr("Poznámky listu „%1“ nelze uložit: %2").arg(sheet->title(), *error));
}

QStringList LibraryStore::attachments(LibrarySheet* sheet) const
{
    const auto id = existingSheetID(sheet);
    return id ? notesFolder().attachments(*id) : QStringList();
}

void LibraryStore::addAttachment(LibrarySheet* sheet, const QString& sourcePath)
{
    const QString id = sheetID(sheet);
    QString error = outside(perSheetPath(notesArea, id).value_or(QString())).value_or(QString());
    if (error.isEmpty())
        error = notesFolder().addAttachment(id, sourcePath);
    if (!error.isEmpty())
        setErrorMessage(error);
    refreshHasNotes(sheet);
    bumpVersionsRevision();
}

void LibraryStore::removeAttachment(LibrarySheet* sheet, const QString& attachmentPath)
{
    if (const auto id = existingSheetID(sheet); id && !outside(attachmentPath))
        notesFolder().removeAttachment(*id, attachmentPath);
    refreshHasNotes(sheet);
    bumpVersionsRevision();
}

void LibraryStore::refreshHasNotes(LibrarySheet* sheet)
{
    const auto id = existingSheetID(sheet);
    sheet->setHasNotes(id && notesFolder().refresh(*id));
}

// ----- templates

TemplateFolder LibraryStore::templateFolder() const
{
    return TemplateFolder(url(LibraryFolders::hidden + QLatin1Char('/') + templatesArea), m_root);
}

void LibraryStore::refreshTemplates()
{
    // Listing seeds the built-in templates into a missing folder: never through a link that
    // leads out of the library. Such a folder is not the library's, so it offers none.
    const bool inside = !outside(url(LibraryFolders::hidden + QLatin1Char('/') + templatesArea));
    const QList<Template> templates = inside ? templateFolder().list() : QList<Template>();
    if (templates == m_templateList)
        return;
    m_templateList = templates;
    emit templateListChanged();
}

void LibraryStore::saveAsTemplate(LibrarySheet* sheet, const QString& name)
{
    QString error =
        outside(url(LibraryFolders::hidden + QLatin1Char('/') + templatesArea)).value_or(QString());
    if (error.isEmpty())
        error = templateFolder().save(sheet->content(), name);
    if (!error.isEmpty()) {
        setErrorMessage(error);
        return;
    }
    refreshTemplates();
}

QString LibraryStore::fillTemplate(const QString& text, const QDateTime& date)
{
    return TemplateFolder::fill(text, date);
}
