#pragma once

#include "text/TextRange.h"

#include <QCollatorSortKey>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QUuid>
#include <optional>

class AppState;
class LibrarySheet;
class SheetFolds;

// Find and replace across the library: the literal search text as a pattern, the sheets it
// searches, its matches in one text and the context shown around each. The search text and
// the replacement are literal: no character has a special meaning in either. Pure functions
// apart from `targets`, which reads the library.
namespace LibraryFind {

// Only so many matches of one sheet are listed; replacing still reaches all of them.
constexpr int hitsPerSheet = 200;
// Units of context on each side of a match.
constexpr int snippetContext = 45;

// The pattern of a search text: nothing for an empty text. Blanks at the ends are searched as
// typed. Whole words: no letter or digit may touch the match on either side. Diacritics always
// count; letter case only when asked.
std::optional<QRegularExpression> pattern(const QString& searchText, bool caseSensitive, bool wholeWords);

// The replacement as a template that inserts it literally ("$1" and "\" included).
QString literalTemplate(const QString& replacement);

// A sheet to search as it was when the search began: what a worker thread reads instead of the
// sheet itself.
struct Target {
    QPointer<LibrarySheet> sheet;
    QUuid id;
    QString title;
    QString text;
    // The title's key in the localized order (numbers by value).
    QCollatorSortKey key;
};

// The sheets outside the trash, only those of the group and its sub-groups when `group` is
// given, in the library's order. The titles and their keys come from `folds`, which keeps them
// between two searches. Main thread; the sorting is left to `sortByTitle`, on any thread.
QList<Target> collect(const QList<LibrarySheet*>& sheets, const std::optional<QString>& group, SheetFolds& folds);
// By title in the localized order, stable.
void sortByTitle(QList<Target>& targets);

// The sheets of `collect`, sorted by title.
QList<LibrarySheet*> targets(const QList<LibrarySheet*>& sheets, const std::optional<QString>& group,
                             SheetFolds& folds);
// The same for the application's library: the group is the book group when `onlyGroup` is on.
QList<LibrarySheet*> targets(const AppState& state, bool onlyGroup, SheetFolds& folds);

// The first `limit` matches in the text, in text order.
QList<TextRange> matches(const QString& text, const QRegularExpression& pattern, int limit = hitsPerSheet);

// A match with its context on the line (or lines) that hold it.
struct Snippet {
    // With a leading "…" when the line goes on before the context.
    QString before;
    QString match;
    // Line breaks trimmed; with a trailing "…" when the line goes on after the context.
    QString after;
    bool operator==(const Snippet&) const = default;
};
Snippet snippet(const QString& text, TextRange range);

} // namespace LibraryFind
