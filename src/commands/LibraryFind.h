#pragma once

#include "text/TextRange.h"

#include <QCollatorSortKey>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class LibraryStore;
class Selection;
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
// count; letter case only when asked. The pattern is made for texts folded by `FoldedText`
// (accents composed, no-break spaces as spaces): `matches` and `LibraryStore::replaceAll`
// fold the text they search and report the places in the text as it stands.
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
    QString relPath;
    bool trashed = false;
    bool sealed = false;
    // The title's key in the localized order (numbers by value).
    QCollatorSortKey key;
};

// The targets of every sheet, trashed ones included, in the library's order, with their order
// by title once a search has worked it out. Shared, so a worker may go on reading an older one.
struct Targets {
    QList<Target> list;
    // Made by the first search that needs it, on whichever thread, and kept with the list.
    struct Sorted {
        QMutex mutex;
        std::optional<QList<qsizetype>> positions;
    };
    std::shared_ptr<Sorted> sorted = std::make_shared<Sorted>();
};

// The targets kept between two searches: a search takes again only the sheets whose text, path
// or state changed since (their titles and keys from `folds`), so a keystroke costs a look at
// each sheet and no copying, and the order by title is sorted again only after a change. Main
// thread.
class TargetList {
public:
    Targets update(const QList<LibrarySheet*>& sheets, SheetFolds& folds);

private:
    QList<LibrarySheet*> m_sheets;
    Targets m_targets;
    QString m_locale;
};

// The positions of the targets outside the trash, only those of the group and its sub-groups
// when `group` is given, sorted by title in the localized order, stable. Any thread.
QList<qsizetype> searchOrder(const Targets& targets, const std::optional<QString>& group);

// The sheets of `searchOrder`.
QList<LibrarySheet*> targets(const QList<LibrarySheet*>& sheets, const std::optional<QString>& group,
                             SheetFolds& folds);
// The same for the application's library: the group is the book group when `onlyGroup` is on.
QList<LibrarySheet*> targets(const LibraryStore& library, const Selection& selection, bool onlyGroup,
                             SheetFolds& folds);

// The first `limit` matches in the text, in text order, as ranges of the text as it stands.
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
