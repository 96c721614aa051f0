/*
 * Holds the state of one sheet in memory and announces its changes. Nearly all setters go through
 * assign, which stores a value only if it differs and then emits the field's own signal, then
 * fieldChanged, then the store's signal through relay. The content is the exception: it may be
 * held as a function that builds the text when it is first read, and settleContent turns it into
 * plain text. The fields do not update each other, so a caller that changes the path or the text
 * also has to set the trashed flag or the statistics.
 */
#include "library/LibrarySheet.h"

#include "library/CanonicalText.h"
#include "library/FolderScanner.h"
#include "library/GroupPaths.h"
#include "library/LibraryFolders.h"
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "library/SheetPaths.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace {

// Random, as a version 4 UUID, from the seeded generator: the system's source of randomness
// can take microseconds per call in a virtual machine, which thousands of sheets at start
// add up. The identity lives only as long as the program runs.
QUuid newIdentity()
{
    // The 16 random bytes are complete except for six bits that mark the kind of UUID. The version
    // goes into the top four bits of data3 (0xABCD becomes 0x4BCD), the variant into the top two
    // of data4[0] (0xFF becomes 0xBF).
    quint64 bits[2];
    QRandomGenerator::global()->fillRange(bits);
    QUuid id = QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bits), sizeof bits));
    id.data3 = quint16((id.data3 & 0x0FFF) | 0x4000);
    id.data4[0] = uchar((id.data4[0] & 0x3F) | 0x80);
    return id;
}

} // namespace

LibrarySheet::LibrarySheet(const QString& relPath, const QString& text, const QDateTime& createdAt,
                           const QDateTime& updatedAt, QObject* parent)
    : QObject(parent), m_id(newIdentity()), m_relPath(relPath), m_content(text), m_createdAt(createdAt),
      m_updatedAt(updatedAt), m_updatedMs(updatedAt.toMSecsSinceEpoch()), m_trashed(isTrashPath(relPath)), m_textStats(TextTools::stats(text))
{
}

// The milliseconds come ready from the scan record, so no date is converted here. The trashed flag
// is worked out from the path in both constructors, and afterwards changes only through
// setTrashed.
LibrarySheet::LibrarySheet(const QString& relPath, const ScanRecord& record, QObject* parent)
    : QObject(parent), m_id(newIdentity()), m_relPath(relPath), m_content(record.text),
      m_createdAt(record.created), m_updatedAt(record.modified), m_updatedMs(record.modifiedMs), m_trashed(isTrashPath(relPath))
{
}

// The store is found through the QObject parent. A sheet without a store as its parent still emits
// its own signals.
void LibrarySheet::relay(Field which)
{
    if (auto* store = qobject_cast<LibraryStore*>(parent()))
        emit store->sheetFieldChanged(this, which);
}

// The save cycle refers to this sheet, so it has to be told before the sheet is gone.
LibrarySheet::~LibrarySheet()
{
    if (m_saveCycle)
        m_saveCycle->forget(this);
}

bool LibrarySheet::isTrashPath(const QString& relPath)
{
    // A trash folder synced from macOS may carry a decomposed name; either way it is hidden.
    if (!relPath.startsWith(QLatin1Char('.')))
        return false;
    // Only the first folder of the path counts, and a name without a slash is not in the trash.
    // The cheap test for the leading dot spares most paths the normalization.
    const qsizetype slash = relPath.indexOf(QLatin1Char('/'));
    return slash > 0 && CanonicalText::nfc(relPath.left(slash)) == LibraryFolders::trash;
}

bool LibrarySheet::isIn(const QString& group) const
{
    return GroupPaths::isSameOrBelow(SheetPaths::folderOf(m_relPath), group);
}

QString LibrarySheet::title() const
{
    if (m_sealed)
        return QFileInfo(m_relPath).completeBaseName();
    // While the content is given by a source, the title comes from the top of the text when
    // its first line, a short one, settles it (as TextTools::title reads it: no front matter,
    // the first line that is not blank, ending within its first 4000 units).
    if (m_produceContent && m_contentHead) {
        constexpr int within = 4000;
        // One unit more than the limit is asked for, so that a line break at index 4000, right
        // after a first line of 4000 units, is still seen.
        const QString head = m_contentHead(within + 1);
        auto blank = [](QChar c) {
            return c.unicode() < 0x80 ? (c == u' ' || c == u'\t') : c.category() == QChar::Separator_Space;
        };
        // For "\n  \nHello\nmore" the lines ending at 0 and 3 are blank; the next ends at 9, so
        // the first 10 units settle the title. Front matter, or no line break in reach, leaves it
        // to the whole text below.
        for (qsizetype start = 0; !head.startsWith(QLatin1String("---")) && start < head.size();) {
            const qsizetype end = head.indexOf(QLatin1Char('\n'), start);
            if (end < 0 || end > within)
                break;
            const QStringView line = QStringView(head).mid(start, end - start);
            if (!std::all_of(line.begin(), line.end(), blank))
                return TextTools::title(head.left(end + 1));
            start = end + 1;
        }
    }
    return TextTools::title(content());
}

void LibrarySheet::setRelPath(const QString& value)
{
    assign(m_relPath, value, &LibrarySheet::relPathChanged, Field::relPath);
}

// Settling first uses up a pending source, which would otherwise replace the new value at the next
// read. It also lets assign compare with the real text, so setting the same text stays silent.
void LibrarySheet::setContent(const QString& value)
{
    settleContent();
    assign(m_content, value, &LibrarySheet::contentChanged, Field::content);
}

// Does not go through assign, since comparing would mean building the text; the change is
// announced even if the text turns out the same. A listener that reads content() at once makes it
// build right away.
void LibrarySheet::setContentSource(std::function<QString()> produce, std::function<QString(int)> head)
{
    m_produceContent = std::move(produce);
    m_contentHead = std::move(head);
    emit contentChanged();
    emit fieldChanged(Field::content);
    relay(Field::content);
}

void LibrarySheet::settleContent() const
{
    if (!m_produceContent)
        return;
    // Taken first: building the text may ask for the content again.
    const std::function<QString()> produce = std::exchange(m_produceContent, {});
    // With both functions cleared, a nested call of content() returns the previous text instead of
    // recursing. No signal follows, as setContentSource has already announced the change.
    m_contentHead = {};
    m_content = produce();
}

void LibrarySheet::setCreatedAt(const QDateTime& value)
{
    assign(m_createdAt, value, &LibrarySheet::createdAtChanged, Field::createdAt);
}

void LibrarySheet::setUpdatedAt(const QDateTime& value)
{
    // Set before assign, so that listeners already see milliseconds that fit the new date.
    m_updatedMs = value.toMSecsSinceEpoch();
    assign(m_updatedAt, value, &LibrarySheet::updatedAtChanged, Field::updatedAt);
}

void LibrarySheet::setFavorite(bool value)
{
    assign(m_favorite, value, &LibrarySheet::favoriteChanged, Field::favorite);
}

void LibrarySheet::setGoalKind(std::optional<GoalKind> value)
{
    assign(m_goalKind, value, &LibrarySheet::goalKindChanged, Field::goalKind);
}

// Independent of the goal kind: clearing the kind leaves the target as it was.
void LibrarySheet::setGoalTarget(qint64 value)
{
    assign(m_goalTarget, value, &LibrarySheet::goalTargetChanged, Field::goalTarget);
}

void LibrarySheet::setTrashed(bool value)
{
    assign(m_trashed, value, &LibrarySheet::trashedChanged, Field::trashed);
}

// Lists are compared in order, so the same tags in another order count as a change.
void LibrarySheet::setTags(const QStringList& value)
{
    assign(m_tags, value, &LibrarySheet::tagsChanged, Field::tags);
}

void LibrarySheet::setHasNotes(bool value)
{
    assign(m_hasNotes, value, &LibrarySheet::hasNotesChanged, Field::hasNotes);
}

void LibrarySheet::setHasConflict(bool value)
{
    assign(m_hasConflict, value, &LibrarySheet::hasConflictChanged, Field::hasConflict);
}

void LibrarySheet::setStatus(std::optional<SheetStatus> value)
{
    assign(m_status, value, &LibrarySheet::statusChanged, Field::status);
}

void LibrarySheet::setSynopsis(const QString& value)
{
    assign(m_synopsis, value, &LibrarySheet::synopsisChanged, Field::synopsis);
}

void LibrarySheet::setEntityKind(std::optional<EntityKind> value)
{
    assign(m_entityKind, value, &LibrarySheet::entityKindChanged, Field::entityKind);
}

void LibrarySheet::setAliases(const QStringList& value)
{
    assign(m_aliases, value, &LibrarySheet::aliasesChanged, Field::aliases);
}

void LibrarySheet::setInRevision(bool value)
{
    assign(m_inRevision, value, &LibrarySheet::inRevisionChanged, Field::inRevision);
}

// Unset and an empty name are different values, so going from one to the other notifies.
void LibrarySheet::setEditedBy(const std::optional<QString>& value)
{
    assign(m_editedBy, value, &LibrarySheet::editedByChanged, Field::editedBy);
}

void LibrarySheet::setTextStats(const TextStats& value)
{
    assign(m_textStats, value, &LibrarySheet::textStatsChanged, Field::textStats);
}

void LibrarySheet::setEncrypted(bool value)
{
    assign(m_encrypted, value, &LibrarySheet::encryptedChanged, Field::encrypted);
}

// Also switches title() between file name and text, without a signal for the title itself; whoever
// shows the title has to follow this field, the path and the content.
void LibrarySheet::setSealed(bool value)
{
    assign(m_sealed, value, &LibrarySheet::sealedChanged, Field::sealed);
}
