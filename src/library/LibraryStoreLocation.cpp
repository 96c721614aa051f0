// Where the library lies: switching to another folder, optionally taking the library along.

#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "library/FolderMerge.h"
#include "library/InsideLibrary.h"
#include "library/SheetFile.h"
#include "library/SheetPaths.h"
#include "library/SwitchCommit.h"
#include "platform/FaultPoint.h"
#include "platform/Settings.h"

#include <QDir>
#include <QJsonDocument>

namespace {

using Meta = LibraryRecords::Meta;

// Where a path of the source library lies in the target after the moves of a merge.
QString movedPath(const QString& path, const QList<StoreJournal::Move>& moves)
{
    for (const StoreJournal::Move& move : moves) {
        if (path == move.from)
            return move.to;
        if (path.startsWith(move.from + QLatin1Char('/')))
            return move.to + path.mid(move.from.size());
    }
    return path;
}

// The source's record brought into the target's, re-keyed by the paths its files took. What
// the target already keeps for a group wins; a sheet's entry comes with its file.
void mergeRecords(Meta& target, const Meta& source, const QList<StoreJournal::Move>& moves)
{
    const auto moved = [&](const QString& path) { return movedPath(path, moves); };
    for (auto it = source.sheets.cbegin(); it != source.sheets.cend(); ++it) {
        LibraryRecords::SheetMeta entry = it.value();
        if (entry.originalPath)
            entry.originalPath = moved(*entry.originalPath);
        target.sheets.insert(moved(it.key()), entry);
    }
    if (source.groupOrder) {
        auto orders = target.groupOrder.value_or(QMap<QString, QStringList>());
        for (auto it = source.groupOrder->cbegin(); it != source.groupOrder->cend(); ++it) {
            const QString group = it.key().isEmpty() ? it.key() : moved(it.key());
            QStringList& names = orders[group];
            for (const QString& name : it.value()) {
                const QString renamed = SheetPaths::fileNameOf(moved(SheetPaths::join(it.key(), name)));
                if (!names.contains(renamed))
                    names.append(renamed);
            }
        }
        target.groupOrder = orders;
    }
    const auto mergeByGroup = [&](auto& into, const auto& from) {
        if (!from)
            return;
        auto map = into.value_or(std::remove_reference_t<decltype(*from)>());
        for (auto it = from->cbegin(); it != from->cend(); ++it) {
            if (!map.contains(moved(it.key())))
                map.insert(moved(it.key()), it.value());
        }
        into = map;
    };
    mergeByGroup(target.groupGoals, source.groupGoals);
    mergeByGroup(target.groupStyles, source.groupStyles);
    if (source.smartGroups) {
        auto groups = target.smartGroups.value_or(QList<LibraryRecords::SmartGroup>());
        for (LibraryRecords::SmartGroup group : *source.smartGroups) {
            if (std::any_of(groups.cbegin(), groups.cend(),
                            [&](const LibraryRecords::SmartGroup& kept) { return kept.id == group.id; }))
                continue;
            if (group.group)
                group.group = moved(*group.group);
            groups.append(group);
        }
        target.smartGroups = groups;
    }
    if (source.publications) {
        auto publications = target.publications.value_or(QMap<QString, QMap<QString, LibraryRecords::Publication>>());
        for (auto it = source.publications->cbegin(); it != source.publications->cend(); ++it) {
            if (!publications.contains(it.key()))
                publications.insert(it.key(), it.value());
        }
        target.publications = publications;
    }
    if (source.lockedGroups) {
        QStringList locked = target.lockedGroups.value_or(QStringList());
        for (const QString& group : *source.lockedGroups) {
            if (!locked.contains(moved(group)))
                locked.append(moved(group));
        }
        target.lockedGroups = locked;
    }
    // The moved sheets are sealed under the source's password; a target without a lock takes
    // it. A target with a lock of its own keeps it.
    if (!target.lock && source.lock) {
        target.lock = source.lock;
        target.lockPending = source.lockPending;
    }
}

} // namespace

std::unique_ptr<MetaFile> LibraryStore::metaFileFor(const QString& root)
{
    auto file = std::make_unique<MetaFile>(
        QDir(root).filePath(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::metaFileName),
        [this](const QString& message) { setErrorMessage(message); }, root);
    file->setReloaded([this](const Meta& before) {
        metaReloaded(before);
        mirrorSmartGroups();
    });
    return file;
}

bool LibraryStore::finishMerge(const StoreJournal::Entry& entry)
{
    const std::optional<Meta> source =
        entry.meta.isEmpty() ? std::optional(Meta()) : Meta::decode(QJsonDocument(entry.meta).toJson());
    if (source)
        changeMeta([&](Meta& meta) { mergeRecords(meta, *source, entry.moves); });
    const QDir from(entry.source);
    for (const StoreJournal::Move& move : entry.moves) {
        if (SheetPaths::itemExists(from.filePath(move.from)))
            return false;
    }
    // Everything moved: the source's record lives on in the target's.
    const QString hidden = from.filePath(LibraryFolders::hidden);
    FaultPoint::reach();
    QFile::remove(QDir(hidden).filePath(LibraryFolders::metaFileName));
    QFile::remove(QDir(hidden).filePath(LibraryFolders::metaLockName));
    FolderMerge::removeEmptyFolders(hidden);
    const QFileInfoList folders = from.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        if (!folder.isSymLink())
            FolderMerge::removeEmptyFolders(folder.filePath());
    }
    return true;
}

std::optional<QString> LibraryStore::lockMergeRefusal(const QString& target) const
{
    // The sealed sheets and versions open only with the key of their own library's lock
    // record, which the merge leaves behind when the target keeps a lock record of its own.
    const bool sealedFiles = std::any_of(m_sheets.cbegin(), m_sheets.cend(),
                                         [](const LibrarySheet* sheet) { return sheet->encrypted(); }) ||
                             !meta().lockedGroups.value_or(QStringList()).isEmpty();
    if (!meta().lock || !sealedFiles)
        return std::nullopt;
    QFile file(QDir(target).filePath(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::metaFileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<Meta> targetMeta = Meta::decode(file.readAll());
    if (!targetMeta || !targetMeta->lock ||
        (targetMeta->lock == meta().lock && targetMeta->lockPending == meta().lockPending))
        return std::nullopt;
    return tr("Knihovnu nelze přesunout do „%1“: tamní knihovna má vlastní heslo zámku a zamčené listy "
              "této knihovny by v ní už nešlo otevřít. Před přesunem jim zámek zrušte („Zrušit zámek "
              "listu…“, „Zrušit zámek skupiny…“), nebo do složky jen přepněte.")
        .arg(friendlyPath(target));
}

void LibraryStore::switchRoot(const QString& newRoot, bool moveExisting)
{
    // Moved onto itself, through a link or another spelling, the library would be merged into
    // itself and every file renamed; moved into one of its own folders, it would chase itself.
    if (moveExisting) {
        const std::optional<QString> current = InsideLibrary::resolved(m_root);
        const std::optional<QString> target = InsideLibrary::resolved(newRoot);
        if (!current || !target || *target == *current) {
            setErrorMessage(tr("Knihovnu nelze přesunout do „%1“: je to složka, ve které knihovna už je.")
                                .arg(friendlyPath(newRoot)));
            return;
        }
        if (target->startsWith(*current + QLatin1Char('/'))) {
            setErrorMessage(tr("Knihovnu nelze přesunout do její vlastní podsložky."));
            return;
        }
        if (const std::optional<QString> refused = lockMergeRefusal(newRoot)) {
            setErrorMessage(*refused);
            return;
        }
    }
    flushAll();
    m_watcher.reset();
    QString root = newRoot;
    const QString oldRoot = m_root;
    // New sheets in the new library's locked groups would otherwise be sealed with the old
    // library's key, which its password does not open.
    setLockKey(std::nullopt);
    setSheets({});
    setGroups({});
    setGroupPaths({});
    if (moveExisting) {
        // Recorded in the target before the first move, then committed with the settings
        // naming the target: killed after that, the next opening of the target carries the
        // merge on; killed before, the record is dropped (see SwitchCommit).
        const QString targetHidden = QDir(newRoot).filePath(LibraryFolders::hidden);
        StoreJournal::Entry entry;
        entry.operation = QStringLiteral("merge");
        entry.source = oldRoot;
        entry.meta = meta().toJson();
        const QString hidden = LibraryFolders::hidden + QLatin1Char('/');
        std::optional<QString> error = SheetFile::createFolder(targetHidden);
        if (!error) {
            for (const FolderMerge::Move& move :
                 FolderMerge::plan(oldRoot, newRoot,
                                   {hidden + LibraryFolders::metaFileName, hidden + LibraryFolders::metaLockName,
                                    hidden + StoreJournal::fileName}))
                entry.moves.append({move.from, move.to});
            error = StoreJournal(targetHidden).begin(entry);
        }
        if (error) {
            setErrorMessage(tr("Knihovnu nelze přesunout do „%1“: %2").arg(friendlyPath(newRoot), *error));
            root = oldRoot;
        } else {
            SwitchCommit::commit(entry.id, newRoot);
            for (const StoreJournal::Move& move : std::as_const(entry.moves)) {
                FaultPoint::reach();
                FolderMerge::moveItem(QDir(oldRoot).filePath(move.from), QDir(newRoot).filePath(move.to));
            }
            m_root = newRoot;
            m_metaFile = metaFileFor(newRoot);
            loadMeta();
            const bool complete = finishMerge(entry);
            StoreJournal(targetHidden).end(entry);
            // A move that fails in part leaves the old folder in use, its record whole: the
            // user is told, and whatever did move is in the new folder with its metadata.
            if (!complete) {
                setErrorMessage(tr("Knihovnu se nepodařilo celou přesunout do „%1“. Vellora dál používá "
                                   "původní složku; co se přesunout podařilo, je v nové složce.")
                                    .arg(friendlyPath(newRoot)));
                root = oldRoot;
            }
        }
    }
    m_root = root;
    if (root != oldRoot)
        emit rootChanged();
    m_metaFile = metaFileFor(root);
    Settings::instance().setValue(QStringLiteral("libraryPath"), root);
    start();
}
