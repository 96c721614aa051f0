/*
 * Each call walks the sheets or text it is given and keeps only compiled patterns between calls.
 * In the link pattern, capture 1 is the target and capture 2 the shown text. The search for "[["
 * lets backlinks and relinked skip texts without links cheaply, and missingLinks relies on
 * sheetTitled to tell which targets exist.
 */
#include "library/LibraryLinks.h"

#include "library/LibrarySheet.h"
#include "text/TextTools.h"
#include "text/WikiLinks.h"

#include <QRegularExpression>
#include <algorithm>

namespace LibraryLinks {

namespace {

const QString linkOpening = QStringLiteral("[[");
constexpr int snippetLength = 140;

QString lineAround(const QString& text, qsizetype position)
{
    // With no earlier line break, lastIndexOf gives -1 and the line starts at 0. In "ab\n[[X]]",
    // position 3 finds the break at 2, so the line starts at 3.
    const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), position) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), position);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

} // namespace

LibrarySheet* sheetTitled(const QList<LibrarySheet*>& sheets, const QString& title)
{
    const QString key = WikiLinks::titleKey(title);
    LibrarySheet* firstTrashed = nullptr;
    for (LibrarySheet* sheet : sheets) {
        if (WikiLinks::titleKey(sheet->title()) != key)
            continue;
        if (!sheet->trashed())
            return sheet;
        if (!firstTrashed)
            firstTrashed = sheet;
    }
    // Null when no sheet matches. A trashed match still counts as existing, so missingLinks does
    // not report it.
    return firstTrashed;
}

QString snippet(const QString& line)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const QString text = TextTools::plain(line).replace(whiteSpace, QStringLiteral(" ")).trimmed();
    // A text of 140 characters passes unchanged; one of 141 is cut to 140 and gains the ellipsis.
    if (TextTools::characterCount(text) <= snippetLength)
        return text;
    return TextTools::leftCharacters(text, snippetLength) + QChar(0x2026);
}

QList<Backlink> backlinks(const QList<LibrarySheet*>& sheets, const LibrarySheet* target)
{
    QList<Backlink> result;
    const QString key = WikiLinks::titleKey(target->title());
    // An empty key would match every link whose own key is empty.
    if (key.isEmpty())
        return result;
    for (LibrarySheet* sheet : sheets) {
        if (sheet == target || sheet->trashed())
            continue;
        const QString text = sheet->content();
        if (!text.contains(linkOpening))
            continue;
        auto it = WikiLinks::regex().globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (WikiLinks::titleKey(match.captured(1)) == key) {
                result.append({sheet, snippet(lineAround(text, match.capturedStart()))});
                // The first matching link supplies the snippet; further ones would list the sheet
                // twice.
                break;
            }
        }
    }
    // Stable, so sheets with equal times keep their order in the given list.
    std::stable_sort(result.begin(), result.end(), [](const Backlink& a, const Backlink& b) {
        return a.sheet->updatedAt() > b.sheet->updatedAt();
    });
    return result;
}

QStringList missingLinks(const QList<LibrarySheet*>& sheets, const LibrarySheet* sheet)
{
    QStringList result;
    QStringList seenKeys;
    for (const QString& target : WikiLinks::targets(sheet->content())) {
        const QString key = WikiLinks::titleKey(target);
        if (seenKeys.contains(key))
            continue;
        seenKeys.append(key);
        if (!sheetTitled(sheets, target))
            result.append(target);
    }
    return result;
}

bool isLinkableTitle(const QString& title)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\[\\]|\\n\\r\\x{2028}\\x{2029}]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return !title.contains(unsafe);
}

// The new title is inserted as it stands, so the caller must first check it with isLinkableTitle.
std::optional<QString> relinked(const QString& text, const QString& oldKey, const QString& newTitle)
{
    if (!text.contains(linkOpening))
        return std::nullopt;
    QString result;
    qsizetype copied = 0;
    bool changed = false;
    auto it = WikiLinks::regex().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (WikiLinks::titleKey(match.captured(1)) != oldKey)
            continue;
        // Links left alone do not move `copied`, so they are carried over with the surrounding
        // text. Renaming Old to New in "a [[Old|x]] b" copies "a ", writes "[[New|x]]", sets
        // `copied` to 11 and leaves " b" for the end.
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += linkOpening + newTitle;
        if (match.hasCaptured(2))
            result += QLatin1Char('|') + match.captured(2);
        result += QStringLiteral("]]");
        copied = match.capturedEnd();
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace LibraryLinks
