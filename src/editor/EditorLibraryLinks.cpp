/*
 * Answers an editor's questions about the other sheets, partly from two caches with different
 * rules. The title keys go stale by age or when a wiki link is followed, while the entity patterns
 * are checked against their sources at each request and rebuilt only on a difference. Completion
 * titles are not cached: one method collects them newest first, and the static matcher narrows
 * such a list and relies on its order. The highlighter gets both cached answers through callbacks
 * that do not keep this object alive.
 */
#include "editor/EditorLibraryLinks.h"

#include "library/EntityNames.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "text/TextTools.h"
#include "text/WikiLinks.h"

#include <QFileInfo>
#include <algorithm>

bool EditorLibraryLinks::linkExists(const QString& title)
{
    const qint64 now = Clock::nowMs();
    // An age of exactly 2000 ms still uses the kept set, 2001 ms collects again. Until then a
    // sheet renamed or trashed meanwhile is still found by its old key.
    if (!m_titleKeysMs || now - *m_titleKeysMs > titleKeysLifetimeMs) {
        m_titleKeys.clear();
        for (const LibrarySheet* sheet : m_store.sheets()) {
            if (!sheet->trashed())
                m_titleKeys.insert(WikiLinks::titleKey(sheet->title()));
        }
        m_titleKeysMs = now;
    }
    return m_titleKeys.contains(WikiLinks::titleKey(title));
}

bool EditorLibraryLinks::linkClicked(const QUrl& url, LibrarySheet* sheet, const OpenLink& open)
{
    const std::optional<QString> title = WikiLinks::title(url);
    if (!title || !sheet)
        return false;
    // Only the time is reset here; the old set stays in memory until the next linkExists clears
    // and refills it.
    forgetTitleKeys();
    open(*title, sheet);
    return true;
}

QString EditorLibraryLinks::entitiesKey(const QList<LibrarySheet*>& entities)
{
    QStringList parts;
    parts.reserve(entities.size());
    for (const LibrarySheet* sheet : entities) {
        parts.append(sheet->id().toString(QUuid::WithoutBraces) + QLatin1Char('|') + sheet->title() +
                     QLatin1Char('|') + sheet->aliases().join(QLatin1Char(',')) + QLatin1Char('|') +
                     sheet->synopsis());
    }
    return parts.join(QLatin1Char(';'));
}

// Asked on every restyle, so the sheets are compared as they stand, with no sorting and no
// joined texts.
bool EditorLibraryLinks::entitySourcesChanged()
{
    // The number of entity sheets met so far, which is also the slot the next one is compared
    // with. A sheet that changes its place in the store's order therefore counts as a change too.
    qsizetype count = 0;
    // Before the first build the answer must be true even when there is no entity sheet to
    // compare.
    bool changed = !m_entitiesBuilt;
    for (const LibrarySheet* sheet : m_store.sheets()) {
        if (sheet->trashed() || !sheet->entityKind())
            continue;
        EntitySource source{*sheet->entityKind(), sheet->title(), sheet->aliases(), sheet->synopsis()};
        const bool known = count < m_entitySources.size();
        // The loop goes on after the first difference, because each slot has to be brought up to
        // date for the next comparison.
        if (!known || !(m_entitySources[count] == source)) {
            changed = true;
            if (known)
                m_entitySources[count] = std::move(source);
            else
                m_entitySources.append(std::move(source));
        }
        ++count;
    }
    // Sheets that went away leave old sources at the end: with three kept and the last one
    // trashed, count is 2 against a size of 3, which is a change, and the resize drops the third.
    changed = changed || count != m_entitySources.size();
    m_entitySources.resize(count);
    return changed;
}

QList<MarkdownHighlighter::EntityPattern> EditorLibraryLinks::entityPatterns()
{
    // The check also stores the new sources, so it reports a change only once; the rebuild has to
    // follow at once or the change would be lost.
    if (!entitySourcesChanged())
        return m_cachedEntities;
    m_entitiesBuilt = true;
    m_cachedEntities.clear();
    for (const LibrarySheet* sheet : m_store.entities()) {
        if (!sheet->entityKind())
            continue;
        const QStringList fragments = EntityNames::patterns(sheet->title(), sheet->aliases());
        // A sheet without usable name fragments, or below with an invalid expression, is passed
        // over so that the remaining sheets still get their patterns.
        if (fragments.isEmpty())
            continue;
        QRegularExpression regex = EntityNames::mentionPattern(fragments);
        if (!regex.isValid())
            continue;
        QString tooltip = label(*sheet->entityKind()) + QStringLiteral(": ") + sheet->title();
        if (!sheet->synopsis().isEmpty())
            tooltip += QStringLiteral(" – ") + sheet->synopsis();
        m_cachedEntities.append({std::move(regex), *sheet->entityKind(), tooltip});
    }
    return m_cachedEntities;
}

QStringList EditorLibraryLinks::completionTitles(const QUuid& editedSheet) const
{
    QList<const LibrarySheet*> offered;
    for (const LibrarySheet* sheet : m_store.sheets()) {
        if (!sheet->trashed() && sheet->id() != editedSheet)
            offered.append(sheet);
    }
    // Stable, so sheets with the same update time keep the store's order and the list does not
    // shuffle between calls.
    std::stable_sort(offered.begin(), offered.end(), [](const LibrarySheet* a, const LibrarySheet* b) {
        return a->updatedAt() > b->updatedAt();
    });
    QStringList titles;
    titles.reserve(offered.size());
    for (const LibrarySheet* sheet : offered) {
        // A sealed sheet is offered by its file name without the last extension, so "Plan.v2.md"
        // gives "Plan.v2"; its content is not consulted.
        titles.append(sheet->sealed() ? QFileInfo(sheet->relPath()).completeBaseName()
                                      : TextTools::title(sheet->content()));
    }
    return titles;
}

QStringList EditorLibraryLinks::matchingTitles(const QStringList& titles, const QString& partial)
{
    // Titles that would find the same sheet are offered once, as the first (the newest) of
    // them is written.
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& title : titles) {
        // Duplicates go before the limit is applied, so that they do not use up places among the
        // 40.
        const QString key = WikiLinks::titleKey(title);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        distinct.append(title);
    }
    if (partial.isEmpty())
        return distinct.mid(0, maxCompletions);
    const QString wanted = TextTools::searchFolded(partial);
    QStringList starting;
    QStringList containing;
    for (const QString& title : std::as_const(distinct)) {
        const QString folded = TextTools::searchFolded(title);
        if (folded.startsWith(wanted))
            starting.append(title);
        else if (folded.contains(wanted))
            containing.append(title);
    }
    // Both groups keep the order of the input. With 30 titles that start with the text and 25 that
    // contain it, all 30 and the first 10 of the others are returned.
    return (starting + containing).mid(0, maxCompletions);
}

MarkdownHighlighter::Services EditorLibraryLinks::services(const std::shared_ptr<EditorLibraryLinks>& links)
{
    // The callbacks hold a weak pointer, so a highlighter that keeps them does not prolong the
    // life of the links; lock() holds the object just for the length of one call.
    const std::weak_ptr<EditorLibraryLinks> weak = links;
    MarkdownHighlighter::Services services;
    services.linkExists = [weak](const QString& title) {
        const std::shared_ptr<EditorLibraryLinks> links = weak.lock();
        return !links || links->linkExists(title);
    };
    services.entities = [weak] {
        const std::shared_ptr<EditorLibraryLinks> links = weak.lock();
        return links ? links->entityPatterns() : QList<MarkdownHighlighter::EntityPattern>();
    };
    return services;
}
