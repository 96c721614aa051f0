/*
 * Carries out the author's changes to groups, order, tags, goals and entity cards, and builds the
 * lists shown from them. The sheet queries walk the store's sheets and leave out the trashed ones;
 * edits go to the metadata or to the file's attributes, and several then bump a revision so that
 * views can notice. Renaming or deleting a group also changes the disk, so both flush first and
 * describe the step in a journal entry. A group may be spelled differently by the caller, the
 * metadata and the disk, which is why paths are looked up on disk before a folder is touched.
 */
#include "library/SheetOrganizer.h"

#include "library/CanonicalText.h"
#include "library/EntityNames.h"
#include "library/GroupFolders.h"
#include "library/GroupPaths.h"
#include "library/LibraryFolders.h"
#include "library/LibraryStore.h"
#include "library/ManualOrder.h"
#include "library/SheetFile.h"
#include "library/SheetPaths.h"
#include "platform/FaultPoint.h"
#include "platform/FileTags.h"
#include "platform/LocalizedOrder.h"
#include "platform/Trash.h"
#include "text/TextTools.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

const QString& inbox = LibraryFolders::inbox;
const QString& journal = LibraryFolders::journal;

using Meta = LibraryRecords::Meta;
using SheetMeta = LibraryRecords::SheetMeta;

} // namespace

SheetOrganizer::SheetOrganizer(LibraryStore& store) : m_store(store) {}

QString SheetOrganizer::spelledOnDisk(const QString& groupPath) const
{
    return GroupFolders::onDisk(m_store.root(), groupPath).value_or(groupPath);
}

// ----- groups

void SheetOrganizer::ensureGroup(const QString& groupPath)
{
    // A refused path gives no value and the empty path is the library's root; neither gets a
    // folder here.
    if (const auto group = m_store.groupFolder(groupPath); group && !group->isEmpty()) {
        const QString path = m_store.url(spelledOnDisk(*group));
        if (!m_store.outside(path))
            SheetFile::createFolder(path);
    }
}

std::optional<QString> SheetOrganizer::newGroup(const std::optional<QString>& parent)
{
    // No parent means the empty path, so the new group lands at the top level.
    const std::optional<QString> folder = m_store.groupFolder(parent.value_or(QString()));
    if (!folder) {
        m_store.setErrorMessage(
            tr("Skupinu nelze vytvořit: %1").arg(m_store.groupRefusal(*parent)));
        return std::nullopt;
    }
    // Inside the parent as it is spelled on disk, never beside it in another spelling.
    const QString parentOnDisk = spelledOnDisk(*folder);
    // The first free number wins: with "Nová skupina" and "Nová skupina 2" on disk, the loop
    // passes n = 1 and n = 2 and creates "Nová skupina 3".
    for (qint64 n = 1;; ++n) {
        const QString name = n == 1 ? tr("Nová skupina") : tr("Nová skupina %1").arg(n);
        const QString path = SheetPaths::join(parentOnDisk, name);
        if (GroupFolders::onDisk(m_store.root(), path))
            continue;
        // Checked before anything is created, because createFolder also makes missing parents and
        // would do so wherever the path leads.
        std::optional<QString> error = m_store.outside(m_store.url(path));
        if (!error)
            error = SheetFile::createFolder(m_store.url(path));
        if (error) {
            m_store.setErrorMessage(tr("Skupinu nelze vytvořit: %1").arg(*error));
            return std::nullopt;
        }
        m_store.reload();
        return path;
    }
}

// Returns the path the group has afterwards: the new one on success, the given one after any
// refusal or failure, so the caller can go on with the result either way. The root and the inbox
// keep their names, and asking for that sets no error message.
QString SheetOrganizer::renameGroup(const QString& groupPath, const QString& typedName)
{
    if (groupPath.isEmpty() || CanonicalText::sameText(groupPath, inbox) || !m_store.groupFolder(groupPath))
        return groupPath;
    // Dropped quietly, a line feed would leave a name the author did not type.
    if (SheetPaths::hasControlCharacter(TextTools::trimmedSpaces(typedName))) {
        m_store.setErrorMessage(tr("Skupinu nelze přejmenovat: %1").arg(m_store.groupRefusal(typedName)));
        return groupPath;
    }
    const QString name = TextTools::safeFilename(TextTools::trimmedSpaces(typedName));
    const QString target = SheetPaths::join(SheetPaths::folderOf(groupPath), name);
    // A name that differs only in its normalisation form is the same name, so nothing is moved or
    // journaled for it.
    if (CanonicalText::sameText(target, groupPath))
        return groupPath;
    // Both ends of the move are built from the spelling on disk: the rename needs the real folder,
    // and the new name must land beside it under the same parent.
    const QString from = spelledOnDisk(groupPath);
    const QString to = SheetPaths::join(SheetPaths::folderOf(from), name);
    // Only the group's own folder under another spelling may stand at the new name: on a
    // case-sensitive file system "román" and "Román" are two folders.
    if (const auto existing = GroupFolders::onDisk(m_store.root(), to);
        existing && !SheetPaths::sameFile(m_store.url(*existing), m_store.url(from))) {
        m_store.setErrorMessage(tr("Skupina „%1“ už existuje.").arg(name));
        return groupPath;
    }
    // Flushed before the move, while the sheets' paths still lead to their files.
    m_store.flushAll();
    const QString failure = tr("Skupinu nelze přejmenovat: %1");
    std::optional<QString> error = m_store.outside(m_store.url(from));
    if (!error)
        error = m_store.outside(m_store.url(to));
    if (error) {
        m_store.setErrorMessage(failure.arg(*error));
        return groupPath;
    }
    // The folder and every key under it (the lock of a locked group among them) move as one
    // journaled step: killed between the rename and the metadata, the next opening re-keys.
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("renameGroup");
    entry.moves.append({from, to});
    entry.group = groupPath;
    entry.groupTo = to;
    // The entry lists the sheets by their old paths, so it has to be filled before setRelPath
    // changes them below.
    const QList<LibrarySheet*> listed = m_store.sheets();
    for (const LibrarySheet* sheet : listed) {
        if (GroupPaths::rebased(sheet->relPath(), groupPath, to))
            entry.sheets.append(sheet->relPath());
    }
    if (!m_store.beginJournal(entry, failure))
        return groupPath;
    FaultPoint::reach();
    // A value here is the failure text. The folder did not move, so the entry is closed at once;
    // left open, it would make the next opening re-key metadata for a rename that never happened.
    if (const auto moved = GroupFolders::moveFolder(m_store.url(from), m_store.url(to))) {
        m_store.journal().end(entry);
        m_store.setErrorMessage(failure.arg(*moved));
        return groupPath;
    }
    // A copy, not a reference: it is compared with the changed metadata below to see which parts
    // the rename touched.
    const Meta before = m_store.meta();
    // The keys are changed from the journal entry itself, so the entry must already describe the
    // whole move.
    m_store.changeMeta([&](Meta& meta) { LibraryStore::applyJournal(meta, entry); });
    // The loaded sheets follow their files: when "A" becomes "B", the sheet "A/x.md" becomes
    // "B/x.md", and sheets outside the group get no rebased path and stay as they are.
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (const auto moved = GroupPaths::rebased(sheet->relPath(), groupPath, to))
            sheet->setRelPath(*moved);
    }
    // Closed only after the metadata has followed the folder. Closed any earlier, a crash in
    // between would leave the styles, goals and locks under the old name with nothing to repair
    // them.
    m_store.journal().end(entry);
    // A rename that moved no style or goal key leaves the revision alone, so nothing is refreshed
    // without need.
    if (before.groupStyles != m_store.meta().groupStyles)
        m_store.bumpGroupStyleRevision();
    if (before.groupGoals != m_store.meta().groupGoals)
        m_store.bumpGoalsRevision();
    m_store.reload();
    return to;
}

void SheetOrganizer::deleteGroup(const QString& groupPath)
{
    // The root and the inbox cannot be deleted; the request is dropped without a message.
    if (groupPath.isEmpty() || CanonicalText::sameText(groupPath, inbox) || !m_store.groupFolder(groupPath))
        return;
    // A folder linked in from elsewhere is not the library's to trash, nor are its sheets.
    if (const auto error = m_store.outside(m_store.url(spelledOnDisk(groupPath)))) {
        m_store.setErrorMessage(
            tr("Skupinu „%1“ nelze smazat. %2").arg(SheetPaths::fileNameOf(groupPath), *error));
        return;
    }
    m_store.flushAll();
    // Every sheet to ".Koš" with where it came from, then the folder to the system Trash, as
    // one journaled step.
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("deleteGroup");
    entry.group = spelledOnDisk(groupPath);
    // Nothing moves until the loop is done, so uniquePath cannot see the names already handed out,
    // and this set remembers them. With "G/a/x.md" and "G/b/x.md", both are first offered "x.md"
    // in the trash; the second finds it taken and asks again for "x 2".
    QSet<QString> taken;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        // Sheets already in the trash stay out of the entry, so where they came from is not
        // overwritten.
        if (sheet->trashed() || !sheet->isIn(groupPath))
            continue;
        const SheetPaths::BaseName name = SheetPaths::baseName(sheet->relPath());
        QString target = m_store.uniquePath(LibraryFolders::trash, name.base, name.ext);
        // Two sheets of one name in different sub-groups.
        for (qint64 n = 2; taken.contains(target); ++n)
            target = m_store.uniquePath(LibraryFolders::trash, name.base + QLatin1Char(' ') + QString::number(n),
                                        name.ext);
        taken.insert(target);
        entry.moves.append(
            {sheet->relPath(), target, true, StoreJournal::Move::Origin::set, sheet->relPath()});
    }
    const QString folder = m_store.url(entry.group);
    // Handed to moveSheets as the step that follows the sheets, because trashing the folder first
    // would take the files along with it.
    const auto trashFolder = [&] {
        FaultPoint::reach();
        Trash::moveToTrash(folder);
    };
    // Without sheets there are no moves to journal, so the folder goes directly.
    if (entry.moves.isEmpty()) {
        trashFolder();
    } else if (!m_store.moveSheets(entry, {}, trashFolder)) {
        // The folder stays: in the system Trash the sheet would silently leave the library.
        m_store.setErrorMessage(
            tr("Skupinu „%1“ nelze smazat. %2")
                .arg(SheetPaths::fileNameOf(groupPath), m_store.errorMessage().value_or(QString())));
    }
    // Reloaded after a failure too, so the lists show what is really on disk.
    m_store.reload();
}

QStringList SheetOrganizer::childGroupPaths(const QString& groupPath) const
{
    QStringList children;
    const QStringList paths = m_store.groupPaths();
    for (const QString& path : paths) {
        // Direct children only: for "a" the path "a/b" counts and "a/b/c" does not. The empty path
        // gives the top-level groups.
        if (CanonicalText::sameText(SheetPaths::folderOf(path), groupPath))
            children.append(path);
    }
    return children;
}

QString SheetOrganizer::displayName(const QString& groupPath)
{
    if (groupPath == inbox)
        return tr("Doručené");
    if (groupPath == journal)
        return tr("Deník");
    return SheetPaths::fileNameOf(groupPath);
}

// ----- manual order

QList<LibrarySheet*> SheetOrganizer::orderedSheets(const QString& groupPath, bool recursive) const
{
    // Only sheets lying directly in the group; deeper ones come in through the recursion, each
    // sorted by the manual order of its own group.
    QList<LibrarySheet*> own;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        if (!sheet->trashed() && CanonicalText::sameText(SheetPaths::folderOf(sheet->relPath()), groupPath))
            own.append(sheet);
    }
    QList<LibrarySheet*> result =
        ManualOrder::sorted(own, ManualOrder::listOf(m_store.meta().groupOrder, groupPath));
    if (recursive) {
        // Depth first: a group's own sheets come before those of its sub-groups, and a sub-group
        // is finished, with everything below it, before the next one starts.
        for (const QString& child : childGroupPaths(groupPath))
            result += orderedSheets(child, true);
    }
    return result;
}

void SheetOrganizer::saveOrder(const QStringList& fileNames, const QString& groupPath)
{
    // The lambda captures by reference, so the change has to be applied before this call returns;
    // only the saving may wait.
    m_store.changeMetaInBackground([&](Meta& meta) {
        ManualOrder::Orders orders = meta.groupOrder.value_or(ManualOrder::Orders());
        // An older key for the same group in another spelling goes first, otherwise the group
        // would end up with two lists.
        if (const auto key = ManualOrder::keyOf(orders, groupPath); key && *key != groupPath)
            orders.remove(*key);
        orders.insert(groupPath, fileNames);
        meta.groupOrder = orders;
    });
    m_store.bumpOrderRevision();
}

void SheetOrganizer::reorder(LibrarySheet* sheet, LibrarySheet* before, const QString& groupPath)
{
    if (before == sheet)
        return;
    // Asked twice, before and after the move, because moveIntoGroup changes the sheet's path. A
    // trashed sheet counts as outside the group even if its folder matches.
    const auto directlyInGroup = [&] {
        return !sheet->trashed() &&
               CanonicalText::sameText(SheetPaths::folderOf(sheet->relPath()), groupPath);
    };
    if (!directlyInGroup())
        m_store.moveIntoGroup(sheet, groupPath);
    if (!directlyInGroup()) // the move failed and said why
        return;
    // Read after the move, so the list holds the sheet under the file name it has now. A list
    // taken earlier would lack a sheet that came from another group.
    QStringList names;
    for (const LibrarySheet* listed : orderedSheets(groupPath, false))
        names.append(SheetPaths::fileNameOf(listed->relPath()));
    const std::optional<QString> target =
        before ? std::optional(SheetPaths::fileNameOf(before->relPath())) : std::nullopt;
    saveOrder(ManualOrder::dropped(names, SheetPaths::fileNameOf(sheet->relPath()), target), groupPath);
}

void SheetOrganizer::shift(LibrarySheet* sheet, qint64 by)
{
    const QString group = SheetPaths::folderOf(sheet->relPath());
    QStringList names;
    for (const LibrarySheet* listed : orderedSheets(group, false))
        names.append(SheetPaths::fileNameOf(listed->relPath()));
    // The whole visible order is saved, not just the one step, so a group without a manual order
    // gets a complete list on its first shift. No value from shifted means nothing is saved.
    if (const auto shifted = ManualOrder::shifted(names, SheetPaths::fileNameOf(sheet->relPath()), by))
        saveOrder(*shifted, group);
}

// ----- tags

QStringList SheetOrganizer::allTags() const
{
    QStringList tags;
    QSet<QString> seen;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (const LibrarySheet* sheet : sheets) {
        if (sheet->trashed())
            continue;
        for (const QString& tag : sheet->tags()) {
            // Compared exactly, so "Draft" and "draft" on two different sheets are both listed.
            if (!seen.contains(tag)) {
                seen.insert(tag);
                tags.append(tag);
            }
        }
    }
    LocalizedOrder::sort(tags);
    return tags;
}

void SheetOrganizer::setTags(LibrarySheet* sheet, const QStringList& tags)
{
    QStringList cleaned;
    QSet<QString> taken;
    for (const QString& tag : tags) {
        const QString trimmed = TextTools::trimmedSpaces(tag);
        // Duplicates are found without regard to case and the first spelling wins: " Draft ",
        // "draft" and an empty tag leave just "Draft".
        const QString key = trimmed.toLower();
        if (trimmed.isEmpty() || taken.contains(key))
            continue;
        taken.insert(key);
        cleaned.append(trimmed);
    }
    const QString path = m_store.url(sheet->relPath());
    // Attributes follow symbolic links: a sheet file swapped for a link must not tag its target.
    if (const std::optional<QString> refused = m_store.outside(path)) {
        m_store.setErrorMessage(FileTags::failureMessage({FileTags::Status::Failed, *refused}));
        return;
    }
    const FileTags::WriteResult written = FileTags::write(path, cleaned);
    // The file comes first: if it cannot be written, the sheet in memory keeps its old tags and
    // does not show what the file lacks.
    if (!written.ok()) {
        m_store.setErrorMessage(FileTags::failureMessage(written));
        return;
    }
    m_store.noteOwnChange(path);
    sheet->setTags(cleaned);
}

void SheetOrganizer::toggleTag(LibrarySheet* sheet, const QString& tag)
{
    // A copy is edited, so the sheet itself changes only if setTags succeeds.
    QStringList tags = sheet->tags();
    if (tags.contains(tag))
        tags.removeAll(tag);
    else
        tags.append(tag);
    setTags(sheet, tags);
}

// ----- smart groups

void SheetOrganizer::saveSmartGroup(const SmartGroup& group)
{
    m_store.changeMetaInBackground([&](Meta& meta) {
        QList<SmartGroup> groups = meta.smartGroups.value_or(QList<SmartGroup>());
        // The id decides: a saved group with a known id is replaced where it stands, keeping its
        // place in the list, and a new one goes to the end.
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const SmartGroup& listed) { return listed.id == group.id; });
        if (same != groups.end())
            *same = group;
        else
            groups.append(group);
        meta.smartGroups = groups;
    });
}

void SheetOrganizer::deleteSmartGroup(const QUuid& id)
{
    m_store.changeMetaInBackground([&](Meta& meta) {
        // An unknown id changes nothing. Removing the last group leaves an empty list, not an
        // unset one.
        if (meta.smartGroups)
            meta.smartGroups->removeIf([&](const SmartGroup& group) { return group.id == id; });
    });
}

// ----- group goals

std::optional<SheetOrganizer::GroupGoal> SheetOrganizer::groupGoal(const QString& groupPath) const
{
    if (!m_store.meta().groupGoals)
        return std::nullopt;
    // The stored key may be spelled differently from groupPath, so the value is read by the key
    // that was found.
    const auto key = GroupPaths::keyIn(*m_store.meta().groupGoals, groupPath);
    return key ? std::optional(m_store.meta().groupGoals->value(*key)) : std::nullopt;
}

QList<std::pair<QString, SheetOrganizer::GroupGoal>> SheetOrganizer::allGroupGoals() const
{
    QList<std::pair<QString, GroupGoal>> goals;
    if (m_store.meta().groupGoals) {
        for (auto it = m_store.meta().groupGoals->cbegin(); it != m_store.meta().groupGoals->cend(); ++it)
            goals.append({it.key(), it.value()});
    }
    return goals;
}

void SheetOrganizer::setGroupGoal(const QString& groupPath, const std::optional<GroupGoal>& goal)
{
    m_store.changeMetaInBackground([&](Meta& meta) {
        QMap<QString, GroupGoal> goals = meta.groupGoals.value_or(QMap<QString, GroupGoal>());
        // The old goal is removed under whatever spelling it was stored, so a new goal replaces it
        // and an empty `goal` simply clears it.
        if (const auto key = GroupPaths::keyIn(goals, groupPath))
            goals.remove(*key);
        if (goal)
            goals.insert(groupPath, *goal);
        // When the last goal goes, the whole field becomes unset again.
        meta.groupGoals = goals.isEmpty() ? std::nullopt : std::optional(goals);
    });
    m_store.bumpGoalsRevision();
}

std::optional<SheetOrganizer::GoalHolder> SheetOrganizer::nearestGoal(const QString& groupPath) const
{
    // Climbs from the group itself: "a/b/c", then "a/b", then "a". It stops at the empty path, so
    // a goal stored for the root is not found here.
    for (QString path = groupPath; !path.isEmpty(); path = SheetPaths::folderOf(path)) {
        if (const auto goal = groupGoal(path))
            return GoalHolder{path, *goal};
    }
    return std::nullopt;
}

qint64 SheetOrganizer::wordCount(const QString& groupPath) const
{
    qint64 words = 0;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (const LibrarySheet* sheet : sheets) {
        // Sheets in sub-groups count as well, as they do in deleteGroup.
        if (!sheet->trashed() && sheet->isIn(groupPath))
            words += sheet->textStats().words;
    }
    return words;
}

// ----- entities

void SheetOrganizer::setEntity(LibrarySheet* sheet, std::optional<EntityKind> kind,
                               const QStringList& aliases)
{
    // Blank aliases are dropped, but unlike tags, repeated ones are kept.
    QStringList cleaned;
    for (const QString& alias : aliases) {
        const QString trimmed = TextTools::trimmedSpaces(alias);
        if (!trimmed.isEmpty())
            cleaned.append(trimmed);
    }
    sheet->setEntityKind(kind);
    sheet->setAliases(cleaned);
    m_store.updateMetaInBackground(sheet, [&](SheetMeta& entry) {
        // Without a kind the sheet stops being a card, yet any aliases given are still stored. An
        // empty alias list is recorded as unset.
        entry.entity = kind ? std::optional(rawValue(*kind)) : std::nullopt;
        entry.aliases = cleaned.isEmpty() ? std::nullopt : std::optional(cleaned);
    });
    m_store.bumpEntitiesRevision();
}

QList<LibrarySheet*> SheetOrganizer::entities(std::optional<EntityKind> kind) const
{
    QList<LibrarySheet*> cards;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        // No `kind` asks for cards of every kind.
        if (!sheet->trashed() && sheet->entityKind() && (!kind || sheet->entityKind() == kind))
            cards.append(sheet);
    }
    // A stable sort keeps cards with equal titles in the store's order.
    std::stable_sort(cards.begin(), cards.end(), [](const LibrarySheet* a, const LibrarySheet* b) {
        return LocalizedOrder::less(a->title(), b->title());
    });
    return cards;
}

QList<SheetOrganizer::Mention> SheetOrganizer::occurrences(LibrarySheet* entity) const
{
    const QStringList fragments = EntityNames::patterns(entity->title(), entity->aliases());
    if (fragments.isEmpty())
        return {};
    const QRegularExpression pattern = EntityNames::mentionPattern(fragments);
    if (!pattern.isValid())
        return {};
    QList<Mention> mentions;
    const QList<LibrarySheet*> sheets = m_store.sheets();
    for (LibrarySheet* sheet : sheets) {
        // Other cards are left out along with the entity itself, so mentions are counted only in
        // ordinary sheets.
        if (sheet == entity || sheet->trashed() || sheet->entityKind())
            continue;
        Mention mention{sheet, 0, {}};
        QRegularExpressionMatchIterator matches = pattern.globalMatch(sheet->content());
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // The old value is 0 only at the first match, so `first` keeps that range while the
            // count goes on rising. Positions are in UTF-16 units of the sheet's content.
            if (mention.count++ == 0)
                mention.first = {int(match.capturedStart()), int(match.capturedLength())};
        }
        if (mention.count > 0)
            mentions.append(mention);
    }
    // Most mentions first, then by title: counts of 3, 5 and 3 put the 5 on top and sort the two
    // threes by name.
    std::stable_sort(mentions.begin(), mentions.end(), [](const Mention& a, const Mention& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return LocalizedOrder::less(a.sheet->title(), b.sheet->title());
    });
    return mentions;
}
