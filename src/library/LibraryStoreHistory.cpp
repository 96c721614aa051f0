#include "library/LibraryStore.h"

#include "library/CanonicalText.h"
#include "library/InsideLibrary.h"
#include "library/LibraryFolders.h"
#include "library/SaveCycle.h"
#include "library/SheetPaths.h"
#include "library/TitleFileName.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "platform/ConflictCopies.h"
#include "platform/FaultPoint.h"
#include "platform/Trash.h"
#include "text/TextTools.h"

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString& versionsArea = LibraryFolders::versionsArea;

using CanonicalText::sameText;

// The same competing text in two lists of one conflict: ids are made afresh for every list,
// the copy's file (or its absence, for this computer's text) stays.
bool sameEntry(const ConflictVersion& a, const ConflictVersion& b)
{
    return a.id == b.id || a.version == b.version;
}

// Line breaks trimmed from both ends, then exactly one.
QString withOneFinalLineBreak(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char('\n'))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char('\n'))
        --end;
    return text.mid(start, end - start) + QLatin1Char('\n');
}

} // namespace

// ----- the file name after the title

void LibraryStore::renameToTitle(LibrarySheet* sheet)
{
    m_saveCycle->cancelRename(sheet);
    if (sheet->trashed() || sheet->sealed() || !m_sheets.contains(sheet))
        return;
    // A disk that refuses the text refuses the new name too; the save that gets through
    // names the file then.
    if (m_unsaved->isFailing(sheet))
        return;

    const QString title = sheet->title();
    const QString untitled = TextTools::untitled();
    const QString linkTitle = m_saveCycle->linkTitle(sheet);
    if (!sameText(title, linkTitle) && !sameText(title, untitled)) {
        // A sheet that gets its first title has no links to follow it.
        if (!sameText(linkTitle, untitled))
            updateLinks(linkTitle, title, sheet);
        m_saveCycle->setLinkTitle(sheet, title);
    }

    const QString relPath = sheet->relPath();
    // A sync tool's copy whose original is gone keeps the tool's name: renamed after its
    // title, it would travel back through the next sync as one more sheet of that title.
    if (ConflictCopies::isConflictCopy(SheetPaths::fileNameOf(relPath)))
        return;
    const SheetPaths::BaseName name = SheetPaths::baseName(relPath);
    const std::optional<QString> target = TitleFileName::renamedBase(title, name.base);
    if (!target)
        return;
    moveFile(sheet, uniquePath(SheetPaths::folderOf(relPath), *target, name.ext, relPath));
}

// ----- versions

std::optional<VersionFolder> LibraryStore::versionFolderOf(LibrarySheet* sheet) const
{
    // Whoever reads or adds versions finds the one still being written there first.
    m_snapshotWrite.waitForFinished();
    const std::optional<QString> id = existingSheetID(sheet);
    if (!id)
        return std::nullopt;
    const std::optional<QString> folder = perSheetPath(versionsArea, *id);
    if (!folder)
        return std::nullopt;
    return VersionFolder(*folder, QTimeZone::systemTimeZone(), m_root);
}

void LibraryStore::snapshot(LibrarySheet* sheet, const QString& text, bool inBackground)
{
    if (sheet->trashed() || sheet->sealed() || text.trimmed().isEmpty())
        return;
    QString stored = text;
    if (sheet->encrypted()) {
        if (!m_lockKey)
            return;
        const std::optional<QString> sealed = SheetCrypto::seal(text, *m_lockKey);
        if (!sealed)
            return;
        stored = *sealed;
    }
    // The version kept at the first edit comes from typing: on a disk that takes nothing, the
    // sheet's new id would be written first, and its refusal would take the writer's keys.
    if (inBackground) {
        const QString area = url(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::versionsArea);
        if (const std::optional<QString> error = InsideLibrary::makeFolder(m_root, area)) {
            m_unsaved->report(tr("Verzi listu „%1“ nelze uložit: %2").arg(sheet->title(), *error));
            return;
        }
    }
    sheetID(sheet);
    const std::optional<VersionFolder> folder = versionFolderOf(sheet);
    if (!folder)
        return;
    if (const std::optional<QString> error = InsideLibrary::makeFolder(m_root, folder->folder())) {
        const QString message = tr("Verzi listu „%1“ nelze uložit: %2").arg(sheet->title(), *error);
        // The version kept at the first edit comes from typing, not from a command.
        if (inBackground)
            m_unsaved->report(message);
        else
            setErrorMessage(message);
        return;
    }
    const QDateTime now = Clock::now();
    m_saveCycle->setLastSnapshot(sheet, now);
    if (!inBackground) {
        if (folder->add(text, stored, now, keyOrNull()) == VersionFolder::Added::New)
            bumpVersionsRevision();
        return;
    }
    // The worker holds copies of all it needs, the key included, and finishes even when the
    // store goes first.
    m_snapshotWrite = QtConcurrent::run([folder = *folder, text, stored, now, key = m_lockKey] {
        return folder.add(text, stored, now, key ? &*key : nullptr);
    });
    m_snapshotWrite.then(this, [this](VersionFolder::Added added) {
        if (added == VersionFolder::Added::New)
            bumpVersionsRevision();
    });
}

void LibraryStore::saveNamedVersion(LibrarySheet* sheet, const QString& name)
{
    if (sheet->trashed() || sheet->sealed())
        return;
    writeWithFinalName(sheet);
    snapshot(sheet, sheet->content());
    const QList<SheetVersion> list = versions(sheet);
    // A text that could not be kept (blank, locked without the key) must not lend its name
    // to an older version.
    if (list.isEmpty() || !sameText(readVersion(list.first()), sheet->content()))
        return;
    nameVersion(list.first(), name);
}

QList<LibraryStore::SheetVersion> LibraryStore::versions(LibrarySheet* sheet) const
{
    const std::optional<VersionFolder> folder = versionFolderOf(sheet);
    return folder ? folder->list() : QList<SheetVersion>();
}

QString LibraryStore::readVersion(const SheetVersion& version) const
{
    return VersionFolder::read(version, keyOrNull());
}

void LibraryStore::nameVersion(const SheetVersion& version, const std::optional<QString>& name)
{
    const QFileInfo file(version.url);
    std::optional<QString> error = outside(file.absolutePath());
    if (!error)
        error = VersionFolder(file.absolutePath(), QTimeZone::systemTimeZone(), m_root)
                    .setName(file.fileName(), name);
    if (error) {
        setErrorMessage(tr("Verzi nelze pojmenovat: %1").arg(*error));
        return;
    }
    bumpVersionsRevision();
}

// ----- conflicts

QList<LibraryStore::ConflictVersion> LibraryStore::conflictVersions(LibrarySheet* sheet) const
{
    ConflictVersion local;
    local.id = QUuid::createUuid();
    local.device = ConflictVersions::thisComputer();
    local.date = sheet->updatedAt();
    local.text = sheet->content();
    QList<ConflictVersion> list{local};
    QList<ConflictVersion> copies =
        ConflictVersions::copies(url(sheet->relPath()), keyOrNull(), Clock::now());
    // A plain copy of a locked sheet stays as unreadable as the sheet until the key is at hand
    // and seals it.
    if (!m_lockKey && sheet->encrypted()) {
        for (ConflictVersion& copy : copies) {
            copy.unreadableLock = true;
            copy.text.clear();
        }
    }
    list += copies;
    return list;
}

void LibraryStore::resolveConflict(LibrarySheet* sheet, const ConflictChoice& choice)
{
    const QString path = url(sheet->relPath());
    const QList<ConflictVersion> list = conflictVersions(sheet);

    // A locked text that cannot be opened is unknown: keeping it would write ciphertext as
    // a sheet's text, and dropping it could lose the other computer's words.
    bool unreadable =
        sheet->sealed() || (choice.kind == ConflictChoice::Kind::Keep && choice.kept.unreadableLock);
    for (const ConflictVersion& version : list)
        unreadable = unreadable || version.unreadableLock;
    if (unreadable) {
        if (!m_lockKey)
            setErrorMessage(
                tr("Konflikt listu „%1“ nelze vyřešit – zamčené listy jsou zamknuté. Odemkněte je a "
                   "zkuste to znovu.")
                    .arg(sheet->title()));
        else
            setErrorMessage(tr("Konflikt listu „%1“ nelze vyřešit: jeho jinou verzi nelze otevřít klíčem "
                               "zamčených listů.")
                                .arg(sheet->title()));
        return;
    }

    writeWithFinalName(sheet);
    if (choice.kind == ConflictChoice::Kind::KeepAll) {
        const QString folder = SheetPaths::folderOf(sheet->relPath());
        for (qsizetype i = 1; i < list.size(); ++i) {
            const QString text = withOneFinalLineBreak(list[i].text);
            LibrarySheet* created = nullptr;
            if (sheet->encrypted()) {
                // Created empty and filled through the save, so the text reaches the disk
                // only in its locked form.
                created = newSheet(folder);
                if (!created)
                    continue;
                created->setEncrypted(true);
                created->setContent(text);
                m_saveCycle->setSkipStatsOnce(created, true);
                write(created);
            } else {
                created = newSheet(folder, text);
                if (!created)
                    continue;
                created->setContent(text);
            }
            // Each copy goes once its text is a sheet on disk: cut short, a copy is at worst
            // offered again beside its sheet, never lost.
            m_saveCycle->waitForWrites();
            if (list[i].version && !m_saveCycle->hasUnsavedEdits(created)) {
                FaultPoint::reach();
                Trash::moveToTrash(*list[i].version);
            }
            renameToTitle(created);
        }
    } else {
        for (const ConflictVersion& version : list) {
            if (!sameEntry(version, choice.kept))
                snapshot(sheet, version.text);
        }
        // The kept text and the copies' way to the Trash as one journaled step: killed before
        // the copies are gone, the next opening finds the kept text and finishes.
        StoreJournal::Entry entry;
        entry.operation = QStringLiteral("resolveConflict");
        entry.sheet = sheet->relPath();
        entry.digest = StoreJournal::digestOf(path);
        entry.keepsLocal = !choice.kept.version;
        const QString folder = SheetPaths::folderOf(sheet->relPath());
        for (qsizetype i = 1; i < list.size(); ++i) {
            if (list[i].version)
                entry.copies << SheetPaths::join(folder, QFileInfo(*list[i].version).fileName());
        }
        if (!beginJournal(
                entry, tr("Konflikt listu „%1“ nelze vyřešit: %2").arg(sheet->title(), QStringLiteral("%1"))))
            return;
        if (choice.kept.version) {
            m_saveCycle->setSkipStatsOnce(sheet, true);
            sheet->setContent(choice.kept.text);
            write(sheet);
            m_saveCycle->waitForWrites();
        }
        if (!choice.kept.version || !m_saveCycle->hasUnsavedEdits(sheet))
            ConflictVersions::discardCopies(path);
        journal().end(entry);
    }
    sheet->setHasConflict(false);
}

// ----- pasted images and library-wide replace

std::optional<QString> LibraryStore::storeImage(LibrarySheet* sheet, const LibraryImageSource& source)
{
    const QString folder = url(SheetPaths::folderOf(sheet->relPath()));
    if (const std::optional<QString> error = outside(folder)) {
        setErrorMessage(tr("Obrázek nelze uložit: %1").arg(*error));
        return std::nullopt;
    }
    const ImageFolder::Stored stored = ImageFolder::store(folder, source, Clock::now(), m_root);
    if (!stored.ok()) {
        setErrorMessage(tr("Obrázek nelze uložit: %1").arg(stored.error));
        return std::nullopt;
    }
    return stored.link;
}
