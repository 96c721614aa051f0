#include "review/DocxReview.h"

#include "text/TextDiff.h"
#include "text/TextTools.h"

#include <algorithm>

namespace {

// A stretch identical in the Markdown (from `md`) and in the review's original (from `orig`).
struct Segment {
    qsizetype md = 0;
    qsizetype orig = 0;
    qsizetype len = 0;
    qsizetype origEnd() const { return orig + len; }
};

struct Edit {
    qsizetype location = 0;
    qsizetype length = 0;
    QString text;
    int order = 0; // the order in which the edits were made
};

QList<Segment> segments(const QString& markdown, const QString& original)
{
    QList<Segment> out;
    qsizetype md = 0;
    qsizetype orig = 0;
    for (const TextDiff::Op& op : TextDiff::diff(markdown, original)) {
        switch (op.kind) {
        case TextDiff::Kind::equal:
            // Canonically equal spellings of different lengths have no unit-to-unit mapping.
            if (op.text.size() == op.newText.size())
                out.append({md, orig, op.text.size()});
            md += op.text.size();
            orig += op.newText.size();
            break;
        case TextDiff::Kind::insert:
            orig += op.text.size();
            break;
        case TextDiff::Kind::remove:
            md += op.text.size();
            break;
        }
    }
    return out;
}

// A position of the original in the Markdown. Segments are in ascending order of both starts,
// so each rule is a binary search.
qsizetype toMarkdown(const QList<Segment>& segments, qsizetype markdownLength, qsizetype x, bool preferEnd)
{
    const auto containing = std::lower_bound(segments.cbegin(), segments.cend(), x,
                                             [](const Segment& s, qsizetype v) { return s.origEnd() < v; });
    if (containing != segments.cend() && containing->orig <= x)
        return containing->md + (x - containing->orig);
    if (preferEnd) {
        const auto after = std::upper_bound(segments.cbegin(), segments.cend(), x,
                                            [](qsizetype v, const Segment& s) { return v < s.origEnd(); });
        if (after != segments.cbegin())
            return std::prev(after)->md + std::prev(after)->len;
    }
    const auto following = std::lower_bound(segments.cbegin(), segments.cend(), x,
                                            [](const Segment& s, qsizetype v) { return s.orig < v; });
    if (following != segments.cend())
        return following->md;
    return markdownLength;
}

// The Markdown position of a unit of the original that lies in matching text, or none.
std::optional<qsizetype> unitInMarkdown(const QList<Segment>& segments, qsizetype unit)
{
    const auto it = std::upper_bound(segments.cbegin(), segments.cend(), unit,
                                     [](qsizetype v, const Segment& s) { return v < s.origEnd(); });
    if (it == segments.cend() || it->orig > unit)
        return std::nullopt;
    return it->md + (unit - it->orig);
}

// A reviewer's words must not open or close an inline comment of the sheet.
QString neutralised(QString text)
{
    text.replace(QStringLiteral("{>>"), QStringLiteral("{ >>"));
    text.replace(QStringLiteral("<<}"), QStringLiteral("<< }"));
    return text;
}

// Changes whose Markdown ranges overlap become one edit over their union with their texts in
// the order made, so every unit of the Markdown is replaced at most once.
QList<Edit> merged(QList<Edit> changes)
{
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Edit& a, const Edit& b) { return a.location < b.location; });
    QList<Edit> out;
    for (const Edit& change : std::as_const(changes)) {
        if (!out.isEmpty()) {
            Edit& last = out.last();
            const qsizetype lastEnd = last.location + last.length;
            if (change.location < lastEnd) {
                last.length = std::max(lastEnd, change.location + change.length) - last.location;
                last.text += change.text;
                continue;
            }
        }
        out.append(change);
    }
    return out;
}

// How much of a range of the review text lies in matching segments: all units, and the units
// of words (letters and digits).
struct Coverage {
    qsizetype units = 0;
    qsizetype covered = 0;
    qsizetype words = 0;
    qsizetype coveredWords = 0;
};

Coverage coverage(const QList<Segment>& segments, const QString& text, TextRange range)
{
    Coverage result;
    auto it = std::lower_bound(segments.cbegin(), segments.cend(), range.location,
                               [](const Segment& s, qsizetype v) { return s.origEnd() <= v; });
    for (qsizetype at = range.location; at < range.location + range.length && at < text.size(); ++at) {
        while (it != segments.cend() && it->origEnd() <= at)
            ++it;
        const bool inside = it != segments.cend() && it->orig <= at;
        const bool word = text.at(at).isLetterOrNumber();
        ++result.units;
        result.covered += inside ? 1 : 0;
        result.words += word ? 1 : 0;
        result.coveredWords += word && inside ? 1 : 0;
    }
    return result;
}

// The inline comment that the Word copy turned into this Word comment, still in the sheet
// beside the place the comment maps to (no word the review matched stands between them):
// importing it again would double it at every round trip.
bool alreadyThere(const QString& markdown, const QList<Segment>& segments,
                  const QList<TextTools::Comment>& existing, qsizetype position, const DocxReview::Comment& c)
{
    const auto matchedBetween = [&](qsizetype from, qsizetype to) {
        for (const Segment& segment : segments) {
            if (segment.md >= to || segment.md + segment.len <= from)
                continue;
            const qsizetype a = std::max(segment.md, from);
            const qsizetype b = std::min(segment.md + segment.len, to);
            // Punctuation of a link target may match the review's; only words count.
            for (const QChar ch : QStringView(markdown).mid(a, b - a)) {
                if (ch.isLetterOrNumber())
                    return true;
            }
        }
        return false;
    };
    for (const TextTools::Comment& comment : existing) {
        const qsizetype start = comment.range.location;
        const qsizetype end = start + comment.range.length;
        if (start < position && end > position)
            continue;
        const TextTools::Comment::Parts parts = TextTools::Comment::split(comment.text);
        if (parts.body.trimmed() != c.text || (parts.author && *parts.author != c.author))
            continue;
        if (start >= position ? !matchedBetween(position, start) : !matchedBetween(end, position))
            return true;
    }
    return false;
}

} // namespace

QString DocxReview::apply(const QString& markdown) const
{
    const QList<Segment> matches = segments(markdown, original);
    const qsizetype length = markdown.size();
    int order = 0;

    QList<Edit> changes;
    // The Word copy of a sheet in revision mode carries the sheet's own pending changes as
    // tracked changes too. The sheet has them already: applying them again would double every
    // insertion, so a change whose result the Markdown holds, without its old text, is skipped.
    // Words decide where there are any: the Word copy's typography puts no-break spaces where
    // the sheet has plain ones, and a deletion must not be skipped for them.
    const QList<Segment> acceptedMatches = segments(markdown, accepted);
    for (const TextDiff::Hunk& hunk : TextDiff::hunks(original, accepted)) {
        const Coverage added = coverage(acceptedMatches, accepted, hunk.newRange);
        const Coverage removed = coverage(matches, original, hunk.oldRange);
        const bool newThere =
            added.words > 0 ? added.coveredWords == added.words : added.covered == added.units;
        const bool oldGone = hunk.oldText.isEmpty() || (removed.words > 0 ? removed.coveredWords == 0
                                                                          : removed.covered < removed.units);
        if (newThere && oldGone) {
            ++order;
            continue;
        }
        const qsizetype oldEnd = hunk.oldRange.location + hunk.oldRange.length;
        qsizetype start = toMarkdown(matches, length, hunk.oldRange.location, true);
        qsizetype end = toMarkdown(matches, length, oldEnd, false);
        // Changed words whose first or last unit the sheet has map onto exactly those units;
        // at the border of two matching stretches the mapping above would take in the marks
        // between them ("**" before a changed bold word) and leave the Markdown unbalanced.
        if (hunk.oldRange.length > 0) {
            if (const std::optional<qsizetype> first = unitInMarkdown(matches, hunk.oldRange.location))
                start = *first;
            if (const std::optional<qsizetype> last = unitInMarkdown(matches, oldEnd - 1))
                end = *last + 1;
        }
        end = std::min(std::max(end, start), length);
        changes.append({start, end - start, hunk.newText, order++});
    }
    QList<Edit> edits = merged(changes);

    const QList<TextTools::Comment> existing = TextTools::comments(markdown);
    for (const Comment& comment : comments) {
        qsizetype position = std::min(toMarkdown(matches, length, comment.originalEnd, true), length);
        if (alreadyThere(markdown, matches, existing, position, comment)) {
            ++order;
            continue;
        }
        // A comment on words the reviewer also changed follows the change instead of cutting it.
        for (const Edit& change : std::as_const(edits)) {
            if (change.location < position && position < change.location + change.length)
                position = change.location + change.length;
        }
        QString text = QStringLiteral("{>>");
        if (!comment.author.isEmpty())
            text += neutralised(comment.author) + QStringLiteral(": ");
        text += neutralised(comment.text) + QStringLiteral("<<}");
        edits.append({position, 0, text, order++});
    }

    // In text order: at one place the insertions in the order made, then the replacement, so
    // an inserted comment stands before a change's new text.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.location != b.location)
            return a.location < b.location;
        if ((a.length > 0) != (b.length > 0))
            return a.length == 0;
        return a.order < b.order;
    });
    QString out;
    out.reserve(length + 256);
    qsizetype copied = 0;
    for (const Edit& edit : std::as_const(edits)) {
        const qsizetype at = std::max(edit.location, copied);
        out += QStringView(markdown).mid(copied, at - copied);
        out += edit.text;
        copied = std::max(copied, edit.location + edit.length);
    }
    out += QStringView(markdown).mid(copied);
    return out;
}

double DocxReview::matchedShare(const QString& markdown) const
{
    if (original.isEmpty())
        return 1.0;
    // White space matches between any two texts, so only the other characters count.
    const auto visible = [this](qsizetype from, qsizetype count) {
        qsizetype n = 0;
        for (const QChar c : QStringView(original).mid(from, count))
            n += c.isSpace() ? 0 : 1;
        return n;
    };
    const qsizetype total = visible(0, original.size());
    if (total == 0)
        return 1.0;
    qsizetype matched = 0;
    for (const Segment& segment : segments(markdown, original))
        matched += visible(segment.orig, segment.len);
    return double(matched) / double(total);
}
