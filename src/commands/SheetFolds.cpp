#include "commands/SheetFolds.h"

#include "library/LibrarySheet.h"
#include "text/TextTools.h"

#include <QSet>

namespace {

// The same text: both share their data (a copy made of it), which is how an unchanged sheet
// hands out its text.
bool sameData(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// Equal, the shared data first: an unchanged sheet hands out the same path and tags each time.
bool same(const QString& a, const QString& b)
{
    return sameData(a, b) || a == b;
}

bool same(const QStringList& a, const QStringList& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

QString fileNameOf(const QString& relPath)
{
    return relPath.mid(relPath.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString SheetFolds::folderOf(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return relPath.left(slash).replace(QLatin1Char('/'), QStringLiteral(" › "));
}

SheetFolds::Entry& SheetFolds::entry(const LibrarySheet& sheet)
{
    const QString content = sheet.content();
    const QString relPath = sheet.relPath();
    const QStringList tags = sheet.tags();
    const bool sealed = sheet.sealed();
    Entry& found = m_entries[&sheet];
    const bool fresh = found.title.isNull() || !sameData(found.content, content) || found.sealed != sealed;
    if (fresh || !same(found.relPath, relPath) || !same(found.tags, tags)) {
        found.content = content;
        found.relPath = relPath;
        found.tags = tags;
        found.sealed = sealed;
        // A sealed sheet's title is its file name, so the path matters as much as the text.
        found.title = TextTools::shownTitle(sheet.title());
        found.foldedTitle = TextTools::searchFolded(found.title);
        found.folder = folderOf(relPath);
        found.foldedFolder = TextTools::searchFolded(found.folder);
        found.foldedFileName = TextTools::searchFolded(fileNameOf(relPath));
        found.sortKey.reset();
        found.foldedTags.clear();
        for (const QString& tag : tags)
            found.foldedTags << TextTools::searchFolded(tag);
        if (fresh) {
            found.foldedContent.clear();
            found.contentFolded = false;
        }
    }
    return found;
}

const SheetFolds::Entry& SheetFolds::of(const LibrarySheet& sheet)
{
    return entry(sheet);
}

const QString& SheetFolds::foldedContent(const LibrarySheet& sheet)
{
    Entry& found = entry(sheet);
    if (!found.contentFolded) {
        found.foldedContent = TextTools::searchFolded(found.content);
        found.contentFolded = true;
    }
    return found.foldedContent;
}

const SheetFolds::Entry& SheetFolds::keyed(const LibrarySheet& sheet, const QCollator& collator,
                                           const QString& locale)
{
    Entry& found = entry(sheet);
    if (!found.sortKey || found.sortLocale != locale) {
        found.sortKey = collator.sortKey(found.title);
        found.sortLocale = locale;
    }
    return found;
}

QList<std::pair<const LibrarySheet*, QString>>
SheetFolds::unfoldedContents(const QList<LibrarySheet*>& sheets)
{
    QList<std::pair<const LibrarySheet*, QString>> pending;
    for (const LibrarySheet* sheet : sheets) {
        const Entry& found = entry(*sheet);
        if (!found.contentFolded && !found.sealed)
            pending.append({sheet, found.content});
    }
    return pending;
}

void SheetFolds::adoptFoldedContent(const LibrarySheet* sheet, const QString& content, const QString& folded)
{
    const auto found = m_entries.find(sheet);
    if (found == m_entries.end() || found->contentFolded || found->sealed ||
        !sameData(found->content, content))
        return;
    found->foldedContent = folded;
    found->contentFolded = true;
}

void SheetFolds::keepOnly(const QList<LibrarySheet*>& sheets)
{
    // The store hands out its own list while it is unchanged; holding it keeps its data from
    // being reused by another list.
    if (sheets.constData() == m_kept.constData() && sheets.size() == m_kept.size())
        return;
    m_kept = sheets;
    const QSet<const LibrarySheet*> alive(sheets.cbegin(), sheets.cend());
    m_entries.removeIf([&](const auto& item) { return !alive.contains(item.key()); });
}
