/*
 * Keeps the library's observed state (sheets, groups, revision counters, error message, lock key)
 * and carries changes between it and the metadata record held by `MetaFile`. A setter here puts
 * the new value on the sheet object, then edits the record entry keyed by the sheet's path, either
 * written before the call returns or in the background. When the record changes from outside,
 * `metaReloaded` runs the other way: files move to the ids that were kept, entries are copied onto
 * the sheets, and the counters whose data differ are raised. Sheet text enters through `load`,
 * which depends on the current key and on the lock's view of the path.
 */
#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "library/InsideLibrary.h"
#include "library/JsonCoding.h"
#include "library/LibraryLock.h"
#include "library/SaveCycle.h"
#include "library/SheetId.h"
#include "lock/SecureMemory.h"
#include "lock/SheetCrypto.h"
#include "platform/AccountName.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Whether any sheet entry's `field` differs between the two records.
template <typename Field>
bool sheetFieldDiffers(const LibraryRecords::Meta& a, const LibraryRecords::Meta& b, Field field)
{
    // The union of both key sets is needed because a sheet may be in one record alone. `value()`
    // then supplies a default entry for the other side, so a sheet that was merely added, without
    // this field set, is no difference.
    QSet<QString> paths(a.sheets.keyBegin(), a.sheets.keyEnd());
    for (auto it = b.sheets.keyBegin(); it != b.sheets.keyEnd(); ++it)
        paths.insert(*it);
    for (const QString& path : paths) {
        if (a.sheets.value(path).*field != b.sheets.value(path).*field)
            return true;
    }
    return false;
}

// Between two syncs both computers may give one sheet an id (its first version, its notes);
// the merged record keeps one. What the other id named on this disk goes to the kept id, so
// the sheet's history stays whole: version files one by one with their names, the notes,
// authorship and baseline whole where the kept id has none. The moves travel with the next
// sync; anything that would overwrite stays where it is.
void adoptReplacedIds(const QString& hiddenFolder, const LibraryRecords::Meta& before,
                      const LibraryRecords::Meta& now)
{
    for (auto it = now.sheets.cbegin(); it != now.sheets.cend(); ++it) {
        const auto old = before.sheets.constFind(it.key());
        // The ids become parts of file names below, so both must be valid before anything is
        // touched. A sheet new to the record, or one that kept its id, has nothing to move.
        if (old == before.sheets.cend() || !old->id || !it->id || *old->id == *it->id ||
            !SheetId::isValid(*old->id) || !SheetId::isValid(*it->id))
            continue;
        const QString lost = *old->id;
        const QString kept = *it->id;
        for (const QString& area : {LibraryFolders::versionsArea, LibraryFolders::notesArea,
                                    LibraryFolders::authorshipArea, LibraryFolders::baselineArea}) {
            const QDir folder(hiddenFolder + QLatin1Char('/') + area);
            for (const QFileInfo& item :
                 folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                // The name up to the first dot must be the whole id: the folder `<id>` and the
                // file `<id>.json` both match, a longer name that merely starts with the id does
                // not. Links are passed over.
                if (item.isSymLink() || item.fileName().section(QLatin1Char('.'), 0, 0) != lost)
                    continue;
                // What follows the id in the name is carried over, so `<lost>.json` becomes
                // `<kept>.json` and a bare folder name stays bare.
                const QString target = folder.filePath(kept + item.fileName().mid(lost.size()));
                if (!QFileInfo::exists(target)) {
                    QFile::rename(item.filePath(), target);
                    continue;
                }
                // Both ids have an entry here. Two real version folders can be merged file by
                // file; for other pairs there is no merge, and the lost id's entry is left alone.
                if (area != LibraryFolders::versionsArea || !item.isDir() || !QFileInfo(target).isDir())
                    continue;
                const VersionFolder from(item.filePath());
                const VersionFolder to(target);
                // Both name lists are read before the first file moves, because a version's name
                // is looked up under its old file name and stored under the new one.
                const QMap<QString, QString> names = from.names();
                const QMap<QString, QString> keptNames = to.names();
                for (const SheetVersion& version : from.list()) {
                    const QString name = version.fileName();
                    // Taken in the same second on both computers: numbered as a second
                    // version of that second is.
                    QString free = name;
                    // The stamp is cut from the front of the name, so a number already there is
                    // replaced, not extended: with `<stamp>-2.md` taken, the next try is
                    // `<stamp>-3.md`, never `<stamp>-2-2.md`. If the tries run out at 999 with the
                    // name still taken, `QFile::rename` refuses to overwrite and the version stays
                    // where it was.
                    for (int n = 2; QFileInfo::exists(QDir(target).filePath(free)) && n < 1000; ++n)
                        free = name.left(to.stamp(version.date).size()) + QLatin1Char('-') +
                               QString::number(n) + QStringLiteral(".md");
                    if (!QFile::rename(version.url, QDir(target).filePath(free)))
                        continue;
                    if (names.contains(name) && !keptNames.contains(free))
                        to.setName(free, names.value(name));
                }
                // The folder is listed again because some renames may have failed; with a version
                // left, the names file must stay beside it. `rmdir` removes only an empty folder,
                // so `nazvy.json` goes first, and any other leftover keeps the folder in place.
                if (from.list().isEmpty()) {
                    QFile::remove(QDir(item.filePath()).filePath(QStringLiteral("nazvy.json")));
                    QDir().rmdir(item.filePath());
                }
            }
        }
    }
}

} // namespace

LibraryStore::LibraryStore(const QString& root, QObject* parent)
    : QObject(parent), m_lastActivity(Clock::now()), m_root(root), m_metaFile(metaFileFor(root)),
      m_writingLog(new WritingLog(nullptr, this)), m_saveCycle(std::make_unique<SaveCycle>()),
      m_unsaved(new UnsavedTexts(
          RecoveryCopies(), [this](LibrarySheet* sheet) { retrySave(sheet); }, this))
{
    // Made in the body because it takes the whole store: `m_lock` is declared ahead of the other
    // data members, so in the initializer list it would be handed a store whose fields are not
    // built yet.
    m_lock = std::make_unique<LibraryLock>(*this);
    // The statistics are written by no command of the writer's: the window says it, no alert.
    connect(m_writingLog, &WritingLog::errorOccurred, m_unsaved, &UnsavedTexts::report);
}

LibraryStore::~LibraryStore()
{
    // A failed last write is still told while the store is whole.
    m_metaFile->flush();
    // Destroying a `QFuture` neither stops nor awaits its work, so the sweep on the other thread
    // is waited for before the store goes away.
    m_staleSweep.waitForFinished();
}

// ----- paths

QString LibraryStore::url(const QString& relPath) const
{
    if (relPath.isEmpty())
        return m_root;
    return m_root + QLatin1Char('/') + relPath;
}

// The check works on the cleaned text and does not look at the disk; links are the business of
// `outside`. With the root `/a/lib`, `x/../y.md` gives `/a/lib/y.md`, while `../lib2/z.md` gives
// `/a/lib2/z.md` and is refused, which is why the prefix compared ends in a slash. The empty path
// cleans to the root itself and is refused too.
std::optional<QString> LibraryStore::urlInside(const QString& relPath) const
{
    const QString root = QDir::cleanPath(m_root);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + relPath);
    if (relPath.startsWith(QLatin1Char('/')) || !path.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    return path;
}

std::optional<QString> LibraryStore::iCloudDrive()
{
    return std::nullopt;
}

bool LibraryStore::isInICloud() const
{
    return false;
}

// The slash in the comparison keeps a neighbour of the home folder from matching: with the home
// `/home/u`, `/home/u/Texts` becomes `~/Texts` and `/home/u2/Texts` is returned in full.
QString LibraryStore::friendlyPath(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    const QString home = QDir::cleanPath(QDir::homePath());
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

std::optional<QString> LibraryStore::perSheetPath(const QString& area, const QString& id,
                                                  const QString& suffix) const
{
    // The area has to be a single folder name, and the suffix is glued to the id, so without a
    // slash it cannot start a path component of its own. The cleaned result is still compared with
    // the area's path before it is handed out.
    if (!SheetId::isValid(id) || area.isEmpty() || area.contains(QLatin1Char('/')) ||
        area == QLatin1String(".") || area == QLatin1String("..") || suffix.contains(QLatin1Char('/')))
        return std::nullopt;
    const QString areaPath = QDir::cleanPath(url(LibraryFolders::hidden + QLatin1Char('/') + area));
    const QString path = QDir::cleanPath(areaPath + QLatin1Char('/') + id + suffix);
    if (!path.startsWith(areaPath + QLatin1Char('/')))
        return std::nullopt;
    return path;
}

// ----- observed state

void LibraryStore::setSheets(const QList<LibrarySheet*>& sheets)
{
    // Dropped sheets go through `deleteLater`, since code further up the call stack may still hold
    // their pointers; they live until control is back in the event loop.
    if (!m_sheets.isEmpty()) {
        const QSet<LibrarySheet*> kept(sheets.cbegin(), sheets.cend());
        for (LibrarySheet* sheet : std::as_const(m_sheets)) {
            if (!kept.contains(sheet))
                sheet->deleteLater();
        }
    }
    for (LibrarySheet* sheet : sheets) {
        sheet->setParent(this);
        // A sheet made elsewhere holds the text of its file.
        m_saveCycle->adopt(sheet);
    }
    m_sheets = sheets;
    emit sheetsChanged();
}

void LibraryStore::setGroups(const QList<LibraryGroup>& groups)
{
    // Equal values return without a signal, here and in `setGroupPaths`, so views do not rebuild
    // their lists when nothing changed. `setSheets` makes no such comparison.
    if (m_groups == groups)
        return;
    m_groups = groups;
    emit groupsChanged();
}

void LibraryStore::setGroupPaths(const QStringList& paths)
{
    if (m_groupPaths == paths)
        return;
    m_groupPaths = paths;
    emit groupPathsChanged();
}

void LibraryStore::setErrorMessage(const std::optional<QString>& message)
{
    // The same message set twice notifies once: a repeated failure with identical words is
    // announced again only after the message was cleared or replaced in between.
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

// As in the other bump methods, the counter rises before the signal, so a handler that reads the
// property already sees the new number.
void LibraryStore::bumpOrderRevision()
{
    ++m_orderRevision;
    emit orderRevisionChanged();
}

void LibraryStore::bumpVersionsRevision()
{
    ++m_versionsRevision;
    emit versionsRevisionChanged();
}

void LibraryStore::bumpGoalsRevision()
{
    ++m_goalsRevision;
    emit goalsRevisionChanged();
}

void LibraryStore::bumpAuthorshipRevision()
{
    ++m_authorshipRevision;
    emit authorshipRevisionChanged();
}

void LibraryStore::bumpEntitiesRevision()
{
    ++m_entitiesRevision;
    emit entitiesRevisionChanged();
}

void LibraryStore::bumpRevisionRevision()
{
    ++m_revisionRevision;
    emit revisionRevisionChanged();
}

void LibraryStore::bumpGroupStyleRevision()
{
    ++m_groupStyleRevision;
    emit groupStyleRevisionChanged();
}

void LibraryStore::bumpResearchRevision()
{
    ++m_researchRevision;
    emit researchRevisionChanged();
}

std::optional<QString> LibraryStore::outside(const QString& path) const
{
    return InsideLibrary::refusal(m_root, path);
}

// The scanner knows files by their path within the library, so the root and its slash are cut off:
// with the root `/a/lib`, `/a/lib/b/c.md` is forgotten as `b/c.md`. Either helper may be absent
// while the library is not open yet.
void LibraryStore::noteOwnChange(const QString& path)
{
    if (m_watcher)
        m_watcher->expectOwnChange(path);
    // The scanner's copy of the old text would stay beside the new one until the next scan.
    if (m_scanner && path.startsWith(m_root + QLatin1Char('/')))
        m_scanner->forget(path.mid(m_root.size() + 1));
}

LibrarySheet* LibraryStore::sheetAt(const QString& relPath) const
{
    for (LibrarySheet* sheet : m_sheets) {
        if (sheet->relPath() == relPath)
            return sheet;
    }
    return nullptr;
}

// ----- writing statistics

void LibraryStore::loadStats()
{
    m_writingLog->load(m_root);
}

// ----- the metadata file

void LibraryStore::loadMeta()
{
    // Outside changes are merged before the lock record is looked at below, so a password set on
    // another computer counts from this first read.
    m_metaFile->load();
    m_metaFile->takeInOutsideChanges();
    mirrorSmartGroups();
    // A library with a password will hold texts that must not outlive their lock in memory:
    // from its first read on, what is freed is overwritten.
    if (meta().lock)
        SecureMemory::wipeFreedMemory();
}

void LibraryStore::takeInOutsideChanges()
{
    // The value handed back is the record as it was before something came in; `metaReloaded` needs
    // it to tell what changed. Without it the sheets are left alone, but the statistics are asked
    // in either case.
    if (const std::optional<Meta> before = m_metaFile->takeInOutsideChanges()) {
        metaReloaded(*before);
        mirrorSmartGroups();
    }
    m_writingLog->takeInOutsideChanges();
}

// An absent list counts as an empty one. The store's own copy exists for the comparison: this runs
// after every change of the record, and most changes leave the smart groups as they were.
void LibraryStore::mirrorSmartGroups()
{
    const QList<SmartGroup> groups = meta().smartGroups.value_or(QList<SmartGroup>());
    if (groups == m_smartGroups)
        return;
    m_smartGroups = groups;
    emit smartGroupsChanged();
}

void LibraryStore::changeMeta(const std::function<void(Meta&)>& change)
{
    if (const std::optional<Meta> before = m_metaFile->update(change))
        metaReloaded(*before);
    mirrorSmartGroups();
}

// No `metaReloaded` follows here, so callers set the sheet's fields and raise the counters
// themselves. The smart groups can be mirrored at once because the record in memory changes before
// the file is written.
void LibraryStore::changeMetaInBackground(const std::function<void(Meta&)>& change)
{
    m_metaFile->updateInBackground(change);
    mirrorSmartGroups();
}

void LibraryStore::flushMeta()
{
    m_metaFile->flush();
}

void LibraryStore::saveMeta()
{
    changeMeta({});
}

// The order matters: files on disk move to the kept ids first, so a view woken by a signal below
// already finds a sheet's history and notes under its new id. Counters rise by what differs: if
// another computer gave one sheet an entity kind, the entities counter moves and the order, goals
// and style counters do not.
void LibraryStore::metaReloaded(const Meta& before)
{
    const Meta& now = meta();
    adoptReplacedIds(url(LibraryFolders::hidden), before, now);
    for (LibrarySheet* sheet : std::as_const(m_sheets))
        applyMeta(sheet);
    if (before.groupOrder != now.groupOrder)
        bumpOrderRevision();
    if (before.groupGoals != now.groupGoals)
        bumpGoalsRevision();
    if (before.groupStyles != now.groupStyles)
        bumpGroupStyleRevision();
    if (sheetFieldDiffers(before, now, &SheetMeta::entity) ||
        sheetFieldDiffers(before, now, &SheetMeta::aliases))
        bumpEntitiesRevision();
    if (sheetFieldDiffers(before, now, &SheetMeta::revision))
        bumpRevisionRevision();
    // Another computer locked a group: its plain sheets are sealed or held, once the change
    // that brought the record here is over.
    if (before.lockedGroups != now.lockedGroups)
        QMetaObject::invokeMethod(m_lock.get(), &LibraryLock::sealArrivals, Qt::QueuedConnection);
}

void LibraryStore::updateMeta(LibrarySheet* sheet, const std::function<void(SheetMeta&)>& change)
{
    const QString path = sheet->relPath();
    changeMeta([&](Meta& meta) { change(meta.sheets[path]); });
}

// The lambda borrows `path` and `change` by reference, which holds because the record is changed
// before the call returns; only the writing of the file is put off. Indexing by the path makes an
// empty entry for a sheet that had none.
void LibraryStore::updateMetaInBackground(LibrarySheet* sheet, const std::function<void(SheetMeta&)>& change)
{
    const QString path = sheet->relPath();
    changeMetaInBackground([&](Meta& meta) { change(meta.sheets[path]); });
}

// A sheet without an entry is treated as one with an empty entry, so values left from an earlier
// record are cleared. The goal target is the exception: with none recorded the sheet keeps its
// number, while the goal kind is cleared.
void LibraryStore::applyMeta(LibrarySheet* sheet)
{
    const auto found = meta().sheets.constFind(sheet->relPath());
    const SheetMeta entry = found != meta().sheets.constEnd() ? *found : SheetMeta();
    sheet->setFavorite(entry.favorite.value_or(false));
    sheet->setGoalKind(entry.goalKind ? goalKindFromRaw(*entry.goalKind) : std::nullopt);
    if (entry.goalTarget)
        sheet->setGoalTarget(*entry.goalTarget);
    sheet->setStatus(entry.status ? sheetStatusFromRaw(*entry.status) : std::nullopt);
    sheet->setSynopsis(entry.synopsis.value_or(QString()));
    sheet->setEntityKind(entry.entity ? entityKindFromRaw(*entry.entity) : std::nullopt);
    sheet->setAliases(entry.aliases.value_or(QStringList()));
    sheet->setInRevision(entry.revision.value_or(false));
    sheet->setEditedBy(entry.editedBy);
}

// "Off" is stored as an absent field, not as false, and `applyMeta` reads absence back as off. The
// status, the synopsis and the revision flag follow the same rule, so a cleared value leaves
// nothing in the entry.
void LibraryStore::setFavorite(LibrarySheet* sheet, bool on)
{
    sheet->setFavorite(on);
    updateMetaInBackground(
        sheet, [on](SheetMeta& entry) { entry.favorite = on ? std::optional(true) : std::nullopt; });
}

// A target below 1 is raised to 1, so a goal of 0 words is kept as 1. Without a kind the record
// drops both fields, though the sheet object still takes the number: no kind with 500 leaves 500
// on the sheet and nothing in the entry.
void LibraryStore::setGoal(LibrarySheet* sheet, std::optional<GoalKind> kind, qint64 target)
{
    const qint64 raised = std::max<qint64>(target, 1);
    sheet->setGoalKind(kind);
    sheet->setGoalTarget(raised);
    updateMetaInBackground(sheet, [&](SheetMeta& entry) {
        entry.goalKind = kind ? std::optional(rawValue(*kind)) : std::nullopt;
        entry.goalTarget = kind ? std::optional(raised) : std::nullopt;
    });
}

void LibraryStore::setSynopsis(LibrarySheet* sheet, const QString& text)
{
    sheet->setSynopsis(text);
    updateMetaInBackground(sheet, [&](SheetMeta& entry) {
        entry.synopsis = text.isEmpty() ? std::nullopt : std::optional(text);
    });
}

void LibraryStore::setStatus(LibrarySheet* sheet, std::optional<SheetStatus> status)
{
    sheet->setStatus(status);
    updateMetaInBackground(sheet, [&](SheetMeta& entry) {
        entry.status = status ? std::optional(rawValue(*status)) : std::nullopt;
    });
}

void LibraryStore::setRevisionFlag(LibrarySheet* sheet, bool on)
{
    sheet->setInRevision(on);
    updateMetaInBackground(
        sheet, [on](SheetMeta& entry) { entry.revision = on ? std::optional(true) : std::nullopt; });
    // Raised by hand, because a background change does not pass through `metaReloaded`, which does
    // this for changes from outside.
    bumpRevisionRevision();
}

QString LibraryStore::myName()
{
    // Trimmed before the test for emptiness, so a setting made of spaces alone falls back to the
    // account's name.
    const QString name =
        TextTools::trimmedSpaces(Settings::instance().stringValue(QStringLiteral("commentAuthor")));
    return name.isEmpty() ? AccountName::fullName() : name;
}

void LibraryStore::noteEditor(LibrarySheet* sheet)
{
    if (!Settings::instance().boolValue(QStringLiteral("sharedLibrary")))
        return;
    const QString name = myName();
    if (name.isEmpty())
        return;
    // Skipping an unchanged name spares a metadata write at every save by the same person. An
    // absent `editedBy` never equals a name, so the first save is recorded.
    const auto found = meta().sheets.constFind(sheet->relPath());
    if (found != meta().sheets.constEnd() && found->editedBy == name)
        return;
    updateMetaInBackground(sheet, [&](SheetMeta& entry) { entry.editedBy = name; });
    sheet->setEditedBy(name);
}

// The id goes through `updateMeta`, not the background form: it names files in the hidden folder,
// so the record should be written before a caller creates anything under it.
QString LibraryStore::sheetID(LibrarySheet* sheet)
{
    if (const auto id = existingSheetID(sheet))
        return *id;
    QString id;
    // The file read again before the write may already hold an id made on another computer.
    updateMeta(sheet, [&](SheetMeta& entry) {
        if (!entry.id)
            entry.id = SheetId::create();
        id = *entry.id;
    });
    return id;
}

std::optional<QString> LibraryStore::existingSheetID(LibrarySheet* sheet) const
{
    const auto found = meta().sheets.constFind(sheet->relPath());
    if (found == meta().sheets.constEnd())
        return std::nullopt;
    return found->id;
}

// Publications are filed by sheet id and then by target, not by path, so the lookup still works
// after the sheet is renamed or moved. A sheet without an id cannot have one.
std::optional<LibraryStore::Publication> LibraryStore::publication(LibrarySheet* sheet,
                                                                   const QUuid& target) const
{
    const auto id = existingSheetID(sheet);
    if (!id || !meta().publications)
        return std::nullopt;
    const auto byTarget = meta().publications->constFind(*id);
    if (byTarget == meta().publications->constEnd())
        return std::nullopt;
    const auto found = byTarget->constFind(JsonCoding::uuidText(target));
    if (found == byTarget->constEnd())
        return std::nullopt;
    return *found;
}

void LibraryStore::setPublication(LibrarySheet* sheet, const QUuid& target, const QString& postID,
                                  const std::optional<QString>& url)
{
    // Fetched before the change begins, because `sheetID` may itself change and write the record;
    // inside the lambda that would nest one change in another.
    const QString id = sheetID(sheet);
    const Publication record{postID, url, Clock::now()};
    changeMetaInBackground([&](Meta& meta) {
        auto publications = meta.publications.value_or(QMap<QString, QMap<QString, Publication>>());
        publications[id].insert(JsonCoding::uuidText(target), record);
        meta.publications = publications;
    });
}

LibraryStore::GroupAppearance LibraryStore::groupAppearance(const QString& groupPath) const
{
    if (!meta().groupStyles)
        return {};
    return meta().groupStyles->value(groupPath);
}

void LibraryStore::setGroupAppearance(const QString& groupPath, const GroupAppearance& appearance)
{
    changeMetaInBackground([&](Meta& meta) {
        auto styles = meta.groupStyles.value_or(QMap<QString, GroupAppearance>());
        if (appearance.isEmpty())
            styles.remove(groupPath);
        else
            styles.insert(groupPath, appearance);
        // An emptied map is stored as absent. An optional holding an empty map is unequal to an
        // absent one, so keeping it would make `metaReloaded` see a style change where there is
        // none.
        meta.groupStyles = styles.isEmpty() ? std::nullopt : std::optional(styles);
    });
    bumpGroupStyleRevision();
}

// ----- the lock

void LibraryStore::load(LibrarySheet* sheet, const QString& raw)
{
    // The save cycle gets the text exactly as the file holds it, sealed or not; the readable text
    // is recorded separately below as the saved content.
    m_saveCycle->setDiskText(sheet, raw);
    SheetCrypto::DiskText read = SheetCrypto::read(raw, m_lockKey ? &*m_lockKey : nullptr);
    // A plain text where only sealed text belongs stays out of sight until the key is at hand
    // and seals it (see LibraryLock::sealArrivals).
    if (!read.encrypted && m_lock->holdsSealed(sheet->relPath()))
        read = {true, true, QString()};
    // The same normalized string becomes both the content and the saved content, so a file whose
    // line endings differ from the editor's does not look edited as soon as it is opened.
    const QString installed = TextTools::normalizeLineEndings(read.content);
    // Both flags are set ahead of the content, so whatever reacts to the new text already finds
    // them right and does not take a sealed sheet for an empty one.
    sheet->setEncrypted(read.encrypted);
    sheet->setSealed(read.sealed);
    sheet->setContent(installed);
    m_saveCycle->setSavedContent(sheet, installed);
    m_saveCycle->setStatsBaseline(sheet, TextTools::wordCount(installed));
    // A sealed sheet has empty content, and a title taken from that would replace the one the
    // links are known by.
    if (!read.sealed)
        m_saveCycle->setLinkTitle(sheet, TextTools::title(installed));
    refreshStats(sheet, 0);
}

bool LibraryStore::isLockedGroup(const QString& groupPath) const
{
    // Both sides are brought to one Unicode form, since an accented letter may be stored as one
    // code point or as a letter plus an accent. The slash keeps the match to whole folder names: a
    // locked `Blog` covers `Blog/2024` but not `Blogs`.
    const QString path = groupPath.normalized(QString::NormalizationForm_C);
    for (const QString& entry : meta().lockedGroups.value_or(QStringList())) {
        const QString locked = entry.normalized(QString::NormalizationForm_C);
        if (path == locked || path.startsWith(locked + QLatin1Char('/')))
            return true;
    }
    return false;
}

void LibraryStore::setLockKey(const std::optional<LockKey>& key)
{
    // The key is replaced even when the store was unlocked already, as with a new password, but
    // the signal tells only of a key appearing or going. No sheet is touched here; `load` uses
    // whatever key is set when it runs.
    m_lockKey = key;
    const bool unlocked = m_lockKey.has_value();
    if (unlocked == m_isUnlocked)
        return;
    m_isUnlocked = unlocked;
    emit isUnlockedChanged();
}
