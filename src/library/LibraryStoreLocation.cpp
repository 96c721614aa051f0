// Where the library lies: switching to another folder, optionally taking the library along.

#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "library/CanonicalText.h"
#include "library/FolderMerge.h"
#include "library/InsideLibrary.h"
#include "library/SheetFile.h"
#include "library/SheetId.h"
#include "library/SheetPaths.h"
#include "library/SwitchCommit.h"
#include "platform/FaultPoint.h"
#include "platform/Settings.h"

#include <QDir>
#include <QJsonDocument>

namespace {

using Meta = LibraryRecords::Meta;
using CanonicalText::nfc;

// Where a path of the source library lies in the target after the moves of a merge, and
// whether its item moved there: a path no move covers (a stale entry's) is only renamed as
// its folders were merged, a decomposed "Román" into the target's own "Román".
struct Placed {
    QString path;
    bool moved = false;
};

Placed placeOf(const QString& path, const QList<StoreJournal::Move>& moves)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    const QString key = nfc(path);
    for (const StoreJournal::Move& move : moves) {
        const QString from = nfc(move.from);
        if (key == from)
            return {move.to, true};
        if (key.startsWith(from + QLatin1Char('/')))
            return {move.to + QLatin1Char('/') +
                        parts.mid(move.from.count(QLatin1Char('/')) + 1).join(QLatin1Char('/')),
                    true};
    }
    qsizetype merged = 0;
    QString renamed = path;
    for (const StoreJournal::Move& move : moves) {
        const QStringList fromParts = move.from.split(QLatin1Char('/'));
        const QStringList toParts = move.to.split(QLatin1Char('/'));
        for (qsizetype depth = std::min(fromParts.size() - 1, parts.size()); depth > merged; --depth) {
            if (nfc(parts.first(depth).join(QLatin1Char('/'))) ==
                nfc(fromParts.first(depth).join(QLatin1Char('/')))) {
                merged = depth;
                renamed = (toParts.first(depth) + parts.mid(depth)).join(QLatin1Char('/'));
                break;
            }
        }
    }
    return {renamed, false};
}

bool keepsEntry(const Meta& meta, const QString& path)
{
    const QString key = nfc(path);
    return std::any_of(meta.sheets.keyBegin(), meta.sheets.keyEnd(),
                       [&](const QString& kept) { return nfc(kept) == key; });
}

// The source's record brought into the target's, re-keyed by the paths its files took. A
// sheet's entry comes with its file; an entry whose file is gone (renamed outside the
// program) comes only where the target has neither a file nor an entry, so that it never
// replaces what the target keeps. What the target already keeps for a group wins.
void mergeRecords(Meta& target, const Meta& source, const QList<StoreJournal::Move>& moves,
                  const std::function<bool(const QString&)>& targetHas)
{
    const auto moved = [&](const QString& path) { return placeOf(path, moves).path; };
    const auto carried = [&](LibraryRecords::SheetMeta entry) {
        if (entry.originalPath)
            entry.originalPath = moved(*entry.originalPath);
        return entry;
    };
    QList<std::pair<QString, LibraryRecords::SheetMeta>> stale;
    for (auto it = source.sheets.cbegin(); it != source.sheets.cend(); ++it) {
        const Placed placed = placeOf(it.key(), moves);
        if (placed.moved)
            target.sheets.insert(placed.path, carried(it.value()));
        else
            stale.append({placed.path, carried(it.value())});
    }
    for (const auto& [path, entry] : std::as_const(stale)) {
        if (!keepsEntry(target, path) && !targetHas(path))
            target.sheets.insert(path, entry);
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
        auto publications =
            target.publications.value_or(QMap<QString, QMap<QString, LibraryRecords::Publication>>());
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

// The ids a library's record and hidden folder use.
QSet<QString> idsOf(const Meta& meta, const QString& root)
{
    QSet<QString> ids = FolderMerge::idsIn(QDir(root).filePath(LibraryFolders::hidden));
    for (const LibraryRecords::SheetMeta& entry : meta.sheets) {
        if (entry.id)
            ids.insert(*entry.id);
    }
    return ids;
}

// The source's record as it goes along: sheets whose ids the target uses take their new ids.
Meta withNewIds(Meta meta, const QHash<QString, QString>& newIds)
{
    for (LibraryRecords::SheetMeta& entry : meta.sheets) {
        if (entry.id && newIds.contains(*entry.id))
            entry.id = newIds.value(*entry.id);
    }
    if (meta.publications) {
        QMap<QString, QMap<QString, LibraryRecords::Publication>> publications;
        for (auto it = meta.publications->cbegin(); it != meta.publications->cend(); ++it)
            publications.insert(newIds.value(it.key(), it.key()), it.value());
        meta.publications = publications;
    }
    return meta;
}

QList<FolderMerge::Move> mergeMoves(const StoreJournal::Entry& entry)
{
    QList<FolderMerge::Move> moves;
    for (const StoreJournal::Move& move : entry.moves)
        moves.append({move.from, move.to});
    return moves;
}

// Tells this merge's staged copies from another's: a part of its journal id, in the letters a
// file name takes anywhere.
QString stagingTag(const StoreJournal::Entry& entry)
{
    QString tag;
    for (const QChar c : entry.id) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            tag += c;
        if (tag.size() == 12)
            break;
    }
    return tag;
}

} // namespace

std::unique_ptr<MetaFile> LibraryStore::metaFileFor(const QString& root)
{
    auto file = std::make_unique<MetaFile>(
        QDir(root).filePath(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::metaFileName),
        [this](const QString& message) { setErrorMessage(message); }, root);
    file->setBackgroundReporter([this](const QString& message) { m_unsaved->report(message); });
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
        changeMeta([&](Meta& meta) {
            mergeRecords(meta, *source, entry.moves,
                         [&](const QString& path) { return SheetPaths::itemExists(url(path)); });
        });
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
    QFile file(
        QDir(target).filePath(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::metaFileName));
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
        if (const std::optional<QString> refused = moveLibrary(oldRoot, newRoot)) {
            setErrorMessage(tr("Knihovnu nelze přesunout do „%1“: %2. Nic se nepřesunulo, Vellora dál "
                               "používá původní složku.")
                                .arg(friendlyPath(newRoot), *refused));
            root = oldRoot;
        }
    }
    m_root = root;
    if (root != oldRoot)
        emit rootChanged();
    m_metaFile = metaFileFor(root);
    Settings::instance().setValue(QStringLiteral("libraryPath"), root);
    start();
}

std::optional<QString> LibraryStore::moveLibrary(const QString& from, const QString& to)
{
    // A refused move leaves the target as it was, the folders made for it included.
    const QString targetHidden = QDir(to).filePath(LibraryFolders::hidden);
    const bool hadRoot = SheetPaths::itemExists(to);
    const bool hadHidden = SheetPaths::itemExists(targetHidden);
    const auto removeMadeFolders = [&] {
        if (!hadHidden)
            QDir().rmdir(targetHidden);
        if (!hadRoot)
            QDir().rmdir(to);
    };
    if (const std::optional<QString> error = SheetFile::createFolder(targetHidden)) {
        removeMadeFolders();
        return error;
    }
    StoreJournal log(targetHidden);
    // The copies of an earlier attempt cut short take room this one needs.
    for (const StoreJournal::Entry& earlier : log.entries()) {
        if (earlier.operation == QLatin1String("merge") && !SwitchCommit::isCommitted(earlier.id)) {
            FolderMerge::unstage(to, mergeMoves(earlier), stagingTag(earlier));
            log.end(earlier);
        }
    }

    // A sheet whose id the target already uses (a copy of this library, moved into it) takes a
    // new one, and its versions, notes and records go under it.
    Meta targetMeta;
    QFile metaFile(QDir(targetHidden).filePath(LibraryFolders::metaFileName));
    if (metaFile.open(QIODevice::ReadOnly))
        targetMeta = Meta::decode(metaFile.readAll()).value_or(Meta());
    const QSet<QString> used = idsOf(targetMeta, to);
    FolderMerge::Rules rules;
    const QString hidden = LibraryFolders::hidden + QLatin1Char('/');
    rules.left = {hidden + LibraryFolders::metaFileName, hidden + LibraryFolders::metaLockName,
                  hidden + StoreJournal::fileName};
    for (const QString& id : idsOf(meta(), from)) {
        if (used.contains(id))
            rules.newIds.insert(id, SheetId::create());
    }

    // Recorded in the target before anything is copied there, then committed with the
    // settings naming the target: killed after that, the next opening of the target carries
    // the merge on; killed before, the record and its copies are dropped (see SwitchCommit).
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("merge");
    entry.source = from;
    entry.meta = withNewIds(meta(), rules.newIds).toJson();
    const QList<FolderMerge::Move> moves = FolderMerge::plan(from, to, rules);
    for (const FolderMerge::Move& move : moves)
        entry.moves.append({move.from, move.to});
    if (const std::optional<QString> error = log.begin(entry)) {
        removeMadeFolders();
        return error;
    }
    const QString tag = stagingTag(entry);
    const auto refuse = [&](const QString& reason) {
        FolderMerge::unstage(to, moves, tag);
        log.end(entry);
        removeMadeFolders();
        return std::optional<QString>(reason);
    };
    // A copy onto another disk is whole before anything takes its name: a full disk stops
    // the switch here, with the target as it was.
    if (const std::optional<QString> error = FolderMerge::stage(from, to, moves, tag))
        return refuse(*error);
    FaultPoint::reach();
    SwitchCommit::commit(entry.id, to);
    if (const std::optional<QString> error = FolderMerge::place(from, to, moves, tag)) {
        Settings::instance().setValue(QStringLiteral("libraryPath"), from);
        SwitchCommit::clear();
        return refuse(*error);
    }
    FolderMerge::removeCopied(from, to, moves, tag);
    m_root = to;
    m_metaFile = metaFileFor(to);
    loadMeta();
    const bool complete = finishMerge(entry);
    log.end(entry);
    if (!complete)
        setErrorMessage(tr("Knihovna je přesunutá do „%1“, ale některé soubory z původní složky nešlo "
                           "smazat a zůstaly v ní.")
                            .arg(friendlyPath(to)));
    return std::nullopt;
}

void LibraryStore::recoverMerge(const StoreJournal::Entry& entry, bool committed)
{
    // What the file names is acted on only inside this library.
    const QList<FolderMerge::Move> moves = mergeMoves(entry);
    if (std::any_of(moves.cbegin(), moves.cend(),
                    [&](const FolderMerge::Move& move) { return outside(url(move.to)).has_value(); }))
        return;
    if (!committed) {
        FolderMerge::unstage(m_root, moves, stagingTag(entry));
        return;
    }
    FolderMerge::carryOn(entry.source, m_root, moves, stagingTag(entry));
    FolderMerge::removeCopied(entry.source, m_root, moves, stagingTag(entry));
    finishMerge(entry);
}
