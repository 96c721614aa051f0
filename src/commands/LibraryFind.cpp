/*
 * Makes the pattern of a search text, keeps a snapshot of the sheets to search, and finds the
 * matches and cuts out their context. `TargetList::update` reads the sheets and refreshes the
 * snapshot; `searchOrder` and `matches` then work on its copies alone, so a worker thread can call
 * them. The order by title is sorted once per snapshot, under a mutex, and shared by the copies of
 * that snapshot. Search text and sheet text go through the same fold, and the matches are mapped
 * back to the unfolded text.
 */
#include "commands/LibraryFind.h"

#include "commands/SheetFolds.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "shell/Selection.h"
#include "shell/SidebarItem.h"
#include "text/FoldedText.h"
#include "text/RegexTemplate.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace LibraryFind {

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// The start of the line that holds `position`.
qsizetype lineStart(const QString& text, qsizetype position)
{
    // Looks at the unit before, so a line break belongs to the line it ends: in "ab\ncd" position
    // 2 gives 0 and position 3 gives 3.
    qsizetype start = position;
    while (start > 0 && !isLineBreak(text.at(start - 1)))
        --start;
    return start;
}

// The end of the line that holds `position`, after its terminator ("\r\n" counts as one).
qsizetype lineEnd(const QString& text, qsizetype position)
{
    qsizetype end = position;
    while (end < text.size() && !isLineBreak(text.at(end)))
        ++end;
    if (end < text.size()) {
        if (text.at(end) == QLatin1Char('\r') && end + 1 < text.size() &&
            text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        ++end;
    }
    return end;
}

QString trimmedLineBreaks(QString text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isLineBreak(text.at(start)))
        ++start;
    while (end > start && isLineBreak(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

std::optional<QRegularExpression> pattern(const QString& searchText, bool caseSensitive, bool wholeWords)
{
    if (searchText.isEmpty())
        return std::nullopt;
    // Folded like the texts in `matches`, else an accent typed as a separate mark would miss the
    // composed letter. Escaped after that, so "a.b" does not find "axb".
    QString source = QRegularExpression::escape(FoldedText::fold(searchText));
    // Lookarounds instead of \b, which counts the underscore as part of a word and fails beside a
    // search text that ends in punctuation. "cat" is found in "cat_1" but not in "cats".
    if (wholeWords)
        source = QStringLiteral("(?<![\\p{L}\\p{N}])") + source + QStringLiteral("(?![\\p{L}\\p{N}])");
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression compiled(source, options);
    if (!compiled.isValid())
        return std::nullopt;
    compiled.optimize();
    return compiled;
}

QString literalTemplate(const QString& replacement)
{
    return RegexTemplate::escapedTemplate(replacement);
}

namespace {

// Compares the buffers, not the characters, so the cost does not grow with the text. The kept
// target holds a share of its buffer: the address cannot be reused meanwhile, and a write to the
// sheet's string moves that string to a new one. Equal texts in different buffers count as
// changed, which costs only a new target.
bool sameData(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

Targets TargetList::update(const QList<LibrarySheet*>& sheets, SheetFolds& folds)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Sort keys compare only with keys of the same collation, so a change of locale makes every
    // target anew below.
    const QString locale = collator.locale().bcp47Name();
    // One sort key per title, kept while the title stays: comparing keys is far cheaper than
    // collating titles pairwise.
    const auto make = [&](LibrarySheet* sheet) {
        const SheetFolds::Entry& folded = folds.keyed(*sheet, collator, locale);
        return Target{sheet,          sheet->id(),      folded.title,  folded.content,
                      folded.relPath, sheet->trashed(), folded.sealed, *folded.sortKey};
    };
    // The store hands out its own list while it is unchanged, so the positions still name the
    // same sheets; holding the list keeps its data from being reused by another.
    if (sheets.constData() != m_sheets.constData() || sheets.size() != m_sheets.size() ||
        locale != m_locale) {
        m_sheets = sheets;
        m_locale = locale;
        // Brings a new `sorted` as well: positions worked out for the old list would name other
        // sheets.
        m_targets = Targets();
        m_targets.list.reserve(sheets.size());
        for (LibrarySheet* sheet : sheets)
            m_targets.list.append(make(sheet));
        return m_targets;
    }
    // Read first, written only where a sheet changed: a worker may share the list.
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const LibrarySheet* sheet = sheets.at(i);
        const Target& known = std::as_const(m_targets.list).at(i);
        if (!sameData(known.text, sheet->content()) || !sameData(known.relPath, sheet->relPath()) ||
            known.trashed != sheet->trashed() || known.sealed != sheet->sealed())
            changed.append(i);
    }
    if (!changed.isEmpty()) {
        // The first write detaches the list when a worker still shares it, and the worker goes on
        // reading the old one.
        for (const qsizetype i : std::as_const(changed))
            m_targets.list[i] = make(sheets.at(i));
        // A new object rather than an emptied one, as older copies of the targets still use the
        // old order with their old list. Any change drops the order, since a title or the trash
        // state may be what changed.
        m_targets.sorted = std::make_shared<Targets::Sorted>();
    }
    return m_targets;
}

QList<qsizetype> searchOrder(const Targets& targets, const std::optional<QString>& group)
{
    const QList<Target>& list = targets.list;
    QList<qsizetype> sorted;
    {
        // Held while sorting, so a second search of the same snapshot waits for the order instead
        // of sorting it again.
        QMutexLocker locker(&targets.sorted->mutex);
        if (!targets.sorted->positions) {
            QList<qsizetype> order;
            order.reserve(list.size());
            // Positions refer to the whole list, gaps included: with the second of three sheets in
            // the trash, 0 and 2 are sorted.
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (!list.at(i).trashed)
                    order.append(i);
            }
            std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
                return list.at(a).key.compare(list.at(b).key) < 0;
            });
            targets.sorted->positions = std::move(order);
        }
        sorted = *targets.sorted->positions;
    }
    // Filters the copy taken above, so the kept order still covers all groups and serves the next
    // search.
    if (group)
        sorted.removeIf([&](qsizetype i) { return !SidebarItem::isInGroup(list.at(i).relPath, *group); });
    return sorted;
}

QList<LibrarySheet*> targets(const QList<LibrarySheet*>& sheets, const std::optional<QString>& group,
                             SheetFolds& folds)
{
    TargetList list;
    const Targets all = list.update(sheets, folds);
    QList<LibrarySheet*> result;
    for (const qsizetype i : searchOrder(all, group))
        result.append(all.list.at(i).sheet);
    return result;
}

QList<LibrarySheet*> targets(const LibraryStore& library, const Selection& selection, bool onlyGroup,
                             SheetFolds& folds)
{
    return targets(library.sheets(), onlyGroup ? selection.bookGroup() : std::nullopt, folds);
}

QList<TextRange> matches(const QString& text, const QRegularExpression& pattern, int limit)
{
    QList<TextRange> found;
    // Places in the folded text can differ from those in the original: a letter and its combining
    // accent are two units there and may be one here. Each range is therefore translated back
    // before it is returned.
    const FoldedText folded(text);
    QRegularExpressionMatchIterator it = pattern.globalMatch(folded.text());
    while (found.size() < limit && it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        found.append(folded.original({int(match.capturedStart()), int(match.capturedLength())}));
    }
    return found;
}

Snippet snippet(const QString& text, TextRange range)
{
    const qsizetype location = std::clamp<qsizetype>(range.location, 0, text.size());
    const qsizetype end = std::clamp<qsizetype>(range.end(), location, text.size());
    const qsizetype start = lineStart(text, location);
    // The last unit of the match picks the line, not the unit after it: a match that ends in a
    // line break would otherwise take in the whole next line. An empty match has no last unit and
    // uses its own place.
    const qsizetype stop = lineEnd(text, range.length > 0 ? end - 1 : location);

    // For a match at 100 on a line that starts at 20, the context starts at 55 and gets an
    // ellipsis; on a line that starts at 70 it starts at 70 and gets none.
    qsizetype from = std::max(start, location - snippetContext);
    // Never begin or end the context inside a surrogate pair.
    if (from > start && text.at(from).isLowSurrogate())
        ++from;
    qsizetype to = std::min(stop, end + snippetContext);
    // The test against `end` keeps the cut from moving back into the match when there is no
    // context after it.
    if (to < stop && to > end && text.at(to - 1).isHighSurrogate())
        --to;

    Snippet result;
    result.before = text.mid(from, location - from);
    if (location - snippetContext > start)
        result.before.prepend(QChar(0x2026));
    result.match = text.mid(location, end - location);
    // The end of the line lies after its terminator, so the cut can include the line break, which
    // is removed here.
    result.after = trimmedLineBreaks(text.mid(end, to - end));
    if (end + snippetContext < stop)
        result.after.append(QChar(0x2026));
    return result;
}

} // namespace LibraryFind
