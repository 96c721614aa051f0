/*
 * Keeps one scratch text and the sheets of a group in step, in both directions. A rebuild saves
 * the chosen sheets, joins their texts and records where each lies; distribute uses those records
 * to carry a scratch edit back to the sheets; sync compares both sides and rebuilds on a mismatch.
 * Library signals queue a sync on the event loop, while a part's content change is checked at
 * once. m_parts, m_offsets and m_lengths share one index and describe m_joined, so they must
 * change together. m_distributing and m_rebuilding stop the session from reacting to its own
 * writes.
 */
#include "workspace/CompositeSession.h"

#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "text/TextTools.h"
#include "workspace/CompositeText.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CompositeSession", text);
}

} // namespace

CompositeSession::CompositeSession(LibraryStore& library, const QString& group, QObject* parent)
    : QObject(parent), m_library(library), m_group(group),
      m_scratch(std::make_unique<LibrarySheet>(QString(), QString(), Clock::now(), Clock::now()))
{
    connect(&library, &LibraryStore::sheetsChanged, this, [this] {
        observeLibrary();
        scheduleSync();
    });
    connect(&library, &LibraryStore::orderRevisionChanged, this, &CompositeSession::scheduleSync);
    // Nothing is joined yet: parts and scratch text stay empty until a rebuild, which a queued
    // sync or a direct call brings.
    observeLibrary();
}

// Defined here because the header only declares LibrarySheet, and the unique_ptr needs the full
// type to delete it.
CompositeSession::~CompositeSession() = default;

// Destroyed sheets are skipped, so a position in the result may differ from the index used in
// m_offsets and m_lengths.
QList<LibrarySheet*> CompositeSession::living(const QList<QPointer<LibrarySheet>>& sheets)
{
    QList<LibrarySheet*> result;
    for (const QPointer<LibrarySheet>& sheet : sheets) {
        if (sheet)
            result.append(sheet);
    }
    return result;
}

QList<LibrarySheet*> CompositeSession::parts() const
{
    return living(m_parts);
}

QList<LibrarySheet*> CompositeSession::leftOut() const
{
    return living(m_leftOut);
}

QList<LibrarySheet*> CompositeSession::selection() const
{
    QList<LibrarySheet*> result;
    for (LibrarySheet* sheet : m_library.orderedSheets(m_group, true)) {
        if (!sheet->sealed() && !sheet->trashed() && !CompositeText::holdsSeparator(sheet->content()))
            result.append(sheet);
    }
    return result;
}

void CompositeSession::observeLibrary()
{
    // Whatever may move a sheet into the group or out of it, or hide its text.
    for (const auto& connection : std::as_const(m_partConnections))
        disconnect(connection);
    // Without dropping the old set, each change of the sheet list would add another, and one edit
    // would be handled several times.
    m_partConnections.clear();
    for (LibrarySheet* sheet : m_library.sheets()) {
        for (auto signal :
             {&LibrarySheet::relPathChanged, &LibrarySheet::trashedChanged, &LibrarySheet::sealedChanged})
            m_partConnections << connect(sheet, signal, this, &CompositeSession::scheduleSync);
        // The captured pointer is the sender itself, and the connection ends when the sender is
        // destroyed.
        m_partConnections << connect(sheet, &LibrarySheet::contentChanged, this,
                                     [this, sheet] { partEdited(sheet); });
        m_partConnections << connect(sheet, &LibrarySheet::textStatsChanged, this,
                                     &CompositeSession::summaryChanged);
    }
}

void CompositeSession::scheduleSync()
{
    // A burst of signals leads to one sync. Signals that arrive during a rebuild are ignored, not
    // kept for later.
    if (m_syncPending || m_rebuilding)
        return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        m_syncPending = false;
        sync();
    });
}

void CompositeSession::partEdited(LibrarySheet* sheet)
{
    // The setContent calls in distribute come back here, and rebuilding in the middle of a cut
    // would replace the offsets it is using.
    if (m_distributing || m_rebuilding)
        return;
    const qsizetype index = m_parts.indexOf(sheet);
    if (index < 0) {
        // A sheet of the group that now holds the separator character, or no longer does.
        scheduleSync();
        return;
    }
    // Edited elsewhere (a sheet window, the folder watcher): the joined text follows at once,
    // before the next keystroke here could cut the old text back into the part.
    if (QStringView(m_joined).mid(m_offsets[index], m_lengths[index]) != sheet->content())
        rebuild();
}

void CompositeSession::rebuild()
{
    // Saving may rename sheets and change texts, which would otherwise call rebuild again from
    // partEdited before the lists are filled.
    m_rebuilding = true;
    const QList<LibrarySheet*> chosen = selection();
    // Saved under their final names first, so a rename's link updates reach the texts joined.
    for (LibrarySheet* part : chosen)
        m_library.writeWithFinalName(part);
    m_parts.clear();
    QStringList texts;
    for (LibrarySheet* part : chosen) {
        m_parts.append(part);
        texts.append(part->content());
    }
    m_leftOut.clear();
    for (LibrarySheet* sheet : m_library.orderedSheets(m_group, true)) {
        if (!sheet->sealed() && !sheet->trashed() && CompositeText::holdsSeparator(sheet->content()))
            m_leftOut.append(sheet);
    }
    m_offsets = CompositeText::offsets(texts);
    m_lengths.clear();
    for (const QString& text : texts)
        m_lengths.append(text.size());
    m_joined = CompositeText::join(texts);
    m_titles.clear();
    // Title i - 1 belongs to part i, since the first part has no divider above it.
    for (qsizetype i = 1; i < m_parts.size(); ++i)
        m_titles.append(titleOf(m_parts[i]));
    m_scratch->setContent(m_joined);
    // Cleared before the signals, so a change made by a listener can schedule a sync again.
    m_rebuilding = false;
    emit rebuilt();
    emit dividerTitlesChanged();
    emit summaryChanged();
}

void CompositeSession::distribute()
{
    const QString text = m_scratch->content();
    if (m_parts.isEmpty() || m_offsets.size() != m_parts.size()) {
        rebuild();
        return;
    }
    m_distributing = true;
    // Fast path: the change lies inside one part, away from every separator line. The common
    // beginning and end are compared at memory speed; only that part is cut out and compared.
    const QString& old = m_joined;
    // std::mismatch reads as far into the second text as into the first, so the comparison stops
    // at the shorter one.
    const qsizetype shorter = std::min(old.size(), text.size());
    const auto prefixEnd = std::mismatch(old.cbegin(), old.cbegin() + shorter, text.cbegin()).first;
    const qsizetype prefix = prefixEnd - old.cbegin();
    qsizetype suffix = 0;
    // The limit keeps the common end from overlapping the common beginning: for "aa" changed to
    // "aaa" the prefix is 2 and the suffix stays 0.
    while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const qsizetype removedEnd = old.size() - suffix;
    const qsizetype insertedEnd = text.size() - suffix;
    // The last part that begins at or before the change. With parts "ab" and "cd" the offsets are
    // 0 and 5; typing x after "ab" gives prefix 2, index 0 and removedEnd 2, which is within the
    // part's end at 2, so the edit is inside. A change at 3 lies in the separator line and fails
    // that test.
    const qsizetype index =
        std::upper_bound(m_offsets.cbegin(), m_offsets.cend(), prefix) - m_offsets.cbegin() - 1;
    const qsizetype delta = text.size() - old.size();
    const bool inside =
        index >= 0 && removedEnd <= m_offsets[index] + m_lengths[index] &&
        !QStringView(text).mid(prefix, insertedEnd - prefix).contains(CompositeText::separatorChar);
    if (inside) {
        const QString piece = text.mid(m_offsets[index], m_lengths[index] + delta);
        LibrarySheet* part = m_parts[index];
        // `old` refers to m_joined, so everything measured against it has to be computed before
        // this line.
        m_joined = text;
        m_lengths[index] += delta;
        // Only later parts move; in the example above the second offset goes from 5 to 6.
        for (qsizetype i = index + 1; i < m_offsets.size(); ++i)
            m_offsets[i] += delta;
        // The part is null when its sheet was destroyed after the last rebuild; the records still
        // move on with the text.
        if (part && part->content() != piece) {
            part->setContent(piece);
            m_library.contentChanged(part);
            refreshTitle(index);
        }
        m_distributing = false;
        emit summaryChanged();
        return;
    }

    const QStringList pieces = CompositeText::split(text);
    if (pieces.size() != m_parts.size()) {
        // The separators changed behind the editor's guard: the parts keep their texts.
        m_distributing = false;
        rebuild();
        return;
    }
    m_joined = text;
    m_offsets = CompositeText::offsets(pieces);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        m_lengths[i] = pieces[i].size();
        LibrarySheet* part = m_parts[i];
        // Parts whose text is unchanged are not reported to the store.
        if (part && part->content() != pieces[i]) {
            part->setContent(pieces[i]);
            m_library.contentChanged(part);
            refreshTitle(i);
        }
    }
    m_distributing = false;
    emit summaryChanged();
}

void CompositeSession::sync()
{
    const QList<LibrarySheet*> chosen = selection();
    bool same = chosen.size() == m_parts.size();
    // A destroyed part reads as null and equals no chosen sheet, so its loss leads to a rebuild.
    for (qsizetype i = 0; same && i < chosen.size(); ++i)
        same = chosen[i] == m_parts[i];
    if (!same) {
        rebuild();
        return;
    }
    bool current = m_scratch->content() == m_joined;
    // Both lists have the same length and order here, so one index serves the sheets and the
    // records.
    for (qsizetype i = 0; current && i < chosen.size(); ++i)
        current = QStringView(m_joined).mid(m_offsets[i], m_lengths[i]) == chosen[i]->content();
    if (!current) {
        rebuild();
        return;
    }
    // Titles follow renames and edits made elsewhere.
    for (qsizetype i = 1; i < m_parts.size(); ++i)
        refreshTitle(i);
}

void CompositeSession::refreshTitle(qsizetype index)
{
    // Callers pass the index of whichever part changed; index 0 has no title to refresh.
    if (index < 1 || index >= m_parts.size() || !m_parts[index])
        return;
    const QString title = titleOf(m_parts[index]);
    if (m_titles.value(index - 1) == title)
        return;
    m_titles[index - 1] = title;
    emit dividerTitlesChanged();
}

QString CompositeSession::titleOf(const LibrarySheet* part)
{
    return TextTools::title(part->content());
}

std::optional<qsizetype> CompositeSession::offsetOf(const QUuid& sheetID) const
{
    if (sheetID.isNull())
        return std::nullopt;
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i] && m_parts[i]->id() == sheetID)
            return m_offsets.value(i);
    }
    return std::nullopt;
}

qint64 CompositeSession::wordTotal() const
{
    qint64 total = 0;
    for (const QPointer<LibrarySheet>& part : m_parts) {
        if (part)
            total += part->textStats().words;
    }
    return total;
}

QString CompositeSession::summary() const
{
    const qint64 count = m_parts.size();
    const qint64 words = wordTotal();
    // The last path segment names the group: "Kniha/Část 1" shows as "Část 1".
    return m_group.section(u'/', -1) + tr(" · ") + QString::number(count) + u' ' + TextTools::sheets(count) +
           tr(" · ") + TextTools::num(words) + u' ' + TextTools::words(words);
}

QString CompositeSession::leftOutNotice() const
{
    const QList<LibrarySheet*> sheets = leftOut();
    if (sheets.isEmpty())
        return {};
    QStringList titles;
    for (const LibrarySheet* sheet : sheets)
        titles.append(QStringLiteral("„") + sheet->title() + QStringLiteral("“"));
    return tr("Vynecháno, protože text obsahuje znak, kterým souvislé čtení odděluje listy: ") +
           titles.join(QStringLiteral(", "));
}
